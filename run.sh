#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it: in a window when a
# display is available, otherwise a headless run with a readable transcript.
# Extra arguments go to the game (see README).
set -euo pipefail
cd "$(dirname "$0")"
# --web: the browser build, served on 127.0.0.1 (tools/web-run.sh, docs/web.md).
if [[ ${1:-} == --web ]]; then
  shift
  exec tools/web-run.sh "$@"
fi
tools/deps.sh
BUILD=${BUILD_DIR:-build}
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if ! cmake --build "$BUILD" -j"$(nproc)" --target homeday >"$BUILD/build-game.log" 2>&1; then
  grep -E 'error|Error' -A3 "$BUILD/build-game.log" | head -80
  exit 1
fi
GAME="$BUILD/app/homeday"
if (($# > 0)); then
  exec "$GAME" "$@"
fi
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  exec "$GAME" --window 1280x720
fi
# No display: play the flow headless and print what happens — the start-up
# chain into the main menu, the family mode's first level played by its bot,
# then the arena bot playing five levels. Each run gets a fresh data folder,
# so a player's own store is never touched.
DATA=$(mktemp -d)
trap 'rm -rf "$DATA"' EXIT
echo "== start-up to the main menu (headless, 20 s of game time)"
"$GAME" --headless --transcript --data-dir "$DATA" --seconds 20
echo "== the family mode: level 0, played by its bot"
"$GAME" --headless --transcript --data-dir "$DATA" --autoplay family 0
echo "== the arena, played by the bot"
"$GAME" --headless --transcript --data-dir "$DATA" --autoplay arena 5
