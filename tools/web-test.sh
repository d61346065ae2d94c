#!/usr/bin/env bash
# ./test.sh --web: the web build against the native one, then in a browser.
#  1. the headless game under node: every run below prints the same
#     transcript, byte for byte, as the native build (build/) and exits alike
#     (runs that draw are left out: node has no GL);
#  2. the page in headless Chromium (Debian's), driven by playwright-core from
#     npm (no browser download): web/tests/*.test.mjs.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/web-env.sh
# Debian's npm only where the node in use came without one.
tools/deps.sh nodejs chromium $(command -v npm >/dev/null || echo npm)
tools/web-build.sh
NATIVE=${BUILD_DIR:-build}
cmake -S . -B "$NATIVE" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$NATIVE" -j"${JOBS:-$(nproc)}" --target homeday homeday_fixture_app >"$NATIVE/build-web-compare.log" 2>&1 ||
  { tail -30 "$NATIVE/build-web-compare.log"; exit 1; }

WEB=build-web/app/web
E2E=tests/e2e
WORK=build-web/compare
rm -rf "$WORK"
mkdir -p "$WORK"
passed=0
failed=0
skipped=0
# compare NAME PROGRAM(native fixture|game) ARGS... ; @DATA@ is a fresh data folder
compare() {
  local name=$1 kind=$2
  shift 2
  local native=$NATIVE/app/homeday web=$WEB/homeday_node.js
  if [[ $kind == fixture ]]; then
    native=$NATIVE/tests/e2e/homeday_fixture_app
    web=$WEB/homeday_fixture_node.js
  fi
  local n=() w=()
  for a in "$@"; do
    n+=("${a//@DATA@/$WORK/$name-native}")
    w+=("${a//@DATA@/$WORK/$name-web}")
  done
  local rn=0 rw=0
  "$native" "${n[@]}" >"$WORK/$name.native" 2>/dev/null || rn=$?
  # Node has no GL: a run that draws (a screenshot, the arena's share picture)
  # cannot be compared there; the page draws them (web/tests/page.test.mjs).
  if grep -q 'off-screen renderer' "$WORK/$name.native"; then
    echo "skipped $name (it draws: no GL under node)"
    skipped=$((skipped + 1))
    return
  fi
  "${HOMEDAY_NODE[@]}" "$web" "${w[@]}" >"$WORK/$name.web" 2>/dev/null || rw=$?
  if [[ $rn == "$rw" ]] && cmp -s "$WORK/$name.native" "$WORK/$name.web"; then
    echo "same    $name ($(wc -l <"$WORK/$name.native") lines, exit $rn)"
    passed=$((passed + 1))
  else
    echo "DIFFERS $name (exit $rn native, $rw web): diff $WORK/$name.native $WORK/$name.web"
    failed=$((failed + 1))
  fi
}
FIX=(--headless --assets "$E2E/fixtures" --data-dir @DATA@)
compare startup game --headless --transcript --data-dir @DATA@ --seconds 20
for level in 0 1 2 3 4 5 6; do
  compare "family-$level" game --headless --data-dir @DATA@ --autoplay family "$level"
done
compare family-all game --headless --data-dir @DATA@ --autoplay family all
compare arena game --headless --transcript --data-dir @DATA@ --autoplay arena 5
for s in tour services ui profile movers store; do
  extra=()
  [[ $s == profile ]] && extra=(--profile "$E2E/fixtures/profiles/offline.json")
  compare "fixture-$s" fixture "${FIX[@]}" "${extra[@]}" --seed 7 --scenario "$E2E/scenarios/$s.scenario"
done
for f in tests/scenarios/*/*.scenario; do
  compare "scenario-$(basename "$(dirname "$f")")-$(basename "$f" .scenario)" game \
    --headless --data-dir @DATA@ --scenario "$f"
done
echo "transcripts: $passed passed, $failed failed, $skipped skipped"

(cd web && { [[ -d node_modules/playwright-core ]] || PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund; } &&
  node --test --test-concurrency=1 tests/)
((failed == 0))
