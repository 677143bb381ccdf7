#!/bin/sh
# The desktop binary's command line: --help prints every option and exits 0;
# an unknown option or one without its value prints the usage to stderr and exits 2.
binary="$1"
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
fail() { echo "FAIL: $*"; echo "--- stdout"; cat "$out"; echo "--- stderr"; cat "$err"; exit 1; }

"$binary" --help >"$out" 2>"$err"
[ $? -eq 0 ] || fail "--help did not exit 0"
for option in --level --world-map --map --layout --backdrop --screenshot --after --size --assets --swap --tap --seed --stats --watch --help; do
    grep -q -- "^  $option" "$out" || fail "--help does not list $option"
done

for args in "--no-such-option" "--size" "--level" "--screenshot --after 2" "--seed x" "--seed -1"; do
    # shellcheck disable=SC2086
    "$binary" $args >"$out" 2>"$err"
    code=$?
    [ $code -eq 2 ] || fail "\"$args\" exited $code, not 2"
    grep -q "^usage: berrytrek" "$err" || fail "\"$args\" printed no usage on stderr"
    [ -s "$out" ] && fail "\"$args\" printed on stdout"
done
echo "ok"
