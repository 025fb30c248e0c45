#!/usr/bin/env python3
"""Writes a firmware image ("*.img") that the program's check and the virtual amplifier's boot
loader accept: filler bytes, then their 8-bit sum as the last byte.

    python3 tools/make-firmware-image.py <file.img> [<model> <version>]

With a model and a version (e.g. Kite V4.3.1) the image carries "VFW:<model>:<version>;", and the
virtual amplifier runs as that model and version after the upgrade; without them it keeps both.
"""
import re
import sys


def image(size, model=None, version=None):
    data = bytearray((i * 31 + 7) & 0x7F for i in range(size - 1))
    if model:
        tag = f"VFW:{model}:{version};".encode("latin-1")
        data[: len(tag)] = tag
    data.append(sum(data) & 0xFF)
    return bytes(data)


def main(argv):
    if len(argv) not in (2, 4):
        sys.stderr.write(__doc__)
        return 2
    model = version = None
    if len(argv) == 4:
        model, version = argv[2], argv[3]
        # As the boot loader reads the tag: a model of up to 8 letters or digits, a version of up to 16.
        if not re.fullmatch(r"[A-Za-z0-9]{1,8}", model) or not re.fullmatch(r"[A-Za-z0-9.]{1,16}", version):
            sys.stderr.write("model: up to 8 letters or digits; version: up to 16 letters, digits or dots\n")
            return 2
    with open(argv[1], "wb") as f:
        f.write(image(4096, model, version))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
