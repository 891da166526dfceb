# shellcheck shell=bash
# Shared by the scripts that build libraries for the browser (sourced, not run).
# Sources come from Debian's archive by package name (a deb-src entry for bookworm main); what they build goes
# to a cache outside the repository, one folder per package version and build flags, reused while those stay.
set -euo pipefail

web_cache="${STARREEF_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/starreef-web}"
# emscripten's tools need Debian's node modules (acorn), which a Node.js from elsewhere does not look for.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
# Every library linked into a threaded wasm program must itself be built with -pthread.
web_cflags="${STARREEF_WEB_CFLAGS:--O2 -pthread}"

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# The folder of the unpacked Debian source of package $1, fetched once into the cache.
debian_source() {
    local package="$1" version folder
    if [ -z "$(apt-cache showsrc "$package" 2>/dev/null)" ]; then
        local entry=/etc/apt/sources.list.d/starreef-web-src.sources
        if [ ! -f "$entry" ]; then
            echo "Adding Debian's source packages (bookworm main) to apt: $entry" >&2
            printf '%s\n' "Types: deb-src" "URIs: http://deb.debian.org/debian" "Suites: bookworm" \
                "Components: main" "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" |
                as_root tee "$entry" >/dev/null
        fi
        as_root apt-get update -qq >&2
    fi
    version="$(apt-cache showsrc "$package" | awk '/^Version:/ { print $2; exit }')"
    [ -n "$version" ] || { echo "no Debian source package $package" >&2; return 1; }
    folder="$web_cache/src/$package-$version"
    if [ ! -f "$folder/.unpacked" ]; then
        rm -rf "$folder"
        mkdir -p "$folder"
        (cd "$folder" && apt-get source -qq "$package=$version" >&2)
        touch "$folder/.unpacked"
    fi
    # The unpacked tree is the one folder apt-get source made beside the .dsc and tarballs.
    find "$folder" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

# The install folder for $1 (a package and its version) built with today's flags and compiler.
web_prefix() {
    local key
    key="$(printf '%s\n' "$web_cflags" "$(emcc --version | head -n 1)" | md5sum | cut -c1-8)"
    echo "$web_cache/$1-wasm-$key"
}

# Builds the sources in folder $2 once, as $1 (a package and its version): unless the install folder already has
# the file $3, runs the function $4 with the source folder, an empty build folder and the install folder.
# Prints the install folder.
web_build() {
    local label="$1" source_dir="$2" product="$3" step="$4" prefix build
    prefix="$(web_prefix "$label")"
    if [ ! -f "$prefix/$product" ]; then
        echo "Building $label for the browser into $prefix" >&2
        build="$(mktemp -d)"
        "$step" "$source_dir" "$build" "$prefix" >&2
        rm -rf "$build"
    fi
    echo "$prefix"
}

# A CMake project's build step for web_build; further arguments are CMake options.
emcmake_step() {
    local source_dir="$1" build="$2" prefix="$3"
    shift 3
    emcmake cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_C_FLAGS="$web_cflags" -DCMAKE_CXX_FLAGS="$web_cflags" "$@"
    cmake --build "$build" -j4
    cmake --install "$build"
}
