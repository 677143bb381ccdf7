"""The seven tutorial layouts (GuideLayer). Each shows a little board whose
timeline plays the mechanic once per loop: the hand swipes, the pieces swap,
the line pops, the special piece forms and fires. Any touch closes the
tutorial, so the loop only has to explain, not to wait.

A Demo collects keyframes per node and property while the scene is scripted
in order; every track starts from the node's first state at frame 0, and the
whole little board fades out before the loop jumps back."""

from collections import defaultdict

from common import CX, CY, board, ribbon, screen
from kit import INK_SOFT, Timeline, image, layout, node, panel9, paragraph, pic_size, text

CELL = 66
HAND = "res/GuideLayer/27.png"
BEAM = "effect/4line_effect.png"
RING = "effect/particle_ring.png"
GLINT = "effect/particle_star.png"
# Arrows of the line specials around the piece centre: effect 1 points up and down, effect 2 left and right.
ARROWS = {1: [((0, 22), 0), ((0, -22), 180)], 2: [((-22, 0), -90), ((22, 0), 90)]}


def piece_picture(pid, effect=0):
    return f"element/e_{pid}_{1 if effect else 0}.png"


class Demo:
    def __init__(self, rows, frames):
        """rows: top row first; each entry a piece id, (id, effect) for a special, or (id, 0, kind)
        for a plain piece that turns into line special `kind` during the script."""
        self.rows, self.cols = len(rows), len(rows[0])
        self.frames = frames
        self.keys = defaultdict(dict)
        self.first = {}
        self.order = []
        self.at = {}
        self.widgets = []
        self.effects = []
        for r, row in enumerate(rows):
            for c, entry in enumerate(row):
                pid, effect, later = (tuple(entry) + (0, 0))[:3] if isinstance(entry, tuple) else (entry, 0, 0)
                name = f"p_{r}_{c}"
                self.at[(r, c)] = name
                self.widgets.append(self._piece(name, pid, effect, self.cell(r, c), later))

    def size(self):
        return [self.cols * CELL, self.rows * CELL]

    def cell(self, r, c):
        return [c * CELL + CELL / 2, (self.rows - 1 - r) * CELL + CELL / 2]

    def _remember(self, name, prop, value):
        if name not in self.order:
            self.order.append(name)
        self.first.setdefault((name, prop), value)

    def _piece(self, name, pid, effect, pos, arrows_for=None):
        arrows = []
        for kind in (1, 2):
            if effect == kind or arrows_for == kind:
                for k, ((dx, dy), rot) in enumerate(ARROWS[kind]):
                    arrow = f"{name}_arrow_{k}"
                    shown = effect == kind
                    arrows.append(image(arrow, "effect/arrow.png", [32 + dx, 32 + dy], rotation=rot, scale=0.8,
                                        visible=shown))
                    self._remember(arrow, "visible", shown)
        for prop, value in (("position", pos), ("scale", 1.0), ("picture", piece_picture(pid, effect))):
            self._remember(name, prop, value)
        return image(name, piece_picture(pid, effect), pos, arrows)

    def key(self, name, prop, frame, value, ease="linear"):
        self.keys[(name, prop)][frame] = (value, ease)

    # Scripted moves ------------------------------------------------------------
    def swap(self, a, b, f, dur=16):
        na, nb = self.at[a], self.at[b]
        pa, pb = self.cell(*a), self.cell(*b)
        self.key(na, "position", f, pa, "sineInOut")
        self.key(na, "position", f + dur, pb)
        self.key(nb, "position", f, pb, "sineInOut")
        self.key(nb, "position", f + dur, pa)
        self.at[a], self.at[b] = nb, na

    def pop(self, cells, f, stagger=0):
        for k, cell in enumerate(cells):
            name, t = self.at[cell], f + k * stagger
            self.key(name, "scale", t, 1.0, "quadOut")
            self.key(name, "scale", t + 6, 1.25, "quadIn")
            self.key(name, "scale", t + 14, 0.0)

    def turn_special(self, cell, f, pid, effect):
        """The piece stays and becomes special: new picture, its arrows, a little bounce."""
        name = self.at[cell]
        self.key(name, "picture", f, piece_picture(pid, effect))
        self.key(name, "scale", f, 1.0, "backOut")
        self.key(name, "scale", f + 4, 1.35, "sineInOut")
        self.key(name, "scale", f + 16, 1.0)
        for k in range(2 if effect in ARROWS else 0):
            self.key(f"{name}_arrow_{k}", "visible", f, True)

    def beam(self, cell, f, vertical, length=None):
        name = f"beam_{len(self.effects)}"
        length = length or (self.rows if vertical else self.cols) * CELL + 40
        w, _ = pic_size(BEAM)
        pos = self.cell(*cell)
        centre = [pos[0], self.rows * CELL / 2] if vertical else [self.cols * CELL / 2, pos[1]]
        self.effects.append(image(name, BEAM, centre, rotation=90 if vertical else 0, scale=[0, 1], opacity=0))
        self._remember(name, "scale", [0, 1])
        self._remember(name, "opacity", 0)
        self.key(name, "opacity", f, 255, "quadOut")
        self.key(name, "scale", f, [0, 1], "quadOut")
        self.key(name, "scale", f + 10, [length / w, 1.0])
        self.key(name, "opacity", f + 10, 255, "quadIn")
        self.key(name, "opacity", f + 24, 0)

    def ring(self, cell, f, reach=3.2):
        name = f"ring_{len(self.effects)}"
        self.effects.append(image(name, RING, self.cell(*cell), scale=0, opacity=0, color=[255, 236, 170]))
        self._remember(name, "scale", 0)
        self._remember(name, "opacity", 0)
        self.key(name, "scale", f, 0.2, "quadOut")
        self.key(name, "opacity", f, 255)
        self.key(name, "scale", f + 18, reach)
        self.key(name, "opacity", f + 10, 255, "quadIn")
        self.key(name, "opacity", f + 22, 0)

    def spark(self, src, dst, f, dur=20):
        name = f"spark_{len(self.effects)}"
        a, b = self.cell(*src), self.cell(*dst)
        self.effects.append(image(name, GLINT, a, scale=0.7, opacity=0))
        self._remember(name, "position", a)
        self._remember(name, "opacity", 0)
        self.key(name, "opacity", f, 255)
        self.key(name, "position", f, a, "sineOut")
        self.key(name, "position", f + dur, b)
        self.key(name, "opacity", f + dur, 255, "quadIn")
        self.key(name, "opacity", f + dur + 8, 0)

    def hand_at(self, frame, cell, opacity=255, ease="sineInOut"):
        """The fingertip (the picture's top-left corner) on a cell, or on a point given as [x, y]."""
        pos = cell if isinstance(cell, list) else [self.cell(*cell)[0] - 6, self.cell(*cell)[1] + 6]
        self._remember("hand", "position", pos)
        self._remember("hand", "opacity", 0)
        self.key("hand", "position", frame, pos, ease)
        self.key("hand", "opacity", frame, opacity)

    def pulse(self, name, frame, base, peak):
        """A quick change of scale and back: a press, or a button answering it."""
        self._remember(name, "scale", base)
        self.key(name, "scale", frame, base, "quadOut")
        self.key(name, "scale", frame + 6, peak, "quadIn")
        self.key(name, "scale", frame + 12, base)

    def tap(self, frame):
        self.pulse("hand", frame, 1.0, 0.82)

    # Output ----------------------------------------------------------------
    def build(self, centre, extra_nodes=()):
        w, h = self.size()
        frame = panel9("demo_frame", "res/GameLayer/board_frame.png", [w / 2, h / 2], [w + 48, h + 48], [48, 48, 48, 48])
        cells = layout("demo_cells", [0, 0], [w, h], background={"color": [236, 229, 244], "opacity": 255})
        # drawn without the timeline, the little board shows its first state with the hand ready
        hand = image("hand", HAND, self.first[("hand", "position")], anchor=[0, 1], z=10)
        demo = node("demo", [centre[0] - w / 2, centre[1] - h / 2],
                    [frame, cells, *self.widgets, *self.effects, *extra_nodes, hand])
        return demo, self._timeline()

    def _timeline(self):
        tl = Timeline(self.frames)
        end = self.frames
        tl.track("demo", "opacity", [(0, 0, "sineOut"), (12, 255), (end - 16, 255, "sineIn"), (end, 0)])
        for name in self.order:
            for prop in ("position", "scale", "opacity", "rotation", "picture", "visible"):
                keys = dict(self.keys.get((name, prop), {}))
                if not keys:
                    continue
                # each track starts from the node's first state and holds it until the script changes it
                keys.setdefault(0, (self.first[(name, prop)], "constant"))
                tl.track(name, prop, [(f, v, e) for f, (v, e) in sorted(keys.items())])
        return tl


def tutorial(title, lines, demo, demo_y=470, extra=()):
    w, h = 560, 760
    demo_node, tl = demo.build([w / 2, demo_y], extra)
    tl.loop("tap_to_play", "opacity", [255, 110], 90)
    root = screen([board("board", [CX, CY + 30], [w, h], [
        ribbon(title, [w / 2, h - 4]),
        demo_node,
        paragraph("explain", lines, 28, [w / 2, 196], 480),
        text("tap_to_play", "Tap anywhere to play", 26, [w / 2, 52], color=INK_SOFT),
    ])])
    return root, tl


def swipe(demo, a, b, f):
    """The hand comes in on a, drags to b (the pieces swap under it) and leaves."""
    demo.hand_at(max(f - 24, 1), a, 0)
    demo.hand_at(f - 10, a)
    demo.hand_at(f, a)
    demo.hand_at(f + 18, b)
    demo.hand_at(f + 30, b, 0)
    demo.swap(a, b, f + 2)


def match_three():
    d = Demo([[2, 4, 5, 3, 6], [3, 5, 1, 6, 2], [5, 1, 4, 1, 2], [6, 2, 3, 5, 4]], 200)
    swipe(d, (1, 2), (2, 2), 40)
    line = [(2, 1), (2, 2), (2, 3)]
    d.pop(line, 64, stagger=3)
    for k, cell in enumerate(line):
        d.ring(cell, 66 + 3 * k, reach=1.3)
    return tutorial("Match three", "Swap two neighbouring berries to line up three of a kind.", d)


def line_of_four():
    d = Demo([[2, 4, 5, 3, 6], [3, 5, (1, 0, 1), 6, 2], [1, 1, 4, 1, 5], [6, 2, 3, 5, 4]], 250)
    swipe(d, (1, 2), (2, 2), 40)
    d.pop([(2, 0), (2, 1), (2, 3)], 64, stagger=2)
    d.turn_special((2, 2), 66, 1, 1)
    d.beam((2, 2), 140, vertical=True)
    d.pop([(0, 2), (1, 2), (2, 2), (3, 2)], 142, stagger=2)
    return tutorial("Line of four", "Four in a row make a striped berry. When it goes, it sweeps its whole line!", d)


def l_shape():
    d = Demo([[4, 2, 6, 3, 5], [3, 2, 5, 4, 1], [6, 5, 2, 2, 3], [1, 2, 4, 6, 4]], 250)
    swipe(d, (3, 1), (2, 1), 40)
    d.pop([(0, 1), (1, 1), (2, 2), (2, 3)], 64, stagger=2)
    d.turn_special((2, 1), 66, 2, 3)
    d.ring((2, 1), 140, reach=4.2)
    d.pop([(r, c) for r in (1, 2, 3) for c in (0, 1, 2)], 144, stagger=1)
    return tutorial("L and T shapes", "Match in an L or a T to make a berry bomb. It blasts the 3 x 3 around it!", d)


def five_in_a_row():
    d = Demo([[4, 6, 2, 5, 4], [5, 2, 3, 6, 5], [3, 3, 6, 3, 3], [4, 5, 4, 2, 6]], 300)
    swipe(d, (1, 2), (2, 2), 40)
    d.pop([(2, 0), (2, 1), (2, 3), (2, 4)], 64, stagger=2)
    d.turn_special((2, 2), 66, 100, 4)
    swipe(d, (2, 2), (3, 2), 150)
    fours = [(0, 0), (0, 4), (3, 0), (2, 2)]
    for k, cell in enumerate(fours):
        d.spark((3, 2), cell, 184 + 2 * k)
    d.pop(fours, 206, stagger=2)
    d.pop([(3, 2)], 216)
    return tutorial("Rainbow bomb", "Five in a row make a rainbow bomb. Swap it with a berry to clear all of that kind!",
                    d)


def two_specials():
    d = Demo([[2, 4, 5, 3, 6], [3, 5, (1, 2), 6, 2], [6, 1, (4, 1), 5, 3], [5, 2, 3, 4, 1]], 220)
    swipe(d, (1, 2), (2, 2), 40)
    d.beam((2, 2), 66, vertical=False)
    d.beam((2, 2), 66, vertical=True)
    cross = [(2, c) for c in range(5)] + [(r, 2) for r in (0, 1, 3)]
    d.pop(cross, 70, stagger=2)
    return tutorial("Mix specials", "Swap two special berries together. Two stripes clear a whole cross!", d)


def bomb_and_stripe():
    yellow = [((0, 0), 2), ((0, 3), 1), ((1, 4), 2), ((3, 1), 1), ((3, 4), 2)]
    rows = [[2, 4, 5, 2, 6], [3, 6, 4, 5, 2], [5, (2, 1), (100, 4), 3, 4], [6, 2, 3, 4, 2]]
    for (r, c), kind in yellow:
        rows[r][c] = (2, 0, kind)
    d = Demo(rows, 280)
    swipe(d, (2, 2), (2, 1), 40)
    for k, ((r, c), kind) in enumerate(yellow):
        d.spark((2, 1), (r, c), 70 + 3 * k)
        d.turn_special((r, c), 92 + 3 * k, 2, kind)
    for k, ((r, c), kind) in enumerate(yellow):
        d.beam((r, c), 150 + 4 * k, vertical=kind == 1)
    d.pop([(r, c) for r in range(4) for c in range(5)], 156, stagger=1)
    return tutorial("Bomb and stripe", "Swap a rainbow bomb with a striped berry: every berry of that kind turns "
                    "striped and fires!", d)


def items():
    d = Demo([[2, 4, 5, 3, 6], [3, 5, 1, 6, 2], [6, 1, 4, 2, 5], [5, 2, 3, 4, 1]], 240)
    slots = []
    for i in range(1, 5):
        x = 165 + (i - 2.5) * 84
        slots.append(image(f"slot_{i}", "res/GameLayer/item_bg.png", [x, -70], [
            image(f"item_{i}", f"res/public/item_{i}.png", [48, 48], scale=0.8),
        ], scale=0.72))
    bomb_slot = [165 - 0.5 * 84, -70]
    d.hand_at(10, [bomb_slot[0] + 4, bomb_slot[1] + 8], 0)
    d.hand_at(24, [bomb_slot[0] + 4, bomb_slot[1] + 8])
    d.tap(34)
    d.pulse("slot_2", 36, 0.72, 0.86)
    d.hand_at(60, [bomb_slot[0] + 4, bomb_slot[1] + 8])
    d.hand_at(90, (1, 2))
    d.tap(98)
    d.hand_at(120, (1, 2), 0)
    d.ring((1, 2), 108, reach=4.2)
    d.pop([(r, c) for r in (0, 1, 2) for c in (1, 2, 3)], 110, stagger=1)
    return tutorial("Items", "Stuck? Tap an item under the board, then tap the board. The bomb clears 3 x 3.", d,
                    demo_y=548, extra=slots)


GUIDES = {
    "GuideLayer/3X.csb": match_three,
    "GuideLayer/4X.csb": line_of_four,
    "GuideLayer/Lxiao.csb": l_shape,
    "GuideLayer/5xiao-hecheng.csb": five_in_a_row,
    "GuideLayer/4x_TX_HH.csb": two_specials,
    "GuideLayer/4_5TX_hz.csb": bomb_and_stripe,
    "GuideLayer/XC-DJ.csb": items,
}
