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
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
