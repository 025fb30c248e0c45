#!/usr/bin/env bash
# Starts a program on its own virtual X screen, waits, and saves the whole screen as a PNG.
#   tools/screenshot.sh [-s WIDTHxHEIGHT] [-w SECONDS] -o OUT.png -- PROGRAM [ARGS...]
# Defaults: 1024x768, 2 seconds. Needs Xvfb and ImageMagick (import) or xwd with convert.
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
if ! [[ $size =~ ^[0-9]+x[0-9]+$ ]] || ! [[ $wait_s =~ ^[0-9]+([.][0-9]+)?$ ]]; then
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

work=$(mktemp -d)
xvfb_pid=
prog_pid=
cleanup() {
  if [ -n "$prog_pid" ]; then kill "$prog_pid" 2>/dev/null || true; wait "$prog_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number to the given descriptor.
Xvfb -displayfd 5 -screen 0 "${size}x24" -nolisten tcp 5>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
# A loaded machine may take a while to start it: wait up to 30 seconds.
for _ in $(seq 600); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.05
done
display=$(tr -dc '0-9' <"$work/display")
if [ -z "$display" ]; then
  echo "$0: Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 4
fi

DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$@" &
prog_pid=$!
sleep "$wait_s"

if [ ${#capture[@]} -gt 0 ]; then
  DISPLAY=":$display" "${capture[@]}" "$out" || exit 4
else
  DISPLAY=":$display" xwd -root -silent >"$work/screen.xwd" || exit 4
  convert "$work/screen.xwd" "$out" || exit 4
fi
echo "wrote $out"
