#!/usr/bin/env bash
# Runs COMMAND... with DATABASE set to a fresh database in a throw-away PostgreSQL cluster on a free loopback
# port (in a temporary folder, run as the postgres user when started as root), removed afterwards.
#
#   bench/ranking/postgres.sh env INSTANCES=2 bench/ranking/run.sh 1000000 10
set -euo pipefail
bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)
folder=$(mktemp -d)
as_server=()
if [ "$(id -u)" -eq 0 ]; then chown postgres "$folder"; as_server=(runuser -u postgres --); fi
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
stop() {
  "${as_server[@]}" "$bin/pg_ctl" -D "$folder/data" -m fast -w stop >/dev/null 2>&1 || true
  rm -rf "$folder"
}
trap stop EXIT
"${as_server[@]}" "$bin/initdb" -D "$folder/data" -A trust -U starreef -E UTF8 >"$folder/initdb.log" 2>&1
"${as_server[@]}" "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -t 60 \
  -o "-p $port -k $folder -c listen_addresses=127.0.0.1 -c max_connections=400 -c shared_buffers=512MB" \
  start >/dev/null
"${as_server[@]}" "$bin/createdb" -h 127.0.0.1 -p "$port" -U starreef ranking
export DATABASE="postgresql://starreef@127.0.0.1:$port/ranking"
"$@"
