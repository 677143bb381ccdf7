"""The world map's reward dialogs: the seven-day sign-in, the tasks (basic
and daily tabs) and the lucky wheel."""

import json
import math
import os

from common import CX, CY, GOLD, board, caption, close_button, item_picture, number, ribbon, screen
from common import slot
from kit import (INK, INK_SOFT, NUM_GOLD, NUM_SMALL, ROOT, WHITE, atlas, atlas_width, bar, button, image, layout,
                 node, pic_size, scroll, text, text_width)

TASKS = os.path.join(ROOT, "tools", "data", "tasks.json")
TICK = "res/public/tick.png"
RIBBON = "res/public/ribbon.png"
# The sign-in rewards of each day (the dialog grants them; the cards show them).
DAYS = {1: [(3, 1)], 2: [(GOLD, 200)], 3: [(1, 1)], 4: [(4, 1)], 5: [(6, 1)], 6: [(7, 1)],
        7: [(4, 2), (GOLD, 200), (6, 2)]}
DAILY_TIERS = [(1, 20, 50), (2, 100, 100), (3, 200, 200)]  # tier, points, gold


def load_tasks():
    with open(TASKS) as fh:
        return json.load(fh)


def prize_row(items, centre, pitch=74, scale=0.55, count_size=22, lift=8, drop=38):
    """Small pictures of a reward with their counts, side by side: pictures lift above the centre,
    counts drop below it."""
    out = []
    for k, (item, count) in enumerate(items):
        x = centre[0] + (k - (len(items) - 1) / 2) * pitch
        out += [item_picture(f"prize_{k + 1}", item, [x, centre[1] + lift], scale=scale),
                text(f"prize_count_{k + 1}", f"x{count}", count_size, [x, centre[1] - drop], color=INK)]
    return out


def day_card(day, centre, size):
    w, h = size
    return button(f"day_{day}", "res/public/panel_small.png", list(centre), [
        text("day_word", f"Day {day}", 28, [w / 2, h - 30], color=INK),
        *prize_row(DAYS[day], [w / 2, h / 2 - 10], pitch=130 if day == 7 else 74, scale=0.8, count_size=26),
        image("check", TICK, [w - 30, 30], scale=1.6, visible=False),
    ], size=[w, h], caps=[40, 40, 40, 40])


def daily_layer():
    # The board reaches down past the bundle button, which the code puts at (320, 166) at 1.2 times.
    w, h = 600, 972
    top = CY + 500
    cx, cy = CX, top - h / 2
    cards = [day_card(d, [cx + ((d - 1) % 3 - 1) * 178, top - 200 - ((d - 1) // 3) * 200], (164, 186))
             for d in range(1, 7)]
    cards.append(day_card(7, [cx, top - 604], (536, 180)))
    return screen([
        board("board", [cx, cy], [w, h], [ribbon("Daily rewards", [w / 2, h - 4], size=32)]),
        close_button("bt_close", [cx + w / 2 - 30, top - 30]),
        *cards,
        caption("bundle_word", "Or take days 1 to 6 at once:", [cx, 262], size=26),
    ])


# Numbers inside sentences: gold digits, outlined, at the size of the words around them.
INLINE_FONT, INLINE_SCALE = NUM_GOLD, 0.6


def inline_number(prefix, name, value, suffix, x, y, size=24):
    """Text, a number label and more text on one line, left to right from x; returns the widgets and the pen."""
    out, pen = [], x
    if prefix:
        out.append(text("prefix", prefix, size, [pen, y], anchor=[0, 0.5]))
        pen += text_width(prefix, size) + 8
    out.append(atlas(name, str(value), [pen, y], INLINE_FONT, anchor=[0, 0.5], scale=INLINE_SCALE))
    pen += atlas_width(str(value), INLINE_FONT, INLINE_SCALE) + 8
    if suffix:
        out.append(text("suffix", suffix, size, [pen, y], anchor=[0, 0.5]))
        pen += text_width(suffix, size) + 8
    return out, pen


def reward_corner(reward, name_button, pos_button, row_h):
    """The prize above its button, the counts clear of the button's top."""
    items = sorted(((int(k), v) for k, v in reward.items()), key=lambda kv: kv[0] != GOLD)
    return [
        node("panel_reward", [392, row_h - 20], [
            *prize_row(items, [0, 0], pitch=64, scale=0.45, count_size=18, lift=2, drop=24),
            image("rewarded", TICK, [0, 0], scale=1.3, visible=False),
        ]),
        button(name_button, "res/public/button_green.png", pos_button, [image("word", "public/word/get.png", [110, 47])],
               pressed="res/public/button_green_down.png", scale=0.5),
    ]


def basic_row(task, y):
    w, h = 470, 116
    first, pen = inline_number("Levels", "start_level", task["start_level"], None, 62, 84)
    last, _ = inline_number("to", "end_level", task["end_level"], None, pen, 84)
    levels = first + last
    return image(f"task_{task['id']}", "res/public/panel_small.png", [242, y], [
        image("star_icon", "res/public/star_40.png", [34, 82]),
        *levels,
        image("trough", "res/public/bar_bg.png", [140, 36], size=[236, 28]),
        bar("bar", "res/public/bar_gold.png", [140, 36], 0, size=[228, 22]),
        text("percent", "0/18", 22, [266, 36], color=INK_SOFT, anchor=[0, 0.5]),
        *reward_corner(task["reward"], "get_reward", [392, 30], h),
    ], size=[w, h], caps=[40, 40, 40, 40])


def daily_row(task, y):
    w, h = 460, 108
    prefix, _, suffix = task["label"].partition("{n}")
    has_number = "{n}" in task["label"]
    word_parts, _ = inline_number(prefix.strip(), "number", task["target"], suffix.strip(), 24, 72)
    if not has_number:  # a gift row: the number (0) stays for the code, the words say it all
        word_parts = [text("prefix", task["label"], 24, [24, 72], anchor=[0, 0.5]),
                      atlas("number", str(task["target"]), [24, 72], INLINE_FONT, visible=False)]
    return image(f"task_{task['id']}", "res/public/panel_small.png", [237, y], [
        node("word", [0, 0], word_parts),
        text("percent", f"0/{task['target']}", 24, [24, 30], color=INK_SOFT, anchor=[0, 0.5]),
        *reward_corner(task["reward"], "get_award", [392, 28], h),
    ], size=[w, h], caps=[40, 40, 40, 40])


def tab(name, label, pos, shown):
    return button(name, "res/public/button_blue.png", pos, [
        text("label", label, 34, [110, 47], color=WHITE),
        image("selected", "public/button_yellow.png", [110, 44], [text("label", label, 34, [110, 47], color=INK)],
              visible=shown),
    ], pressed="res/public/button_blue_down.png", scale=0.85)


def task_layer():
    tasks = load_tasks()
    w, h = 600, 940
    cx, cy = CX, CY + 30
    top = cy + h / 2
    list_y = cy - h / 2 + 22
    bar_x = cx - 60
    points_x = cx + 10  # the daily bar leaves room on its left for its word
    tiers = [node(f"target_{tier}", [points_x - 180 + 360 * points / 210, 30], [
        button("award", "res/GiftLayer/giveBoxClose.png", [0, 26], [image("check", TICK, [92, 20], scale=1.4,
                                                                          visible=False)], scale=0.42),
        atlas("points", str(points), [0, -66], INLINE_FONT, scale=INLINE_SCALE),
    ]) for tier, points, _ in DAILY_TIERS]
    return screen([
        board("board", [cx, cy], [w, h], [ribbon("Tasks", [w / 2, h - 4])]),
        close_button("bt_close", [cx + w / 2 - 30, top - 30]),
        tab("button_basic", "Stars", [cx - 130, top - 96], True),
        tab("button_daily", "Daily", [cx + 130, top - 96], False),
        node("panel_basic_top", [0, top - 200], [
            image("star_icon", "res/public/star_40.png", [bar_x - 214, 0]),
            image("trough", "res/public/bar_bg.png", [bar_x, 0], size=[368, 40]),
            bar("bar", "res/public/bar_gold.png", [bar_x, 0], 0, size=[360, 32]),
            text("percent", "0/180", 26, [bar_x + 200, 0], anchor=[0, 0.5]),
        ]),
        node("panel_daily_top", [0, top - 214], [
            text("points_word", "Points", 24, [40, 0], anchor=[0, 0.5]),
            image("trough", "res/public/bar_bg.png", [points_x, 0], size=[368, 40]),
            bar("bar", "res/public/bar_green.png", [points_x, 0], 0, size=[360, 32]),
            *tiers,
        ], visible=False),
        scroll("scroll_basic", [cx - 242, list_y], [484, 660], [484, 660],
               [basic_row(t, 583 - 125 * k) for k, t in enumerate(tasks["basic"])]),
        scroll("scroll_daily", [cx - 237, list_y], [474, 660], [474, 1600],
               [daily_row(t, 1541 - 114 * k) for k, t in enumerate(tasks["daily"])], visible=False),
    ])


def prize_banner(pos):
    """What the wheel gave, on a ribbon across the wheel; hidden until it stops."""
    w, h = pic_size(RIBBON)
    return image("prize_word", RIBBON, pos, [
        text("word", "20 Gold", 36, [w / 2, h / 2 + 6], color=WHITE, maxWidth=w - 80),
    ], visible=False)


def turn_table_layer():
    cx, cy = CX, 700
    bottom = [(1, None), (2, None), (3, None), (4, None), (7, None), (GOLD, None)]
    # Centred in the frame, each count's widest (fit) clear of the frame's rim.
    slots = [node(f"item_{item}", [60 + k * 96, 64], [
        item_picture("picture", item, [0, 8], scale=0.62),
        number("number", 0, [0, -30], NUM_SMALL, fit=80),
    ]) for k, (item, _) in enumerate(bottom)]
    lights = []
    for k in range(1, 21):
        a = math.radians(18 * (k - 1))
        x, y = 282 * math.sin(a), 282 * math.cos(a)
        lights.append(image(f"starbg_{k}", "res/TurnTableLayer/light_off.png", [x, y], [
            image("star", "res/TurnTableLayer/light_on.png", [16, 16]),
        ]))
    return screen([
        image("halo", "effect/particle_soft.png", [cx, cy], scale=20, color=[255, 230, 150], opacity=150),
        ribbon("Lucky wheel", [cx, 1044]),
        close_button("bt_close", [592, 1044]),
        layout("star_panel", [cx, cy], None, lights),
        image("body", "res/TurnTableLayer/wheel.png", [cx, cy]),
        image("pointer", "res/TurnTableLayer/pointer.png", [cx, cy + 262]),
        button("cover", "res/TurnTableLayer/wheel_center.png", [cx, cy + 2]),
        prize_banner([cx, cy - 150]),
        button("bt_sure", "public/button_yellow.png", [cx, 346], [image("word", "public/word/spin.png", [110, 47])],
               pressed="public/button_yellow_down.png"),
        button("bt_free", "res/public/button_green.png", [cx, 346], [image("word", "public/word/free.png", [110, 47])],
               pressed="res/public/button_green_down.png", visible=False),
        layout("bottom_panel", [20, 110], [600, 128], [
            slot("bottom_bg", [300, 64], [600, 128]),
            *slots,
        ]),
        text("prizes_word", "Your items", 24, [cx, 258], color=WHITE),
    ])

