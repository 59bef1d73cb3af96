#!/usr/bin/env bash
# Sets up, builds (optimised) and starts the game: in a window when there is a display,
# headless otherwise. Extra arguments go to the program (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export CCACHE_BASEDIR="$PWD"
cmake --preset release > /dev/null
cmake --build --preset release -j "$(nproc)"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run: no display found, running headless" >&2
  exec build/release/cove --headless "$@"
fi
exec build/release/cove "$@"
