#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need. Idempotent: it asks apt
# only when something is missing, so it is quick on a machine that has everything.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  fonts-dejavu-core fonts-noto-core fonts-wqy-microhei libfontconfig-dev
  librsvg2-dev libcurl4-openssl-dev zlib1g-dev nlohmann-json3-dev libsqlite3-dev
  libcpp-httplib-dev libssl-dev openssl libspdlog-dev libcli11-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth curl python3
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
