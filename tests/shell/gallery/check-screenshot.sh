#!/usr/bin/env bash
# Takes a screenshot of the main-window base and checks that it shows the dark title bar across the
# top, the orange model label and the close button, i.e. the program really drew itself on the
# virtual screen. Exit 77 (skipped) when the tools are missing.
set -euo pipefail
screenshot=$1
gallery=$2
command -v import >/dev/null || { command -v xwd >/dev/null && command -v convert >/dev/null; } || exit 77
/usr/bin/python3 -c "import PIL" 2>/dev/null || exit 77
out=$PWD/window.png

check() {
  /usr/bin/python3 - "$out" <<'PY'
import sys
from PIL import Image
im = Image.open(sys.argv[1]).convert("RGB")
assert im.size == (1400, 850), im.size
bar = im.getpixel((400, 3))
assert bar == (0x0A, 0x0A, 0x0A), "title bar colour %r" % (bar,)
orange = sum(1 for x in range(182, 260) for y in range(8, 32) if im.getpixel((x, y)) == (0xEB, 0x66, 0x1B))
assert orange > 20, "model label not drawn (%d orange pixels)" % orange
right = sum(1 for x in range(1366 - 40, 1366 - 12) for y in range(6, 34) if im.getpixel((x, y)) != bar)
assert right > 20, "close button not drawn"
assert im.getpixel((1385, 830)) != bar, "window larger than 1366 x 792"
print("screenshot ok")
PY
}

# A loaded machine may need longer before the window is drawn: try again with longer waits.
for wait_s in 3 6 12; do
  "$screenshot" -s 1400x850 -w "$wait_s" -o "$out" -- "$gallery" window
  [ -s "$out" ] || { echo "no screenshot written"; exit 1; }
  if check; then
    exit 0
  fi
done
exit 1
