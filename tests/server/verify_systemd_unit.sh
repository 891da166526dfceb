#!/usr/bin/env bash
# Checks the service's systemd unit with systemd's own checker, its program replaced by the one just built.
# Usage: verify_systemd_unit.sh UNIT PROGRAM
set -euo pipefail
unit=$1 program=$2
if ! command -v systemd-analyze >/dev/null; then
  echo "systemd-analyze not found: skipped"
  exit 0
fi
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
sed "s|/usr/local/bin/starreef-ranking|$program|" "$unit" > "$folder/starreef-ranking.service"
report=$(systemd-analyze verify "$folder/starreef-ranking.service" 2>&1 || true)
if [ -n "$report" ]; then
  echo "$report"
  exit 1
fi
# Hardening stays at systemd's "OK" level or better (exposure below 2 of 10).
exposure=$(systemd-analyze security --offline=yes "$folder/starreef-ranking.service" 2>&1 | sed -n 's/.*Overall exposure level for .*: \([0-9.]*\).*/\1/p')
echo "exposure $exposure"
awk -v e="$exposure" 'BEGIN { exit !(e != "" && e < 2.0) }'
