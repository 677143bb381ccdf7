#!/usr/bin/env bash
# Runs every benchmark binary of a build directory (default: build). Without
# a display they run under xvfb-run, so the window benchmarks work headless.
set -euo pipefail
build="${1:-build}"
shopt -s nullglob
benches=("$build"/bench/*_bench)
if [ ${#benches[@]} -eq 0 ]; then
  echo "run-benchmarks: no benchmark binaries in $build/bench (build first)" >&2
  exit 1
fi
wrap=()
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  wrap=(xvfb-run -a -s "-screen 0 1920x1200x24")
fi
status=0
for bench in "${benches[@]}"; do
  echo "== $(basename "$bench")"
  "${wrap[@]}" "$bench" || status=1
done
echo "== start-up and memory"
"$(dirname "$0")/startup-bench.sh" "$build" || status=1
# The level bot: complete plays of all sixty levels on two worker processes, through the
# game and on the board's rules.
if [ -x "$build/tools/bot/berrytrek-bot" ]; then
  echo "== berrytrek-bot (200 plays of every level, 2 jobs, both ways)"
  "$(dirname "$0")/bot-bench.sh" "$build" || status=1
fi
exit $status
