#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh
# Every C++ file keeps the repository's format (.clang-format).
if ! git ls-files '*.cpp' '*.hpp' | xargs clang-format --dry-run -Werror; then
  echo "test.sh: run clang-format -i on the files above" >&2
  exit 1
fi
BUILD=${BUILD_DIR:-build}
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOMEDAY_TESTS=ON -DHOMEDAY_BENCH=ON >/dev/null
if ! cmake --build "$BUILD" -j"$(nproc)" >"$BUILD/build.log" 2>&1; then
  grep -E 'error|Error' -A3 "$BUILD/build.log" | head -80
  exit 1
fi
grep -E 'warning:' "$BUILD/build.log" || true
ctest --test-dir "$BUILD" --output-on-failure -j"$(nproc)" "$@"
