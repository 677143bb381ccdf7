"""Obstacle removal frames effect/remove_ani_<n>_1..3.png: the obstacle's own
picture cracks, bursts into shards and scatters, over a soft white flash.
96 x 96 so the shards have room to fly; centred on the obstacle."""

import math
import random

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

from artkit import save_png
from obstacles import NEVER_REMOVED, OBSTACLES, REMOVAL_FRAMES

SCRIPT = "tools/art/removal.py"
SIZE = 96
SHARDS = 9


def _shard_masks(rng):
    """Wedges around the centre with jagged borders; together they cover the picture."""
    step = 2 * math.pi / SHARDS
    cuts = [i * step + rng.uniform(-0.3, 0.3) * step for i in range(SHARDS)]
    masks = []
    for i in range(SHARDS):
        a0, a1 = cuts[i], cuts[(i + 1) % SHARDS] + (2 * math.pi if i == SHARDS - 1 else 0)
        pts = [(32 + rng.uniform(-3, 3), 32 + rng.uniform(-3, 3))]
        steps = 6
        for k in range(steps + 1):
            a = a0 + (a1 - a0) * k / steps
            r = 60 if 0 < k < steps else 60 + rng.uniform(-6, 6)
            pts.append((32 + r * math.cos(a), 32 + r * math.sin(a)))
        m = Image.new("L", (64, 64), 0)
        ImageDraw.Draw(m).polygon(pts, fill=255)
        masks.append((m, (a0 + a1) / 2))
    return masks


def _flash(frame):
    img = Image.new("RGBA", (SIZE, SIZE), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    c = SIZE / 2
    if frame == 0:
        d.ellipse((c - 30, c - 30, c + 30, c + 30), fill=(255, 255, 255, 150))
        return img.filter(ImageFilter.GaussianBlur(8))
    r = [0, 36, 44][frame]
    w = [0, 6, 3][frame]
    d.ellipse((c - r, c - r, c + r, c + r), outline=(255, 255, 255, [0, 200, 110][frame]), width=w)
    return img.filter(ImageFilter.GaussianBlur(1.5))


def frames(picture, seed):
    rng = random.Random(seed)
    masks = _shard_masks(rng)
    spins = [rng.uniform(-40, 40) for _ in masks]
    out = []
    for f in range(3):
        img = _flash(f)
        dist = [2, 16, 28][f]
        scale = [1.0, 0.86, 0.68][f]
        fade = [1.0, 0.9, 0.6][f]
        for (mask, ang), spin in zip(masks, spins):
            part = picture.copy()
            alpha = np.array(part.getchannel("A"), dtype=np.float32) * (np.array(mask, dtype=np.float32) / 255) * fade
            part.putalpha(Image.fromarray(alpha.astype(np.uint8)))
            big = Image.new("RGBA", (SIZE, SIZE), (0, 0, 0, 0))
            big.alpha_composite(part, (16, 16))
            off = (dist * math.cos(ang), dist * math.sin(ang) + [0, 2, 6][f])
            moved = big.transform(
                (SIZE, SIZE), Image.AFFINE, _affine(scale, spin * f / 2, off), resample=Image.BICUBIC
            )
            img.alpha_composite(moved)
        if f == 0:
            cracks = Image.new("RGBA", (SIZE, SIZE), (0, 0, 0, 0))
            d = ImageDraw.Draw(cracks)
            for _, ang in masks:
                d.line([(48, 48), (48 + 30 * math.cos(ang), 48 + 30 * math.sin(ang))], fill=(255, 255, 255, 220), width=2)
            # cracks only run through the obstacle itself
            inside = Image.new("L", (SIZE, SIZE), 0)
            inside.paste(picture.getchannel("A"), (16, 16))
            cracks.putalpha(Image.fromarray((np.array(cracks.getchannel("A"), np.float32) * np.array(inside, np.float32) / 255).astype(np.uint8)))
            img.alpha_composite(cracks)
        out.append(img)
    return out


def _affine(scale, degrees, offset):
    """Inverse map for Image.transform: scale and rotate about the centre, then shift."""
    c = SIZE / 2
    a = math.radians(degrees)
    cos, sin = math.cos(a) / scale, math.sin(a) / scale
    ox, oy = offset
    # output (x, y) -> input
    return (cos, sin, c - cos * (c + ox) - sin * (c + oy), -sin, cos, c + sin * (c + ox) - cos * (c + oy))


def build(images):
    for oid in sorted(OBSTACLES):
        if oid in REMOVAL_FRAMES or oid in NEVER_REMOVED:
            continue
        for i, img in enumerate(frames(images[oid], seed=oid)):
            save_png(img, f"effect/remove_ani_{oid}_{i + 1}.png",
                     f"removal frame {i + 1} of obstacle {oid}", SCRIPT)
