#!/usr/bin/env bash
# Runs the README's commands as they are written: every line of its ```sh blocks that starts
# the game (build/app/homeday ...) runs from the repository's folder, with the given binary
# in place of build/app/homeday, no display (a window command plays headless) and the
# player's data out of reach; each must exit 0. Lines that build (./run.sh, ./test.sh, ...)
# are listed as not run here: ./test.sh runs this script itself.
#
#   tools/readme-commands.sh GAME [README]
set -uo pipefail
GAME=$1
README=${2:-README.md}
cd "$(dirname "$0")/.."
SCRATCH=$(mktemp -d)
trap 'rm -rf "$SCRATCH"' EXIT
# No window, and a home of its own: a command that forgot to keep off the player's store
# would show up here as a folder in the scratch home.
export HOME="$SCRATCH/home" TMPDIR="$SCRATCH/tmp"
unset DISPLAY WAYLAND_DISPLAY XDG_DATA_HOME
mkdir -p "$HOME" "$TMPDIR"

failed=0 ran=0
while IFS= read -r line; do
  command=${line%%  #*}                 # a trailing "  # comment"
  command=${command%"${command##*[![:space:]]}"}
  [[ -z $command || $command == \#* ]] && continue
  if [[ $command != build/app/homeday* ]]; then
    echo "not run here: $command"
    continue
  fi
  ran=$((ran + 1))
  started=$(date +%s%N)
  if timeout 300 bash -c "${command/#build\/app\/homeday/\"\$0\"}" "$GAME" >"$SCRATCH/out" 2>&1; then
    echo "ok ($((($(date +%s%N) - started) / 1000000)) ms): $command"
  else
    echo "FAILED (exit $?): $command"
    tail -20 "$SCRATCH/out"
    failed=$((failed + 1))
  fi
done < <(awk '/^```(sh|bash)$/ { inside = 1; next } /^```/ { inside = 0 } inside' "$README")

if [[ -e $HOME/.local/share/homeday ]]; then
  echo "FAILED: a README command wrote the player's data folder (~/.local/share/homeday)"
  failed=$((failed + 1))
fi
echo "$ran README commands run, $failed failed"
((ran > 0 && failed == 0))
