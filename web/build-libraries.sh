#!/usr/bin/env bash
# Builds the SDL2 family (with FreeType) for the browser from Debian's source packages, as static WebAssembly
# archives ({fmt} and libmd come from scripts/web-libs/).
#   web/build-libraries.sh SOURCES PREFIX
# SOURCES holds the unpacked source packages (libsdl2-*, libsdl2-image-*, libsdl2-ttf-*, libsdl2-mixer-*,
# freetype-*); PREFIX receives include/, lib/ and the CMake/pkg-config files. Needs
# emcmake on PATH and EM_CACHE pointing at a writable copy of emscripten's cache. No emscripten port is used: they download.
# Single-threaded builds: the game needs no threads in the browser, so the page needs no cross-origin isolation.
set -euo pipefail
sources=$1
prefix=$2
jobs=${WEB_JOBS:-4}
build=$prefix.build
rm -rf "$build"
mkdir -p "$build" "$prefix"

only() { # the one folder of SOURCES whose name starts with $1-<digit>
    local found=("$sources"/"$1"-[0-9]*/)
    [ ${#found[@]} -eq 1 ] && [ -d "${found[0]}" ] || { echo "no single source folder $1-* in $sources" >&2; exit 1; }
    echo "${found[0]%/}"
}

library() { # NAME SOURCE-FOLDER CMAKE-OPTIONS...
    local name=$1 src=$2
    shift 2
    echo "  $name"
    if ! { emcmake cmake -S "$src" -B "$build/$name" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
              -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
              "$@" &&
           cmake --build "$build/$name" -j"$jobs" &&
           cmake --install "$build/$name"; } >"$build/$name.log" 2>&1; then
        tail -n 40 "$build/$name.log" >&2
        echo "building $name for the browser failed (log: $build/$name.log)" >&2
        exit 1
    fi
}

library SDL2 "$(only libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
library freetype "$(only freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
library SDL2_ttf "$(only libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" \
    -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a"
# PNG (and JPEG) through the built-in stb_image, SVG through the built-in nanosvg.
library SDL2_image "$(only libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2"
# WAV and OGG (stb_vorbis) built in; nothing that needs another library.
library SDL2_mixer "$(only libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2"

rm -rf "$build"
