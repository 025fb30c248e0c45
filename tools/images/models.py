#!/usr/bin/python3
"""Draws the pictures of the model interfaces: the strips' solo and mute icons, the fixed bridge mark
of a pair that cannot be bridged and the two arrows of the curve editor's Q handles.

Run from anywhere: /usr/bin/python3 tools/images/models.py
Uses the canvas and colours of tools/images/shell.py, so every picture shares one look.
"""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from shell import ACCENT, GREY, WHITE, Canvas  # noqa: E402

MUTE = (0xE7, 0x30, 0x2A, 255)
LINE = (0x4D, 0x49, 0x49, 255)
YELLOW = (0xFF, 0xBF, 0x27, 255)
RED = (0xE7, 0x30, 0x2A, 255)


def headphones(c, color, s):
    # The solo mark: a headband over two ear cups.
    c.d.arc(c.p(4 * s, 4 * s, 18 * s, 18 * s), 180, 360, fill=color, width=round(1.8 * s * c.k))
    c.line([(4 * s, 11 * s), (4 * s, 14 * s)], color, 1.8 * s)
    c.line([(18 * s, 11 * s), (18 * s, 14 * s)], color, 1.8 * s)
    c.rect(3 * s, 12 * s, 7 * s, 18 * s, fill=color, radius=1.2 * s)
    c.rect(15 * s, 12 * s, 19 * s, 18 * s, fill=color, radius=1.2 * s)


def speaker(c, color, cross, s):
    c.polygon([(2 * s, 6 * s), (5 * s, 6 * s), (9 * s, 2.5 * s), (9 * s, 13.5 * s), (5 * s, 10 * s),
               (2 * s, 10 * s)], color)
    if cross:
        c.line([(10.5 * s, 5.5 * s), (14.5 * s, 10.5 * s)], cross, 1.5 * s)
        c.line([(14.5 * s, 5.5 * s), (10.5 * s, 10.5 * s)], cross, 1.5 * s)


def strip_icons():
    c = Canvas(22, 22)
    headphones(c, GREY, 1.0)
    c.save("images/chn_solo_normal.png")
    c = Canvas(16, 16)
    speaker(c, GREY, GREY, 1.0)
    c.save("images/chn_mute_default.png")
    c = Canvas(16, 16)
    speaker(c, WHITE, WHITE, 1.0)
    c.save("images/chn_mute_active.png")
    # The blink phase of a channel silenced by another channel's solo.
    c = Canvas(16, 16)
    speaker(c, MUTE, MUTE, 1.0)
    c.save("images/chn_mute_motion_state.png")


def bridge():
    # Two channel lines joined by a fixed arch: this pair always plays as it is.
    c = Canvas(70, 20)
    c.line([(10, 15), (60, 15)], LINE, 2)
    c.d.arc(c.p(22, 4, 48, 26), 180, 360, fill=GREY, width=round(2 * c.k))
    c.ellipse(8, 13, 12, 17, fill=ACCENT)
    c.ellipse(58, 13, 62, 17, fill=ACCENT)
    c.save("images/bridge.png")


def q_arrows():
    # A double-headed horizontal arrow: drag to widen or narrow a band.
    for color, name in ((YELLOW, "arrow_yellow"), (RED, "arrow_red")):
        c = Canvas(21, 19)
        c.line([(5, 9.5), (16, 9.5)], color, 2)
        c.polygon([(1, 9.5), (7, 4.5), (7, 14.5)], color)
        c.polygon([(20, 9.5), (14, 4.5), (14, 14.5)], color)
        c.save("images/%s.png" % name)


if __name__ == "__main__":
    strip_icons()
    bridge()
    q_arrows()
