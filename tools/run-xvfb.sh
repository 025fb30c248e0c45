#!/usr/bin/env bash
# Runs a program on a virtual X screen of its own, through the xcb platform as an installer's
# desktop would, at the screen's DPI: a program that scales for high DPI runs at DPI / 96.
#   run-xvfb.sh <WIDTHxHEIGHT[+PANEL]>[,<WIDTHxHEIGHT[+PANEL]>...] <DPI> <program> [args...]
# Several sizes make as many X screens of one display (:N.0, :N.1, ...), the program started on the
# first. "+PANEL" keeps the top PANEL pixels of that screen for a desktop panel: the screen's work
# area (_NET_WORKAREA, set with xprop) starts below it, as a desktop with a panel reports it.
# Exit status: the program's; 77 (skipped) where Xvfb, or xprop for a panel, is missing; 4 when the
# screen does not start.
set -u
sizes=$1 dpi=$2
shift 2
command -v Xvfb >/dev/null || exit 77
screens=() panels=()
IFS=, read -r -a specs <<<"$sizes"
for spec in "${specs[@]}"; do
  if ! [[ $spec =~ ^([0-9]+x[0-9]+)(\+([0-9]+))?$ ]]; then
    echo "$0: bad screen size $spec" >&2
    exit 2
  fi
  screens+=(-screen "${#panels[@]}" "${BASH_REMATCH[1]}x24")
  panels+=("${BASH_REMATCH[3]:-0}")
done
for p in "${panels[@]}"; do
  if [ "$p" != 0 ] && ! command -v xprop >/dev/null; then
    echo "$0: xprop (Debian's x11-utils) is needed for a panel" >&2
    exit 77
  fi
done
work=$(mktemp -d)
# Xvfb picks a free display itself and writes its number to the given descriptor. A loaded machine
# may take a while to start it: wait up to 30 seconds. It keeps the panels' work areas (-noreset)
# when xprop, its last client, leaves.
Xvfb -displayfd 5 "${screens[@]}" -dpi "$dpi" -nolisten tcp -noreset 5>"$work/display" 2>"$work/xvfb.log" &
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
for i in "${!panels[@]}"; do
  p=${panels[$i]}
  [ "$p" = 0 ] && continue
  [[ ${specs[$i]} =~ ^([0-9]+)x([0-9]+) ]]
  w=${BASH_REMATCH[1]} h=${BASH_REMATCH[2]}
  xprop -display ":$display.$i" -root -f _NET_WORKAREA 32cccc -set _NET_WORKAREA "0, $p, $w, $((h - p))"
done
# The program draws nothing with OpenGL. Qt's xcb plugin would load Mesa's GLX driver and unload
# it at exit, leaving an allocation that the leak checker can no longer name nor suppress.
DISPLAY=":$display" QT_QPA_PLATFORM=xcb QT_XCB_GL_INTEGRATION=none "$@"
rc=$?
kill "$xvfb_pid" 2>/dev/null
wait "$xvfb_pid" 2>/dev/null
rm -rf "$work"
exit "$rc"
