#!/usr/bin/env bash
# bus-garage without --headless on a machine with no display: one clear line and a failing exit.
# Usage: scripts/check-no-display.sh BUS_GARAGE DATA_DIR
set -u
if out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$1" --frames 1 --data-dir "$2" 2>&1); then
  echo "expected a failing exit, got 0: $out"
  exit 1
fi
echo "$out"
[ "$(printf '%s\n' "$out" | grep -c .)" -eq 1 ] && grep -q "no display found" <<<"$out"
