#!/usr/bin/env bash
# Builds every tests/fuzz/fuzz_*.cpp as a libFuzzer target (clang, ASan, UBSan) against the device
# sources, in build-fuzz/, and runs each for a bounded time. Any crash or sanitizer report fails.
#   tools/fuzz.sh [--seconds N]     (default 20 seconds a target)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=20
while [ $# -gt 0 ]; do
  case "$1" in
  --seconds) seconds=${2:?}; shift 2 ;;
  --seconds=*) seconds=${1#*=}; shift ;;
  *) echo "usage: tools/fuzz.sh [--seconds N]" >&2; exit 2 ;;
  esac
done
case "$seconds" in
'' | *[!0-9]*) echo "tools/fuzz.sh: --seconds takes a whole number" >&2; exit 2 ;;
esac

shopt -s nullglob
targets=(tests/fuzz/fuzz_*.cpp)
if [ ${#targets[@]} -eq 0 ]; then
  echo "tools/fuzz.sh: no fuzz targets"
  exit 0
fi

build=build-fuzz
jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8
cxx=${FUZZ_CXX:-$(command -v clang++ || command -v clang++-14)}
cmake -S tools/fuzz -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
cmake --build "$build" -j "$jobs"

export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export QT_QPA_PLATFORM=offscreen
export QT_LOGGING_RULES="*.debug=false"
failed=0
for src in "${targets[@]}"; do
  name=$(basename "$src" .cpp)
  corpus=$build/corpus/$name
  mkdir -p "$corpus" "$build/artifacts"
  seeds=()
  [ -d "tests/fuzz/seeds/$name" ] && seeds=("tests/fuzz/seeds/$name")
  echo "== $name for ${seconds}s"
  if ! "$build/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$name-" "$corpus" "${seeds[@]}" >"$build/$name.log" 2>&1; then
    echo "FAILED: $name (see $build/$name.log and $build/artifacts/)"
    tail -40 "$build/$name.log"
    failed=1
  else
    grep -E '^stat::number_of_executed_units' "$build/$name.log" || true
  fi
done
exit $failed
