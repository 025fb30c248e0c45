#!/usr/bin/python3
"""Draws the pictures of the application shell: window and popup buttons, brand marks, the USB link
indicator, switches, check boxes and message-box icons.

Run from anywhere: /usr/bin/python3 tools/images/shell.py
Every picture is drawn at twice its display size (crisp on high-DPI screens) with 4x supersampling.
"""
import math
import os

from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ACCENT = (0xEB, 0x66, 0x1B, 255)
WHITE = (255, 255, 255, 255)
GREY = (0x99, 0x99, 0x99, 255)
DARK_GREY = (0x55, 0x55, 0x55, 255)
GREEN = (0x5B, 0xA8, 0x54, 255)
RED = (0xE0, 0x30, 0x30, 255)
SS = 4  # supersampling factor
ROBOTO = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/"


def font(size, weight="Bold"):
    for path in (ROBOTO + "Roboto-%s.ttf" % weight, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"):
        if os.path.exists(path):
            return ImageFont.truetype(path, size)
    return ImageFont.load_default()


class Canvas:
    """A drawing surface in display pixels; save() scales the supersampled image to twice that size."""

    def __init__(self, w, h, bg=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.k = 2 * SS
        self.img = Image.new("RGBA", (w * self.k, h * self.k), bg)
        self.d = ImageDraw.Draw(self.img)

    def p(self, *xy):
        return [v * self.k for v in xy]

    def line(self, pts, color, width):
        flat = [v * self.k for pt in pts for v in pt]
        self.d.line(flat, fill=color, width=max(1, round(width * self.k)), joint="curve")
        r = width * self.k / 2
        for x, y in pts:  # round caps
            self.d.ellipse([x * self.k - r, y * self.k - r, x * self.k + r, y * self.k + r], fill=color)

    def rect(self, x0, y0, x1, y1, outline=None, fill=None, width=1, radius=0):
        self.d.rounded_rectangle(self.p(x0, y0, x1, y1), radius=radius * self.k, outline=outline, fill=fill,
                                 width=max(1, round(width * self.k)))

    def ellipse(self, x0, y0, x1, y1, outline=None, fill=None, width=1):
        self.d.ellipse(self.p(x0, y0, x1, y1), outline=outline, fill=fill, width=max(1, round(width * self.k)))

    def polygon(self, pts, fill):
        self.d.polygon([v * self.k for pt in pts for v in pt], fill=fill)

    def text(self, x, y, s, size, color, weight="Bold", anchor="lm"):
        self.d.text((x * self.k, y * self.k), s, font=font(round(size * self.k), weight), fill=color,
                    anchor=anchor)

    def save(self, rel):
        path = os.path.join(ROOT, "resources", rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        out = self.img.resize((self.w * 2, self.h * 2), Image.LANCZOS)
        out.save(path, optimize=True)
        print("wrote", os.path.relpath(path, ROOT))


def window_buttons():
    # 28 x 28 buttons of the window title bar; the popup close button uses the close pair at 14 x 14.
    for state, color in (("default", GREY), ("hover", WHITE)):
        c = Canvas(28, 28)
        c.line([(9, 9), (19, 19)], color, 1.6)
        c.line([(19, 9), (9, 19)], color, 1.6)
        c.save("icons/close_btn_%s.png" % state)

        c = Canvas(28, 28)
        c.rect(8.5, 8.5, 19.5, 19.5, outline=color, width=1.5, radius=1)
        c.save("icons/maximize_btn_%s.png" % state)

        c = Canvas(28, 28)  # restore: two overlapping frames
        c.rect(11, 8, 20, 17, outline=color, width=1.4, radius=1)
        c.rect(8, 11, 17, 20, outline=color, fill=(0, 0, 0, 0), width=1.4, radius=1)
        c.d.rectangle(c.p(8.7, 11.7, 16.3, 19.3), fill=(0, 0, 0, 0))
        c.save("icons/norm_btn_%s.png" % state)

        c = Canvas(28, 28)
        c.line([(8.5, 14), (19.5, 14)], color, 1.6)
        c.save("icons/minimize_btn_%s.png" % state)

        c = Canvas(28, 28)  # settings: a gear
        cx, cy = 14, 14
        teeth = []
        for i in range(16):
            a = math.pi * 2 * i / 16
            r = 7.2 if i % 2 == 0 else 5.6
            for da in (-0.17, 0.17):
                teeth.append((cx + r * math.cos(a + da), cy + r * math.sin(a + da)))
        c.polygon(teeth, color)
        c.ellipse(cx - 2.6, cy - 2.6, cx + 2.6, cy + 2.6, fill=(0, 0, 0, 0))
        c.d.ellipse(c.p(cx - 2.6, cy - 2.6, cx + 2.6, cy + 2.6), fill=(0, 0, 0, 0))
        c.save("icons/tool_btn_%s.png" % state)


def brand():
    # Our own word mark: an orange wave sign and the name.
    def mark(c, x, h, color):
        pts = [(x + i * 0.5, h / 2 - math.sin(i * 0.5 / (h * 0.9) * math.pi * 2) * h * 0.32) for i in range(0, int(h * 1.8))]
        c.line(pts, ACCENT, max(1.0, h * 0.12))

    def word_mark(c, h, size, first, second, x):
        mark(c, x, h, ACCENT)
        x += h * 0.9 + size * 0.5
        c.text(x, h / 2, "VELTRO", size, first)
        x += font(round(size * c.k)).getlength("VELTRO") / c.k + size * 0.35
        c.text(x, h / 2, "NUVO", size, second, weight="Regular")

    c = Canvas(124, 21)
    word_mark(c, 21, 11, WHITE, ACCENT, 2)
    c.save("icons/topbar_brand pc.png")

    c = Canvas(80, 10)
    word_mark(c, 10, 7, GREY, GREY, 1)
    c.save("icons/footer_brand pc.png")


def link_icons():
    # USB trident; green when linked, grey with a red bar when not.
    for name, color in (("linked", GREEN), ("unlinked", GREY)):
        c = Canvas(20, 20)
        c.line([(10, 3.5), (10, 15)], color, 1.3)
        c.polygon([(10, 1.5), (12, 4.5), (8, 4.5)], color)
        c.line([(10, 12), (6, 9), (6, 7)], color, 1.1)
        c.line([(10, 10.5), (14, 8), (14, 6.5)], color, 1.1)
        c.ellipse(4.6, 5.3, 7.4, 8.1, fill=color)
        c.rect(12.7, 5, 15.3, 7.6, fill=color)
        c.ellipse(8.2, 14.4, 11.8, 18, fill=color)
        if name == "unlinked":
            c.line([(3.5, 16.5), (16.5, 3.5)], RED, 1.5)
        c.save("icons/%s.png" % name)


def small_controls():
    c = Canvas(16, 16)  # combo-box arrow
    c.line([(4.5, 6.5), (8, 10), (11.5, 6.5)], WHITE, 1.4)
    c.save("icons/updown.png")

    # 28 x 16 switch: unchecked, checked, and the look of a disabled switch.
    for name, track, knob, right in (("switch_unchecked", DARK_GREY, WHITE, False),
                                     ("switch_checked", ACCENT, WHITE, True),
                                     ("switch_enabled", (0x3D, 0x3D, 0x3D, 255), (0x77, 0x77, 0x77, 255), False)):
        c = Canvas(28, 16)
        c.rect(0.5, 1.5, 27.5, 14.5, fill=track, radius=6.5)
        x = 20.5 if right else 7.5
        c.ellipse(x - 5, 3, x + 5, 13, fill=knob)
        c.save("icons/%s.png" % name)

    c = Canvas(14, 14)
    c.rect(0.75, 0.75, 13.25, 13.25, outline=GREY, width=1.2, radius=2)
    c.save("icons/checkbox_unchecked.png")
    c = Canvas(14, 14)
    c.rect(0.5, 0.5, 13.5, 13.5, fill=ACCENT, radius=2)
    c.line([(3.5, 7.2), (6, 9.8), (10.7, 4.3)], WHITE, 1.5)
    c.save("icons/checkbox_checked.png")

    c = Canvas(24, 24)  # update notice: arrow up in an orange ring with a dot
    c.ellipse(2, 2, 22, 22, outline=ACCENT, width=1.6)
    c.line([(12, 17), (12, 7.5)], WHITE, 1.6)
    c.line([(8, 11), (12, 7), (16, 11)], WHITE, 1.6)
    c.ellipse(17, 1, 23, 7, fill=ACCENT)
    c.save("icons/title_tips_full.png")


def message_icons():
    c = Canvas(64, 64)
    c.d.rounded_rectangle(c.p(0, 0, 0, 0), radius=0)
    tri = [(32, 8), (58, 54), (6, 54)]
    c.polygon(tri, ACCENT)
    c.line([(32, 24), (32, 39)], WHITE, 5)
    c.ellipse(29, 44, 35, 50, fill=WHITE)
    c.save("images/popup_msg_warning.png")

    c = Canvas(64, 64)
    c.ellipse(6, 6, 58, 58, fill=GREEN)
    c.line([(19, 33), (28, 42), (45, 24)], WHITE, 5)
    c.save("images/popup_msg_ok.png")


if __name__ == "__main__":
    window_buttons()
    brand()
    link_icons()
    small_controls()
    message_icons()
