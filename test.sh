#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
#
#   ./test.sh [CTEST ARGS...]             optimised build with debug info, in build/
#   ./test.sh --sanitize [CTEST ARGS...]  AddressSanitizer + UndefinedBehaviorSanitizer, in
#                                         build-sanitize/ (any report fails the test it is in;
#                                         leaks are suppressed only for the GL driver, see
#                                         tools/lsan.supp)
#   ./test.sh --debug [CTEST ARGS...]     Debug build (assertions, no optimisation), in build-debug/
# The benchmarks are built in the first form only.
#
# BUILD_DIR overrides the build folder; JOBS the parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh
# Every C++ file keeps the repository's format (.clang-format).
if ! git ls-files '*.cpp' '*.hpp' | xargs clang-format --dry-run -Werror; then
  echo "test.sh: run clang-format -i on the files above" >&2
  exit 1
fi

MODE=release
case "${1:-}" in
  --sanitize) MODE=sanitize; shift ;;
  --debug) MODE=debug; shift ;;
esac
JOBS=${JOBS:-$(nproc)}
RUN_ENV=()  # what the tests run under

CONFIG=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOMEDAY_BENCH=ON -DHOMEDAY_WERROR=ON)
BUILD=${BUILD_DIR:-build}
case $MODE in
  sanitize)
    BUILD=${BUILD_DIR:-build-sanitize}
    # GCC's vptr check misreads calls through pointers to members of polymorphic classes, so it
    # is left out; every other UndefinedBehaviorSanitizer check stops the program.
    SANITIZE="-fsanitize=address,undefined -fno-sanitize=vptr -fno-sanitize-recover=all"
    CONFIG=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOMEDAY_BENCH=OFF -DHOMEDAY_WERROR=OFF
      "-DCMAKE_C_FLAGS=$SANITIZE -fno-omit-frame-pointer"
      "-DCMAKE_CXX_FLAGS=$SANITIZE -fno-omit-frame-pointer"
      "-DCMAKE_EXE_LINKER_FLAGS=$SANITIZE" "-DCMAKE_SHARED_LINKER_FLAGS=$SANITIZE")
    source tools/sanitizer-env.sh
    RUN_ENV=("${SANITIZER_RUN[@]}")
    ;;
  debug)
    BUILD=${BUILD_DIR:-build-debug}
    CONFIG=(-DCMAKE_BUILD_TYPE=Debug -DHOMEDAY_BENCH=OFF -DHOMEDAY_WERROR=ON)
    ;;
esac

mkdir -p "$BUILD"
cmake -S . -B "$BUILD" "${CONFIG[@]}" -DHOMEDAY_TESTS=ON >/dev/null
if ! cmake --build "$BUILD" -j"$JOBS" >"$BUILD/build.log" 2>&1; then
  grep -E 'error|Error' -A3 "$BUILD/build.log" | head -80
  exit 1
fi
grep -E 'warning:' "$BUILD/build.log" || true
"${RUN_ENV[@]}" ctest --test-dir "$BUILD" --output-on-failure -j"$JOBS" "$@"
