# The controls gallery: the faders' orange level lines, the selected channel button's frame in its
# channel colour and the mixer cells' orange outlines are drawn.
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
