#!/usr/bin/env bash
# The arena soak: the arena played for LEVELS level builds in one process while tools/soak.sh
# samples its resident memory. Each build is a shot that misses: five seconds later the miss
# costs a health point and the level is built again; the health is given back so the match
# never ends.
#
#   tools/arena-soak.sh [LEVELS] [HOMEDAY] [OUT.csv]
#   default: 5000 levels, build-sanitize/app/homeday, build-sanitize/arena-soak.csv; one sample a second
#   (SOAK_INTERVAL overrides)
set -euo pipefail
cd "$(dirname "$0")/.."
levels=${1:-5000}
homeday=${2:-build-sanitize/app/homeday}
out=${3:-build-sanitize/arena-soak.csv}
script=$(mktemp --suffix=.scenario)
trap 'rm -f "$script"' EXIT
{
  printf 'scene Init\nuntil scene == "Game" max 1\ntap PlayButton\n'
  printf 'until static GlobalGameManager.gameIsStarted == true max 2\n'
  for ((i = 0; i < levels; ++i)); do
    printf 'until static playerController.canShoot == true max 10\ndrag PlayerUnit_1 3 0\n'
    printf 'until static GlobalGameManager.playerHealth == 2 max 10\n'
    printf 'set static GlobalGameManager.playerHealth 3\n'
  done
  printf 'expect static GlobalGameManager.gameIsFinished == false\n'
} >"$script"
source tools/sanitizer-env.sh
tools/soak.sh "$out" "${SOAK_INTERVAL:-1}" "${SANITIZER_RUN[@]}" "$homeday" --headless \
  --scenario "$script"
