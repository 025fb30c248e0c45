#!/usr/bin/env bash
# Starts a program on its own virtual X screen, waits, and saves the whole screen as a PNG.
#   tools/screenshot.sh [-s WIDTHxHEIGHT[+PANEL]] [-w SECONDS] -o OUT.png -- PROGRAM [ARGS...]
# Defaults: 1024x768, 2 seconds; "+PANEL" keeps the top PANEL pixels for a desktop panel (see
# run-xvfb.sh). Needs Xvfb and ImageMagick (import) or xwd with convert.
# The program runs with QT_QPA_PLATFORM=xcb; its exit status is not checked, it is stopped after
# the capture. Exit status: 0 when the PNG was written, 2 on bad use, 3 when a tool is missing,
# 4 when the screen could not be started or captured.
set -euo pipefail

size=1024x768
wait_s=2
out=
while [ $# -gt 0 ]; do
  case "$1" in
  -s) size=$2; shift 2 ;;
  -w) wait_s=$2; shift 2 ;;
  -o) out=$2; shift 2 ;;
  --) shift; break ;;
  *) echo "usage: $0 [-s WxH] [-w seconds] -o out.png -- program [args...]" >&2; exit 2 ;;
  esac
done
if [ -z "$out" ] || [ $# -eq 0 ]; then
  echo "usage: $0 [-s WxH] [-w seconds] -o out.png -- program [args...]" >&2
  exit 2
fi
if ! [[ $size =~ ^[0-9]+x[0-9]+(\+[0-9]+)?$ ]] || ! [[ $wait_s =~ ^[0-9]+([.][0-9]+)?$ ]]; then
  echo "$0: bad size or wait time" >&2
  exit 2
fi
command -v Xvfb >/dev/null || { echo "$0: Xvfb is not installed" >&2; exit 3; }
if command -v import >/dev/null; then
  capture=(import -window root)
elif command -v xwd >/dev/null && command -v convert >/dev/null; then
  capture=()
else
  echo "$0: neither import nor xwd with convert is installed" >&2
  exit 3
fi

# On a screen of its own (Xvfb's 100 dpi), this script runs again inside it.
if [ "${DSP_SCREENSHOT_ON_SCREEN:-}" != 1 ]; then
  exec env DSP_SCREENSHOT_ON_SCREEN=1 "$(dirname "$0")/run-xvfb.sh" "$size" 100 "$0" -s "$size" -w "$wait_s" -o "$out" -- "$@"
fi
unset DSP_SCREENSHOT_ON_SCREEN

work=$(mktemp -d)
prog_pid=
cleanup() {
  if [ -n "$prog_pid" ]; then kill "$prog_pid" 2>/dev/null || true; wait "$prog_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

"$@" &
prog_pid=$!
sleep "$wait_s"

if [ ${#capture[@]} -gt 0 ]; then
  "${capture[@]}" "$out" || exit 4
else
  xwd -root -silent >"$work/screen.xwd" || exit 4
  convert "$work/screen.xwd" "$out" || exit 4
fi
echo "wrote $out"
