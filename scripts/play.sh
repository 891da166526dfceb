#!/usr/bin/env bash
# Builds what changed and starts Star Reef in a window. Extra arguments go to the game.
# The first time (no build/ yet), or when the build fails, it installs what playing needs and configures first;
# otherwise `cmake --build` alone decides what to do (it configures again itself when a CMake file changed).
# A build/ made by this script uses Ninja: when nothing changed it answers in a twentieth of a second, where
# Make takes half a second to look through the project.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"
if ! { [ -f build/CMakeCache.txt ] && cmake --build build -j"$jobs"; }; then
  scripts/setup.sh
  generator=()
  [ -f build/CMakeCache.txt ] || generator=(-G Ninja)
  cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build -j"$jobs"
fi
exec build/starreef "$@"
