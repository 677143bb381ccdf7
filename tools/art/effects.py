"""Board effects (selection frame, line arrow, line flash) and the particle textures."""

import math

import numpy as np
from PIL import Image

from artkit import PALETTE, lighten, render_svg, save_png, svg_doc
from shading import blur_filter, lit, reset_ids, rounded_polygon, sparkle

SCRIPT = "tools/art/effects.py"


def select_frame():
    reset_ids()
    gold = PALETTE["gold"]
    defs = blur_filter("b", 2.2)
    body = (
        f'<rect x="4" y="4" width="56" height="56" rx="12" fill="none" stroke="#ffffff" stroke-width="7" filter="url(#b)"/>'
        f'<rect x="4" y="4" width="56" height="56" rx="12" fill="#ffffff" fill-opacity="0.18" stroke="{lighten(gold, -0.35)}" stroke-width="4.5"/>'
        f'<rect x="4" y="4" width="56" height="56" rx="12" fill="none" stroke="{lighten(gold, 0.35)}" stroke-width="2.2"/>'
        + sparkle(8, 8, 6) + sparkle(57, 56, 5)
    )
    return render_svg(svg_doc(64, 64, body, defs), 64, 64)


def arrow():
    """Points up (rotation 0); the piece rotates it for the other directions."""
    reset_ids()
    d, b = lit(f'<path d="{rounded_polygon([(14, 2), (27, 16), (19, 16), (19, 22), (9, 22), (9, 16), (1, 16)], 2)}"/>',
               "#ffffff", 2.0, outline=lighten(PALETTE["gold"], -0.5), light=0.2, dark=-0.15)
    return render_svg(svg_doc(28, 24, b, d), 28, 24)


def line_flash():
    """A horizontal beam; the board stretches it across the whole row or column."""
    w, h = 128, 64
    y = np.linspace(-1, 1, h)[:, None]
    x = np.linspace(-1, 1, w)[None, :]
    core = np.exp(-(y / 0.12) ** 2)
    halo = np.exp(-(y / 0.45) ** 2) * 0.75
    ends = np.clip((1 - np.abs(x)) * 6, 0, 1)
    warm = np.array(
        [c / 255 for c in (255, 236, 160)], dtype=np.float64
    )
    a = np.clip(core + halo, 0, 1) * ends
    rgb = np.clip(core[..., None] * 1.0 + (1 - core[..., None]) * warm[None, None, :], 0, 1) * np.ones((h, w, 3))
    arr = np.dstack([rgb * 255, a * 255]).astype(np.uint8)
    return Image.fromarray(arr, "RGBA")


def _radial(size, fn):
    c = (size - 1) / 2
    yy, xx = np.mgrid[0:size, 0:size]
    r = np.hypot(xx - c, yy - c) / (size / 2)
    ang = np.arctan2(yy - c, xx - c)
    a = np.clip(fn(r, ang), 0, 1)
    arr = np.dstack([np.full_like(a, 255), np.full_like(a, 255), np.full_like(a, 255), a * 255]).astype(np.uint8)
    return Image.fromarray(arr, "RGBA")


def particle_textures():
    """White textures; the particle files tint them."""
    return {
        "particle_soft.png": ("soft round glow", _radial(32, lambda r, a: np.clip(1 - r, 0, 1) ** 2)),
        "particle_dot.png": ("juice drop: round, crisp edge", _radial(32, lambda r, a: np.clip((0.92 - r) * 12, 0, 1) * (1 - 0.35 * r))),
        "particle_star.png": ("four-pointed twinkle", _twinkle()),
        "particle_petal.png": ("berry petal", _petal()),
        "particle_ring.png": ("thin ring", _radial(64, lambda r, a: np.exp(-((r - 0.8) / 0.08) ** 2))),
    }


def _twinkle():
    reset_ids()
    defs = blur_filter("b", 3)
    body = '<circle cx="32" cy="32" r="10" fill="#ffffff" filter="url(#b)"/>' + sparkle(32, 32, 30)
    return render_svg(svg_doc(64, 64, body, defs), 64, 64)


def _petal():
    reset_ids()
    body = '<path d="M16,2 C26,8 28,22 16,30 C4,22 6,8 16,2Z" fill="#ffffff"/>' \
           '<path d="M16,6 L16,26" stroke="#e8e8e8" stroke-width="1.4"/>'
    return render_svg(svg_doc(32, 32, body), 32, 32)


def build():
    save_png(select_frame(), "effect/select_element.png", "selection frame over the touched piece", SCRIPT)
    save_png(arrow(), "effect/arrow.png", "line special arrow, pointing up at rotation 0", SCRIPT)
    save_png(line_flash(), "effect/4line_effect.png", "line flash beam (stretched along the row or column)", SCRIPT)
    for name, (what, img) in particle_textures().items():
        save_png(img, f"effect/{name}", f"particle texture: {what} (white, tinted by the particle files)", SCRIPT)
