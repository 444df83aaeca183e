#!/usr/bin/env bash
# Configures and builds one flavour: release (default) or asan (address and undefined-behaviour
# sanitizers). Usage: scripts/build.sh [release|asan] [ninja targets...]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
flavour="${1:-release}"
shift || true

case "$flavour" in
  release) opts=(-DCMAKE_BUILD_TYPE=Release) ;;
  asan) opts=(-DCMAKE_BUILD_TYPE=Debug -DBG_SANITIZE=ON) ;;
  *) echo "build.sh: unknown flavour '$flavour' (release or asan)" >&2; exit 2 ;;
esac

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
dir="$here/build/$flavour"
cmake -S "$here" -B "$dir" -G Ninja "${opts[@]}" "${launcher[@]}" >/dev/null
ninja -C "$dir" "$@"
