#!/usr/bin/env bash
# Prints the module graph of the source tree: one line per pair of modules
# with the number of include lines from the first to the second
# ("game/world -> game/family  12"). Modules are engine, kits, sdk, app and
# each folder of game/.
set -euo pipefail
cd "$(dirname "$0")/.."
module() {
  case "$1" in
    game/*) echo "$1" | cut -d/ -f1-2 ;;
    *) echo "$1" | cut -d/ -f1 ;;
  esac
}
grep -rHoE '^\s*#\s*include\s+"(engine|kits|sdk|game|app)/[^"]+"' engine kits sdk game app \
  --include='*.cpp' --include='*.hpp' |
  while IFS=: read -r file line; do
    target=$(echo "$line" | sed -E 's/.*"([^"]+)".*/\1/')
    from=$(module "$file")
    to=$(module "$target")
    [[ "$from" != "$to" ]] && echo "$from -> $to"
  done | sort | uniq -c | awk '{printf "%-14s -> %-14s %d\n", $2, $4, $1}'
