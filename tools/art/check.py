#!/usr/bin/python3
"""Checks the committed pictures and particle files against what the game asks for.

    /usr/bin/python3 tools/art/check.py [--assets DIR]

- every picture and particle path the game requests, over its id ranges, resolves
  (a name is tried under "res/" and then as is, like the game's search paths);
- every file of tools/art/catalogue.json exists;
- pieces (element/e_1_0.png is also the board's stencil quad) and obstacles are 64 x 64;
- the board frame atlas holds its 4 x 4 pieces with their borders;
- every particle file parses, has the format's keys and its texture exists;
- the number atlases hold their characters at the documented item size."""

import argparse
import json
import os
import plistlib
import sys

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import board  # noqa: E402
from obstacles import NEVER_REMOVED, OBSTACLES, REMOVAL_FRAMES  # noqa: E402
from particles import BASE  # noqa: E402

PIECE_IDS = list(range(1, 10)) + list(range(11, 17)) + [50, 100]
PARTICLES = ["Red", "Yellow", "Purple", "Blue", "Green", "Orange", "single_explode", "4around_effect", "bouns",
             "5effect_explode", "5effect_1", "5effect_2", "person_skill_1_1", "person_skill_1_2"]


def requested_paths():
    """The names the game builds, expanded over the ids that exist."""
    paths = [f"element/e_{i}_{k}.png" for i in PIECE_IDS for k in (0, 1)]
    paths += [f"obstruction/ob_{i}.png" for i in OBSTACLES] + ["obstruction/ob_12_1.png"]
    for i in OBSTACLES:
        if i not in NEVER_REMOVED:
            n = REMOVAL_FRAMES.get(i, i)
            paths += [f"effect/remove_ani_{n}_{k}.png" for k in (1, 2, 3)]
    paths += [f"effect/{p}.plist" for p in PARTICLES]
    paths += ["effect/select_element.png", "effect/arrow.png", "effect/4line_effect.png", "splash.jpg",
              "res/GameLayer/glass_bottle_mouth.png", "res/GameLayer/helpButton.png", "res/public/goldss.png",
              "res/public/coin.png", "res/LevelSelect/energy.png", "LevelSelect/energy.png",
              "LevelSelect/roleSelect.png", "LevelSelect/bolko.png", "LevelSelect/mirel.png",
              "public/button_yellow.png", "public/button_yellow_down.png", "public/word/buy.png",
              "res/GiftLayer/giveBoxClose.png", "GuideLayer/27.png"]
    paths += [f"GameLayer/combo_word_{n}.png" for n in (3, 5, 7, 9, 12, 16)]
    paths += [f"res/public/item_{i}.png" for i in range(1, 8)]
    paths += [f"public/role_body_{i}.png" for i in (1, 2, 3)]
    paths += [f"girl/{i:02d}.png" for i in range(1, 22)]
    for i in range(1, 8):
        paths += [f"res/BagLayer/name_{i}.png", f"BagLayer/name_{i}.png", f"BagLayer/des_{i}.png"]
    return paths


def resolve(assets, name):
    for candidate in (os.path.join("res", name), name):
        if os.path.isfile(os.path.join(assets, candidate)):
            return candidate
    return None


def check(assets):
    errors = []
    for name in requested_paths():
        if resolve(assets, name) is None:
            errors.append(f"missing: {name}")
    with open(os.path.join(HERE, "catalogue.json"), encoding="utf-8") as fh:
        catalogue = json.load(fh)
    for rel in catalogue:
        if not os.path.isfile(os.path.join(assets, rel)):
            errors.append(f"catalogued but missing: {rel}")
    if errors:
        return errors
    for rel in catalogue:
        if rel.startswith(("element/", "obstruction/")) and Image.open(os.path.join(assets, rel)).size != (64, 64):
            errors.append(f"{rel}: not 64 x 64")
    step = board.CELL + 2 * board.PAD
    if Image.open(os.path.join(assets, board.FRAME)).size != (4 * step, 4 * step):
        errors.append(f"{board.FRAME}: not 4 x 4 pieces of {step} x {step}")
    for p in PARTICLES:
        rel = f"effect/{p}.plist"
        with open(os.path.join(assets, rel), "rb") as fh:
            data = plistlib.load(fh)
        missing = set(BASE) - set(data)
        if missing:
            errors.append(f"{rel}: keys missing: {sorted(missing)}")
        if not os.path.isfile(os.path.join(assets, "effect", data.get("textureFileName", ""))):
            errors.append(f"{rel}: texture {data.get('textureFileName')} missing")
    for rel, entry in catalogue.items():
        if "atlas" in entry:
            a = entry["atlas"]
            size = Image.open(os.path.join(assets, rel)).size
            if size != (a["item_width"] * len(a["chars"]), a["item_height"]):
                errors.append(f"{rel}: {size} does not match its item size")
    return errors


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--assets", default=os.path.normpath(os.path.join(HERE, "..", "..", "assets")))
    args = ap.parse_args()
    errors = check(args.assets)
    for e in errors:
        print(e)
    print(f"art check: {len(requested_paths())} requested names, {len(errors)} problems")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
