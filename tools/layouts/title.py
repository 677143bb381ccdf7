"""The title screen (StartLayer): the logo in the sky over the trekkers of the
background picture, and the loading bar "bar", whose parent the code hides
at 100 %."""

from common import CX
from kit import H, INK, W, Timeline, bar, docked, image, layout, panel9, text

GLINT = "effect/particle_star.png"
SPARKS = [("glint_1", (96, 900), 8), ("glint_2", (548, 800), 48), ("glint_3", (300, 770), 88)]


def start_layer():
    root = layout("root", [0, 0], [W, H], [
        image("bg", "res/StartLayer/start_bg.png", [CX, H / 2], dock="fill"),
        *docked("top", [
            image("logo", "res/StartLayer/logo.png", [CX, 850]),
            *[image(name, GLINT, list(pos), scale=0.7, opacity=0) for name, pos, _ in SPARKS],
        ]),
        layout("loading", [CX - 200, 14], [400, 104], [
            panel9("plate", "res/public/panel_small.png", [200, 52], [400, 104], [40, 40, 40, 40], opacity=235),
            text("loading_word", "Loading...", 26, [200, 74], color=INK),
            image("trough", "res/public/bar_bg.png", [200, 36], size=[352, 34]),
            bar("bar", "res/public/bar_green.png", [200, 36], 0, size=[340, 26]),
        ]),
    ], dock="fill")
    tl = Timeline(120)
    tl.loop("logo", "scale", [1.0, 1.035], 120)
    tl.loop("logo", "position", [[CX, 850], [CX, 862]], 120)
    for name, _, start in SPARKS:
        tl.track(name, "opacity", [(0, 0), (start, 0), (start + 12, 255, "sineOut"), (start + 30, 0), (120, 0)])
        tl.track(name, "rotation", [(0, 0), (start, 0), (start + 30, 90), (120, 90)])
        tl.track(name, "scale", [(0, 0.3), (start, 0.3), (start + 12, 0.9), (start + 30, 0.3), (120, 0.3)])
    return root, tl
