"""The nine offer dialogs (GiftLayer): what each grants is fixed by the code;
the layout shows that bundle, prop_1, prop_2, ... in the grant's order. The
three box offers also have the rocking tag "img_ribbon", the open box
"img_give_word" and the prize panel "panel_prop", whose prizes the code sends
flying out of the box from a start point fixed per offer."""

from common import CX, ENERGY, GOLD, board, bundle, close_button, ribbon, screen, target_row
from kit import WHITE, button, image, paragraph, text

OFFERS = {
    "UnlockHeroVesk": ("Meet Vesk", "Vesk the owl joins the trek: her skill gives three more moves.",
                       "public/role_body_3.png", [(GOLD, 500), (6, 2)]),
    "UnlockHeroDorn": ("Meet Dorn", "Dorn the bear joins the trek: his mallet strikes a cell and its neighbours.",
                       "public/role_body_2.png", [(GOLD, 300), (1, 2)]),
    "AddStep": ("Out of moves!", "Five more moves to clear:", "res/public/item_4.png",
                [(4, 1), (GOLD, 20)]),
    "GiftLayerEnergy": ("Energy refill", "Fill your energy right up, with two baskets for later.",
                        "res/LevelSelect/energy.png", [(ENERGY, 30), (6, 2)]),
    "GiftSkill": ("Skill now", "Not charged yet? Fire your trekker's skill right away.",
                  "res/LevelSelect/roleSelect.png", [(GOLD, 50)]),
    "GiftLayerGold": ("Bag of gold", "A heap of gold for boosters and items.", "res/public/goldss.png",
                      [(GOLD, 500)]),
    "GiftLayerBig": ("Treasure chest", "Everything for a long trek!", None,
                     [(GOLD, 350), (5, 4), (6, 2), (7, 2), (4, 2), (3, 2)]),
    "GiftLayerNew": ("Welcome gift", "A little help for your first steps.", None, [(GOLD, 300), (6, 1), (4, 2)]),
    "GiftItemLayer": ("Item pack", "Out of items? Here is a full set.", None, [(1, 3), (2, 3), (4, 5), (3, 5)]),
}
# Offers that show the level's targets still to clear (the code fills "panel_target").
WITH_TARGETS = {"AddStep"}
# Where the code starts each box offer's prizes, in the prize panel's own space.
BOX_START = {"GiftLayerBig": (380, 13), "GiftLayerNew": (370, 46), "GiftItemLayer": (370, 72)}


def confirm(pos):
    return button("bt_confirm", "public/button_yellow.png", pos, [
        image("img_confirm_word", "public/word/buy.png", [110, 47]),
    ], pressed="public/button_yellow_down.png")


def plain_offer(title, line, picture, items, targets=False):
    """With targets, a row of the level's targets under the line, on a taller board."""
    row = 130 if targets else 0
    w, h = 540, 680 + row
    cy = 600
    top = cy + h / 2
    scale = 0.7 if picture.startswith("public/role_body") else 1.3
    return screen([
        board("board", [CX, cy], [w, h], [ribbon(title, [w / 2, h - 4])]),
        close_button("bt_close", [CX + w / 2 - 30, top - 30]),
        image("feature", picture, [CX, top - 170], scale=scale),
        paragraph("line", line, 28, [CX, top - 336], 460),
        target_row([CX - 210, top - 420]) if targets else None,
        bundle(items, [CX, top - 462 - row], 400),
        confirm([CX, top - 590 - row]),
    ])


def box_offer(name, title, line, items):
    w, h = 560, 780
    cy = 600
    top = cy + h / 2
    box = (CX, top - 520)
    sx, sy = BOX_START[name]
    origin = (box[0] - sx, box[1] - sy)
    prizes_at = (CX - origin[0], top - 250 - origin[1])
    return screen([
        board("board", [CX, cy], [w, h], [ribbon(title, [w / 2, h - 4])]),
        close_button("bt_close", [CX + w / 2 - 30, top - 30]),
        image("img_ribbon", "res/public/ribbon.png", [CX - w / 2 + 120, top - 92], [
            text("tag", "Special!", 46, [210, 54], color=WHITE),
        ], scale=0.6),
        paragraph("line", line, 28, [CX, top - 420], 480),
        image("img_give_word", "res/GiftLayer/giveBoxOpen.png", list(box), touch=True),
        bundle(items, origin, 420, at=prizes_at, scale=0.92),
        confirm([CX, top - 680]),
    ])


def offer_layouts():
    out = {}
    for name, (title, line, picture, items) in OFFERS.items():
        path = f"GiftLayer/{name}.csb"
        if name in BOX_START:
            out[path] = box_offer(name, title, line, items)
        else:
            out[path] = plain_offer(title, line, picture, items, targets=name in WITH_TARGETS)
    return out
