#!/usr/bin/env bash
# Runs a long headless game and samples its resident memory, to show that it stays flat:
#
#   tools/soak.sh OUT.csv INTERVAL_SECONDS HOMEDAY [ARGS...]
#   e.g. tools/soak.sh arena.csv 10 build-sanitize/app/homeday --headless --autoplay arena 5000
#
# OUT.csv gets "seconds,rss_kib" lines; the transcript goes to OUT.csv's name with .lines.
# The exit status is the game's.
set -euo pipefail
out=$1 interval=$2
shift 2
data=$(mktemp -d)
"$@" --data-dir "$data" >"${out%.csv}.lines" 2>&1 &
pid=$!
start=$SECONDS
echo "seconds,rss_kib" >"$out"
while kill -0 "$pid" 2>/dev/null; do
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
  [[ -n $rss ]] && echo "$((SECONDS - start)),$rss" >>"$out"
  sleep "$interval"
done
status=0
wait "$pid" || status=$?
rm -rf "$data"
awk -F, 'NR > 1 {n++; v[n] = $2} END {
  if (n == 0) exit;
  q = int(n / 4); if (q < 1) q = 1;
  printf "samples %d  first %d KiB  after a quarter %d KiB  last %d KiB  peak ", n, v[1], v[q], v[n];
  m = 0; for (i = 1; i <= n; i++) if (v[i] > m) m = v[i]; printf "%d KiB\n", m }' "$out"
exit "$status"
