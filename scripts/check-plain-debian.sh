#!/usr/bin/env bash
# Runs the README's `make test` as a newcomer would: in a bootstrapped Debian bookworm that
# has only git and make (and the machine's extra certificate authorities, which every machine
# here carries), on a clone of a branch of this repository. Not part of `make test`: it
# installs every package the project needs into the new system and builds everything there.
#   sudo scripts/check-plain-debian.sh [ROOT] [BRANCH]    (defaults: /srv/bookworm, the current branch)
# A second run reuses ROOT and the clone in it (fetches BRANCH, builds what changed).
# JOBS=N bounds the build inside (default 4).
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
root="${1:-/srv/bookworm}"
branch="${2:-$(git -C "$repo" rev-parse --abbrev-ref HEAD)}"
jobs="${JOBS:-4}"

if [ "$(id -u)" -ne 0 ]; then
  echo "check-plain-debian: needs root (debootstrap, chroot, mounts)" >&2
  exit 1
fi
command -v debootstrap >/dev/null 2>&1 || apt-get install -y -qq debootstrap

# The same Debian mirror as this machine's own apt entries.
mirror="$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1)"
[ -n "$mirror" ] || mirror="$(sed -n 's/^deb \(\[[^]]*\] \)\?\([^ ]*\) .*/\2/p' /etc/apt/sources.list 2>/dev/null | head -1)"
[ -n "$mirror" ] || mirror=http://deb.debian.org/debian

if [ ! -f "$root/etc/debian_version" ]; then
  echo "check-plain-debian: debootstrap bookworm into $root from $mirror"
  debootstrap --variant=minbase bookworm "$root" "$mirror"
fi

mounts=(proc sys dev dev/pts dev/shm)
unmount() {
  local i
  for ((i = ${#mounts[@]} - 1; i >= 0; --i)); do
    mountpoint -q "$root/${mounts[i]}" && umount "$root/${mounts[i]}" || true
  done
}
trap unmount EXIT
mountpoint -q "$root/proc" || mount -t proc proc "$root/proc"
mountpoint -q "$root/sys" || mount --bind /sys "$root/sys"
mountpoint -q "$root/dev" || mount --bind /dev "$root/dev"
mountpoint -q "$root/dev/pts" || mount --bind /dev/pts "$root/dev/pts"
# Chromium needs a shared memory of its own; the host's /dev/shm is not bound in.
mountpoint -q "$root/dev/shm" || mount -t tmpfs -o mode=1777 shm "$root/dev/shm"
cp /etc/resolv.conf "$root/etc/resolv.conf"
# No services start inside.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod +x "$root/usr/sbin/policy-rc.d"

# The machine's extra certificate authorities, as a newcomer's machine here has them.
mkdir -p "$root/usr/local/share/ca-certificates"
cp /usr/local/share/ca-certificates/* "$root/usr/local/share/ca-certificates/" 2>/dev/null || true

inside() {
  chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin TERM=dumb LANG=C.UTF-8 "$@"
}
inside sh -c 'command -v git >/dev/null && command -v make >/dev/null ||
  { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq git make; }'
inside sh -c 'command -v update-ca-certificates >/dev/null && update-ca-certificates >/dev/null || true'

# The branch as a bare repository inside, cloned from there as a newcomer clones.
rm -rf "$root/srv/berrytrek.git"
git clone -q --bare --single-branch --branch "$branch" "$repo" "$root/srv/berrytrek.git"
inside sh -c "
  set -e
  if [ -d /root/berrytrek/.git ]; then
    cd /root/berrytrek && git fetch -q origin '$branch' && git checkout -q --detach FETCH_HEAD
  else
    git clone -q --branch '$branch' /srv/berrytrek.git /root/berrytrek && cd /root/berrytrek
  fi
  echo \"check-plain-debian: make test on \$(git log -1 --format='%h %s')\"
  echo \"check-plain-debian: Debian \$(cat /etc/debian_version)\"
  make test JOBS=$jobs
"
echo "check-plain-debian: make test passed in $root"
