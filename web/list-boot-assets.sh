#!/usr/bin/env bash
# Writes web/boot-assets.txt: the packed assets the game reads from its launch until the
# title's last step, found by running the desktop game (BUILD_DIR, default build/) under
# Xvfb and strace on a first run. The browser build sends these first and streams the rest.
#   web/list-boot-assets.sh [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The splash (3 s) and the title up to its 99th frame (1.65 s).
XDG_DATA_HOME="$work" strace -f -e trace=openat -o "$work/trace" \
  xvfb-run -a -s "-screen 0 1280x1280x24" "$build/game/berrytrek" --seed 1 --size 390x844 \
  --screenshot "$work/shot.png" --after 4.64 >/dev/null 2>&1
{
  echo "# The packed assets the splash and the title read (web/list-boot-assets.sh writes this)."
  # Xvfb has no sound device, so the title's music and the button sound are read by no one
  # here: they are named by hand.
  { grep -o 'assets_packed/[^"]*' "$work/trace" | sed 's#^assets_packed/##' | grep -v '^\.'
    printf '%s\n' sound/main_bgm.ogg sound/tap_button.wav; } | sort -u
} >"$root/web/boot-assets.txt"
echo "web/boot-assets.txt: $(grep -vc '^#' "$root/web/boot-assets.txt") files"
