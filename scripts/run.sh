#!/usr/bin/env bash
# The README's run command: installs what is missing, builds the game and starts it in a
# window on its embedded default (an in-process sandbox). Extra arguments go to bus-garage.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh"
"$here/scripts/build.sh" release bus-garage >/dev/null
exec "$here/build/release/app/bus-garage" "$@"
