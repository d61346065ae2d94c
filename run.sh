#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it: in a window when a
# display is available, otherwise a headless run with a readable transcript.
# Extra arguments go to the game (see README).
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh
BUILD=${BUILD_DIR:-build}
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if ! cmake --build "$BUILD" -j"$(nproc)" --target homeday >"$BUILD/build-game.log" 2>&1; then
  grep -E 'error|Error' -A3 "$BUILD/build-game.log" | head -80
  exit 1
fi
if (($# == 0)); then
  if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
    set -- --window 1280x720
  else
    set -- --headless --transcript --seconds 40
  fi
fi
exec "$BUILD/app/homeday" "$@"
