#!/usr/bin/env bash
# Runs a program on a virtual X screen of its own, through the xcb platform as an installer's
# desktop would, at the screen's DPI: a program that scales for high DPI runs at DPI / 96.
#   run-xvfb.sh <WIDTHxHEIGHT> <DPI> <program> [args...]
# Exit status: the program's; 77 (skipped) where Xvfb is missing; 4 when the screen does not start.
set -u
size=$1 dpi=$2
shift 2
command -v Xvfb >/dev/null || exit 77
work=$(mktemp -d)
# Xvfb picks a free display itself and writes its number to the given descriptor. A loaded machine
# may take a while to start it: wait up to 30 seconds.
Xvfb -displayfd 5 -screen 0 "${size}x24" -dpi "$dpi" -nolisten tcp 5>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 600); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.05
done
display=$(tr -dc '0-9' <"$work/display")
if [ -z "$display" ]; then
  echo "$0: Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
  exit 4
fi
# The program draws nothing with OpenGL. Qt's xcb plugin would load Mesa's GLX driver and unload
# it at exit, leaving an allocation that the leak checker can no longer name nor suppress.
DISPLAY=":$display" QT_QPA_PLATFORM=xcb QT_XCB_GL_INTEGRATION=none "$@"
rc=$?
kill "$xvfb_pid" 2>/dev/null
wait "$xvfb_pid" 2>/dev/null
rm -rf "$work"
exit "$rc"
