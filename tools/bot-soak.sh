#!/usr/bin/env bash
# The bots under the sanitizer build (./test.sh --sanitize builds it): the
# family bots' seven levels RUNS times, each from a fresh store, then the arena
# bot playing LEVELS levels in one process; every run must end with status 0
# and no sanitizer report. Usage: tools/bot-soak.sh [RUNS] [LEVELS]
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-20}
LEVELS=${2:-5000}
GAME=build-sanitize/app/homeday
[[ -x $GAME ]] || { echo "bot-soak: build the sanitizer build first (./test.sh --sanitize)" >&2; exit 2; }
source tools/sanitizer-env.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for i in $(seq 1 "$RUNS"); do
  "${SANITIZER_RUN[@]}" "$GAME" --headless --data-dir "$work/family-$i" --autoplay family all \
    > "$work/family-$i.txt" 2>&1 || { echo "family run $i failed:"; tail -3 "$work/family-$i.txt"; exit 1; }
done
echo "family: $RUNS runs of the seven levels, all won"
"${SANITIZER_RUN[@]}" "$GAME" --headless --seed 13 --data-dir "$work/arena" --autoplay arena "$LEVELS" \
  > "$work/arena.txt" 2>&1 || { echo "arena run failed:"; tail -3 "$work/arena.txt"; exit 1; }
grep -o 'arena bot: [^"]*' "$work/arena.txt" | tail -1
