#!/usr/bin/env bash
# Builds GoogleTest from the sources Debian's googletest package installs (/usr/src/googletest) with emscripten
# into the web cache, once, and prints its install folder: the portable tests then run under node too.
# shellcheck source=scripts/web-libs/common.sh
source "$(dirname "$0")/common.sh"
[ -f /usr/src/googletest/CMakeLists.txt ] || { echo "googletest sources missing: apt-get install googletest" >&2; exit 1; }
googletest_step() { emcmake_step "$@" -DBUILD_GMOCK=OFF; }
web_build "googletest-$(dpkg-query -W -f '${Version}' googletest)" /usr/src/googletest lib/libgtest.a googletest_step
