#!/usr/bin/env bash
# The full fault run: the same test that the test suite runs once, here with ROUNDS rounds (default 5) of an
# instance killed, the database restarted and HOSTILE (default 2000) idle connections, on a throw-away
# PostgreSQL cluster and two service instances, all on loopback.
set -euo pipefail
cd "$(dirname "$0")/../.."
ulimit -n 16384
[ -x build-test/tests/server/starreef_server_tests ] || scripts/test.sh >/dev/null
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
STARREEF_FAULT_ROUNDS=${ROUNDS:-5} STARREEF_FAULT_IDLE=${HOSTILE:-2000} \
  build-test/tests/server/starreef_server_tests --gtest_filter='PostgresService.*'
