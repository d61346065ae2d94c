#!/usr/bin/env bash
# Builds the web version into build-web/ (BUILD_WEB_DIR overrides): the
# libraries once into the cache (tools/web-deps.sh), then the game — the
# static site in build-web/site/ and the node programs for the tests.
# Extra arguments are build targets (default: all).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/web-env.sh
PREFIX=$(tools/web-deps.sh)
BUILD=${BUILD_WEB_DIR:-build-web}
mkdir -p "$BUILD"
# -Oz: the smallest module; measured against -O2 it is as fast in every scene
# (docs/web.md). No debug info in what is shipped.
emcmake cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
  "-DCMAKE_C_FLAGS_MINSIZEREL=-Oz -DNDEBUG" "-DCMAKE_CXX_FLAGS_MINSIZEREL=-Oz -DNDEBUG" \
  -DHOMEDAY_WEB_PREFIX="$PREFIX" -DHOMEDAY_TESTS=OFF -DHOMEDAY_BENCH=OFF >"$BUILD/configure.log" 2>&1 ||
  { tail -30 "$BUILD/configure.log"; exit 1; }
targets=()
for t in "$@"; do targets+=(--target "$t"); done
if ! cmake --build "$BUILD" -j"${JOBS:-$(nproc)}" "${targets[@]}" >"$BUILD/build.log" 2>&1; then
  grep -E 'error|Error' -A3 "$BUILD/build.log" | head -80
  exit 1
fi
grep -E 'warning:' "$BUILD/build.log" || true
