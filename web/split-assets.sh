#!/bin/sh
# Splits the packed assets $2 by the list $1 into $3/boot (what the splash and the title
# read: sent first) and $3/rest (streamed in behind them).
set -eu
list=$1
packed=$2
out=$3
rm -rf "$out"
mkdir -p "$out/boot" "$out/rest"
(cd "$packed" && find . -type f ! -name '.*' | sed 's#^\./##') | sort >"$out/all.txt"
grep -v '^#' "$list" | sort >"$out/boot.txt"
comm -23 "$out/boot.txt" "$out/all.txt" | sed 's/^/split-assets: listed but not packed: /' >&2
while read -r f; do
  if grep -qxF "$f" "$out/boot.txt"; then half=boot; else half=rest; fi
  mkdir -p "$out/$half/$(dirname "$f")"
  cp "$packed/$f" "$out/$half/$f"
done <"$out/all.txt"
