#!/usr/bin/python3
"""Draws the pictures of the start-up panel: its background, close button and the two logos.

Run from anywhere: /usr/bin/python3 tools/images/startup.py
Uses the drawing helpers of shell.py so the marks match the main window's.
"""
import math
import os
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import shell  # noqa: E402

from shell import ACCENT, GREY, WHITE, Canvas, font  # noqa: E402


def background():
    # 600 x 400 at its own size: a style-sheet background image is drawn unscaled.
    w, h = 600, 400
    img = Image.new("RGBA", (w, h), (0, 0, 0, 255))
    d = ImageDraw.Draw(img)
    for y in range(h):  # a dark vertical gradient
        t = y / (h - 1)
        v = round(38 - 18 * t)
        d.line([(0, y), (w, y)], fill=(v, v, v + 2, 255))
    # soft orange waves across the upper half, like a response curve
    waves = Image.new("RGBA", (w * 4, h * 4), (0, 0, 0, 0))
    wd = ImageDraw.Draw(waves)
    for k, alpha in ((0, 90), (1, 55), (2, 30)):
        pts = []
        for i in range(0, w * 4 + 1, 4):
            x = i / 4
            y = 150 + 26 * math.sin(x / 95 + k * 0.9) + 12 * math.sin(x / 37 + k) + k * 16
            pts.append((i, y * 4))
        wd.line(pts, fill=ACCENT[:3] + (alpha,), width=6 - k * 2 + 2)
    img.alpha_composite(waves.resize((w, h), Image.LANCZOS))
    # a thin accent line under the product name
    d.line([(37, 252), (563, 252)], fill=(255, 255, 255, 18), width=1)
    path = os.path.join(shell.ROOT, "resources", "images", "launch_loading bg.png")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.convert("RGB").save(path, optimize=True)
    print("wrote", os.path.relpath(path, shell.ROOT))


def close_button():
    c = Canvas(12, 12)
    c.line([(2.5, 2.5), (9.5, 9.5)], WHITE, 1.4)
    c.line([(9.5, 2.5), (2.5, 9.5)], WHITE, 1.4)
    c.save("images/launch_model_close.png")


def logos():
    # The brand: the wave sign and the word mark, as on the title bar, larger.
    c = Canvas(168, 36)
    h = 36
    pts = [(4 + i * 0.5, h / 2 - math.sin(i * 0.5 / (h * 0.9) * math.pi * 2) * h * 0.3) for i in range(0, int(h * 1.7))]
    c.line(pts, ACCENT, 3.2)
    x = 4 + h * 0.9 + 9
    c.text(x, h / 2, "VELTRO", 17, WHITE)
    x += font(round(17 * c.k)).getlength("VELTRO") / c.k + 6
    c.text(x, h / 2, "NUVO", 17, ACCENT, weight="Regular")
    c.save("images/launch_logo brand.png")

    # The product: "DSP TUNER" with a small equaliser sign.
    c = Canvas(202, 35)
    for i, bar in enumerate((12, 22, 16, 26, 10)):
        x0 = 3 + i * 6
        c.rect(x0, 30 - bar, x0 + 3.5, 30, fill=ACCENT if i == 3 else GREY, radius=1)
    c.text(38, 17.5, "DSP", 20, WHITE)
    x = 38 + font(round(20 * c.k)).getlength("DSP") / c.k + 7
    c.text(x, 17.5, "TUNER", 20, WHITE, weight="Regular")
    c.save("images/launch_logo product.png")


if __name__ == "__main__":
    background()
    close_button()
    logos()
