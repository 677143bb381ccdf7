#!/bin/sh
# Finishes the page's folder $2 after a build: writes the service worker $1 with this build's
# version (a digest of every file it keeps), then a gzip and a brotli copy beside each file.
set -eu
worker=$1
site=$2
# The files the worker keeps, read from its own FILES list (the page's address "./" aside), so
# the version covers exactly what it caches.
files=$(awk '/^const FILES = \[/,/\];/' "$worker" | grep -o "'[^']*'" | tr -d "'" | grep -vx './' || true)
[ -n "$files" ] || { echo "finish-site: no FILES list in $worker" >&2; exit 1; }
# shellcheck disable=SC2086  # one name a word
version=$(cd "$site" && cat $files | sha256sum | cut -c1-16)
sed "s/@BERRYTREK_BUILD@/$version/" "$worker" >"$site/sw.js"
for f in "$site"/*; do
  case $f in *.gz | *.br) continue ;; esac
  [ -f "$f" ] || continue
  # Only what changed since the copies were made.
  [ "$f.br" -nt "$f" ] && [ "$f.gz" -nt "$f" ] && continue
  gzip -9 -n -k -f "$f"
  brotli -q 11 -k -f "$f"
done
