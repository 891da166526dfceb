#!/usr/bin/env bash
# Load measurement of the ranking service on loopback, with redis-benchmark as the reference in the same run.
#
#   bench/ranking/run.sh [PLAYERS] [SECONDS]               one instance on a fresh SQLite file
#   DATABASE=postgresql://... INSTANCES=2 SEED=bulk bench/ranking/run.sh 1000000 10
#                                                          INSTANCES instances on one PostgreSQL database
#                                                          (fresh: the players table must be empty)
#
# Seeds PLAYERS players (through the service itself, or in bulk with SEED=bulk), then measures getData for askers at the
# top, the middle and the bottom of each list and a random asker, setDataStars of random players, the peak
# resident memory of every instance, and redis ZADD / ZREVRANGE / ZREVRANK over as many members.
# Every run is bounded by SECONDS; nothing leaves this machine.
set -euo pipefail
cd "$(dirname "$0")/../.."
players=${1:-100000}
seconds=${2:-10}
instances=${INSTANCES:-1}
threads=${WRK_THREADS:-4}
connections=${WRK_CONNECTIONS:-64}
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"${JOBS:-4}" --target starreef-ranking starreef-ranking-seed >/dev/null
database=${DATABASE:-$work/ranking.sqlite}
# SEED=service uploads every player through the service (and measures that); SEED=bulk fills the database
# directly with the same figures, for populations that would take too long.
seed=${SEED:-service}
[ "$seed" = bulk ] && build/starreef-ranking-seed "$database" "$players"

urls=()
for i in $(seq 1 "$instances"); do
  # Seeding makes every player from one address: no limit on new names here. SERVICE_ARGS adds options.
  # shellcheck disable=SC2086
  build/starreef-ranking --listen 127.0.0.1:0 --database "$database" --new-names-per-install 0 \
    --new-names-per-address 0 ${SERVICE_ARGS:---access-log off} >"$work/service$i.out" 2>"$work/service$i.err" &
  pids+=($!)
  for _ in $(seq 1 100); do grep -q "listening on" "$work/service$i.out" && break; sleep 0.1; done
  urls+=("$(sed -n 's/^listening on //p' "$work/service$i.out")")
done
kind=SQLite
[ -n "${DATABASE:-}" ] && kind=PostgreSQL
echo "instances: ${urls[*]} ($kind, $players players, $(nproc) cores)"
[ "${#urls[@]}" -eq "$instances" ] && [ -n "${urls[0]}" ] || { cat "$work"/service*.err; exit 1; }

export PLAYERS=$players THREADS=$threads

# One wrk per instance, side by side, sharing the connections; requests per second add up, the p99 shown is
# the worst of them.
summary() {  # label, wrk output files...
  local label=$1 rps=0 p99="" other=""
  shift
  for file in "$@"; do
    rps=$(awk -v a="$rps" -v b="$(sed -n 's/^Requests\/sec: *//p' "$file")" 'BEGIN { printf "%.0f", a + b }')
    p99="$p99 $(sed -n 's/^ *99% *//p' "$file")"
    other="$other$(grep -h 'other than OK\|Non-2xx\|Socket errors' "$file" | tr '\n' ' ' || true)"
  done
  printf '%-40s %8s req/s   p99%s   %s\n' "$label" "$rps" "$p99" "$other"
}
load() {  # label, script, duration
  local files=() wrk_pids=()
  for i in "${!urls[@]}"; do
    INSTANCE=$i INSTANCES=$instances wrk -t"$threads" -c"$(( connections / instances ))" -d"$3" --latency -s "bench/ranking/$2" "${urls[$i]}" \
      >"$work/wrk$i.out" 2>&1 &
    wrk_pids+=($!)
    files+=("$work/wrk$i.out")
  done
  wait "${wrk_pids[@]}"
  summary "$1" "${files[@]}"
}

# Seeding: long enough for every player at the measured rate, then checked.
seed_seconds=${SEED_SECONDS:-$(( players / 2500 + 5 ))}
[ "$seed" = service ] && UPLOADS=seed load "setDataStars, seeding $players" upload.lua "${seed_seconds}s"
last=$(curl -s -d '' "${urls[0]}index.php?mode=getData&sort=0&ident=p0&val=stars" | grep -o '"rang":[0-9]*,"name":"p0"' || true)
[ "$last" = "\"rang\":$players,\"name\":\"p0\"" ] || { echo "seeding incomplete: $last"; curl -s -d "" "${urls[0]}index.php?mode=getData&sort=0&ident=p0&val=stars" | tail -c 300; exit 1; }

for column in stars clicks fishes; do
  for order in 0 1; do
    for asker in top middle bottom; do
      COLUMN=$column ORDER=$order ASKER=$asker load "getData $column/$order, asker $asker" getdata.lua "$((seconds / 3 + 1))s"
    done
  done
done
ASKER=random load "getData stars/0, random askers" getdata.lua "${seconds}s"
UPLOADS=random load "setDataStars, random players" upload.lua "${seconds}s"
for i in "${!pids[@]}"; do
  echo "instance $((i + 1)) peak resident: $(sed -n 's/^VmHWM: *//p' "/proc/${pids[$i]}/status")"
done

# The reference: redis on its own port, in memory only, with as many members.
redis_port=$(( 20000 + RANDOM % 20000 ))
redis-server --port "$redis_port" --bind 127.0.0.1 --save "" --appendonly no --daemonize no >"$work/redis.out" 2>&1 &
pids+=($!)
for _ in $(seq 1 50); do redis-cli -p "$redis_port" ping >/dev/null 2>&1 && break; sleep 0.1; done
redis-benchmark -p "$redis_port" -c "$connections" -n "$players" -r "$players" -q \
  ZADD board __rand_int__ member:__rand_int__ >/dev/null
n=$(( players * 2 ))
for command in "ZADD board __rand_int__ member:__rand_int__" "ZREVRANGE board 0 9 WITHSCORES" \
               "ZREVRANK board member:__rand_int__"; do
  # shellcheck disable=SC2086
  redis-benchmark -p "$redis_port" -c "$connections" -n "$n" -r "$players" --csv $command 2>/dev/null |
    awk -F'","' -v label="redis ${command%% *}" 'NR==2 { gsub(/"/, "", $1); printf "%-36s %10s req/s   p99 %6sms\n", label, $2, $7 }'
done
echo "redis members: $(redis-cli -p "$redis_port" zcard board)"
