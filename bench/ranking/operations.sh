#!/usr/bin/env bash
# What running it in production costs, in one run on loopback: getData (random askers) with and without the
# access log, over HTTPS against plain HTTP, and a burst of BURST (5000) concurrent complete requests, with
# the default thread limit and with --max-threads 512 (the rest queued), for lists and for uploads, with 500 idle
# kept-alive connections holding threads meanwhile. OLD=DIR also runs the burst against DIR/build/starreef-ranking
# (an earlier version built there), on the same database. SQLite, PLAYERS (100,000) players
# filled in bulk. Every load is bounded by SECONDS; nothing leaves this machine.
#
#   bench/ranking/operations.sh [PLAYERS] [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/../.."
players=${1:-100000}
seconds=${2:-10}
burst=${BURST:-5000}
work=$(mktemp -d)
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
ulimit -n "$(ulimit -Hn)"

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"${JOBS:-4}" --target starreef-ranking starreef-ranking-seed >/dev/null
database=$work/ranking.sqlite
build/starreef-ranking-seed "$database" "$players"

# A certificate for 127.0.0.1 (wrk does not check it; the test suite checks the chain).
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 -subj /CN=127.0.0.1 \
  -addext subjectAltName=IP:127.0.0.1 -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null

url=""
start() {  # options...
  build/starreef-ranking --listen 127.0.0.1:0 --database "$database" "$@" >"$work/service.out" 2>"$work/service.err" &
  pid=$!
  for _ in $(seq 1 100); do grep -q "listening on" "$work/service.out" && break; sleep 0.1; done
  url=$(sed -n 's/^listening on //p' "$work/service.out")
  [ -n "$url" ] || { cat "$work/service.err"; exit 1; }
}
stop() {
  kill "$pid"
  wait "$pid" || true
  pid=""
}
load() {  # label
  PLAYERS=$players ASKER=random wrk -t4 -c64 -d"${seconds}s" --latency -s bench/ranking/getdata.lua "$url" >"$work/wrk.out" 2>&1
  printf '%-44s %8s req/s   p99 %s\n' "$1" "$(sed -n 's/^Requests\/sec: *//p' "$work/wrk.out")" \
    "$(sed -n 's/^ *99% *//p' "$work/wrk.out")"
}

echo "SQLite, $players players, $(nproc) cores, wrk -t4 -c64 -d${seconds}s, getData with random askers"
# Two rounds, one after the other: a busy machine moves the figures more than the options do.
for round in 1 2; do
  start --access-log off
  load "round $round: plain HTTP, no access log"
  stop
  start --access-log "$work/access.log"
  load "round $round: plain HTTP, access log to a file"
  echo "  access log: $(wc -l <"$work/access.log") lines"
  rm -f "$work/access.log"
  stop
  start --access-log off --tls-cert "$work/cert.pem" --tls-key "$work/key.pem"
  load "round $round: HTTPS, no access log"
  stop
done

bursts() {  # program
  for threads in 8192 512; do
    "$1" --listen 127.0.0.1:0 --database "$database" --max-threads "$threads" ${2:-} >"$work/service.out" 2>"$work/service.err" &
    pid=$!
    for _ in $(seq 1 100); do grep -q "listening on" "$work/service.out" && break; sleep 0.1; done
    url=$(sed -n 's/^listening on //p' "$work/service.out")
    port=${url##*:}
    port=${port%/}
    for mode in getData setDataStars; do
      echo "$1 --max-threads $threads: $(python3 bench/ranking/burst.py "$port" "$burst" 120 "$mode" 500)"
    done
    echo "  peak resident: $(sed -n 's/^VmHWM: *//p' "/proc/$pid/status"), threads: $(ls /proc/$pid/task | wc -l)"
    stop
  done
}
bursts build/starreef-ranking --access-log=off
[ -n "${OLD:-}" ] && bursts "$OLD/build/starreef-ranking"
