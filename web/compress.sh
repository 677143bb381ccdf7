#!/bin/sh
# Writes NAME.gz and NAME.br beside every page file in $1 (the site folder), for servers
# that send them as they are.
set -eu
site=$1
for f in "$site"/*; do
  case $f in *.gz | *.br) continue ;; esac
  [ -f "$f" ] || continue
  gzip -9 -n -k -f "$f"
  brotli -q 11 -k -f "$f"
done
