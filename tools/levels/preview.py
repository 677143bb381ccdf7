#!/usr/bin/python3
"""Draws level maps with the game's pictures, to look at a design without running the game.

    /usr/bin/python3 tools/levels/preview.py OUT.png [LEVEL ...] [--assets DIR] [--scale S]

One level gives its board at full size; several give a sheet with the level numbers.
Pieces and obstacles are drawn in the game's z-order (pieces 100/101, obstacles by zorder).
"""

import argparse
import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import mapformat as fmt  # noqa: E402
import tmx  # noqa: E402

REPO = HERE.parent.parent
FONT = REPO / "assets" / "fonts" / "Comfortaa-Bold.ttf"
CELL = tmx.TILE


class Pictures:
    def __init__(self, assets):
        self.assets, self.cache = assets, {}

    def get(self, name):
        if name not in self.cache:
            path = self.assets / name
            self.cache[name] = Image.open(path).convert("RGBA") if path.exists() else None
        return self.cache[name]


def piece_picture(p):
    return f"element/e_{p.id}_{1 if p.effect > 0 else 0}.png"


def obstacle_picture(o):
    return f"obstruction/ob_{o.id}_1.png" if o.id == 12 else f"obstruction/ob_{o.id}.png"


def draw_arrows(img, pics, x, y, effect):
    arrow = pics.get("effect/arrow.png")
    if arrow is None or effect not in (1, 2):
        return
    arrow = arrow.resize((int(arrow.width * 0.8), int(arrow.height * 0.8)))
    turns = ((0, -22, 0), (0, 22, 180)) if effect == 1 else ((-22, 0, 90), (22, 0, -90))
    for dx, dy, angle in turns:
        a = arrow.rotate(angle, expand=True)
        img.alpha_composite(a, (x + CELL // 2 + dx - a.width // 2, y + CELL // 2 + dy - a.height // 2))


def render(path, pics):
    data = tmx.read_map(path)
    board = tmx.board_from_map(data)
    img = Image.new("RGBA", (fmt.SIZE * CELL, fmt.SIZE * CELL), (58, 40, 70, 255))
    tiles = {1: None, 2: None, 3: None}
    sheet = pics.get("map/board_tiles.png")
    for gid in tiles:
        tiles[gid] = sheet.crop(((gid - 1) * CELL, 0, gid * CELL, CELL))
    for tile_row, row in enumerate(data["tiles"]):
        for c, gid in enumerate(row):
            if gid in tiles:
                img.alpha_composite(tiles[gid], (c * CELL, tile_row * CELL))
    layers = []  # (z, order, picture, x, y, effect)
    for (r, c), p in board.pieces.items():
        if p.id:
            layers.append((101 if p.effect else 100, len(layers), piece_picture(p), r, c, p.effect))
    for (r, c), stack in board.stacks.items():
        for o in stack:
            layers.append((o.zorder, len(layers), obstacle_picture(o), r, c, 0))
    for z, _, name, r, c, effect in sorted(layers):
        x, y = tmx.cell_position(r, c)
        picture = pics.get(name)
        if picture is not None:
            img.alpha_composite(picture, (x + (CELL - picture.width) // 2, y + (CELL - picture.height) // 2))
        draw_arrows(img, pics, x, y, effect)
    return img


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out", type=Path)
    parser.add_argument("levels", type=int, nargs="*")
    parser.add_argument("--assets", type=Path, default=REPO / "assets")
    parser.add_argument("--scale", type=float, default=None)
    args = parser.parse_args()
    pics = Pictures(args.assets)
    levels = args.levels or list(range(1, 61))
    images = [render(args.assets / "map" / f"map_{n}.tmx", pics) for n in levels]
    if len(images) == 1:
        scale = args.scale or 1.0
        out = images[0]
    else:
        scale = args.scale or 0.25
        columns = 10 if len(images) > 10 else len(images)
        w, h = int(images[0].width * scale), int(images[0].height * scale)
        out = Image.new("RGBA", (columns * (w + 8) + 8, ((len(images) + columns - 1) // columns) * (h + 30) + 8),
                        (250, 246, 240, 255))
        font = ImageFont.truetype(str(FONT), 16) if FONT.exists() else ImageFont.load_default()
        draw = ImageDraw.Draw(out)
        for i, (n, img) in enumerate(zip(levels, images)):
            x, y = 8 + (i % columns) * (w + 8), 8 + (i // columns) * (h + 30)
            out.alpha_composite(img.resize((w, h), Image.LANCZOS), (x, y + 22))
            draw.text((x, y), str(n), fill=(90, 50, 30, 255), font=font)
        scale = 1.0
    if scale != 1.0:
        out = out.resize((int(out.width * scale), int(out.height * scale)), Image.LANCZOS)
    out.convert("RGB").save(args.out)


if __name__ == "__main__":
    main()
