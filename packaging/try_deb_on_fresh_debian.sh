#!/usr/bin/env bash
# Installs a Star Reef .deb on a fresh, minimal Debian (a debootstrap chroot in a temporary folder), then plays a
# few frames headless from another folder and starts and stops the ranking service. Needs root, debootstrap
# (apt-get install debootstrap) and Debian's package mirror. The chroot is removed afterwards.
#   packaging/try_deb_on_fresh_debian.sh build/starreef_VERSION_ARCH.deb [SUITE]
set -euo pipefail
deb="$(realpath "${1:?usage: $0 FILE.deb [SUITE]}")"
suite="${2:-bookworm}"
root="$(mktemp -d /tmp/starreef-fresh.XXXXXX)"
chmod 755 "$root"  # apt inside reads the package as its own user
cleanup() {
  mountpoint -q "$root/proc" && umount "$root/proc"
  rm -rf "$root"
}
trap cleanup EXIT
debootstrap --variant=minbase "$suite" "$root" http://deb.debian.org/debian >"$root.log" 2>&1 ||
  { cat "$root.log"; exit 1; }
rm -f "$root.log"
cp "$deb" "$root/tmp/starreef.deb"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
chroot "$root" /bin/sh -c 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq /tmp/starreef.deb >/dev/null'
mkdir -p "$root/root/play"
printf 'frames 3\ntap-kind o_start\nframes 30\ndump /root/play/dump.json\n' >"$root/root/play/script.txt"
chroot "$root" /bin/sh -c 'cd / && HOME=/root starreef --headless --script /root/play/script.txt'
grep -q '"scene": "rm_game"' "$root/root/play/dump.json"
chroot "$root" /bin/sh -c 'starreef-ranking --listen 127.0.0.1:0 --database /tmp/ranking.db >/tmp/ranking.out &
  pid=$!
  while ! grep -q "^listening on" /tmp/ranking.out; do kill -0 $pid || exit 1; sleep 0.1; done
  kill -TERM $pid && wait $pid'
echo "$(basename "$deb") installs and runs on a fresh Debian $suite"
