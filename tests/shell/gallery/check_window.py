# The main-window base on a 1400 x 850 screen: the dark title bar across the top, the orange model
# label and the close button are drawn, and the window is no larger than 1366 x 792.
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
