# A main window wider than its 1366 x 768 screen: its title bar's buttons end at the screen's right
# edge, the close button 12 px from it, whether the window opened there or was moved further past it.
import sys
from PIL import Image

im = Image.open(sys.argv[1]).convert("RGB")
assert im.size == (1366, 768), im.size
bar = im.getpixel((700, 3))
assert bar == (0x0A, 0x0A, 0x0A), "title bar colour %r" % (bar,)


def drawn(x0, x1):
    return sum(1 for x in range(x0, x1) for y in range(6, 34) if im.getpixel((x, y)) != bar)


assert drawn(1366 - 40, 1366 - 12) > 20, "close button not drawn at the screen's edge"
assert drawn(1366 - 12, 1366) == 0, "a button reaches into the last 12 px: the buttons run past the edge"
assert drawn(1366 - 160, 1366 - 132) > 20, "settings button not drawn"
print("screenshot ok")
