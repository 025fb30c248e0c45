#!/usr/bin/python3
"""Draws the pictures of the tuning controls: fader handles, the master-volume mute button, the
preset-row locks, the input-source check boxes and the solo and mute buttons of the delay rows.

Run from anywhere: /usr/bin/python3 tools/images/controls.py
Uses the canvas and colours of tools/images/shell.py, so every picture shares one look.
"""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from shell import ACCENT, DARK_GREY, GREY, WHITE, Canvas  # noqa: E402

BLACK = (0, 0, 0, 255)
KNOB = (0x4A, 0x47, 0x47, 255)
KNOB_EDGE = (0x6C, 0x6C, 0x6C, 255)
KNOB_PRESSED = (0x5E, 0x5A, 0x5A, 255)
CLEAR = (0, 0, 0, 0)
SOLO = (0xFF, 0xBF, 0x27, 255)
MUTE = (0xE7, 0x30, 0x2A, 255)


def fader_knob(size, pressed, name):
    # A square cap with a grip line across its centre; orange edge and grip while held.
    c = Canvas(size, size)
    edge = ACCENT if pressed else KNOB_EDGE
    m = size * 0.08
    c.rect(m, m, size - m, size - m, outline=edge, fill=KNOB_PRESSED if pressed else KNOB, width=1.2,
           radius=size * 0.18)
    for dy in (-size * 0.16, size * 0.16):
        c.line([(size * 0.3, size / 2 + dy), (size * 0.7, size / 2 + dy)], DARK_GREY, size * 0.05)
    c.line([(size * 0.2, size / 2), (size * 0.8, size / 2)], ACCENT if pressed else WHITE, size * 0.07)
    c.save("images/%s.png" % name)


def handles():
    for pressed, state in ((False, "default"), (True, "select")):
        fader_knob(28, pressed, "chn_handler_%s" % state)
        fader_knob(34, pressed, "total_handler_%s" % state)
    # The mixer handle: a round knob with an orange pointer line.
    c = Canvas(22, 22)
    c.ellipse(2, 2, 20, 20, outline=KNOB_EDGE, fill=KNOB, width=1.2)
    c.line([(11, 5), (11, 17)], ACCENT, 1.6)
    c.save("images/mix_handler_default.png")


def speaker(c, color, cross):
    c.polygon([(4, 8), (7.5, 8), (12, 4), (12, 16), (7.5, 12), (4, 12)], color)
    c.line([(14, 7.5), (18, 12.5)], cross, 1.5)
    c.line([(18, 7.5), (14, 12.5)], cross, 1.5)


def mute_button():
    c = Canvas(22, 20)
    speaker(c, WHITE, WHITE)
    c.save("images/close_volume_white.png")
    c = Canvas(22, 20)
    speaker(c, BLACK, BLACK)
    c.save("images/close_volume_black.png")


def padlock(c, color, closed, size=24):
    # Body and shackle; an open lock lifts the shackle's right leg.
    s = size / 24.0
    c.rect(6 * s, 11 * s, 18 * s, 20 * s, fill=color, radius=1.5 * s)
    right_end = 11 if closed else 8
    c.line([(8.5 * s, 11 * s), (8.5 * s, 7.5 * s)], color, 1.8 * s)
    c.d.arc(c.p(8.5 * s, 3.5 * s, 15.5 * s, 11.5 * s), 180, 360, fill=color, width=round(1.8 * s * c.k))
    c.line([(15.5 * s, 7.5 * s), (15.5 * s, right_end * s)], color, 1.8 * s)
    c.ellipse(11 * s, 14 * s, 13 * s, 16 * s, fill=(0x22, 0x22, 0x22, 255))


def locks():
    for closed, name in ((True, "key_lock"), (False, "key_unlock")):
        for state, color in (("normal", GREY if not closed else ACCENT), ("hover", WHITE)):
            c = Canvas(24, 24)
            padlock(c, color, closed)
            c.save("images/%s_%s.png" % (name, state))
    c = Canvas(24, 24)
    padlock(c, ACCENT, True)
    c.save("images/popup_lock_on.png")
    Canvas(24, 24).save("images/popup_check_empty.png")


def source_check_boxes():
    c = Canvas(14, 14)
    c.rect(0.75, 0.75, 13.25, 13.25, outline=GREY, fill=(0x22, 0x22, 0x22, 255), width=1.2, radius=2)
    c.save("images/popup_check box_off.png")
    c = Canvas(14, 14)
    c.rect(0.5, 0.5, 13.5, 13.5, fill=ACCENT, radius=2)
    c.line([(3.5, 7.2), (6, 9.8), (10.7, 4.3)], WHITE, 1.5)
    c.save("images/popup_check box_on.png")


def letter_button(letter, fill, text, outline, name):
    c = Canvas(22, 22)
    c.rect(1, 1, 21, 21, outline=outline, fill=fill, width=1.2, radius=4)
    c.text(11, 11.3, letter, 12, text, anchor="mm")
    c.save("images/%s.png" % name)


def delay_buttons():
    letter_button("S", CLEAR, GREY, GREY, "delay_solo_normal")
    letter_button("S", SOLO, BLACK, SOLO, "delay_solo_checked")
    letter_button("M", CLEAR, GREY, GREY, "delay_mute_normal")
    letter_button("M", MUTE, WHITE, MUTE, "delay_mute_checked")
    # The two blink phases of a channel silenced by another channel's solo.
    letter_button("M", CLEAR, MUTE, MUTE, "delay_mute_motion_state")
    letter_button("M", CLEAR, DARK_GREY, DARK_GREY, "delay_mute_motion_empty")


if __name__ == "__main__":
    handles()
    mute_button()
    locks()
    source_check_boxes()
    delay_buttons()
