#!/bin/sh
# Finishes the page's folder $2 after a build: writes the service worker $1 with this build's
# version (a digest of every file it keeps), then a gzip and a brotli copy beside each file.
set -eu
worker=$1
site=$2
version=$(cd "$site" && cat index.html page.css page.js berrytrek.js berrytrek.wasm berrytrek.data \
  berrytrek-rest.js berrytrek-rest.data \
  manifest.webmanifest icons/icon-192.png icons/icon-512.png | sha256sum | cut -c1-16)
sed "s/@BERRYTREK_BUILD@/$version/" "$worker" >"$site/sw.js"
for f in "$site"/*; do
  case $f in *.gz | *.br) continue ;; esac
  [ -f "$f" ] || continue
  # Only what changed since the copies were made.
  [ "$f.br" -nt "$f" ] && [ "$f.gz" -nt "$f" ] && continue
  gzip -9 -n -k -f "$f"
  brotli -q 11 -k -f "$f"
done
