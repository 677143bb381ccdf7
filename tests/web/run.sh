#!/bin/sh
# Runs the browser test on the browser build in $1, or skips (status 77) with the reason.
here=$(dirname "$0")
web=$1
skip() {
  echo "web_browser: skipped: $1"
  exit 77
}
command -v chromium >/dev/null 2>&1 || skip "no chromium on PATH (scripts/install-deps.sh installs it)"
command -v node >/dev/null 2>&1 || skip "no node on PATH"
[ -d "$here/node_modules/playwright-core" ] || skip "no playwright-core in $here (npm ci there; scripts/install-deps.sh does)"
[ -f "$web/berrytrek.js" ] && [ -f "$web/index.html" ] || skip "no browser build in $web (make web)"
exec node "$here/browser_test.mjs" "$web"
