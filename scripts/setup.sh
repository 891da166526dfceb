#!/usr/bin/env bash
# Installs what Star Reef needs on Debian (only what is missing).
#   scripts/setup.sh          what building and playing the game needs (scripts/play.sh)
#   scripts/setup.sh --test   that, and what the tests and benchmarks need besides (scripts/test.sh)
# One list a purpose; packages that come together share a line.
set -euo pipefail

# Building the game and its ranking service, and playing it.
play_packages=(
  build-essential cmake pkg-config ninja-build
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core
  libcurl4-openssl-dev libssl-dev libnotify-dev nlohmann-json3-dev libcpp-httplib-dev libcli11-dev libsqlite3-dev
  libpqxx-dev libfmt-dev
  libicu-dev zlib1g-dev
  libx11-dev libxcb1-dev libxcb-shm0-dev libxcb-present-dev libxcb-xfixes0-dev
)

# The tests, fuzzers and benchmarks, with the checks of the install and the package.
test_packages=(
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libmd-dev
  postgresql wrk redis-server redis-tools openssl
  desktop-file-utils appstream dpkg-dev
  xvfb xauth xdotool
)

packages=("${play_packages[@]}")
case "${1:-}" in
  "") ;;
  --test) packages+=("${test_packages[@]}") ;;
  *) echo "usage: scripts/setup.sh [--test]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
