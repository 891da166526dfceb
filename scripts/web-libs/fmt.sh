#!/usr/bin/env bash
# Builds Debian's {fmt} (the game's number text) with emscripten into the web cache, once, and prints its
# install folder (include/fmt, lib/libfmt.a, lib/cmake/fmt): find_package(fmt) finds it with that folder in
# CMAKE_FIND_ROOT_PATH (emscripten looks only there).
# shellcheck source=scripts/web-libs/common.sh
source "$(dirname "$0")/common.sh"
source_dir="$(debian_source fmtlib)"
fmt_step() { emcmake_step "$@" -DFMT_DOC=OFF -DFMT_TEST=OFF -DFMT_INSTALL=ON; }
web_build "$(basename "$(dirname "$source_dir")")" "$source_dir" lib/libfmt.a fmt_step
