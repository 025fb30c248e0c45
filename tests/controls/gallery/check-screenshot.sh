#!/usr/bin/env bash
# Takes a screenshot of the controls gallery on a virtual X screen and checks that the controls
# really drew themselves: the faders' orange level lines, the selected channel button's frame in its
# channel colour and the mixer cells' orange outlines. Exit 77 (skipped) when the tools are missing.
set -euo pipefail
screenshot=$1
gallery=$2
command -v import >/dev/null || { command -v xwd >/dev/null && command -v convert >/dev/null; } || exit 77
/usr/bin/python3 -c "import PIL" 2>/dev/null || exit 77
out=$PWD/controls.png

check() {
  /usr/bin/python3 - "$out" <<'PY'
import sys
from PIL import Image
im = Image.open(sys.argv[1]).convert("RGB")
counts = {}
for px in im.getdata():
    counts[px] = counts.get(px, 0) + 1
def at_least(color, n, what):
    got = counts.get(color, 0)
    assert got >= n, "%s: %d pixels of #%02X%02X%02X, wanted %d" % ((what, got) + color + (n,))
at_least((0xFF, 0x69, 0x00), 300, "fader level lines")
at_least((0xFF, 0xBF, 0x27), 60, "selected channel frame")
at_least((0xEC, 0x62, 0x21), 150, "mixer cell outlines")
print("screenshot ok")
PY
}

# A loaded machine may need longer before the window is drawn: try again with longer waits.
for wait_s in 3 6 12; do
  "$screenshot" -s 1100x560 -w "$wait_s" -o "$out" -- "$gallery" main
  [ -s "$out" ] || { echo "no screenshot written"; exit 1; }
  if check; then
    exit 0
  fi
done
exit 1
