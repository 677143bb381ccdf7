"""Pieces every dialog shares, so all screens have one look: the wooden board
with its cream face, the red title ribbon, the round close button, the big
glossy buttons with their caption pictures, slots, stars and item pictures."""

from kit import H, INK, NUM_SMALL, WHITE, W, atlas, button, docked, image, layout, node, panel, panel9, pic_size, text

PANEL = "res/public/panel.png"
SLOT = "res/public/panel_small.png"
CAPS = [40, 40, 40, 40]
CX, CY = W / 2, H / 2

ITEM_PICTURES = {i: f"res/public/item_{i}.png" for i in range(1, 8)}
ITEM_PICTURES[8] = "res/LevelSelect/energy.png"
ITEM_PICTURES[100] = "res/public/goldss.png"
GOLD, ENERGY = 100, 8

BUTTONS = {
    "yellow": ("public/button_yellow.png", "public/button_yellow_down.png"),
    "green": ("res/public/button_green.png", "res/public/button_green_down.png"),
    "blue": ("res/public/button_blue.png", "res/public/button_blue_down.png"),
}


def screen(children, name="root"):
    """The full design area; dialogs drop in from the top or grow from its centre. On a tall
    screen it fills the height and its parts keep to the centre."""
    parts = [dict(c, dock="fill") if c and c.get("size") == [W, H] and "dock" not in c else c for c in children]
    return layout(name, [0, 0], [W, H], docked("centre", parts), dock="fill")


def board(name, centre, size, children=None, **kw):
    """The wooden dialog board; children are placed from its lower-left corner."""
    return panel9(name, PANEL, centre, size, CAPS, children, **kw)


def slot(name, centre, size, children=None, **kw):
    return panel9(name, SLOT, centre, size, CAPS, children, **kw)


def ribbon(title, pos, name="ribbon", size=36, scale=1.0):
    w, h = pic_size("res/public/ribbon.png")
    return image(name, "res/public/ribbon.png", pos, scale=scale, children=[
        text("title", title, size, [w / 2, h / 2 + 6], color=WHITE),
    ])


def close_button(name, pos, scale=1.0):
    return button(name, "res/public/bt_close.png", pos, scale=scale)


def big_button(name, colour, caption, pos, scale=1.0, children=(), **kw):
    normal, pressed = BUTTONS[colour]
    w, h = pic_size(normal)
    return button(name, normal, pos, [
        image("word", caption, [w / 2, h / 2 + 3]) if caption else None, *children,
    ], pressed=pressed, scale=scale, **kw)


def round_button(name, glyph, pos, children=None, scale=1.0):
    return button(name, f"res/public/bt_{glyph}.png", pos, children, scale=scale)


def star(name, pos, filled=True, size=64, **kw):
    suffix = "" if filled else "_empty"
    return image(name, f"res/public/star_{size}{suffix}.png", pos, **kw)


def item_picture(name, item, pos, scale=1.0, **kw):
    return image(name, ITEM_PICTURES[item], pos, scale=scale, **kw)


def bundle(items, pos, width, name="panel_prop", scale=0.9, at=(0, 0)):
    """Prize pictures with their counts, prop_1, prop_2, ... in the order given, in rows of
    up to three (four when there are four), centred on `at` in the panel's own space."""
    per_row = 4 if len(items) == 4 else min(3, len(items))
    rows = (len(items) + per_row - 1) // per_row
    pitch = min(136, width / per_row)
    props = []
    for k, (item, count) in enumerate(items):
        r, c = divmod(k, per_row)
        in_row = min(per_row, len(items) - r * per_row)
        x = (c - (in_row - 1) / 2) * pitch
        y = ((rows - 1) / 2 - r) * 136
        w, _ = pic_size(ITEM_PICTURES[item])
        props.append(item_picture(f"prop_{k + 1}", item, [at[0] + x, at[1] + y + 16], scale=scale, children=[
            text("count", f"x{count}", 30, [w / 2, -12], color=INK),
        ]))
    return panel(name, list(pos), props)


def number(name, value, pos, font=NUM_SMALL, **kw):
    """A count in a number label (kit.atlas: fit= keeps a long count inside its box)."""
    return atlas(name, str(value), pos, font, **kw)


def caption(name, s, pos, size=28, **kw):
    return text(name, s, size, pos, color=INK, **kw)


TICK = "res/public/tick.png"
CROSS = "res/public/cross.png"


def target_row(pos):
    """The panel "panel_target" of six target slots in a row (the code places the used ones):
    the target's picture, a tick when met or a cross and "left", the count still missing."""
    xs = [20, 96, 172, 248, 324, 400]
    return panel("panel_target", list(pos), [node(f"target_{k + 1}", [x, 0], [
        image("slot_bg", "res/GameLayer/target_bg.png", [0, 0]),
        image("target", "element/e_1_0.png", [0, 0]),
        image("true", TICK, [24, -24], visible=False),
        image("false", CROSS, [24, -24]),
        text("left", "3 left", 20, [0, -56]),
    ]) for k, x in enumerate(xs)])
