#!/usr/bin/env bash
# Installs what the web build needs (Debian's emscripten, the source packages
# of SDL2, Bullet, SQLite and SDL2_mixer) and builds those libraries for
# WebAssembly once, into a prefix in the cache folder keyed by their versions.
# Prints the prefix on standard output; what it does goes to standard error.
#
#   tools/web-deps.sh            build what is missing, print the prefix
#   tools/web-deps.sh --key      print only the key (versions), build nothing
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/web-env.sh"
say() { echo "web-deps: $*" >&2; }
SUDO=""
[[ $(id -u) -ne 0 ]] && SUDO="sudo"

# The toolchain and the tools the recipes use; tcl makes SQLite's amalgamation.
"$HERE/deps.sh" emscripten dpkg-dev tcl libglm-dev nlohmann-json3-dev libstb-dev >&2

# apt-get source needs a deb-src entry for the release; the machine's own
# entry (deb822 or one-line) names the mirror and the suites.
SRC_LIST=/etc/apt/sources.list.d/homeday-deb-src.sources
if ! apt-get source --print-uris libsdl2 >/dev/null 2>&1; then
  say "adding a deb-src entry ($SRC_LIST)"
  uri=$(grep -hoE '^(URIs:|deb) +[^ ]+' /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null |
    grep -v security | head -1 | awk '{print $2}' || true)
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  printf 'Types: deb-src\nURIs: %s\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "${uri:-http://deb.debian.org/debian}" "$codename" "$codename" | $SUDO tee "$SRC_LIST" >/dev/null
  $SUDO apt-get update -qq >&2
fi

# name of the source package -> the version apt-get source would fetch
declare -A VERSION
for pkg in libsdl2 bullet sqlite3 libsdl2-mixer; do
  dsc=$(apt-get source --print-uris "$pkg" 2>/dev/null | grep -oE "'[^']+\.dsc'" | head -1)
  [[ -n $dsc ]] || { say "no source package '$pkg' (is the deb-src entry right?)"; exit 1; }
  dsc=${dsc//\'/}
  VERSION[$pkg]=$(basename "${dsc//%2[bB]/+}" .dsc | cut -d_ -f2)
done
EMCC_VERSION=$(dpkg-query -W -f='${Version}' emscripten)
clean() { echo "${1//[^A-Za-z0-9._+-]/-}"; }
# Each library has a folder of its own, keyed by its version, emscripten's
# and its recipe (the build function below): a change to one recipe rebuilds
# that library only. The prefix the game builds with joins them.
lib_key() {  # lib_key NAME SOURCE-PACKAGE
  local recipe
  recipe=$(declare -f "build_$1" | sha256sum | cut -c1-10)
  clean "$1-${VERSION[$2]}-emcc${EMCC_VERSION}-$recipe"
}
OPT=(-Oz -fwasm-exceptions)

fetch() {  # fetch PKG -> prints the unpacked folder
  (cd "$WORK" && apt-get source -qq --download-only "$1" >&2 &&
    dpkg-source --no-check -x "$(ls "$1"_*.dsc | head -1)" "src-$1" >/dev/null)
  echo "$WORK/src-$1"
}

build_sdl2() {
  local src
  src=$(fetch libsdl2)
  say "SDL2 ${VERSION[libsdl2]}"
  # No threads: the game's loop returns to the browser each frame and the
  # module runs without cross-origin isolation.
  emcmake cmake -S "$src" -B "$WORK/b-sdl2" -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_C_FLAGS="${OPT[*]}" -DCMAKE_INSTALL_PREFIX="$STAGE" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF >"$WORK/sdl2.log" 2>&1 ||
    { tail -30 "$WORK/sdl2.log" >&2; return 1; }
  cmake --build "$WORK/b-sdl2" -j"$JOBS" >>"$WORK/sdl2.log" 2>&1 &&
    cmake --install "$WORK/b-sdl2" >>"$WORK/sdl2.log" 2>&1 ||
    { tail -30 "$WORK/sdl2.log" >&2; return 1; }
  rm -rf "$src" "$WORK/b-sdl2"
}

build_bullet() {
  local src
  src=$(fetch bullet)
  say "Bullet ${VERSION[bullet]}"
  emcmake cmake -S "$src" -B "$WORK/b-bullet" -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_CXX_FLAGS="${OPT[*]}" -DCMAKE_C_FLAGS="${OPT[*]}" -DCMAKE_INSTALL_PREFIX="$STAGE" \
    -DUSE_DOUBLE_PRECISION=OFF -DBUILD_SHARED_LIBS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
    -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=OFF \
    >"$WORK/bullet.log" 2>&1 || { tail -30 "$WORK/bullet.log" >&2; return 1; }
  cmake --build "$WORK/b-bullet" -j"$JOBS" >>"$WORK/bullet.log" 2>&1 &&
    cmake --install "$WORK/b-bullet" >>"$WORK/bullet.log" 2>&1 ||
    { tail -30 "$WORK/bullet.log" >&2; return 1; }
  rm -rf "$src" "$WORK/b-bullet"
}

build_sqlite() {
  local src
  src=$(fetch sqlite3)
  say "SQLite ${VERSION[sqlite3]}"
  # The source package has no amalgamation: make sqlite3.c with the host's
  # compiler and tclsh, then compile it for WebAssembly.
  (cd "$src" && ./configure --disable-tcl >"$WORK/sqlite.log" 2>&1 &&
    make -j"$JOBS" sqlite3.c >>"$WORK/sqlite.log" 2>&1) || { tail -30 "$WORK/sqlite.log" >&2; return 1; }
  # One thread, no extensions to load. A small WAL (checkpointed every 16
  # pages) keeps each write-through to IndexedDB small.
  emcc "${OPT[@]}" -c "$src/sqlite3.c" -o "$WORK/sqlite3.o" \
    -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_WAL_AUTOCHECKPOINT=16 \
    -DSQLITE_OMIT_DEPRECATED -DSQLITE_DQS=0
  emar rcs "$STAGE/lib/libsqlite3.a" "$WORK/sqlite3.o"
  cp "$src/sqlite3.h" "$src/sqlite3ext.h" "$STAGE/include/"
  rm -rf "$src"
}

build_mixer() {
  local src
  src=$(fetch libsdl2-mixer)
  say "SDL2_mixer ${VERSION[libsdl2-mixer]} (WAVE only)"
  # The game plays WAV chunks: the WAVE codec and the mixer's core only.
  local objs=()
  for f in "$src"/src/*.c "$src"/src/codecs/music_wav.c "$src"/src/codecs/load_aiff.c \
    "$src"/src/codecs/load_voc.c "$src"/src/codecs/mp3utils.c; do
    [[ -f $f ]] || continue
    emcc "${OPT[@]}" -c "$f" -o "$WORK/mixer-$(basename "$f" .c).o" -DMUSIC_WAV \
      -I"$src/include" -I"$src/src" -I"$src/src/codecs" -I"$HOMEDAY_WEB_CACHE/${keys[0]}/include/SDL2" || return 1
    objs+=("$WORK/mixer-$(basename "$f" .c).o")
  done
  emar rcs "$STAGE/lib/libSDL2_mixer.a" "${objs[@]}"
  cp "$src/include/SDL_mixer.h" "$STAGE/include/SDL2/"
  rm -rf "$src"
}

# name of the recipe -> its source package, in build order (the mixer needs SDL2's headers)
LIBS=(sdl2:libsdl2 bullet:bullet sqlite:sqlite3 mixer:libsdl2-mixer)
keys=()
for entry in "${LIBS[@]}"; do keys+=("$(lib_key "${entry%%:*}" "${entry#*:}")"); done
PREFIX="$HOMEDAY_WEB_CACHE/prefix-$(printf '%s\n' "${keys[@]}" | sha256sum | cut -c1-16)"
if [[ ${1:-} == --key ]]; then
  printf '%s\n' "${keys[@]}"
  exit 0
fi
if [[ -f $PREFIX/.complete ]]; then
  echo "$PREFIX"
  exit 0
fi
mkdir -p "$HOMEDAY_WEB_CACHE"
WORK=$(mktemp -d "$HOMEDAY_WEB_CACHE/work.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
JOBS=${JOBS:-$(nproc)}
for i in "${!LIBS[@]}"; do
  name=${LIBS[$i]%%:*}
  dir="$HOMEDAY_WEB_CACHE/${keys[$i]}"
  [[ -f $dir/.complete ]] && continue
  say "building ${keys[$i]} (once for this version)"
  STAGE="$WORK/stage-$name"
  rm -rf "$STAGE"
  mkdir -p "$STAGE/include/SDL2" "$STAGE/lib"
  "build_$name"
  touch "$STAGE/.complete"
  rm -rf "$dir"
  mv "$STAGE" "$dir"
done
# The prefix: every library's files (hard links), and the host's header-only
# libraries without the rest of /usr/include (which would shadow the
# WebAssembly C library).
STAGE="$WORK/prefix"
mkdir -p "$STAGE/include" "$STAGE/lib"
for key in "${keys[@]}"; do
  cp -rl "$HOMEDAY_WEB_CACHE/$key/include/." "$STAGE/include/"
  cp -rl "$HOMEDAY_WEB_CACHE/$key/lib/." "$STAGE/lib/"
done
for h in glm nlohmann stb; do
  ln -s "/usr/include/$h" "$STAGE/include/$h"
done
touch "$STAGE/.complete"
rm -rf "$PREFIX"
mv "$STAGE" "$PREFIX"
# Prefixes and libraries of other versions are left for other checkouts;
# remove the cache folder to start afresh.
echo "$PREFIX"
