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
# --web: the web build's transcripts against the native ones and the browser suite
# (tools/web-test.sh, docs/web.md); nothing else runs.
if [[ ${1:-} == --web ]]; then
  shift
  exec tools/web-test.sh "$@"
fi
source tools/build-step.sh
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
    # -O1 -g1: line tables are all a report's stack needs, and the build costs far less than at
    # -O2 -g (see .ci/run). At -O1 GCC 12 misreports std::regex's internals as maybe
    # uninitialised; the optimised build keeps that warning, at -O2.
    OPT="-O1 -g1 -DNDEBUG -Wno-maybe-uninitialized"
    CONFIG=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOMEDAY_BENCH=OFF -DHOMEDAY_WERROR=OFF
      "-DCMAKE_C_FLAGS_RELWITHDEBINFO=$OPT" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$OPT"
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
LOGS=$BUILD
[[ $LOGS = /* ]] || LOGS="$PWD/$LOGS"
build_step "configuring $BUILD" "$LOGS/configure.log" \
  cmake -S . -B "$BUILD" "${CONFIG[@]}" -DHOMEDAY_TESTS=ON || exit 1
build_step "building everything in $BUILD" "$LOGS/build.log" \
  cmake --build "$BUILD" -j"$JOBS" || exit 1
grep -E 'warning:' "$BUILD/build.log" || true
echo "running the tests (ctest)"
"${RUN_ENV[@]}" ctest --test-dir "$BUILD" --output-on-failure -j"$JOBS" "$@"
