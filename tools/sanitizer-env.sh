# Sourced by `./test.sh --sanitize` and tools/arena-soak.sh: how programs of the sanitizer build
# run. Sets the sanitizer options (kept when already set) and SANITIZER_RUN, the command prefix
# to run them with.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tools/lsan.supp:print_suppressions=0}
# The GL driver is unloaded when the last context goes; what it still holds then would be
# reported from an unknown module, which no suppression can name. Loaded up front it stays
# until the end, so its memory stays reachable and any report names it.
SANITIZER_RUN=()
preload=""
for lib in dri/swrast_dri.so libGLX_mesa.so.0 libEGL_mesa.so.0; do
  path=/usr/lib/$(gcc -print-multiarch)/$lib
  [[ -e $path ]] && preload="$preload $path"
done
if [[ -n $preload ]]; then
  SANITIZER_RUN=(env "LD_PRELOAD=${preload# }${LD_PRELOAD:+ $LD_PRELOAD}")
  ASAN_OPTIONS="$ASAN_OPTIONS:verify_asan_link_order=0"
fi
unset root preload path lib
