"""The world map (LevelSelect): a tall scroll view of six stacked landscape
pictures with the 60 level stops along the winding trail (positions from the
art's res/LevelSelect/level_stops.json), the marker on the current level, and
the fixed HUD: energy and gold counters, settings, the role button and panel,
the offers and the menu bar.

The code puts the marker "head_tip" at a level widget's position + (26.5, 105)
and the glow "part_active_level" at + (25, 19); the level widgets therefore
sit that much below-left of their stop, so both land on the stop itself."""

import json
import os

from common import CX, board, caption, close_button, ribbon, round_button, slot
from kit import (ASSETS, H, INK, NUM_GOLD, NUM_SMALL, NUM_WHITE, WHITE, W, Timeline, atlas, button, docked, image, layout, node, paragraph,
                 scroll, text)

STOPS = "res/LevelSelect/level_stops.json"
LEVEL_OFFSET = (26, 20)
ROLES = [(1, "Berry", "res/LevelSelect/roleSelect.png", "Shuffles the board"),
         (2, "Dorn", "res/LevelSelect/bolko.png", "Strikes a cell and its four neighbours"),
         (3, "Vesk", "res/LevelSelect/mirel.png", "Gives three more moves")]
UNLOCK_AT = {2: 18, 3: 33}
LOCKED_INK = [246, 196, 196]  # a locked trekker's name on its ribbon


def stops():
    with open(os.path.join(ASSETS, STOPS)) as fh:
        data = json.load(fh)
    return data["map_size"], {int(k): v for k, v in data["levels"].items()}


def level_widget(i, x, y):
    dx, dy = LEVEL_OFFSET
    stars = [image(f"img_star_{k}", "res/public/star_24.png", [38 + (k - 2) * 24, 78 + (6 if k == 2 else 0)],
                   visible=False) for k in range(1, 4)]
    return node(f"level_{i}", [x - dx, y - dy], [
        button("bt_level_able", "res/LevelSelect/level_open.png", [dx, dy], [
            atlas("number", str(i), [38, 40], NUM_WHITE, scale=0.62),
            *stars,
        ]),
        image("img_level_dis", "res/LevelSelect/level_lock.png", [dx, dy], visible=False),
    ])


def locked_role(role, level_pos):
    """The badge of a locked role waits beside the stop of the level that frees it."""
    x, y = level_pos
    side = -1 if x > CX else 1
    _, name, portrait, _ = ROLES[role - 1]
    return image(f"head_unlock_{role}", portrait, [x + side * 120, y + 10], [
        image("lock", "res/public/lock.png", [96, 24], scale=0.9),
        text("unlock_word", f"Level {UNLOCK_AT[role]}", 32, [60, -24], color=INK),
    ], scale=0.62)


def the_map():
    (mw, mh), positions = stops()
    pieces = [image(f"map_bg_{k}", f"res/LevelSelect/map_bg_{k}.png", [mw / 2, H / 2 + H * (k - 1)]) for k in range(1, 7)]
    first = positions[1]
    bg = node("bg", [0, 0], [
        *pieces,
        image("part_active_level", "effect/particle_soft.png", list(first), scale=4.2, color=[255, 240, 160]),
        *[level_widget(i, *positions[i]) for i in range(1, 61)],
        locked_role(2, positions[UNLOCK_AT[2] + 1]),
        locked_role(3, positions[UNLOCK_AT[3] + 1]),
        image("head_tip", "res/LevelSelect/head_tip.png", [first[0] + 0.5, first[1] + 83], [
            image("head", "res/LevelSelect/roleSelect.png", [50, 74], scale=0.62),
        ], touch=True, z=5),
    ])
    return scroll("scrollbg", [0, 0], [W, H], [mw, mh], [bg], dock="fill")


def counters():
    return [
        button("bt_energy_bg", "res/LevelSelect/hud_energy.png", [120, 1090], [
            atlas("energy_num", "30", [106, 34], NUM_WHITE, scale=0.66, fit=130),
        ]),
        text("time_text", "04:59", 26, [134, 1040], color=INK, visible=False),
        button("bt_gold_bg", "res/LevelSelect/hud_gold.png", [350, 1090], [
            atlas("gold_num", "0", [106, 34], NUM_GOLD, scale=0.66, fit=130),
        ]),
    ]


def settings():
    toggles = [round_button("bt_music", "music", [46, 250], [image("forbidden", "res/public/cross.png", [58, 14],
                                                                  visible=False)]),
               round_button("bt_sound", "sound", [46, 160], [image("forbidden", "res/public/cross.png", [58, 14],
                                                                  visible=False)]),
               round_button("bt_exit", "close", [46, 70])]
    # The drop-down keeps clear of the screen's right edge.
    return [
        slot("set_bg", [588, 1048], [92, 300], toggles, anchor=[0.5, 1], scale=[1, 0]),
        round_button("bt_set", "set", [596, 1090], scale=0.86),
    ]


def role_row(role, y):
    """One trekker in the role panel, shown as on a fresh profile: role 1 in use, the others locked."""
    _, name, portrait, skill = ROLES[role - 1]
    owned = role == 1
    return node(f"panel_role_{role}", [20, y], [
        slot("row_bg", [220, 0], [420, 160]),
        image("portrait", portrait, [84, 0], scale=0.9),
        image("lock", "res/public/lock.png", [120, -36], visible=not owned),
        # A locked role's ribbon still names it, in a muted ink that the owned caption covers.
        image("img_role_bg", "res/public/ribbon.png", [280, 50], [
            text("locked_word", name, 40, [210, 54], color=LOCKED_INK),
            text("img_role_word", name, 40, [210, 54], color=WHITE, visible=owned),
        ], scale=0.5),
        paragraph("skill", skill, 20, [282, 6], 250),
        button("bt_unlock", "public/button_yellow.png", [282, -52], [
            text("unlock_word", "Unlock", 34, [110, 47], color=INK),
        ], pressed="public/button_yellow_down.png", scale=0.5, visible=not owned),
        button("bt_fight", "res/public/button_green.png", [282, -52], [image("word", "public/word/go.png", [110, 47])],
               pressed="res/public/button_green_down.png", scale=0.5, visible=False),
        node("have_fight", [282, -52], [
            image("tick", "res/public/tick.png", [-60, 0]),
            caption("in_use", "In use", [14, 0], size=26),
        ], visible=owned),
    ])


def roles():
    w, h = 480, 620
    return [
        # Dims the map while the panel is open, as under every dialog; a tap on it closes the panel.
        # It fills a tall screen, though the panel beside it keeps to the top.
        layout("role_dimmer", [0, 0], [W, H], background={"color": [0, 0, 0], "opacity": 150}, touch=True,
               visible=False, dock="fill"),
        image("role_bg", "res/GameLayer/item_bg.png", [62, 900], scale=1.0),
        button("bt_role_select", "res/LevelSelect/roleSelect.png", [62, 902], scale=0.72),
        board("img_intr_bg", [28, 860], [w, h], [
            ribbon("Trekkers", [w / 2, h - 4], size=32, scale=0.9),
            close_button("bt_role_close", [w - 30, h - 30], scale=0.8),
            *[role_row(r, h - 150 - (r - 1) * 178) for r in (1, 2, 3)],
        ], anchor=[0, 1], scale=0),
    ]


def menu():
    buttons = [("bt_shop", "shop", "Shop"), ("bt_bag", "bag", "Bag"), ("task", "task", "Tasks"),
               ("daily", "daily", "Daily"), ("button", "wheel", "Spin")]
    # Tall enough that the labels sit on the cream, clear of the bar's rim at the screen's edge.
    out = [slot("menu_bar", [CX, 70], [W + 40, 148])]
    for k, (name, glyph, label) in enumerate(buttons):
        x = 70 + k * 125
        b = button(name, f"res/LevelSelect/bt_{glyph}.png", [0, 0])
        holder = {"bt_bag": "img_bag_bg", "button": "trun_table"}.get(name)
        out.append(node(holder, [x, 92], [b]) if holder else dict(b, position=[x, 92]))
        out.append(text(f"label_{glyph}", label, 24, [x, 32], color=INK))
    return out


def offers():
    return [
        button("gift1", "res/LevelSelect/bt_gift.png", [586, 880]),
        button("gift2", "res/GiftLayer/giveBoxClose.png", [586, 770], scale=0.72),
        image("gift_glint", "effect/particle_star.png", [612, 914], scale=0.5, opacity=0),
        image("chest", "res/GiftLayer/giveBoxClose.png", [586, 660], scale=0.6, visible=False),
        image("img_bottom", "res/public/bar_bg.png", [CX, 140], visible=False),
    ]


def level_select_layer():
    # On a tall screen the map fills the height, the menu bar keeps to the bottom, the rest to the top.
    *gifts, bottom = offers()
    root = layout("root", [0, 0], [W, H], [
        the_map(),
        *menu(),
        bottom,
        *docked("top", [*gifts, *counters(), *roles(), *settings()]),
    ], dock="fill")
    tl = Timeline(240)
    tl.loop("part_active_level", "scale", [3.6, 4.6], 80)
    tl.loop("part_active_level", "opacity", [255, 170], 80)
    tl.loop("gift1", "rotation", [-6, 6], 120)
    tl.loop("gift2", "rotation", [5, -5], 100)
    tl.track("gift_glint", "opacity", [(0, 0), (150, 0), (164, 255, "sineOut"), (190, 0, "sineIn"), (240, 0)])
    tl.track("gift_glint", "rotation", [(0, 0), (150, 0), (190, 120), (240, 120)])
    tl.loop("trun_table/button", "rotation", [-8, 8], 160)
    return root, tl

