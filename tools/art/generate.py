#!/usr/bin/python3
"""Regenerates every picture and particle file of the game into assets/ and writes
tools/art/catalogue.json. Deterministic: fixed seeds, no time stamps, so running it
twice gives the same bytes.

    /usr/bin/python3 tools/art/generate.py [--out ASSETS_DIR] [--catalogue FILE]   (or: make art)
"""

import argparse
import gzip
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import board  # noqa: E402
import characters  # noqa: E402
import effects  # noqa: E402
import hud  # noqa: E402
import lettering  # noqa: E402
import obstacles  # noqa: E402
import particles  # noqa: E402
import pieces  # noqa: E402
import removal  # noqa: E402
import screens  # noqa: E402
import ui  # noqa: E402
import wheel  # noqa: E402
from artkit import ASSETS, CATALOGUE, FONT_BOLD, FONT_REGULAR, ROOT, save_bytes, set_output  # noqa: E402


def copy_font():
    for src in (FONT_REGULAR, FONT_BOLD):
        with open(src, "rb") as fh:
            save_bytes(fh.read(), f"fonts/{os.path.basename(src)}", "Comfortaa, the game font (SIL OFL 1.1)",
                       "tools/art/generate.py")
    with gzip.open("/usr/share/doc/fonts-comfortaa/OFL.txt.gz", "rb") as fh:
        save_bytes(fh.read(), "fonts/OFL.txt", "licence of the Comfortaa font", "tools/art/generate.py")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=ASSETS, help="assets folder to write into")
    ap.add_argument("--catalogue", default=os.path.join(ROOT, "tools", "art", "catalogue.json"))
    args = ap.parse_args()
    set_output(args.out)
    os.makedirs(args.out, exist_ok=True)
    pieces.build()
    images = obstacles.build()
    removal.build(images)
    effects.build()
    particles.build()
    lettering.build()
    ui.build()
    hud.build()
    wheel.build()
    characters.build()
    screens.build()
    board.build()
    copy_font()
    CATALOGUE.save(args.catalogue)
    print(f"art: {len(CATALOGUE.entries)} files in {args.out}")


if __name__ == "__main__":
    main()
