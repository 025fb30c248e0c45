#!/usr/bin/env bash
# Set-up, build and run, or set-up, build and test, on Debian 12.
#   tools/dev.sh run    install what is missing, build, start the program (virtual Kite by default)
#   tools/dev.sh test   install what is missing, build with sanitizers, run every test
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-run}

packages=(build-essential cmake ninja-build pkg-config qtbase5-dev qttools5-dev qttools5-dev-tools qttranslations5-l10n
  libhidapi-dev libbenchmark-dev libssl-dev fonts-roboto-unhinted fonts-noto-cjk
  python3 python3-scipy python3-pil xvfb xauth x11-utils imagemagick clang libclang-rt-14-dev openssl gdb librapidcheck-dev)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

jobs=$(nproc)

case "$mode" in
run)
  install_missing
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build build -j "$jobs"
  # Unless told otherwise, talk to a virtual Kite that keeps its state between runs.
  state_dir=${XDG_DATA_HOME:-$HOME/.local/share}/dsp-tuner
  mkdir -p "$state_dir"
  if [ -z "${DSPTUNER_VIRTUAL+set}" ]; then
    export DSPTUNER_VIRTUAL=Kite
  fi
  if [ -n "$DSPTUNER_VIRTUAL" ] && [ -z "${DSPTUNER_STATE:-}" ]; then
    export DSPTUNER_STATE="$state_dir/virtual-${DSPTUNER_VIRTUAL%%:*}.state"
  fi
  exec build/dsp-tuner
  ;;
test)
  install_missing
  # Every test program with both sanitizers, built lightly optimised with line tables only, which
  # builds and runs in about two thirds of the time of -O0 with full debug information.
  cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-Og -g1" -DDSP_SANITIZE=ON \
    -DDSP_WERROR=ON -DDSP_BUILD_TESTS=ON -DDSP_BUILD_BENCH=ON \
    "-DDSP_WINDOW_TESTS_PROGRAM=$PWD/build-test/windows/tests/windows/tst_windows"
  # But the model windows' end-to-end program: it spends its time painting in Qt, where the
  # sanitizers find nothing of ours, so it is built with optimisation and without them.
  cmake -S . -B build-test/windows -G Ninja -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" \
    -DDSP_WERROR=ON -DDSP_BUILD_TESTS=ON
  cmake --build build-test/windows -j "$jobs" --target tst_windows
  cmake --build build-test -j "$jobs"
  if [ -x tools/fuzz.sh ]; then
    tools/fuzz.sh --seconds "${DSP_FUZZ_SECONDS:-20}"
  fi
  cd build-test
  # Most of the window entries' time is spent waiting on the worker's step and the virtual unit, so
  # twice as many run at once as there are cores.
  ctest --output-on-failure -j "$((2 * jobs))"
  ;;
*)
  echo "usage: tools/dev.sh run|test" >&2
  exit 2
  ;;
esac
