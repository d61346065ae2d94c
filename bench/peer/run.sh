#!/usr/bin/env bash
# The peer table: four workloads run by Godot 3 (headless server, fixed frame
# rate, the scripts in bench/peer/godot) and by their Homeday twins (Google
# Benchmark suites), one after the other in this one call; then whole-game
# figures of Homeday itself (the window driven to its main menu with xdotool
# clicks under xvfb). Installs godot3-server and xdotool when missing and
# builds what it runs.
#
#   bench/peer/run.sh            # build dir: ./build (BUILD=... to change)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${BUILD:-$ROOT/build}

"$ROOT/tools/deps.sh" godot3-server python3 xdotool
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOMEDAY_BENCH=ON >/dev/null
cmake --build "$BUILD" -j"${JOBS:-6}" --target homeday bench_core bench_physics bench_game bench_traffic \
  >/dev/null
exec python3 "$ROOT/bench/peer/measure.py" "$ROOT" "$BUILD"
