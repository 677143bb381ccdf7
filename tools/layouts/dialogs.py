"""The small dialogs around a level and the two message boxes: message, buy
confirmation, pause, level start, win and loss."""

from common import CX, CY, big_button, board, caption, close_button, item_picture, number, ribbon, round_button, screen
from common import CROSS, TICK, slot, star, target_row
from kit import INK_SOFT, NUM_GOLD, NUM_WHITE, WHITE, atlas, button, image, layout, node, panel, text
# Slots the code fills from the first: placed centre-out so a few of them still sit in the middle.
CENTRE_OUT = [0, 1, -1, 2, -2, 3]


def framed(size, title, children, centre=(CX, CY), close="close", title_size=36):
    """A board centred on the screen with its ribbon on the top edge and a close button in the corner."""
    w, h = size
    parts = [ribbon(title, [w / 2, h - 4], size=title_size)] + children
    if close:
        parts.append(close_button(close, [w - 30, h - 30]))
    return board("board", list(centre), [w, h], parts)


def tip_layer():
    w, h = 500, 400
    return screen([framed((w, h), "Notice", [
        text("text", "The clock is not available. Please check your connection and the date settings, then try again.",
             30, [w / 2, h / 2 + 24], size=[420, 170]),
        big_button("sure", "yellow", "public/word/ok.png", [w / 2, 80]),
    ])])


def tip_buy_layer():
    w, h = 500, 440
    row = h / 2 + 50
    word = node("word", [0, 0], [
        slot("item_slot", [w / 2 - 60, row], [130, 130], [item_picture("img_item", 2, [65, 65])]),
        text("times", "x", 36, [w / 2 + 22, row], anchor=[0, 0.5]),
        atlas("item_num", "1", [w / 2 + 48, row], NUM_WHITE, anchor=[0, 0.5]),
        text("for", "for", 30, [w / 2 - 60, row - 104]),
        image("coin", "res/public/coin.png", [w / 2 - 4, row - 104], scale=0.7),
        atlas("gold_num", "100", [w / 2 + 28, row - 104], NUM_GOLD, anchor=[0, 0.5], fit=w / 2 - 60),
    ])
    success = node("buy_success", [0, 0], [
        image("tick", TICK, [w / 2, row + 10], scale=2.4),
        text("thanks", "Bought! It is in your bag.", 30, [w / 2, row - 90]),
    ], visible=False)
    return screen([framed((w, h), "Buy", [
        word, success,
        big_button("sure", "yellow", "public/word/buy.png", [w / 2, 80]),
    ])])


def pause_layer():
    w, h = 480, 620
    toggles = []
    for k, (name, glyph, label) in enumerate((("music", "music", "Music"), ("sound", "sound", "Sound"),
                                              ("help", "home", "Map"))):
        x = w / 2 + (k - 1) * 132
        crossed = [image("forbidden", CROSS, [60, 14], visible=False)] if glyph != "home" else None
        toggles += [round_button(name, glyph, [x, 420], crossed, scale=1.25),
                    text(f"label_{name}", label, 26, [x, 352], color=INK_SOFT)]
    return screen([framed((w, h), "Paused", [
        text("hint", "Take a breather!", 30, [w / 2, h - 96]),
        *toggles,
        big_button("resume", "green", "public/word/play.png", [w / 2, 224]),
        big_button("exit", "blue", "public/word/exit.png", [w / 2, 104], scale=0.8),
    ], close=None)])


def star_sockets(centre, pitch, scale, lift=0, name="panel_stars"):
    """star1_bg..star3_bg, empty sockets each holding its gold star; the middle one sits higher."""
    stars = [star(f"star{k}_bg", [(k - 2) * pitch, lift if k == 2 else 0], filled=False,
                  scale=scale * (1.15 if k == 2 and lift else 1.0), children=[star("star", [32, 32])])
             for k in range(1, 4)]
    return panel(name, list(centre), stars)


def booster(i, centre, price):
    """A pre-level item: the bubble to tap, its gold price, and the check shown once bought."""
    return layout(f"item_{i}", [centre[0] - 55, centre[1] - 86], [110, 150], [
        button("bubble", "res/GameLayer/item_bg.png", [55, 86], [item_picture("picture", i, [48, 48], scale=0.78)]),
        image("coin", "res/public/coin.png", [32, 14], scale=0.45),
        number("price", price, [50, 14], anchor=[0, 0.5]),
        node("check_circle", [92, 126], [image("check", TICK, [0, 0], scale=1.1)]),
    ])


def level_start_layer():
    w, h = 580, 840
    top = CY + 20 + h / 2
    title = layout("title", [CX - 210, top - 52], [420, 96], [
        image("ribbon", "res/public/ribbon.png", [210, 48]),
        text("level_word", "Level", 36, [196, 54], color=WHITE, anchor=[1, 0.5]),
        atlas("level_number", "12", [210, 54], NUM_WHITE, anchor=[0, 0.5]),
    ])
    targets = [image(f"target_{k + 1}", "element/e_1_0.png", [CENTRE_OUT[k] * 88, 0], [
        number("number", 20, [32, -12]),
    ]) for k in range(6)]
    start = big_button("start", "green", None, [CX, 290], children=[
        image("word", "public/word/play.png", [86, 47]),
        image("energy", "res/LevelSelect/energy.png", [166, 44], scale=0.55),
        number("cost", 5, [190, 44], anchor=[0, 0.5]),
    ])
    return screen([
        board("board", [CX, CY + 20], [w, h]),
        close_button("close", [CX + w / 2 - 30, top - 30]),
        title,
        star_sockets([CX, top - 130], 100, 1.1, lift=14),
        caption("targets_word", "Targets", [CX, top - 222]),
        panel("panel_target", [CX, top - 294], targets),
        caption("boosters_word", "Boosters", [CX, top - 410]),
        *[booster(i, [CX + (i - 2.5) * 124, 490], {1: 100, 2: 50, 3: 50, 4: 100}[i]) for i in range(1, 5)],
        start,
    ])


def game_win_layer():
    w, h = 560, 780
    top = CY + 30 + h / 2
    rewards = [layout(f"item_{k + 1}", [CX + CENTRE_OUT[k] * 130 - 55, top - 520], [110, 110], [
        image("slot_bg", "res/GameLayer/item_bg.png", [55, 55], scale=1.1),
        image("item", "res/public/goldss.png", [55, 62], scale=0.7),
        atlas("number", "2", [55, -14], NUM_WHITE, scale=0.7),
    ]) for k in range(3)]
    return screen([
        board("board", [CX, CY + 30], [w, h], [ribbon("Level complete!", [w / 2, h - 4], size=32)]),
        star_sockets([CX, top - 150], 130, 1.35, lift=22),
        caption("score_word", "Score", [CX, top - 250]),
        atlas("score", "12400", [CX, top - 300], NUM_GOLD),
        caption("rewards_word", "Rewards", [CX, top - 376]),
        *rewards,
        round_button("home", "home", [CX - 190, top - 672], scale=1.2),
        big_button("next", "green", "public/word/next.png", [CX, top - 672]),
        round_button("again", "retry", [CX + 190, top - 672], scale=1.2),
    ])


def game_loss_layer():
    w, h = 560, 700
    top = CY + 20 + h / 2
    return screen([
        board("board", [CX, CY + 20], [w, h], [ribbon("Out of moves", [w / 2, h - 4])]),
        close_button("close", [CX + w / 2 - 30, top - 30]),
        image("girl", "girl/11.png", [CX, top - 180], scale=0.72),
        text("so_close", "Still to clear:", 30, [CX, top - 300]),
        target_row([CX - 210, top - 390]),
        big_button("again", "green", "public/word/again.png", [CX, top - 560]),
    ])
