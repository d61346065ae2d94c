#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it: in a window when a
# display is available, otherwise a headless run with a readable transcript.
# Extra arguments go to the game (see README); relative paths among them are
# taken from the folder run.sh was started in.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")" && pwd)
# --web: the browser build, served on 127.0.0.1 (tools/web-run.sh, docs/web.md).
if [[ ${1:-} == --web ]]; then
  shift
  exec "$ROOT/tools/web-run.sh" "$@"
fi
source "$ROOT/tools/build-step.sh"
"$ROOT/tools/deps.sh"
BUILD=${BUILD_DIR:-build}
[[ $BUILD = /* ]] || BUILD="$ROOT/$BUILD"
mkdir -p "$BUILD"
build_step "configuring" "$BUILD/configure-game.log" \
  cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo || exit 1
build_step "building the game" "$BUILD/build-game.log" \
  cmake --build "$BUILD" -j"${JOBS:-$(nproc)}" --target homeday || exit 1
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
echo "== start-up to the main menu (headless, 20 s of game time)"
"$GAME" --headless --transcript --seconds 20
echo "== the family mode: level 1, played by its bot"
"$GAME" --headless --transcript --autoplay family 0
echo "== the arena, played by the bot"
"$GAME" --headless --transcript --autoplay arena 5
