#!/usr/bin/env bash
# Sets up, builds (clang, AddressSanitizer + UBSan, libFuzzer; the benchmarks too, so that they keep building)
# and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --test
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DSTARREEF_TESTS=ON -DSTARREEF_BENCH=ON -DSTARREEF_SANITIZE=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-test -j"$(nproc)"
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd build-test
ctest --output-on-failure -j"$(nproc)"
# The browser build (scripts/web.sh), played in Debian's chromium against the service built above.
cd ..
scripts/web.sh --page-only
STARREEF_RANKING=build-test/starreef-ranking node --test --test-concurrency=1 tests/web/browser_test.js
