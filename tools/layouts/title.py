"""The title screen (StartLayer): the logo in the sky, the three trekkers on
the hill and the loading bar "bar", whose parent the code hides at 100 %."""

from common import CX
from kit import H, INK, W, Timeline, bar, image, layout, text

GLINT = "effect/particle_star.png"
TREKKERS = [("trekker_2", "public/role_body_2.png", (150, 392), 0.86),
            ("trekker_3", "public/role_body_3.png", (490, 400), 0.86),
            ("trekker_1", "public/role_body_1.png", (CX, 372), 1.08)]


def start_layer():
    root = layout("root", [0, 0], [W, H], [
        image("bg", "res/StartLayer/start_bg.png", [CX, H / 2]),
        image("logo", "res/StartLayer/logo.png", [CX, 860]),
        image("glint_1", GLINT, [118, 930], scale=0.7, opacity=0),
        image("glint_2", GLINT, [520, 800], scale=0.7, opacity=0),
        *[image(name, picture, list(pos), scale=s) for name, picture, pos, s in TREKKERS],
        layout("loading", [CX - 190, 120], [380, 90], [
            text("loading_word", "Loading...", 28, [190, 72], color=INK),
            image("trough", "res/public/bar_bg.png", [190, 24], size=[372, 40]),
            bar("bar", "res/public/bar_green.png", [190, 24], 0, size=[360, 30]),
        ]),
    ])
    tl = Timeline(120)
    tl.loop("logo", "scale", [1.0, 1.035], 120)
    for name, _, (x, y), _ in TREKKERS:
        start = {"trekker_1": 0, "trekker_2": 40, "trekker_3": 80}[name]
        keys = [(0, [x, y])] if start else []
        keys += [(start, [x, y], "quadOut"), (start + 12, [x, y + 22], "quadIn"), (start + 24, [x, y]), (120, [x, y])]
        tl.track(name, "position", keys)
    for name, start in (("glint_1", 10), ("glint_2", 70)):
        tl.track(name, "opacity", [(0, 0), (start, 0), (start + 12, 255, "sineOut"), (start + 30, 0), (120, 0)])
        tl.track(name, "rotation", [(0, 0), (start, 0), (start + 30, 90), (120, 90)])
    return root, tl
