#!/usr/bin/env bash
# What Star Reef costs in a real 1024 x 768 window under Xvfb: CPU of the whole process (all threads) over
# 10 s samples from /proc, for the idle aquarium of a returning player with ten fish and ten decorations,
# the shop open over it and the minimised game, the busiest scene's frame intervals (the frame benchmark in
# the window), and resident memory over some minutes of heavy play. Three runs of each, medians printed.
#
#   bench/measure_window.sh [--game EXE] [--bench EXE] [--stock EXE] [--runs N] [--seconds S]
#                           [--settle S] [--rss-minutes M] [--software | --opengl] [--display :N]
#
# By default the game chooses: where OpenGL draws on the CPU (Mesa's llvmpipe under Xvfb) it draws in
# software itself. --software and --opengl ask for one of the two whatever OpenGL is (SDL_RENDER_DRIVER).
# --rss-minutes 0 leaves the memory run out (the full measure is 10).
# --settle S: seconds the aquarium is left alone after Play before its CPU is sampled (30 by default). The
# first falling star comes 3 s after Play and one every 4-5 s after it, each leaving trail bubbles that rise
# for up to 13 s: only after half a minute does the aquarium hold as many bubbles as it does for the rest of
# an idle game (about 60 trail bubbles on average, 43-97, beside the 30 that always rise; fewer than 45 in the
# first 13 s).
set -euo pipefail
cd "$(dirname "$0")/.."

game=build/starreef
bench=build/bench/starreef_bench
stock=build/bench/starreef_stocked_aquarium
runs=3
seconds=10
settle=30
rss_minutes=10
display=:57
driver=""
while [ $# -gt 0 ]; do
  case "$1" in
    --game) game=$2; shift 2 ;;
    --bench) bench=$2; shift 2 ;;
    --stock) stock=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --settle) settle=$2; shift 2 ;;
    --rss-minutes) rss_minutes=$2; shift 2 ;;
    --display) display=$2; shift 2 ;;
    --software) driver=software; shift ;;
    --opengl) driver=opengl; shift ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "needs $tool (scripts/setup.sh installs it)" >&2; exit 2; }
done
[ -x "$game" ] || { echo "no game at $game (build it: cmake --build build)" >&2; exit 2; }
[ -x "$stock" ] || { echo "no $stock (build with -DSTARREEF_BENCH=ON)" >&2; exit 2; }

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true  # the display is free again once it has gone
  fi
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
up=0
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && { up=1; break; }; sleep 0.1; done
[ "$up" = 1 ] || { echo "Xvfb did not start on $display (is the display taken?)" >&2; exit 1; }
[ -n "$driver" ] && export SDL_RENDER_DRIVER=$driver
assets=$(pwd)/data

ticks=$(getconf CLK_TCK)
# CPU time of a process, all threads, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# Cores used by a process over `seconds`.
cores_over() {
  local pid=$1 a b
  a=$(cpu_ticks "$pid")
  sleep "$seconds"
  b=$(cpu_ticks "$pid")
  awk -v a="$a" -v b="$b" -v t="$ticks" -v s="$seconds" 'BEGIN { printf "%.3f", (b - a) / t / s }'
}
rss_mb() { awk '/^VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Starts the game of a returning player with three stocked aquariums and presses Play; leaves game_pid and
# window set.
"$stock" "$work/stocked" || exit 1
start_game() {
  local data=$work/data$1
  rm -rf "$data"
  cp -r "$work/stocked" "$data"
  "$game" --data-dir "$data" --assets "$assets" >"$work/game.log" 2>&1 &
  game_pid=$!
  window=""
  for _ in $(seq 100); do
    window=$(xdotool search --name "Star Reef" 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "the game opened no window" >&2; cat "$work/game.log" >&2; exit 1; }
  sleep 2
  # The play button: scene (1024, 1043) in the 1024 x 768 window at half scale.
  xdotool mousemove --window "$window" 512 521 click 1
  sleep 3
}
stop_game() {
  kill "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
}

# Window points of scene points: the 1024 x 768 window shows the scene at half size.
click_scene() { xdotool mousemove --window "$window" $(($1 / 2)) $(($2 / 2)) click 1; }

idle=() shop=() minimised=()
for run in $(seq "$runs"); do
  start_game "$run"
  sleep "$settle"
  idle+=("$(cores_over "$game_pid")")
  click_scene 1925 125  # the shop button
  sleep 2
  shop+=("$(cores_over "$game_pid")")
  # Unmapping the window is what minimising does without a window manager.
  xdotool windowunmap "$window"
  sleep 2
  minimised+=("$(cores_over "$game_pid")")
  stop_game
done
if [ -n "$driver" ]; then
  echo "drawn with:               $driver (asked for)"
elif grep -q "drawing in software" "$work/game.log"; then
  echo "drawn with:               software (chosen: $(sed -n 's/.*OpenGL here draws on the CPU (\(.*\)).*/\1/p' "$work/game.log"))"
else
  echo "drawn with:               SDL's default renderer"
fi
echo "idle aquarium, cores:     ${idle[*]}  median $(printf '%s\n' "${idle[@]}" | median)"
echo "shop open, cores:         ${shop[*]}  median $(printf '%s\n' "${shop[@]}" | median)"
echo "minimised, cores:         ${minimised[*]}  median $(printf '%s\n' "${minimised[@]}" | median)"

if [ -x "$bench" ]; then
  p99=() worst=() fps=()
  for run in $(seq "$runs"); do
    "$bench" --benchmark_filter=BM_BusiestFrameInWindow --benchmark_min_time="$seconds" \
      --benchmark_format=json >"$work/bench.json" 2>"$work/bench.log"
    read -r a b c < <(python3 -c 'import json,sys
b=[x for x in json.load(open(sys.argv[1]))["benchmarks"] if x["name"].startswith("BM_BusiestFrameInWindow")][0]
print(b.get("p99_ms",-1), b.get("max_ms",-1), b.get("fps",-1))' "$work/bench.json")
    p99+=("$a") worst+=("$b") fps+=("$c")
  done
  echo "busiest scene, p99 ms:    ${p99[*]}  median $(printf '%s\n' "${p99[@]}" | median)"
  echo "busiest scene, max ms:    ${worst[*]}  median $(printf '%s\n' "${worst[@]}" | median)"
  echo "busiest scene, fps:       ${fps[*]}  median $(printf '%s\n' "${fps[@]}" | median)"
fi

if [ "$rss_minutes" != 0 ]; then
  # Heavy play: round after round, for every shop tab: the shop opened, the tab and three of its pages,
  # the card there bought (a full aquarium answers with a dialog, closed with its cross, and the shop is
  # gone), the shop closed if still open; then a tap in the aquarium, swipes to the next aquarium and back,
  # and every third round the window hidden and shown again. Resident memory at 10 minutes and at the end.
  start_game rss
  start=$(date +%s)
  end=$(( start + rss_minutes * 60 ))
  at10=""
  round=0
  swipe() {
    xdotool mousemove --window "$window" "$1" 400 mousedown 1
    for x in $(seq "$1" "$3" "$2"); do xdotool mousemove --window "$window" "$x" 400; sleep 0.02; done
    xdotool mouseup 1
    sleep 1.5
  }
  while [ "$(date +%s)" -lt "$end" ]; do
    for tab in 384 714 1044 1374; do
      click_scene 1925 125; sleep 1          # the shop
      click_scene "$tab" 200; sleep 0.7
      for page in 1 2 3; do click_scene 1904 840; sleep 0.7; done
      click_scene 424 791; sleep 1           # buy the first card
      click_scene 1404 266; sleep 0.7        # the dialog's cross, if one opened
      click_scene 1849 290; sleep 0.7        # the shop's close button, if it is still open
    done
    click_scene $((600 + RANDOM % 800)) $((500 + RANDOM % 500)); sleep 1
    swipe 800 200 -60; swipe 200 800 60
    round=$((round + 1))
    if [ $((round % 3)) = 0 ]; then
      xdotool windowunmap "$window"; sleep 2; xdotool windowmap "$window"; sleep 1
      click_scene 1024 1043; sleep 1           # continue
    fi
    if [ -z "$at10" ] && [ "$(date +%s)" -ge $((start + 600)) ]; then at10=$(rss_mb "$game_pid"); fi
  done
  echo "resident memory after $rss_minutes min: $(rss_mb "$game_pid") MiB (at 10 min ${at10:-n/a} MiB, peak $(awk '/^VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$game_pid/status") MiB, $round rounds)"
  stop_game
fi
