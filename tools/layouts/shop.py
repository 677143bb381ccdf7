"""The shop, the bag, the item information dialog and the nine offer dialogs."""

from common import CX, CY, big_button, board, caption, close_button, item_picture, ribbon, screen, slot
from kit import INK, NUM_GOLD, NUM_WHITE, WHITE, atlas, button, image, layout, listview, node, scroll, text

NAMES = {1: "Talisman", 2: "Bomb", 3: "Shovel", 4: "+5 Moves", 5: "Energy Snack", 6: "Energy Basket",
         7: "Energy Feast"}
# Buy button tag -> (item, count, gold): the tags are fixed in the code, the prices live here.
SHOP = [(2, 1, 100), (3, 1, 150), (4, 1, 150), (1, 1, 150), (5, 1, 200), (6, 1, 350), (7, 1, 600),
        (2, 3, 270), (1, 3, 400), (4, 3, 400), (3, 3, 400)]


def shop_entry(tag, item, count, price, pos):
    w, h = 252, 168
    return image(f"img_prop_bg_{tag}", "res/public/panel_small.png", list(pos), [
        # The name on one line across the top: the longest ones do not fit beside the picture.
        text("name", NAMES[item], 24, [w / 2, 136], color=INK),
        item_picture("img_item", item, [64, 94], scale=0.7),
        text("count", f"x{count}", 34, [180, 94], color=INK),
        button("bt_price", "public/button_yellow.png", [w / 2, 38], [
            image("coin", "res/public/coin.png", [56, 46], scale=0.75),
            atlas("atla_price", str(price), [92, 46], NUM_WHITE, anchor=[0, 0.5]),
        ], pressed="public/button_yellow_down.png", scale=0.62),
    ], size=[w, h], caps=[40, 40, 40, 40])


def shop_layer():
    w, h = 600, 1000
    cy = CY + 10
    top = cy + h / 2
    view_w, view_h = 540, 820
    rows = (len(SHOP) + 1) // 2
    inner_h = max(view_h, rows * 180 + 20)
    entries = [shop_entry(tag, item, count, price, [view_w / 2 + (-1 if k % 2 == 0 else 1) * 134,
                                                   inner_h - 100 - (k // 2) * 180])
               for k, (item, count, price) in enumerate(SHOP) for tag in [k + 1]]
    return screen([
        board("board", [CX, cy], [w, h], [ribbon("Shop", [w / 2, h - 4])]),
        close_button("bt_close", [CX + w / 2 - 30, top - 30]),
        # What the player has to spend, under the ribbon.
        slot("gold_bg", [CX, top - 96], [220, 56], [
            image("coin", "res/public/coin.png", [36, 28], scale=0.8),
            atlas("gold_num", "0", [124, 28], NUM_GOLD, scale=0.66, fit=150),
        ], color=[120, 84, 56]),
        scroll("shop_ScrollView", [CX - view_w / 2, cy - h / 2 + 50], [view_w, view_h], [view_w, inner_h], entries),
    ])


def bag_layer():
    w, h = 560, 840
    cy = CY + 20
    top = cy + h / 2
    sample = layout("item_sample", [0, 0], [500, 128], [
        item_picture("img_item", 2, [72, 64], scale=0.9),
        image("item_name", "res/BagLayer/name_2.png", [300, 86], scale=0.8),
        image("number_bg", "res/public/panel_small.png", [300, 34], [
            text("times", "x", 26, [52, 26], color=WHITE),
            atlas("number", "3", [72, 26], NUM_WHITE, anchor=[0, 0.5], scale=0.7, fit=70),
        ], size=[150, 52], caps=[24, 24, 24, 24], color=[120, 84, 56]),
    ], background={"picture": "res/public/panel_small.png", "capInsets": [40, 40, 40, 40]})
    return screen([
        board("board", [CX, cy], [w, h], [ribbon("Bag", [w / 2, h - 4])]),
        close_button("close", [CX + w / 2 - 30, top - 30]),
        caption("tip", "Tap an item to see what it does.", [CX, top - 100], size=26),
        listview("listview_item", [CX - 250, cy - h / 2 + 50], [500, 620], [sample], itemMargin=12, gravity="center"),
    ])


def item_info_layer():
    w, h = 520, 600
    return screen([board("board", [CX, CY], [w, h], [
        ribbon("Item", [w / 2, h - 4]),
        close_button("close", [w - 30, h - 30]),
        slot("picture_bg", [w / 2, 430], [150, 150], [item_picture("img_item", 2, [75, 75], scale=1.1)]),
        node("item_bg", [0, 0], [
            image("name", "res/BagLayer/name_2.png", [w / 2, 310]),
            image("des", "res/BagLayer/des_2.png", [w / 2, 222]),
        ]),
        big_button("sure", "yellow", "public/word/ok.png", [w / 2, 84]),
        big_button("use", "green", "public/word/use.png", [w / 2, 84], visible=False),
    ])])
