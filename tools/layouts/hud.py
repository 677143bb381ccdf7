"""The level screen (GameLayer): background, the head-up display around the
board and the item and skill buttons. Fixed by the code: the board sits in
"panel_map" centred on x 320 and midway between the HUD's lowest edge (the jar's
bottom, y 852) and the item bar's top (y 198); the girl picture stands at
(260, 1025) and the help sign hangs at (580, 885) in "bg"; the jar's glass neck is
drawn at (533, 1041); the code places the target slots inside their panel by count."""

from common import CX, item_picture, number
from kit import H, NUM_WHITE, W, WHITE, Timeline, atlas, bar, button, docked, image, layout, node, panel, panel9, text

GLINT = "effect/particle_star.png"
GLOW = "effect/particle_soft.png"
BAR_W, BAR_H = 250, 28
BAR_AT = [282, 970]  # on the board's lower part, clear of the jar; the girl leans on it
# The code places the slots by count in their panel; at full size a piece's picture is
# about 52 units across, and six of them still stand apart.
TARGETS_AT, TARGET_SCALE = (446, 854), 1.0
JAR_AT, JAR_SIZE = (533, 940), (188, 176)  # its bottom (852) is the HUD's lowest edge


def star_bar():
    """The star bar fills to 40 % with the targets; stars light at 40, 70 and 100 %."""
    stars = [image(f"star{k}_bg", "res/GameLayer/bar_star_bg.png", [BAR_W * p, BAR_H / 2], [
        image("star", "res/GameLayer/bar_star.png", [24, 24], visible=False),
        image("star_effect", GLINT, [24, 24], scale=0.9, visible=False),
    ]) for k, p in ((1, 0.4), (2, 0.7), (3, 1.0))]
    return [
        image("bar_trough", "res/public/bar_bg.png", BAR_AT, size=[BAR_W + 8, BAR_H + 8]),
        bar("bar", "res/public/bar_gold.png", BAR_AT, 0, size=[BAR_W, BAR_H], children=[
            image("bar_tail", GLOW, [0, BAR_H / 2], scale=1.2, color=[255, 246, 200]),
            *stars,
        ]),
    ]


def targets():
    """The jar of targets: a glass body under the neck, slots as the code lays out six."""
    six = [(121, 52), (48, 52), (30, 120), (89, 158), (143, 119), (87, 99)]
    slots = [image(f"target_{k + 1}", "element/e_1_0.png", list(p), [
        # Right-aligned on the picture's edge, so a second digit grows into the piece, not the next slot.
        number("number", 12, [64, 18], NUM_WHITE, anchor=[1, 0.5], scale=0.72, fit=62),
        image("finish", "res/public/tick.png", [50, 18], scale=1.2, visible=False),
    ], scale=TARGET_SCALE, visible=k == 0) for k, p in enumerate(six)]
    slots[0]["position"] = [87, 99]  # where the code puts a level's only target
    return [
        panel9("jar", "res/public/panel_small.png", list(JAR_AT), list(JAR_SIZE), [40, 40, 40, 40],
               color=[206, 238, 255], opacity=240),
        image("jar_glint", GLINT, [470, 1006], scale=0.6, opacity=0),
        node("panel_target", list(TARGETS_AT), slots),
    ]


def item_button(i, x, y):
    return layout(f"item_{i}", [x, y], [100, 100], [
        button("item_bt", "res/GameLayer/item_bg.png", [50, 50], [item_picture("picture", i, [48, 48], scale=0.8)]),
        image("add", "res/public/bt_plus.png", [86, 86], scale=0.5, visible=False),
        number("number", 1, [98, 14], anchor=[1, 0.5], fit=60),
    ], anchor=[0.5, 0.5])


def skill():
    x, y = 78, 140  # the skill button's top (198) is the item bar's
    return [
        panel("ex_skill", [x, y], [image("full_effect", GLOW, [0, 0], scale=5.2, color=[255, 222, 120], visible=False)]),
        button("bt_cover", "res/GameLayer/item_bg.png", [x, y], [
            image("head", "res/LevelSelect/roleSelect.png", [48, 50], scale=0.72),
        ], scale=1.2),
        image("skill_trough", "res/public/bar_bg.png", [x, y - 80], size=[124, 26]),
        bar("skill_bar", "res/public/bar_pink.png", [x, y - 80], 0, size=[118, 20]),
    ]


def game_layer():
    hud = [
        # read at arm's length on a phone: moves at 1.15 of the big digits, level and score at 0.75
        text("level_word", "Level", 28, [24, 1104], anchor=[0, 0.5]),
        atlas("level", "12", [114, 1104], NUM_WHITE, anchor=[0, 0.5], scale=0.75),
        image("moves_bg", "res/GameLayer/moves_bg.png", [86, 1000], scale=0.9),
        atlas("step_left", "25", [86, 1010], NUM_WHITE, scale=1.15),
        text("moves_word", "Moves", 22, [86, 964], color=WHITE),
        text("score_word", "Score", 28, [310, 1104], anchor=[0, 0.5]),
        atlas("score", "0", [402, 1104], NUM_WHITE, anchor=[0, 0.5], scale=0.75, fit=150),
        button("pause", "res/public/bt_pause.png", [598, 1096], scale=0.85),
    ]
    # the girl picture and the help sign go into "bg" after its own pictures, so they stand on the board
    # On a tall screen the HUD keeps to the top, the item bar to the bottom; the code centres
    # the board between them.
    root = layout("root", [0, 0], [W, H], [
        layout("bg", [0, 0], [W, H], [
            image("bg_picture", "res/GameLayer/game_bg.png", [CX, H / 2], dock="fill"),
            image("hud_top", "res/GameLayer/hud_top.png", [CX, H - 105], dock="top"),
        ], dock="fill"),
        *docked("top", [*hud, *star_bar(), *targets()]),
        layout("panel_map", [0, 0], [W, H], dock="fill"),
        *skill(),
        *[item_button(i, 206 + (i - 1) * 112, 140) for i in range(1, 5)],
        layout("panel_item_effect", [0, 0], [W, H], docked("top", [
            image("img_item", "res/public/item_2.png", [CX, 1010], scale=1.2),
            text("des", "Tap a cell: the bomb clears the 3 x 3 area around it.", 30, [CX, 912], color=WHITE,
                 size=[560, 80]),
        ]), background={"color": [20, 12, 30], "opacity": 170}, visible=False, dock="fill"),
    ], dock="fill")
    tl = Timeline(240)
    tl.track("full_effect", "rotation", [(0, 0), (240, 90)])
    tl.loop("full_effect", "opacity", [255, 150], 60)
    tl.loop("bar_tail", "scale", [1.2, 0.8], 40)
    for k, start in ((1, 0), (2, 20), (3, 40)):
        tl.loop(f"star{k}_bg/star_effect", "scale", [0.5, 1.1], 80, start=start)
    tl.track("jar_glint", "opacity", [(0, 0), (170, 0), (185, 255, "sineOut"), (215, 0, "sineIn"), (240, 0)])
    tl.track("jar_glint", "scale", [(0, 0.3), (170, 0.3), (185, 0.8), (215, 0.3), (240, 0.3)])
    tl.track("jar_glint", "rotation", [(0, 0), (170, 0), (215, 120), (240, 120)])
    return root, tl
