#!/bin/sh
# check-node.cjs against lock files whose package wants a node this one has, or one no node
# has yet: it names the node it runs on, and fails with a clear line when that one is too old.
set -u
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/check-node.cjs" "$work/"
status=0
check() {  # WANTS EXPECTED_STATUS EXPECTED_TEXT
  printf '{"packages":{"":{},"node_modules/p":{"version":"1.0.0","engines":{"node":"%s"}}}}' "$1" \
    >"$work/package-lock.json"
  out=$(node "$work/check-node.cjs" /some/node 2>&1)
  got=$?
  if [ "$got" -ne "$2" ] || ! printf '%s' "$out" | grep -q "$3"; then
    echo "check-node: wants \"$1\": status $got, said: $out"
    status=1
  fi
}
check ">=1" 0 "at /some/node; .*p 1.0.0: node >=1"
check ">=999.1" 1 "at /some/node is too old: .*p 1.0.0 needs node >=999.1"
check "^18 || ^20" 1 "cannot read p 1.0.0's node range"
# Nothing installed: --installed asks for npm ci.
if node "$work/check-node.cjs" --installed; then
  echo "check-node: --installed succeeded without node_modules"
  status=1
fi
[ "$status" -ne 0 ] || echo "check-node: 4 cases passed"
exit $status
