#!/usr/bin/python3
"""Draws the pictures of the preset dialogs and the settings dialog: the password eye, the radio marks of
the preset lists and the settings switches.

Run from anywhere: /usr/bin/python3 tools/images/presets.py
Uses the canvas and colours of tools/images/shell.py, so every picture shares one look.
"""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from shell import ACCENT, DARK_GREY, GREY, WHITE, Canvas  # noqa: E402

CLEAR = (0, 0, 0, 0)
LIGHT = (0xDD, 0xDD, 0xDD, 255)


def eye(hidden):
    # 24 x 24: an open eye shows the digits; the eye struck through hides them.
    c = Canvas(24, 24)
    top = [(3, 12), (6, 8.4), (9, 6.8), (12, 6.3), (15, 6.8), (18, 8.4), (21, 12)]
    bottom = [(21, 12), (18, 15.6), (15, 17.2), (12, 17.7), (9, 17.2), (6, 15.6), (3, 12)]
    color = GREY if hidden else LIGHT
    c.line(top, color, 1.5)
    c.line(bottom, color, 1.5)
    c.ellipse(9, 9, 15, 15, outline=color, width=1.5)
    if not hidden:
        c.ellipse(10.8, 10.8, 13.2, 13.2, fill=color)
    else:
        c.line([(5, 19), (19, 5)], ACCENT, 1.6)
    c.save("images/popup_eye_%s.png" % ("off" if hidden else "on"))


def radio(on):
    # 18 x 18 mark of the chosen preset row.
    c = Canvas(18, 18)
    if on:
        c.ellipse(1.5, 1.5, 16.5, 16.5, outline=ACCENT, width=1.5)
        c.ellipse(5, 5, 13, 13, fill=ACCENT)
    else:
        c.ellipse(1.5, 1.5, 16.5, 16.5, outline=GREY, width=1.3)
    c.save("images/popup_radio box_%s.png" % ("on" if on else "off"))


def config_switch(name, track, knob, right):
    # 50 x 26 switch of the settings dialog.
    c = Canvas(50, 26)
    c.rect(2, 3, 48, 23, fill=track, radius=10)
    x = 37 if right else 13
    c.ellipse(x - 8, 5, x + 8, 21, fill=knob)
    c.save("images/config_switch_%s.png" % name)


if __name__ == "__main__":
    eye(True)
    eye(False)
    radio(True)
    radio(False)
    config_switch("off", DARK_GREY, WHITE, False)
    config_switch("on", ACCENT, WHITE, True)
    config_switch("disable", (0x3D, 0x3D, 0x3D, 255), (0x66, 0x66, 0x66, 255), False)
