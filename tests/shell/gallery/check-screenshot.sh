#!/usr/bin/env bash
# Takes a screenshot of the main-window base and checks that it shows the dark title bar across the
# top and an orange model label, i.e. the program really drew itself on the virtual screen.
set -euo pipefail
screenshot=$1
gallery=$2
command -v import >/dev/null || command -v xwd >/dev/null || exit 77
out=$PWD/window.png
"$screenshot" -s 1400x850 -w 3 -o "$out" -- "$gallery" window
[ -s "$out" ] || { echo "no screenshot written"; exit 1; }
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
outside = im.getpixel((1385, 830))
assert outside != bar, "window larger than 1366 x 792"
print("screenshot ok")
PY
