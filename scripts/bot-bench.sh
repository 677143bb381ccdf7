#!/usr/bin/env bash
# The level bot's plays per second on 2 jobs, both ways in one run on the same levels and
# seeds: through the game in the simulator (--through-game) and on the board's rules (the
# default). The two tables must agree: the same plays, only the speed differs.
#   scripts/bot-bench.sh [BUILD] [PLAYS]   PLAYS of each of the 60 levels (default 200,
# the seeds of the golden plays)
# BOT_BENCH_CPUS=2,3 pins both runs to those cores (taskset -c), so other work on a shared
# machine takes less of them.
set -euo pipefail
build="${1:-build}"
plays="${2:-200}"
bot="$build/tools/bot/berrytrek-bot"
if [ ! -x "$bot" ]; then
  echo "bot-bench: no $bot (build first)" >&2
  exit 1
fi
pin=()
if [ -n "${BOT_BENCH_CPUS:-}" ]; then
  pin=(taskset -c "$BOT_BENCH_CPUS")
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# One way: its table on stdout to a file, the bot's speed line ("N plays in T s: P plays/s on
# J job(s)") echoed with the way's name.
run() {
  local name="$1"
  shift
  "${pin[@]}" "$bot" "$@" --plays "$plays" --jobs 2 all >"$out/$name" 2>"$out/$name.err" || {
    cat "$out/$name.err" >&2
    return 1
  }
  echo "$name: $(grep -o '[0-9]* plays in .*' "$out/$name.err" | tail -1)"
}
run through-game --through-game
run rules
if ! cmp -s "$out/through-game" "$out/rules"; then
  echo "bot-bench: the two ways played differently:" >&2
  diff "$out/through-game" "$out/rules" >&2 || true
  exit 1
fi
rate() { grep -o '[0-9.]* plays/s' "$out/$1.err" | tail -1 | cut -d' ' -f1; }
awk -v g="$(rate through-game)" -v r="$(rate rules)" \
  'BEGIN { printf "rules against through the game: %.1f times the plays per second\n", r / g }'
