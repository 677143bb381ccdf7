#!/usr/bin/python3
"""Lays every generated picture out on one sheet to look at the whole set.

    /usr/bin/python3 tools/art/contact_sheet.py OUT.png [--gray] [--only PREFIX]
"""

import argparse
import json
import os

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
BOX = 112
BIG = 220
WIDTH = 1600


def thumb(img, big):
    limit = BIG if big else BOX
    s = min(1.0, limit / img.width, limit / img.height)
    if s < 1.0:
        img = img.resize((max(1, round(img.width * s)), max(1, round(img.height * s))), Image.LANCZOS)
    return img


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("--gray", action="store_true")
    ap.add_argument("--only", default="")
    args = ap.parse_args()
    with open(os.path.join(HERE, "catalogue.json"), encoding="utf-8") as fh:
        cat = json.load(fh)
    paths = [p for p in sorted(cat) if p.endswith((".png", ".jpg")) and p.startswith(args.only)]
    label_font = ImageFont.truetype("/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf", 11)
    tiles = []
    for p in paths:
        img = Image.open(os.path.join(ROOT, "assets", p)).convert("RGBA")
        tiles.append((p, thumb(img, img.width > 300 or img.height > 300)))
    # shelf packing, grouped by folder in path order
    x = y = 0
    shelf = 0
    placed = []
    for p, t in tiles:
        w, h = max(t.width, 80) + 10, t.height + 22
        if x + w > WIDTH:
            x, y, shelf = 0, y + shelf, 0
        placed.append((p, t, x, y))
        x += w
        shelf = max(shelf, h)
    sheet = Image.new("RGBA", (WIDTH, y + shelf), (0, 0, 0, 255))
    d = ImageDraw.Draw(sheet)
    # a two-tone checker shows transparency
    for yy in range(0, sheet.height, 16):
        for xx in range(0, WIDTH, 16):
            c = (122, 168, 108, 255) if (xx // 16 + yy // 16) % 2 else (108, 154, 96, 255)
            d.rectangle((xx, yy, xx + 15, yy + 15), fill=c)
    for p, t, x, y in placed:
        sheet.alpha_composite(t, (x + 5, y + 2))
        name = p.split("/")[-1]
        d.text((x + 5, y + t.height + 5), name[:16], font=label_font, fill=(255, 255, 255, 255))
    out = sheet.convert("L").convert("RGB") if args.gray else sheet.convert("RGB")
    # a palette keeps the committed sheet small; it is only for looking at
    out.quantize(256, method=Image.MEDIANCUT).save(args.out, optimize=True)
    print(f"{args.out}: {len(placed)} pictures, {out.width} x {out.height}")


if __name__ == "__main__":
    main()
