#!/usr/bin/python3
"""Rough preview of our particle files: simulates each one (gravity and radial
emitters, as the format describes) and draws frames at a few moments into one strip
per file, to judge counts, speeds and colours without the game.

    /usr/bin/python3 tools/art/particle_preview.py OUT.png [NAME ...]
"""

import math
import os
import plistlib
import random
import sys

import numpy as np
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
EFFECT = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "effect"))
MOMENTS = (0.05, 0.15, 0.3, 0.5, 0.8)
BOX = 220
STEP = 1 / 60


def var(rng, base, spread):
    return base + spread * rng.uniform(-1, 1)


def simulate(d, until, rng):
    life0 = d["particleLifespan"]
    rate = d["maxParticles"] / life0
    duration = d["duration"]
    parts, t, acc = [], 0.0, 0.0
    while t < until:
        if duration < 0 or t < duration:
            acc += rate * STEP
            while acc >= 1 and len(parts) < d["maxParticles"]:
                acc -= 1
                ang = math.radians(var(rng, d["angle"], d["angleVariance"]))
                life = max(0.01, var(rng, life0, d["particleLifespanVariance"]))
                p = dict(age=0.0, life=life, x=var(rng, 0, d["sourcePositionVariancex"]), y=var(rng, 0, d["sourcePositionVariancey"]),
                         ang=ang, r=var(rng, d["maxRadius"], d["maxRadiusVariance"]),
                         r1=var(rng, d["minRadius"], d["minRadiusVariance"]),
                         spin=var(rng, d["rotatePerSecond"], d["rotatePerSecondVariance"]),
                         s0=max(0, var(rng, d["startParticleSize"], d["startParticleSizeVariance"])),
                         s1=max(0, var(rng, d["finishParticleSize"], d["finishParticleSizeVariance"])))
                sp = var(rng, d["speed"], d["speedVariance"])
                p["vx"], p["vy"] = sp * math.cos(ang), sp * math.sin(ang)
                p["ox"], p["oy"] = p["x"], p["y"]
                parts.append(p)
        for p in parts:
            p["age"] += STEP
            if d["emitterType"] == 1:
                k = min(1, p["age"] / p["life"])
                p["ang"] += math.radians(p["spin"]) * STEP
                rad = p["r"] + (p["r1"] - p["r"]) * k
                p["x"], p["y"] = p["ox"] + rad * math.cos(p["ang"]), p["oy"] + rad * math.sin(p["ang"])
                continue
            dist = math.hypot(p["x"], p["y"]) or 1
            rx, ry = p["x"] / dist, p["y"] / dist
            ax = d["gravityx"] + rx * d["radialAcceleration"] - ry * d["tangentialAcceleration"]
            ay = d["gravityy"] + ry * d["radialAcceleration"] + rx * d["tangentialAcceleration"]
            p["vx"] += ax * STEP
            p["vy"] += ay * STEP
            p["x"] += p["vx"] * STEP
            p["y"] += p["vy"] * STEP
        parts = [p for p in parts if p["age"] < p["life"]]
        t += STEP
    return parts


def draw(d, parts, texture, scale):
    img = Image.new("RGBA", (BOX, BOX), (40, 32, 60, 255))
    tex = np.array(texture, dtype=np.float32) / 255
    additive = d["blendFuncDestination"] == 1
    canvas = np.array(img, dtype=np.float32) / 255
    for p in parts:
        k = min(1, p["age"] / p["life"])
        col = [d[f"startColor{c}"] + (d[f"finishColor{c}"] - d[f"startColor{c}"]) * k for c in ("Red", "Green", "Blue", "Alpha")]
        size = max(1, int((p["s0"] + (p["s1"] - p["s0"]) * k) * scale))
        t = np.array(Image.fromarray((tex * 255).astype(np.uint8)).resize((size, size)), dtype=np.float32) / 255
        x, y = int(BOX / 2 + p["x"] * scale - size / 2), int(BOX / 2 - p["y"] * scale - size / 2)
        x0, y0, x1, y1 = max(0, x), max(0, y), min(BOX, x + size), min(BOX, y + size)
        if x0 >= x1 or y0 >= y1:
            continue
        src = t[y0 - y:y1 - y, x0 - x:x1 - x]
        a = src[..., 3:4] * col[3]
        rgb = src[..., :3] * np.array(col[:3])
        region = canvas[y0:y1, x0:x1, :3]
        canvas[y0:y1, x0:x1, :3] = np.clip(region + rgb * a, 0, 1) if additive else region * (1 - a) + rgb * a
    canvas[..., 3] = 1
    return Image.fromarray((canvas * 255).astype(np.uint8), "RGBA")


def main():
    out = sys.argv[1]
    names = sys.argv[2:] or sorted(f[:-6] for f in os.listdir(EFFECT) if f.endswith(".plist"))
    sheet = Image.new("RGBA", (BOX * len(MOMENTS), BOX * len(names)))
    for row, name in enumerate(names):
        with open(os.path.join(EFFECT, name + ".plist"), "rb") as fh:
            d = plistlib.load(fh)
        texture = Image.open(os.path.join(EFFECT, d["textureFileName"])).convert("RGBA")
        scale = 0.33 if name.startswith("person_skill") else 1.0
        for col, t in enumerate(MOMENTS):
            parts = simulate(d, t, random.Random(1))
            sheet.alpha_composite(draw(d, parts, texture, scale), (col * BOX, row * BOX))
    sheet.convert("RGB").save(out)
    print(out)


if __name__ == "__main__":
    main()
