#!/usr/bin/env bash
# Installs every Debian package the project needs to build, test, play and regenerate assets.
# Quick when everything is already present: it only calls apt-get for what is missing.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config ccache clang libclang-rt-14-dev
  # libraries
  libstb-dev rapidjson-dev libtinyxml2-dev zlib1g-dev libzstd-dev
  libpng-dev libjpeg62-turbo-dev libtiff-dev libvorbis-dev libogg-dev
  libsdl2-dev libgles-dev libegl-dev libopenal-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev openjdk-17-jdk-headless
  # headless GL for the renderer tests and screenshots
  xvfb xauth libgl1-mesa-dri
  # asset generators
  python3 python3-pil python3-numpy librsvg2-bin fonts-comfortaa sox espeak-ng vorbis-tools
  # map checks
  tiled
  # the browser build (make web) and its test in headless chromium
  emscripten node-acorn chromium
  # the page's files precompressed for make web-serve
  brotli
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
command -v npm >/dev/null 2>&1 || missing+=(npm)

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
update_needed=0

# The browser build compiles its C libraries from Debian's source packages: a deb-src entry
# with the same URIs and suites as the system's own entries.
if ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  echo "install-deps: adding deb-src entries for apt-get source"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/berrytrek-deb-src.sources >/dev/null
  else
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list |
      "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/berrytrek-deb-src.list >/dev/null
  fi
  update_needed=1
fi

# Another install (or the machine's own updater) may hold the package lock: wait for it.
apt_get=("${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=900)
if [ ${#missing[@]} -gt 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  "${apt_get[@]}" update -qq
  update_needed=0
  "${apt_get[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi
[ $update_needed -eq 0 ] || "${apt_get[@]}" update -qq

# The browser test's npm packages, at the versions its lock file pins, on a node they support.
web_test="$(dirname "$0")/../tests/web"
node_at="$(command -v node || true)"
if [ -z "$node_at" ]; then
  echo "install-deps: no node on PATH (Debian's nodejs package provides it)" >&2
  exit 1
fi
node "$web_test/check-node.cjs" "$node_at"
if ! node "$web_test/check-node.cjs" --installed >/dev/null 2>&1; then
  echo "install-deps: npm ci in tests/web"
  (cd "$web_test" && npm ci --no-audit --no-fund --loglevel=error)
fi
