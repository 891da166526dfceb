#!/usr/bin/env bash
# Builds the portable pieces (number text, UTF-8, MD5 from libmd) and their tests with emscripten, as the browser
# build compiles them (libc++ 13, musl), and runs the tests under node. Output in $STARREEF_WEB_CHECK_DIR, else
# build-web-check/.
# shellcheck source=scripts/web-libs/common.sh
source "$(dirname "$0")/common.sh"
cd "$(dirname "$0")/../.."
md="$(scripts/web-libs/libmd.sh)"
fmt="$(scripts/web-libs/fmt.sh)"
gtest="$(scripts/web-libs/googletest.sh)"
out="${STARREEF_WEB_CHECK_DIR:-build-web-check}"
mkdir -p "$out"
# shellcheck disable=SC2086 # the flags are a list
em++ -std=c++20 $web_cflags -Wall -Wextra -Isrc -Itests -isystem "$fmt/include" -isystem "$md/include" \
    -isystem "$gtest/include" -DSTARREEF_MD5_LIBMD \
    src/encoding/*.cpp src/platform/md5.cpp tests/encoding/*_test.cpp tests/platform/md5_test.cpp \
    "$gtest/lib/libgtest_main.a" "$gtest/lib/libgtest.a" "$fmt/lib/libfmt.a" "$md/lib/libmd.a" \
    -sEXIT_RUNTIME=1 -sINITIAL_MEMORY=64MB -o "$out/portable_tests.js"
# emscripten 3.1.6 fetches the wasm when a global fetch exists, which in node cannot read a file path.
node --no-experimental-fetch "$out/portable_tests.js" "$@"
