#!/usr/bin/env bash
# Builds the fuzz targets with clang 14 (libFuzzer + AddressSanitizer + UndefinedBehaviorSanitizer)
# in build-fuzz/ and runs each for SECONDS (default 60):
#
#   ./fuzz.sh [SECONDS] [TARGET...]      targets: scene ad_setting scenario profile
#
# Each target starts from the kept regression inputs (fuzz/regressions/<target>/), a few
# written seeds (fuzz/seeds/<target>/) and seeds taken from the real assets: the scene and template files, the AdSetting objects in the
# scenes, every scenario script in tests/ and the device profiles the tests use. A finding is
# written to build-fuzz/findings/<target>/ and the script fails; once fixed, copy the input to
# fuzz/regressions/<target>/ so the test suite replays it (ctest -R fuzz_regressions).
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh clang-14 libclang-rt-14-dev
SECONDS_EACH=${1:-60}
shift || true
TARGETS=("$@")
((${#TARGETS[@]})) || TARGETS=(scene ad_setting scenario profile)
JOBS=${JOBS:-$(nproc)}
BUILD=${BUILD_DIR:-build-fuzz}

# Coverage instrumentation is added to the libraries that read the inputs (fuzz/CMakeLists.txt).
FLAGS="-fsanitize=address,undefined -fno-sanitize=vptr -fno-sanitize-recover=all"
FLAGS="$FLAGS -fno-omit-frame-pointer"
CC=clang-14 CXX=clang++-14 cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DHOMEDAY_FUZZ=ON -DHOMEDAY_TESTS=OFF -DHOMEDAY_BENCH=OFF \
  "-DCMAKE_C_FLAGS=$FLAGS" "-DCMAKE_CXX_FLAGS=$FLAGS" \
  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" >/dev/null
if ! cmake --build "$BUILD" -j"$JOBS" --target "${TARGETS[@]/#/fuzz_}" >"$BUILD/build.log" 2>&1; then
  grep -E 'error' -A3 "$BUILD/build.log" | head -60
  exit 1
fi

# seeds <target> <folder>: the real inputs of that kind.
seeds() {
  case $1 in
    scene) cp assets/scenes/*.json assets/templates/*.json "$2"/ ;;
    scenario) find tests -name '*.scenario' -exec cp {} "$2"/ \; ;;
    profile) find tests -path '*profiles*' -name '*.json' -exec cp {} "$2"/ \; ;;
    ad_setting)
      python3 - "$2" <<'PY'
import glob, json, os, sys
n = 0
for path in glob.glob("assets/scenes/*.json"):
    def walk(objects):
        global n
        for o in objects:
            for c in o.get("components", []):
                if c.get("type") == "AdSetting":
                    fields = {k: v for k, v in c.items() if k != "type"}
                    n += 1
                    with open(os.path.join(sys.argv[1], f"ad-setting-{n}.json"), "w") as out:
                        json.dump(fields, out, indent=1)
            walk(o.get("children", []))
    walk(json.load(open(path)).get("objects", []))
PY
      ;;
  esac
}

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
status=0
for target in "${TARGETS[@]}"; do
  corpus="$BUILD/corpus/$target"
  findings="$BUILD/findings/$target"
  mkdir -p "$corpus" "$findings"
  seeds "$target" "$corpus"
  for kept in fuzz/seeds/"$target" fuzz/regressions/"$target"; do
    if compgen -G "$kept/*" >/dev/null; then cp "$kept"/* "$corpus"/; fi
  done
  echo "== $target: $SECONDS_EACH s from $(ls "$corpus" | wc -l) inputs"
  if ! "$BUILD/fuzz/fuzz_$target" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 \
      -max_len=65536 -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" \
      >"$BUILD/fuzz-$target.log" 2>&1; then
    echo "!! $target found a fault: see $BUILD/fuzz-$target.log and $findings/"
    grep -E 'ERROR|SUMMARY|runtime error' "$BUILD/fuzz-$target.log" | head -5
    status=1
  else
    grep -E 'stat::number_of_executed_units|cov:' "$BUILD/fuzz-$target.log" | tail -2
  fi
done
exit $status
