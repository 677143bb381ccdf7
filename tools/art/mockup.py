#!/usr/bin/python3
"""Puts the committed pictures together into a mock level screen and a mock world map,
scaled to a 450 x 800 window, to judge the look before the screens exist.

    /usr/bin/python3 tools/art/mockup.py OUT_PREFIX    (writes OUT_PREFIX_level.png, OUT_PREFIX_map.png)
"""

import json
import os
import random
import sys

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
W, H = 640, 1136


def pic(rel):
    return Image.open(os.path.join(ASSETS, rel)).convert("RGBA")


def put(canvas, rel, x, y, scale=1.0, anchor=(0.5, 0.5)):
    """Places a picture with its anchor at (x, y) in y-up design coordinates."""
    img = pic(rel) if isinstance(rel, str) else rel
    if scale != 1.0:
        img = img.resize((round(img.width * scale), round(img.height * scale)), Image.LANCZOS)
    left = round(x - img.width * anchor[0])
    top = round(H - y - img.height * (1 - anchor[1]))
    if left >= 0 and top >= 0:
        canvas.alpha_composite(img, (left, top))
    else:  # alpha_composite refuses negative offsets; paste clips them
        canvas.paste(img, (left, top), img)


def atlas_text(rel, text):
    """A number label cut from a char map, as the engine's atlas label does."""
    with open(os.path.join(HERE, "catalogue.json"), encoding="utf-8") as fh:
        a = json.load(fh)[rel]["atlas"]
    sheet = pic(rel)
    w, h = a["item_width"], a["item_height"]
    out = Image.new("RGBA", (w * len(text), h))
    for i, ch in enumerate(text):
        k = ord(ch) - ord(a["start_char"])
        out.alpha_composite(sheet.crop((k * w, 0, (k + 1) * w, h)), (i * w, 0))
    return out


def level_screen():
    rng = random.Random(8)
    c = pic("res/GameLayer/game_bg.png")
    put(c, "res/GameLayer/hud_top.png", 320, 1136, anchor=(0.5, 1.0))
    put(c, "res/GameLayer/moves_bg.png", 84, 1040)
    put(c, atlas_text("res/public/num_white.png", "25"), 84, 1040)
    put(c, atlas_text("res/public/num_small.png", "12840"), 320, 1000)
    for k, key in enumerate(("element/e_1_0.png", "element/e_4_0.png", "obstruction/ob_1.png")):
        put(c, "res/GameLayer/target_bg.png", 200 + k * 92, 1050)
        put(c, key, 200 + k * 92, 1050)
    put(c, "res/public/tick.png", 226, 1024, 0.7)
    put(c, "res/GameLayer/glass_bottle_mouth.png", 533, 1017, 1.2)
    put(c, "res/public/bar_bg.png", 320, 960, 1.0)
    put(c, "res/public/bar_gold.png", 260, 960, 0.66)
    for i, x in enumerate((250, 350, 450)):
        put(c, "res/GameLayer/bar_star.png" if i == 0 else "res/GameLayer/bar_star_bg.png", x, 962, 0.8)
    # a 9 x 9 board centred like the game does, rows upwards
    cols, rows = 9, 9
    ox, oy = 320 - (cols - 1) * 32, 553 - (rows - 1) * 32
    put(c, "res/GameLayer/board_frame.png", 320, 553, (cols * 64 + 40) / 640)
    tiles = pic("map/board_tiles.png").crop((0, 0, 64, 64))
    covers = {(2, 2): 1, (2, 3): 22, (6, 6): 7, (4, 1): 2, (1, 7): 8, (7, 2): 18, (3, 5): 20, (5, 4): 12}
    blockers = {(0, 4): 3, (8, 4): 6, (4, 8): 23, (4, 0): 21}
    for r in range(rows):
        for col in range(cols):
            x, y = ox + col * 64, oy + r * 64
            put(c, tiles, x, y)
            if (r, col) in blockers:
                put(c, f"obstruction/ob_{blockers[(r, col)]}.png", x, y)
                continue
            pid = rng.choice([1, 2, 3, 4, 5, 6])
            special = rng.random() < 0.06
            if (r, col) == (5, 5):
                pid, special = 100, True
            put(c, f"element/e_{pid}_{1 if special else 0}.png", x, y)
            if special and pid != 100:
                put(c, "effect/arrow.png", x, y + 22, 0.8)
                put(c, pic("effect/arrow.png").rotate(180), x, y - 22, 0.8)
            if (r, col) in covers:
                oid = covers[(r, col)]
                put(c, "obstruction/ob_12_1.png" if oid == 12 else f"obstruction/ob_{oid}.png", x, y)
    put(c, "obstruction/ob_9.png", ox + 3 * 64, oy + 7 * 64)
    put(c, "effect/select_element.png", ox + 5 * 64, oy + 2 * 64)
    for i in range(4):
        put(c, "res/GameLayer/item_bg.png", 110 + i * 120, 120)
        put(c, f"res/public/item_{i + 1}.png", 110 + i * 120, 122, 0.8)
        put(c, atlas_text("res/public/num_small.png", str(i + 2)), 140 + i * 120, 92)
    put(c, "girl/02.png", 260 + 330, 1025 - 40, 0.6)
    put(c, "GameLayer/combo_word_5.png", 320, 700)
    return c


def world_map():
    with open(os.path.join(ASSETS, "res/LevelSelect/level_stops.json"), encoding="utf-8") as fh:
        stops = json.load(fh)
    c = Image.new("RGBA", (W, H))
    segment = pic("res/LevelSelect/map_bg_1.png")
    c.alpha_composite(segment)
    for n, (x, y) in stops["levels"].items():
        n = int(n)
        if y > H:
            continue
        state = "done" if n < 7 else ("open" if n == 7 else "lock")
        put(c, f"res/LevelSelect/level_{state}.png", x, y)
    put(c, "res/LevelSelect/head_tip.png", stops["levels"]["7"][0], stops["levels"]["7"][1] + 80)
    put(c, "res/LevelSelect/roleSelect.png", stops["levels"]["7"][0], stops["levels"]["7"][1] + 94, 0.58)
    put(c, "res/LevelSelect/hud_energy.png", 120, 1090)
    put(c, atlas_text("res/public/num_white.png", "30"), 130, 1092, 0.8)
    put(c, "res/LevelSelect/hud_gold.png", 340, 1090)
    put(c, atlas_text("res/public/num_gold.png", "1250"), 350, 1092, 0.8)
    put(c, atlas_text("res/public/num_small.png", "7"), stops["levels"]["7"][0], stops["levels"]["7"][1] + 2)
    for i, name in enumerate(("shop", "bag", "task", "daily", "wheel", "gift")):
        put(c, f"res/LevelSelect/bt_{name}.png", 60 + i * 104, 70)
    return c


def main():
    prefix = sys.argv[1]
    for name, img in (("level", level_screen()), ("map", world_map())):
        img.convert("RGB").resize((450, 800), Image.LANCZOS).save(f"{prefix}_{name}.png", optimize=True)
        print(f"{prefix}_{name}.png")


if __name__ == "__main__":
    main()
