#!/usr/bin/env bash
# Builds Star Reef for the browser into build-web/ and says how to play it. Installs what is missing (Debian's
# emscripten and chromium, the libraries' source packages, the tests' node modules), builds the libraries for
# the browser once into a cache outside the repository (again only when their versions change), then the game,
# and the ranking service that serves it (build/; not with --page-only, as the tests, which bring their own).
set -euo pipefail
page_only=false
[ "${1:-}" = "--page-only" ] && page_only=true
export WEB_JOBS=${WEB_JOBS:-$(nproc)}
# Debian's emscripten runs its JavaScript tools with Debian's node modules (acorn), which a node from
# elsewhere does not look for.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
cd "$(dirname "$0")/.."
root=$PWD
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

scripts/setup.sh
packages=(emscripten chromium dpkg-dev librsvg2-bin)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node.js and npm from Debian, unless a node with its npm is there already (from elsewhere, say).
command -v node >/dev/null && command -v npm >/dev/null || missing+=(nodejs npm)
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq -o DPkg::Lock::Timeout=600 "${missing[@]}"
fi

# The libraries' sources come from Debian's archive: an entry for source packages of its own.
sources_list=/etc/apt/sources.list.d/starreef-web-src.sources  # the same as scripts/web-libs/common.sh's
source_packages=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype)
if ! apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:'; then
    echo "Adding Debian's source packages (bookworm main) to apt: $sources_list"
    printf '%s\n' 'Types: deb-src' 'URIs: http://deb.debian.org/debian' 'Suites: bookworm' 'Components: main' \
        'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' | $sudo tee "$sources_list" >/dev/null
    $sudo apt-get update -qq
fi

# The cache is named after everything the libraries are made from: their source versions, emscripten's, and
# the recipe.
versions=$(for p in "${source_packages[@]}"; do
    printf '%s=%s\n' "$p" "$(apt-cache showsrc "$p" | sed -n 's/^Version: //p' | sort -V | tail -n 1)"
done)
emscripten_version=$(dpkg-query -W -f='${Version}' emscripten)
key=$(printf '%s\n%s\n' "$versions" "$emscripten_version" | cat - web/build-libraries.sh | sha256sum | cut -c1-16)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/starreef-web
libs=$cache/libraries-$key

# Debian's emscripten keeps its system libraries in a folder it may not write to: a writable copy.
export EM_CACHE=$cache/emscripten-$emscripten_version
if [ ! -e "$EM_CACHE/.complete" ]; then
    rm -rf "$EM_CACHE"
    mkdir -p "$cache"
    cp -a /usr/share/emscripten/cache "$EM_CACHE"
    touch "$EM_CACHE/.complete"
fi

if [ ! -e "$libs/.complete" ]; then
    echo "Building the browser's libraries (once) into $libs"
    printf '%s\n' "$versions"
    work=$(mktemp -d "$cache/sources.XXXXXX")
    (cd "$work" && apt-get source --download-only "${source_packages[@]}" >/dev/null 2>&1) ||
        { echo "apt-get source failed for: ${source_packages[*]}" >&2; exit 1; }
    # apt has checked the files against the archive's signed index; dpkg-source's own signature check
    # (without Debian's developer keys) only warns.
    for dsc in "$work"/*.dsc; do
        (cd "$work" && dpkg-source --skip-debianization -x "$dsc" >/dev/null 2>&1) ||
            { echo "cannot unpack $dsc" >&2; exit 1; }
    done
    rm -rf "$libs"
    web/build-libraries.sh "$work" "$libs"
    printf '%s\n' "$versions" >"$libs/versions.txt"
    touch "$libs/.complete"
    rm -rf "$work"
fi

# {fmt} and libmd, built once the same way for the browser's portable pieces (single-threaded, as the game).
md=$(STARREEF_WEB_CFLAGS=-O2 scripts/web-libs/libmd.sh)
fmt=$(STARREEF_WEB_CFLAGS=-O2 scripts/web-libs/fmt.sh)

# The browser test's node modules (puppeteer-core drives Debian's chromium; it downloads no browser).
(cd tests/web && { [ -d node_modules/puppeteer-core ] || npm ci --no-audit --no-fund --loglevel=error; })

emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DSTARREEF_WEB_LIBS="$libs;$md;$fmt" >/dev/null
cmake --build build-web -j"$WEB_JOBS"
$page_only && exit 0
# The service that serves the page and its ranking.
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$WEB_JOBS" --target starreef-ranking

cat <<EOF

Star Reef for the browser is in $root/build-web. To play it here:
    build/starreef-ranking --web build-web --listen 127.0.0.1:8765
then open http://127.0.0.1:8765/ in a browser (served with the ranking on the same address).
EOF
