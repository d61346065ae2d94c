# Build steps that talk: sourced by run.sh and test.sh.
#
#   build_step WHAT LOG COMMAND...
# prints "WHAT (log: LOG)", runs COMMAND with all its output in LOG, and while it runs prints the
# build's progress now and then (every 10 %, from make's "[ 42%]" or ninja's "[12/345]" lines).
# All of it goes to stderr, so that what the game prints afterwards (a scenario's transcript)
# stays alone on stdout. On failure it prints the log's errors and returns the command's status.

build_step() {
  local what=$1 log=$2
  shift 2
  echo "$what (log: $log)" >&2
  local status=0
  "$@" 2>&1 | tee "$log" | awk -v start="$(date +%s)" '
    function report(pct) {
      if (pct < next_pct) return
      printf "  %3d %%  (%d s)\n", pct, systime() - start
      fflush()
      next_pct = int(pct / 10) * 10 + 10
    }
    BEGIN { next_pct = 10 }
    match($0, /^\[ *[0-9]+%\]/) { report(substr($0, RSTART + 1, RLENGTH - 3) + 0) }
    match($0, /^\[[0-9]+\/[0-9]+\]/) {
      split(substr($0, RSTART + 1, RLENGTH - 2), n, "/")
      report(int(100 * n[1] / n[2]))
    }' >&2 && status=0 || status=${PIPESTATUS[0]}
  if ((status != 0)); then
    echo "failed: $what; the errors (all of it is in $log):" >&2
    grep -E 'error|Error' -A3 "$log" | head -80 >&2 || tail -40 "$log" >&2
  fi
  return "$status"
}
