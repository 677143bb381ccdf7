"""Obstacles: obstruction/ob_<id>.png (64 x 64, drawn over the cell centre).

The id catalogue and the flags each id is meant to carry in the maps are in
OBSTACLES below and in docs/assets.md. Covers are drawn over the pieces (z-order
102) and leave the fruit readable: piece pictures are opaque cells, so nothing
under a piece would show."""

import math

from artkit import PALETTE, lighten, outline_of, render_svg, save_png, svg_doc
from shading import blur_filter, linear_gradient, lit, reset_ids, rounded_polygon, sparkle, star_points, uid

SCRIPT = "tools/art/obstacles.py"


def frost(thick=False):
    ice = PALETTE["ice"]
    gid = uid("fr")
    a0, a1 = (0.55, 0.35) if not thick else (0.85, 0.7)
    defs = (
        f'<linearGradient id="{gid}" x1="0" y1="0" x2="1" y2="1">'
        f'<stop offset="0" stop-color="#ffffff" stop-opacity="{a0}"/>'
        f'<stop offset="0.5" stop-color="{ice}" stop-opacity="{a1}"/>'
        f'<stop offset="1" stop-color="{lighten(ice, -0.25)}" stop-opacity="{a0}"/></linearGradient>'
    )
    edge = lighten(ice, -0.45)
    body = (
        f'<rect x="2" y="2" width="60" height="60" rx="9" fill="url(#{gid})" stroke="{edge}" stroke-width="2.2"/>'
        f'<rect x="5" y="5" width="54" height="54" rx="7" fill="none" stroke="#ffffff" stroke-width="1.6" opacity="0.8"/>'
        '<path d="M8,20 C12,12 18,8 26,7" fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round" opacity="0.9"/>'
        '<path d="M10,28 L9,24" stroke="#ffffff" stroke-width="2.4" stroke-linecap="round" opacity="0.8"/>'
        f'<path d="M62,40 L52,46 L55,52 M52,46 L44,47" fill="none" stroke="{edge}" stroke-width="1.2" opacity="0.7"/>'
    )
    if thick:
        flake = ""
        for a in range(0, 180, 60):
            flake += f'<path d="M32,20 L32,44" transform="rotate({a} 32 32)"/>'
            flake += f'<path d="M28,23 L32,27 L36,23 M28,41 L32,37 L36,41" transform="rotate({a} 32 32)"/>'
        body += (
            f'<g fill="none" stroke="#ffffff" stroke-width="2.4" stroke-linecap="round" opacity="0.95">{flake}</g>'
            f'<g fill="none" stroke="{edge}" stroke-width="0.8" opacity="0.6">{flake}</g>'
        )
    return defs, body


def jam(thick=False):
    col = lighten(PALETTE["red"], -0.1) if not thick else lighten("#b0245a", -0.1)
    # a sticky rim around the cell with drips; the centre stays clear for the fruit
    outer = rounded_polygon([(1, 1), (63, 1), (63, 63), (1, 63)], 12)
    inner = "M32,9 C45,9 55,19 55,32 C55,45 45,55 32,55 C19,55 9,45 9,32 C9,19 19,9 32,9Z"
    shape = f'<path fill-rule="evenodd" d="{outer} {inner}"/>'
    defs, body = lit(shape, col, 1.8, with_shadow=False, light=0.45)
    body = f'<g opacity="{0.82 if not thick else 0.95}">{body}</g>'
    gloss = "".join(
        f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" opacity="0.75"/>'
        for x, y, r in ((8, 8, 2.4), (13, 5, 1.3), (56, 57, 1.6), (5, 15, 1.2))
    )
    drips = ""
    for x, y, r in ((32, 9, 3.2), (52, 22, 2.6), (12, 44, 2.8), (40, 54, 2.4)):
        drips += f'<circle cx="{x}" cy="{y}" r="{r}" fill="{col}" stroke="{outline_of(col)}" stroke-width="1"/>'
    if thick:
        body += (
            f'<path d="{inner}" fill="none" stroke="{lighten(col, -0.4)}" stroke-width="2.4" stroke-dasharray="5 4"/>'
        )
    return defs, body + drips + gloss


def rock():
    shape = '<path d="M8,44 C4,30 12,14 26,10 C40,6 56,14 58,30 C60,46 50,58 32,58 C18,58 10,52 8,44Z"/>'
    defs, body = lit(shape, PALETTE["stone"], 2.4, highlight=(22, 20, 11, 5, -30))
    d2, b2 = lit('<path d="M10,40 C14,34 22,34 26,38 C22,42 14,44 10,40Z M40,14 C46,12 52,16 54,22 C48,22 42,19 40,14Z"/>',
                 PALETTE["grass"], 1.2, with_shadow=False)
    cracks = f'<path d="M34,40 L40,46 L38,52 M40,46 L47,46" fill="none" stroke="{lighten("stone", -0.5)}" stroke-width="1.4"/>'
    return defs + d2, body + cracks + b2


def crate(layers):
    wood = [lighten(PALETTE["wood"], 0.1), PALETTE["wood"], lighten(PALETTE["wood"], -0.25)][layers - 1]
    shape = '<rect x="4" y="4" width="56" height="56" rx="6"/>'
    defs, body = lit(shape, wood, 2.4, highlight=(18, 14, 14, 4, -10), light=0.35)
    dark = lighten(wood, -0.5)
    body += (
        f'<rect x="10" y="10" width="44" height="44" rx="3" fill="{lighten(wood, -0.12)}" stroke="{dark}" stroke-width="1.6"/>'
        f'<path d="M12,50 L50,12" stroke="{lighten(wood, 0.15)}" stroke-width="7" stroke-linecap="round"/>'
        f'<path d="M12,50 L50,12" fill="none" stroke="{dark}" stroke-width="1.2" opacity="0.6"/>'
    )
    if layers >= 2:
        metal = "#b9c0cc"
        for x, y in ((4, 4), (48, 4), (4, 48), (48, 48)):
            d, b = lit(f'<rect x="{x}" y="{y}" width="12" height="12" rx="3"/>', metal, 1.4, with_shadow=False)
            defs += d
            body += b
    if layers >= 3:
        for y in (18, 44):
            d, b = lit(f'<rect x="3" y="{y - 3}" width="58" height="6" rx="2"/>', "#8f97a6", 1.4, with_shadow=False)
            defs += d
            body += b
        for x, y in ((10, 18), (54, 18), (10, 44), (54, 44)):
            body += f'<circle cx="{x}" cy="{y}" r="1.8" fill="#e8edf4" stroke="#4a4f5a" stroke-width="0.8"/>'
    return defs, body


def vine_lock():
    vine = lighten(PALETTE["leaf"], -0.1)
    strands = (
        '<path d="M2,8 C20,20 44,44 62,56" fill="none"/>'
        '<path d="M62,8 C44,20 20,44 2,56" fill="none"/>'
    )
    out = lighten(vine, -0.55)
    body = (
        f'<g stroke="{out}" stroke-width="8.5" stroke-linecap="round">{strands}</g>'
        f'<g stroke="{vine}" stroke-width="5.5" stroke-linecap="round">{strands}</g>'
        f'<g stroke="{lighten(vine, 0.5)}" stroke-width="1.6" stroke-linecap="round" opacity="0.8" '
        f'transform="translate(-1,-1.4)">{strands}</g>'
    )
    defs = ""
    for x, y, a in ((12, 14, 30), (50, 14, -30), (14, 50, -30), (52, 50, 30)):
        d, b = lit(f'<path transform="translate({x},{y}) rotate({a})" d="M0,0 C-5,-4 -5,-10 0,-13 C5,-10 5,-4 0,0Z"/>',
                   PALETTE["grass"], 1.3, with_shadow=False)
        defs += d
        body += b
    d, b = lit('<rect x="22" y="28" width="20" height="17" rx="4"/>', PALETTE["gold"], 2, highlight=(27, 31, 5, 2, 0))
    defs += d
    shackle = f'<path d="M26,29 L26,24 C26,16 38,16 38,24 L38,29" fill="none" stroke="{outline_of("gold")}" stroke-width="5"/>' \
              f'<path d="M26,29 L26,24 C26,16 38,16 38,24 L38,29" fill="none" stroke="#dfe3ea" stroke-width="2.6"/>'
    key = f'<circle cx="32" cy="35" r="2.4" fill="{outline_of("gold")}"/><rect x="31" y="36" width="2" height="5" fill="{outline_of("gold")}"/>'
    return defs, body + shackle + b + key


def vine_loop():
    vine = lighten(PALETTE["leaf"], 0.05)
    ring = '<ellipse cx="32" cy="33" rx="27" ry="26" fill="none"/>'
    out = lighten(vine, -0.55)
    body = (
        f'<g stroke="{out}" stroke-width="7.5">{ring}</g><g stroke="{vine}" stroke-width="4.5">{ring}</g>'
        f'<g stroke="{lighten(vine, 0.5)}" stroke-width="1.4" stroke-dasharray="6 5">{ring}</g>'
    )
    defs = ""
    for i in range(6):
        a = i * 60 + 15
        x, y = 32 + 27 * math.cos(math.radians(a)), 33 + 26 * math.sin(math.radians(a))
        d, b = lit(f'<path transform="translate({x:.1f},{y:.1f}) rotate({a + 90})" d="M0,0 C-5,-4 -5,-10 0,-13 C5,-10 5,-4 0,0Z"/>',
                   PALETTE["grass"], 1.3, with_shadow=False)
        defs += d
        body += b
    # a little arrow pair: this vine slides along with its piece
    d, b = lit('<path d="M50,4 L60,10 L50,16Z M14,48 L4,54 L14,60Z"/>', PALETTE["gold"], 1.3, with_shadow=False)
    return defs + d, body + b


def fence(side):
    """A fence on one edge of the cell: side 0 top, 1 right, 2 bottom, 3 left."""
    wood = PALETTE["wood"]
    rail = '<rect x="0" y="1" width="64" height="7" rx="3"/><rect x="0" y="11" width="64" height="5" rx="2.5"/>'
    posts = "".join(f'<rect x="{x}" y="-3" width="8" height="22" rx="3"/>' for x in (2, 28, 54))
    d1, b1 = lit(rail, lighten(wood, -0.05), 1.6, with_shadow=True)
    d2, b2 = lit(posts, lighten(wood, 0.1), 1.6, highlight=(30, 0, 3, 6, 0), with_shadow=True)
    nails = "".join(f'<circle cx="{x + 4}" cy="{y}" r="1.1" fill="#5a3a22"/>' for x in (2, 28, 54) for y in (4.5, 13.5))
    ang = [0, 90, 180, 270][side]
    # rotate about the cell centre so the same fence sits on each edge
    return d1 + d2, f'<g transform="rotate({ang} 32 32) translate(0,3)">{b1}{b2}{nails}</g>'


def rainbow_ring(full):
    colours = [PALETTE[c] for c in ("red", "orange", "yellow", "green", "blue", "purple")]
    defs = body = ""
    n = 6
    for i in range(n):
        a = math.radians(-90 + i * 60)
        r = 24 if not full else 18
        x, y = 32 + r * math.cos(a), 32 + r * math.sin(a)
        pr = 8.5 if not full else 11
        d, b = lit(f'<ellipse cx="{x:.2f}" cy="{y:.2f}" rx="{pr * 0.75}" ry="{pr}" transform="rotate({i * 60} {x:.2f} {y:.2f})"/>',
                   colours[i], 1.6, highlight=(x - 2, y - 3, 2.5, 4, -30), with_shadow=True)
        defs += d
        body += b
    if full:
        d, b = lit('<circle cx="32" cy="32" r="10"/>', "#ffffff", 1.6, highlight=(29, 29, 4, 3, -30))
        defs += d
        body += b + sparkle(32, 32, 6, PALETTE["gold"])
    else:
        body += sparkle(32, 6, 4) + sparkle(58, 46, 3)
    return defs, body


def warp(entry):
    col = PALETTE["purple"] if entry else PALETTE["orange"]
    y = 56 if entry else 8
    gid = uid("wp")
    defs = (
        f'<radialGradient id="{gid}" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ffffff"/>'
        f'<stop offset="0.5" stop-color="{lighten(col, 0.3)}"/><stop offset="1" stop-color="{lighten(col, -0.3)}"/></radialGradient>'
    )
    body = (
        f'<ellipse cx="32" cy="{y}" rx="29" ry="7.5" fill="url(#{gid})" stroke="{outline_of(col)}" stroke-width="2.2"/>'
        f'<ellipse cx="32" cy="{y}" rx="20" ry="4.5" fill="none" stroke="#ffffff" stroke-width="1.6" opacity="0.85"/>'
    )
    # chevrons show the way: into the gate at the bottom, out of the gate at the top
    ay = (y - 13) if entry else (y + 9)
    pts = [(26, ay), (38, ay), (32, ay + 6)] if entry else [(26, ay), (38, ay), (32, ay + 6)]
    d, b = lit(f'<path d="{rounded_polygon(pts, 1.2)}"/>', col, 1.4, with_shadow=False, light=0.6)
    return defs + d, body + b


def creator():
    shape = '<path d="M10,8 C10,4 54,4 54,8 L50,34 C48,42 16,42 14,34Z"/>'
    defs, body = lit(shape, PALETTE["leaf"], 2.2, highlight=(22, 12, 10, 3, 0))
    d2, b2 = lit('<ellipse cx="32" cy="38" rx="15" ry="6"/>', lighten(PALETTE["leaf"], -0.45), 1.8, with_shadow=False, light=0.2)
    berries = ""
    for x, y, c in ((18, 14, "red"), (32, 11, "purple"), (46, 14, "blue"), (25, 24, "yellow"), (40, 24, "orange")):
        d, b = lit(f'<circle cx="{x}" cy="{y}" r="4.6"/>', c, 1.3, highlight=(x - 1.5, y - 1.5, 1.6, 1, 0), with_shadow=False)
        d2 += d
        berries += b
    d3, b3 = lit('<path d="M24,46 L40,46 L32,58Z"/>', PALETTE["gold"], 1.6)
    return defs + d2 + d3, body + berries + b2 + b3


def collector():
    shape = '<path d="M6,26 L58,26 L52,58 C50,61 14,61 12,58Z"/>'
    defs, body = lit(shape, PALETTE["wood"], 2.2, highlight=(18, 34, 4, 9, 10))
    weave = ""
    for y in (34, 42, 50):
        weave += f'<path d="M10,{y} L54,{y}" stroke="{lighten("wood", -0.45)}" stroke-width="1.4"/>'
    for x in range(14, 56, 8):
        weave += f'<path d="M{x},27 L{x + (x - 32) * -0.12:.1f},58" stroke="{lighten("wood", -0.35)}" stroke-width="1.2"/>'
    handle = f'<path d="M12,27 C12,4 52,4 52,27" fill="none" stroke="{outline_of("wood")}" stroke-width="6"/>' \
             f'<path d="M12,27 C12,4 52,4 52,27" fill="none" stroke="{lighten("wood", 0.2)}" stroke-width="3"/>'
    d2, b2 = lit('<rect x="3" y="22" width="58" height="8" rx="4"/>', lighten("wood", -0.1), 1.8, with_shadow=False)
    d3, b3 = lit('<path d="M25,8 L39,8 L39,14 L45,14 L32,24 L19,14 L25,14Z"/>', PALETTE["gold"], 1.5)
    return defs + d2 + d3, handle + body + weave + b2 + b3


def monster():
    col = lighten(PALETTE["green"], -0.05)
    shape = '<path d="M8,48 C6,30 18,20 32,20 C46,20 58,30 56,48 C55,58 9,58 8,48Z"/>'
    defs, body = lit(shape, col, 2.3, highlight=(22, 28, 9, 4, -20))
    eyes = ""
    for x in (21, 43):
        d, b = lit(f'<circle cx="{x}" cy="20" r="9"/>', col, 2.2, with_shadow=False)
        defs += d
        eyes += b
        eyes += f'<circle cx="{x}" cy="20" r="6" fill="#ffffff"/><circle cx="{x + 1.5}" cy="21" r="3.4" fill="{PALETTE["ink"]}"/>'
        eyes += f'<circle cx="{x + 2.6}" cy="19.4" r="1.2" fill="#ffffff"/>'
    belly = f'<ellipse cx="32" cy="47" rx="15" ry="7" fill="{lighten(col, 0.55)}" opacity="0.9"/>'
    mouth = f'<path d="M23,36 C28,41 36,41 41,36" fill="none" stroke="{PALETTE["ink"]}" stroke-width="2.4" stroke-linecap="round"/>'
    cheeks = f'<ellipse cx="15" cy="37" rx="4" ry="2.5" fill="{PALETTE["pink"]}" opacity="0.7"/>' \
             f'<ellipse cx="49" cy="37" rx="4" ry="2.5" fill="{PALETTE["pink"]}" opacity="0.7"/>'
    feet = ""
    for x in (14, 50):
        d, b = lit(f'<ellipse cx="{x}" cy="56" rx="8" ry="4"/>', lighten(col, -0.15), 1.8, with_shadow=False)
        defs += d
        feet += b
    return defs, feet + body + belly + eyes + mouth + cheeks


def bubble():
    gid = uid("bb")
    defs = (
        f'<radialGradient id="{gid}" cx="0.5" cy="0.5" r="0.5"><stop offset="0.7" stop-color="#ffffff" stop-opacity="0.05"/>'
        f'<stop offset="0.92" stop-color="{PALETTE["sky"]}" stop-opacity="0.45"/>'
        f'<stop offset="1" stop-color="{PALETTE["pink"]}" stop-opacity="0.7"/></radialGradient>'
    )
    body = (
        f'<circle cx="32" cy="32" r="29" fill="url(#{gid})" stroke="{lighten("sky", -0.35)}" stroke-width="1.6"/>'
        '<path d="M13,24 C15,16 21,10 29,8" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.9"/>'
        '<circle cx="12" cy="32" r="2" fill="#ffffff" opacity="0.9"/>'
        '<path d="M44,54 C49,52 53,48 55,43" fill="none" stroke="#ffffff" stroke-width="2" stroke-linecap="round" opacity="0.6"/>'
    )
    return defs, body


def stump():
    bark = lighten(PALETTE["brown"], -0.1)
    side = '<path d="M8,24 L8,48 C8,58 56,58 56,48 L56,24Z"/>'
    top = '<ellipse cx="32" cy="24" rx="24" ry="11"/>'
    d1, b1 = lit(side, bark, 2.2, highlight=(16, 38, 3, 9, 0))
    d2, b2 = lit(top, "#e9c48f", 2.2, with_shadow=False, light=0.3)
    rings = "".join(
        f'<ellipse cx="32" cy="24" rx="{rx}" ry="{rx * 0.45:.1f}" fill="none" stroke="#b3834f" stroke-width="1.2"/>'
        for rx in (6, 12, 18)
    )
    lines = "".join(f'<path d="M{x},30 L{x},{52 - abs(x - 32) * 0.15:.0f}" stroke="{lighten(bark, -0.4)}" stroke-width="1.3"/>'
                    for x in (16, 26, 38, 48))
    d3, b3 = lit('<path d="M42,14 C46,6 54,6 56,10 C52,14 46,15 42,14Z"/>', PALETTE["grass"], 1.2, with_shadow=False)
    return d1 + d2 + d3, b1 + lines + b2 + rings + b3


def crystal():
    colours = ["#ff9ad0", "#9ad8ff", "#c7a4ff"]
    defs = body = ""
    for (pts, col) in (
        ([(10, 56), (12, 30), (20, 22), (26, 34), (26, 56)], colours[0]),
        ([(38, 56), (38, 30), (46, 20), (54, 30), (56, 56)], colours[1]),
        ([(20, 58), (22, 18), (32, 6), (42, 18), (44, 58)], colours[2]),
    ):
        d, b = lit(f'<path d="{rounded_polygon(pts, 2)}"/>', col, 2, highlight=(pts[2][0] - 3, 26, 3, 8, 10), light=0.6)
        defs += d
        body += b
    body += sparkle(30, 16, 5) + sparkle(48, 30, 3.5) + sparkle(14, 36, 3)
    body += f'<ellipse cx="32" cy="58" rx="26" ry="4" fill="{PALETTE["grass"]}" stroke="{lighten("grass", -0.5)}" stroke-width="1.4"/>'
    return defs, body


# id: (what, drawing, map flags); see docs/assets.md for how to use them
OBSTACLES = {
    1: ("frost: one ice layer over a piece; the piece is frozen in place", lambda: frost(False),
        dict(eliminateType=0, protectElement=True, canEliminatedByEffect=True, zorder=102)),
    2: ("berry jam: sticky cover on the cell floor (drawn as a rim); cleared with the piece", lambda: jam(False),
        dict(eliminateType=0, canThrough=True, canEliminatedByEffect=True, zorder=102)),
    3: ("rock: blocker on an empty cell, broken by a neighbouring match", rock,
        dict(eliminateType=1, canEliminatedByEffect=True, zorder=102)),
    4: ("crate, bottom layer of a layered blocker", lambda: crate(1),
        dict(eliminateType=1, canEliminatedByEffect=True, zorder=102)),
    5: ("crate, second layer (stack on 4)", lambda: crate(2),
        dict(eliminateType=1, canEliminatedByEffect=True, zorder=103)),
    6: ("crate, third layer (stack on 5)", lambda: crate(3),
        dict(eliminateType=1, canEliminatedByEffect=True, zorder=104)),
    7: ("vine lock (stop chain): the piece neither moves nor matches", vine_lock,
        dict(eliminateType=1, stopElement=True, protectElement=True, canEliminatedByEffect=True, zorder=102)),
    8: ("loose vine (move chain): slides and falls with its piece; a match frees the piece", vine_loop,
        dict(eliminateType=0, canMove=True, canDown="true", protectElement=True, canEliminatedByEffect=True, zorder=102)),
    9: ("fence on the top edge of the cell", lambda: fence(0),
        dict(specialType=4, eliminateType=4, canThrough=True, zorder=105)),
    10: ("fence on the right edge of the cell", lambda: fence(1),
         dict(specialType=5, eliminateType=5, canThrough=True, zorder=105)),
    11: ("fence on the bottom edge of the cell", lambda: fence(2),
         dict(specialType=6, eliminateType=6, canThrough=True, zorder=105)),
    12: ("colour changer: rainbow petals; the piece under it changes kind after every move "
         "(ob_12.png is the target icon, ob_12_1.png the board picture)", lambda: rainbow_ring(True),
         dict(eliminateType=0, canThrough=True, canEliminatedByEffect=True, zorder=102)),
    13: ("fence on the left edge of the cell", lambda: fence(3),
         dict(specialType=7, eliminateType=7, canThrough=True, zorder=105)),
    14: ("warp gate entry (bottom of the cell; pieces fall into it)", lambda: warp(True),
         dict(specialType=1, gateType=2, gateId="pair number", zorder=105)),
    15: ("warp gate exit (top of the cell; pieces come out of it)", lambda: warp(False),
         dict(specialType=1, gateType=1, gateId="pair number", zorder=105)),
    16: ("creator: berry bush spout above the board that drops new pieces", creator,
         dict(specialType=3, zorder=105)),
    17: ("collector: basket under the board's bottom cell that takes honey jars (e50)", collector,
         dict(specialType=2, zorder=99)),
    18: ("jumping monster: hops onto a neighbouring piece after every move", monster,
         dict(specialType=8, zorder=106)),
    19: ("thick jam, second layer (stack on 2)", lambda: jam(True),
         dict(eliminateType=0, canThrough=True, canEliminatedByEffect=True, zorder=103)),
    20: ("dew bubble: cover over a piece that stays in its cell", bubble,
         dict(eliminateType=0, canThrough=True, protectElement=True, canEliminatedByEffect=True, zorder=102)),
    21: ("tree stump: permanent blocker, never breaks", stump,
         dict(eliminateType=3, zorder=102)),
    22: ("thick frost, second ice layer (stack on 1; shatters with the frames of 1)", lambda: frost(True),
         dict(eliminateType=0, protectElement=True, canEliminatedByEffect=True, zorder=103)),
    23: ("rainbow crystal: blocker broken by a neighbouring match; its shatter frames also serve the colour changer",
         crystal, dict(eliminateType=1, canEliminatedByEffect=True, zorder=102)),
}

# which removal frames an id plays (the board maps 22 -> 1 and 12 -> 23)
REMOVAL_FRAMES = {22: 1, 12: 23}
NEVER_REMOVED = {14, 15, 16, 17, 21}


def render(drawing):
    reset_ids()
    defs, body = drawing()
    return render_svg(svg_doc(64, 64, body, defs), 64, 64)


def build():
    images = {}
    for oid, (what, drawing, flags) in OBSTACLES.items():
        img = render(drawing)
        images[oid] = img
        save_png(img, f"obstruction/ob_{oid}.png", f"obstacle {oid}: {what}", SCRIPT, flags=flags)
    save_png(render(lambda: rainbow_ring(False)), "obstruction/ob_12_1.png",
             "obstacle 12 on the board: ring of rainbow petals around the piece", SCRIPT)
    return images
