# Sourced by the web scripts: where the web build's dependencies are cached,
# and the environment Debian's emscripten needs on this node.
#
# HOMEDAY_WEB_CACHE overrides the cache folder. It lives outside the clone, so
# fresh clones (CI) reuse the libraries built once; a folder per set of
# versions, so a new source package or emscripten release builds anew.
HOMEDAY_WEB_CACHE=${HOMEDAY_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/homeday-web}
# emcc's JavaScript tools need acorn and friends from Debian's node modules,
# which the machine's node does not search by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Emscripten 3.1.6's wasm loader under node >= 18 takes the global fetch for
# a browser's and fails on file paths.
HOMEDAY_NODE=(node --no-experimental-fetch)
