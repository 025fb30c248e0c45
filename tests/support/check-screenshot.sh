#!/usr/bin/env bash
# Takes a screenshot of a gallery program on a virtual X screen and hands it to a check written in
# Python (PIL), i.e. proves the program really drew itself. A loaded machine may need longer before
# the window is drawn, so a failed check is tried again with longer waits.
#   check-screenshot.sh <screenshot.sh> <WIDTHxHEIGHT> <check.py> -- <program> [args...]
# The check gets the PNG's path as its only argument. Exit 77 (skipped) when the tools are missing.
set -euo pipefail
if [ $# -lt 5 ] || [ "$4" != "--" ]; then
  echo "usage: $0 screenshot.sh WxH check.py -- program [args...]" >&2
  exit 2
fi
screenshot=$1 size=$2 check=$3
shift 4
command -v import >/dev/null || { command -v xwd >/dev/null && command -v convert >/dev/null; } || exit 77
command -v Xvfb >/dev/null || exit 77
/usr/bin/python3 -c "import PIL" 2>/dev/null || exit 77
out=$PWD/$(basename "$check" .py).png

for wait_s in 3 6 12 24; do
  rm -f "$out"
  # The X screen may fail to start on a loaded machine: that try counts as failed, not the test.
  if ! "$screenshot" -s "$size" -w "$wait_s" -o "$out" -- "$@" || ! [ -s "$out" ]; then
    echo "no screenshot written (wait $wait_s s)"
    continue
  fi
  if /usr/bin/python3 "$check" "$out"; then
    exit 0
  fi
done
exit 1
