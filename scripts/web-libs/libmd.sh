#!/usr/bin/env bash
# Builds Debian's libmd (MD5 for the browser, which has no OpenSSL) with emscripten into the web cache, once,
# and prints its install folder (include/md5.h, lib/libmd.a, lib/pkgconfig/libmd.pc). A CMake build for the web
# finds it with that folder in CMAKE_FIND_ROOT_PATH (emscripten looks only there) and its lib/pkgconfig in
# PKG_CONFIG_PATH.
# shellcheck source=scripts/web-libs/common.sh
source "$(dirname "$0")/common.sh"
libmd_step() {
    # libmd's config.sub predates emscripten's name for itself; the generic wasm32 one builds the same.
    (cd "$2" && CFLAGS="$web_cflags" emconfigure "$1/configure" --prefix="$3" --host=wasm32-unknown-none \
        --disable-shared --enable-static && emmake make -j4 && emmake make install)
}
source_dir="$(debian_source libmd)"
web_build "$(basename "$(dirname "$source_dir")")" "$source_dir" lib/libmd.a libmd_step
