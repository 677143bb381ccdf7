#!/bin/sh
# Splits the packed assets $2 by the list $1 into $3/boot (what the splash and the title
# read: sent first) and $3/rest (streamed in behind them).
set -eu
list=$1
packed=$2
out=$3
rm -rf "$out"
mkdir -p "$out/boot" "$out/rest"
out=$(cd "$out" && pwd)
(cd "$packed" && find . -type f ! -name '.*' | sed 's#^\./##') | sort >"$out/all.txt"
grep -v '^#' "$list" | sort >"$out/boot.txt"
comm -23 "$out/boot.txt" "$out/all.txt" | sed 's/^/split-assets: listed but not packed: /' >&2
# Both lists are sorted: comm parts them in one pass, and cp --parents copies each half at once.
comm -12 "$out/all.txt" "$out/boot.txt" | (cd "$packed" && xargs -r -d '\n' cp --parents -t "$out/boot")
comm -23 "$out/all.txt" "$out/boot.txt" | (cd "$packed" && xargs -r -d '\n' cp --parents -t "$out/rest")
