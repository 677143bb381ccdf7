#!/usr/bin/python3
"""The page's icons for phones that install it (web/page/icons/icon-192.png and
icon-512.png): the red piece on a berry ground, from the same vector art as the board.
Full bleed with the piece inside the middle 60 %, so a launcher may cut it to any shape.
Deterministic: the same bytes every run.

    /usr/bin/python3 tools/art/web_icons.py [--out DIR]     (make art runs it)
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artkit import PALETTE, ROOT, lighten, render_svg, svg_doc  # noqa: E402
from fruits import KINDS  # noqa: E402
from pieces import _scaled  # noqa: E402
from shading import reset_ids  # noqa: E402

SIZES = (192, 512)


def icon_svg():
    reset_ids()
    _, colour, fn = KINDS[1]
    fruit = fn()
    top, bottom = lighten(PALETTE["pink"], 0.25), lighten(PALETTE["red"], -0.2)
    ground = (f'<linearGradient id="ground" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
              f'<stop offset="1" stop-color="{bottom}"/></linearGradient>')
    halo = f'<circle cx="32" cy="32" r="21" fill="{PALETTE["cream"]}" opacity="0.9"/>'
    return svg_doc(64, 64, '<rect width="64" height="64" fill="url(#ground)"/>' + halo + _scaled(fruit, 0.6),
                   ground + fruit.defs)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.join(ROOT, "web", "page", "icons"))
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    svg = icon_svg()
    for size in SIZES:
        path = os.path.join(args.out, f"icon-{size}.png")
        render_svg(svg, size, size).convert("RGB").save(path, optimize=True)
        print(path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
