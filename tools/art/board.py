"""The board's own pictures: the tileset of the level maps (a soft checker of light and
dark cells, and the collector cell) and the frame atlas that follows the outline of a
board of any shape.

Frame atlas res/GameLayer/board_edge.png: one 64 x 64 piece per corner point of the
grid, centred on that point and chosen by which of its four cells exist (mask bit 1
lower left, 2 lower right, 4 upper left, 8 upper right; row up). Piece m sits at
column m % 4, row m // 4 of the atlas, inside a PAD-pixel border that repeats its
edge pixels so filtering never reads a neighbour. Each piece is the wooden band around
the union of its cells, measured to the whole cells, so pieces meet seamlessly."""

import numpy as np
from PIL import Image

from artkit import PALETTE, hex_rgb, lighten, render_svg, save_png, save_text, svg_doc
from shading import lit, reset_ids, uid

SCRIPT = "tools/art/board.py"
CELL = 64
PAD = 2
# Widths from the cell edge outwards: cream trim, then wood to BAND, then shadow.
TRIM, BAND, SHADOW = 3.0, 20.0, 6.0
SUPER = 4
FRAME = "res/GameLayer/board_edge.png"


def cell_background(colour):
    """A board cell: flat colour with a soft sunken rim."""
    gid = uid("cb")
    return (
        f'<radialGradient id="{gid}" cx="0.5" cy="0.5" r="0.72">'
        f'<stop offset="0.62" stop-color="{colour}"/><stop offset="1" stop-color="{lighten(colour, -0.05)}"/>'
        "</radialGradient>",
        f'<rect x="0" y="0" width="64" height="64" fill="url(#{gid})"/>',
    )


def tileset():
    """Tiles of the level maps: 1 = light cell, 2 = collector cell (a hollow where the
    basket stands), 3 = dark cell; the maps lay 1 and 3 as a checker."""
    reset_ids()
    light, dark = PALETTE["cell"], lighten(PALETTE["cell"], -0.07)
    d1, b1 = cell_background(light)
    d2, b2 = cell_background(dark)
    d3, b3 = cell_background(dark)
    hollow = lit('<ellipse cx="32" cy="40" rx="26" ry="16"/>', lighten(PALETTE["cell"], -0.3), 1.6, with_shadow=False, light=-0.1)
    body = b1 + f'<g transform="translate(64,0)">{b2}{hollow[1]}</g><g transform="translate(128,0)">{b3}</g>'
    return render_svg(svg_doc(192, 64, body, d1 + d2 + d3 + hollow[0]), 192, 64)


TSX = """<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="board" tilewidth="64" tileheight="64" tilecount="3" columns="3">
 <image source="board_tiles.png" width="192" height="64"/>
</tileset>
"""


def _distance_to_cells(mask, xs, ys):
    """Distance from each point (piece pixels, centre = grid point, y down) to the
    union of the piece's existing cells (each a whole 64 x 64 cell); negative inside."""
    d = np.full(xs.shape, np.inf)
    inside = np.zeros(xs.shape, bool)
    # bit -> (cell's x range, y range) around the grid point at (0, 0)
    cells = {1: ((-CELL, 0), (0, CELL)), 2: ((0, CELL), (0, CELL)), 4: ((-CELL, 0), (-CELL, 0)), 8: ((0, CELL), (-CELL, 0))}
    for bit, ((x0, x1), (y0, y1)) in cells.items():
        if not mask & bit:
            continue
        dx = np.maximum(np.maximum(x0 - xs, xs - x1), 0)
        dy = np.maximum(np.maximum(y0 - ys, ys - y1), 0)
        d = np.minimum(d, np.hypot(dx, dy))
        inside |= (xs > x0) & (xs < x1) & (ys > y0) & (ys < y1)
    return np.where(inside, -1.0, d)


def frame_piece(mask):
    """RGBA pixels (premultiplied later by the game's loader) of one frame piece."""
    if mask == 0:
        return Image.new("RGBA", (CELL, CELL), (0, 0, 0, 0))
    n = CELL * SUPER
    coords = (np.arange(n) + 0.5) / SUPER - CELL / 2
    xs, ys = np.meshgrid(coords, coords)
    d = _distance_to_cells(mask, xs, ys)
    # outward normal from the distance field: lit from the top left
    gy, gx = np.gradient(d)
    norm = np.hypot(gx, gy) + 1e-9
    facing = (-gx - gy) / norm / np.sqrt(2)
    t = np.clip((d - TRIM) / (BAND - TRIM), 0, 1)
    wood = np.array(hex_rgb(lighten(PALETTE["wood"], -0.36)), float)
    light = np.array(hex_rgb(lighten(PALETTE["wood"], 0.1)), float)
    rim = np.array(hex_rgb(lighten(PALETTE["wood"], -0.62)), float)
    cream = np.array(hex_rgb(PALETTE["cream"]), float)
    # a rounded bevel: brightest a third of the way out, facing the light
    bevel = np.clip(0.55 * np.sin(np.pi * np.clip(t * 1.3, 0, 1)) + 0.35 * facing, 0, 1)[..., None]
    rgb = wood + (light - wood) * bevel
    rgb = np.where((d < TRIM)[..., None], cream, rgb)
    rgb = np.where((d > BAND - 2.2)[..., None], rim, rgb)
    alpha = np.clip(BAND - d, 0, 1)
    shadow = 0.35 * np.clip(1 - (d - BAND) / SHADOW, 0, 1) ** 2 * (d > BAND)
    a = alpha + shadow * (1 - alpha)
    rgb = np.where((alpha > 0)[..., None], rgb, np.array(hex_rgb(PALETTE["ink"]), float))
    # average the samples with their alpha, then back to straight colour
    pm = np.concatenate([rgb * a[..., None], a[..., None]], axis=2)
    pm = pm.reshape(CELL, SUPER, CELL, SUPER, 4).mean(axis=(1, 3))
    out_a = pm[..., 3]
    out_rgb = np.where(out_a[..., None] > 0, pm[..., :3] / np.maximum(out_a, 1e-9)[..., None], 0)
    pixels = np.concatenate([out_rgb, out_a[..., None] * 255], axis=2)
    return Image.fromarray(np.round(pixels).clip(0, 255).astype(np.uint8), "RGBA")


def frame_atlas():
    step = CELL + 2 * PAD
    atlas = Image.new("RGBA", (4 * step, 4 * step), (0, 0, 0, 0))
    for mask in range(16):
        piece = np.asarray(frame_piece(mask))
        padded = np.pad(piece, ((PAD, PAD), (PAD, PAD), (0, 0)), mode="edge")
        atlas.paste(Image.fromarray(padded, "RGBA"), ((mask % 4) * step, (mask // 4) * step))
    return atlas


def build():
    save_png(tileset(), "map/board_tiles.png", "board tileset: 1 light cell, 2 collector cell, 3 dark cell (64 x 64 tiles)",
             SCRIPT)
    save_text(TSX, "map/board_tiles.tsx", "Tiled tileset of board_tiles.png for the level maps", SCRIPT)
    save_png(frame_atlas(), FRAME,
             "board frame pieces: 16 of 64 x 64 (2 px border) by the mask of the four cells around a grid point",
             SCRIPT, piece=CELL, padding=PAD)
