#!/usr/bin/env bash
# Start-up to the first frame and peak memory of the game against the engine's demo window
# (the engine alone, no game), side by side in one run: each binary is started RUNS times
# (default 5) and draws its first frame to a PNG and exits; medians of GNU time's figures.
#   scripts/startup-bench.sh [BUILD] [RUNS]     (needs a display or xvfb-run)
set -euo pipefail
build="${1:-build}"
runs="${2:-5}"
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1920x1200x24" "$0" "$build" "$runs"
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# One binary's runs: "seconds kilobytes" a line.
measure() {
  for _ in $(seq "$runs"); do
    # A home of its own: the game writes its profile there, not into the user's.
    HOME="$out/home" XDG_DATA_HOME="$out/home" /usr/bin/time -f "%e %M" -o "$out/t" "$@" --size 450x800 --screenshot "$out/frame.png" --after 0 \
      >/dev/null 2>&1
    cat "$out/t"
  done
}
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
measure "$build/tools/demo/berrytrek-demo" >"$out/demo"
measure "$build/game/berrytrek" >"$out/game"
for who in demo game; do
  cut -d' ' -f1 "$out/$who" | median >"$out/$who.s"
  cut -d' ' -f2 "$out/$who" | median >"$out/$who.kb"
done
awk -v ds="$(cat "$out/demo.s")" -v gs="$(cat "$out/game.s")" -v dk="$(cat "$out/demo.kb")" \
  -v gk="$(cat "$out/game.kb")" -v n="$runs" 'BEGIN {
    printf "start-up to first frame (median of %d): game %.2f s, demo window %.2f s, ratio %.2f\n", n, gs, ds, gs / ds
    printf "peak RSS (median of %d): game %.1f MB, demo window %.1f MB, ratio %.2f\n", n, gk / 1024, dk / 1024, gk / dk
  }'
