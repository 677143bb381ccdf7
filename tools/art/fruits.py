"""The fruit shapes of the pieces, drawn in a 64 x 64 box. Each kind has its own
silhouette (heart, star, grape cluster, drop, leaf, round orange, ...), so the
kinds stay apart in grayscale too."""

import math

from artkit import PALETTE, lighten, outline_of
from shading import lit, rounded_polygon, sparkle, star_points, uid, lit_gradient


class Fruit:
    def __init__(self, defs, body, silhouette):
        self.defs, self.body, self.silhouette = defs, body, silhouette


def _leaf_cap(cx, cy, scale=1.0):
    leaf = PALETTE["leaf"]
    parts = []
    for ang in (-38, 0, 38):
        parts.append(
            f'<path transform="translate({cx},{cy}) rotate({ang}) scale({scale})" '
            'd="M0,2 C-4,-2 -3,-8 0,-11 C3,-8 4,-2 0,2Z"/>'
        )
    d, b = lit("".join(parts), leaf, outline_width=1.6, with_shadow=False)
    return d, b


def heart():
    c = PALETTE["red"]
    shape = '<path d="M32,56 C15,45 6,34 7.5,22 C9,11.5 22,8 32,18.5 C42,8 55,11.5 56.5,22 C58,34 49,45 32,56Z"/>'
    defs, body = lit(shape, c, highlight=(20, 22, 8, 4.5, -40))
    seeds = ""
    for x, y in ((22, 30), (32, 28), (42, 30), (27, 39), (37, 39), (32, 47), (18, 22), (46, 22)):
        seeds += (
            f'<ellipse cx="{x}" cy="{y}" rx="1.3" ry="2" fill="{lighten("yellow", 0.35)}" '
            f'stroke="{lighten(c, -0.35)}" stroke-width="0.5"/>'
        )
    d2, b2 = _leaf_cap(32, 17)
    return Fruit(defs + d2, body + seeds + b2, shape)


def star():
    c = PALETTE["yellow"]
    pts = star_points(32, 34.5, 28, 13, 5)
    shape = f'<path d="{rounded_polygon(pts, 5)}"/>'
    defs, body = lit(shape, c, highlight=(24, 24, 9, 5, -30), dark=-0.4)
    inner = rounded_polygon(star_points(32, 34.5, 13, 6.2, 5), 2)
    body += f'<path d="{inner}" fill="{lighten(c, 0.45)}" opacity="0.55"/>'
    return Fruit(defs, body, shape)


def grapes():
    c = PALETTE["purple"]
    spots = [(20, 24), (32, 23), (44, 24), (26, 35), (38, 35), (32, 46.5)]
    r = 8.8
    defs = body = sil = ""
    stem = '<path d="M32,17 C32,12 34,9 37,7" fill="none" stroke="#7a4a2a" stroke-width="2.6" stroke-linecap="round"/>'
    dl, bl = lit('<path d="M35,11 C40,5 48,6 50,9 C46,14 40,14 35,11Z"/>', PALETTE["leaf"], 1.4, with_shadow=False)
    defs += dl
    for x, y in spots:
        sil += f'<circle cx="{x}" cy="{y}" r="{r}"/>'
    # one shared shadow under the whole bunch
    from shading import shadow

    d, b = shadow(sil)
    defs += d
    body += b + stem + bl
    for x, y in spots:
        d, b = lit(f'<circle cx="{x}" cy="{y}" r="{r}"/>', c, outline_width=1.9,
                   highlight=(x - 3, y - 3.5, 3.6, 2.2, -35), with_shadow=False)
        defs += d
        body += b
    return Fruit(defs, body, sil)


def drop():
    c = PALETTE["blue"]
    shape = '<path d="M32,5 C37,16 53,28 53,41 C53,52.5 44,59 32,59 C20,59 11,52.5 11,41 C11,28 27,16 32,5Z"/>'
    defs, body = lit(shape, c, highlight=(23, 37, 5, 10, 20))
    body += f'<circle cx="40" cy="49" r="2.6" fill="{lighten(c, 0.6)}" opacity="0.7"/>'
    return Fruit(defs, body, shape)


def leaf():
    c = PALETTE["green"]
    shape = '<path d="M9,55 C6,31 22,9 56,8 C58,34 40,57 9,55Z"/>'
    defs, body = lit(shape, c, highlight=(24, 26, 10, 4, -45))
    vein = lighten(c, -0.4)
    body += (
        f'<g fill="none" stroke="{vein}" stroke-width="1.8" stroke-linecap="round" opacity="0.75">'
        '<path d="M11,53 C24,40 36,27 50,14"/>'
        '<path d="M22,42 C21,36 22,31 24,27"/><path d="M30,34 C30,28 32,24 34,20"/>'
        '<path d="M22,42 C28,43 33,42 38,40"/><path d="M30,34 C36,35 41,34 45,31"/></g>'
        f'<path d="M11,53 L5,59" stroke="{vein}" stroke-width="2.6" stroke-linecap="round"/>'
    )
    return Fruit(defs, body, shape)


def orange():
    c = PALETTE["orange"]
    shape = '<circle cx="32" cy="35" r="23"/>'
    defs, body = lit(shape, c, highlight=(24, 26, 9, 5.5, -35))
    dots = ""
    for i in range(14):
        a = i * 2.39996
        rr = 6 + (i * 37 % 13)
        x, y = 32 + rr * math.cos(a), 37 + rr * math.sin(a) * 0.9
        dots += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="0.9" fill="{lighten(c, -0.2)}" opacity="0.6"/>'
    body += dots
    body += '<path d="M32,13 C32,10 33,8 35,7" fill="none" stroke="#7a4a2a" stroke-width="2.4" stroke-linecap="round"/>'
    dl, bl = lit('<path d="M34,11 C39,4 48,5 51,8 C47,14 40,14 34,11Z"/>', PALETTE["leaf"], 1.4, with_shadow=False)
    return Fruit(defs + dl, body + bl, shape)


def blossom():
    c = PALETTE["pink"]
    petals = ""
    for i in range(5):
        a = math.radians(-90 + i * 72)
        petals += f'<circle cx="{32 + 13.5 * math.cos(a):.2f}" cy="{34 + 13.5 * math.sin(a):.2f}" r="12"/>'
    defs, body = lit(petals, c, outline_width=2.2, highlight=(22, 22, 7, 4, -35))
    dc, bc = lit('<circle cx="32" cy="34" r="7.5"/>', "yellow", 1.8, highlight=(29.5, 31.5, 3, 2, -30), with_shadow=False)
    return Fruit(defs + dc, body + bc, petals)


def gem():
    c = PALETTE["teal"]
    pts = [(18, 10), (46, 10), (59, 25), (32, 58), (5, 25)]
    shape = f'<path d="{rounded_polygon(pts, 3)}"/>'
    defs, body = lit(shape, c, highlight=(22, 18, 8, 3.5, -15), dark=-0.45)
    facet = lighten(c, 0.5)
    body += (
        f'<g fill="none" stroke="{facet}" stroke-width="1.3" opacity="0.8" stroke-linejoin="round">'
        '<path d="M7,25 L57,25"/><path d="M18,11 L24,25 L32,56 L40,25 L46,11"/>'
        '<path d="M24,25 L32,11 L40,25"/></g>'
    )
    return Fruit(defs, body, shape)


def acorn():
    c = PALETTE["brown"]
    nut = '<path d="M14,28 C14,46 24,57 32,59 C40,57 50,46 50,28Z"/>'
    cap = '<path d="M9,30 C8,18 19,11 32,11 C45,11 56,18 55,30 C45,33 19,33 9,30Z"/>'
    dn, bn = lit(nut, lighten(c, 0.15), highlight=(24, 38, 4.5, 9, 10))
    dc, bc = lit(cap, lighten(c, -0.3), highlight=(24, 17, 9, 3.5, -15), with_shadow=False)
    hatch = (
        f'<g clip-path="url(#capclip)" stroke="{lighten(c, -0.55)}" stroke-width="1" opacity="0.6">'
        + "".join(f'<path d="M{x},8 l-14,26"/><path d="M{x - 14},8 l14,26"/>' for x in range(12, 70, 8))
        + "</g>"
    )
    stem = f'<path d="M32,12 C32,7 34,5 36,4" fill="none" stroke="{lighten(c, -0.55)}" stroke-width="3" stroke-linecap="round"/>'
    defs = dn + dc + f'<clipPath id="capclip">{cap}</clipPath>'
    return Fruit(defs, bn + stem + bc + hatch, nut + cap)


def honey_jar():
    glass = PALETTE["gold"]
    jar = '<path d="M16,22 C10,30 10,50 17,56 C24,60 40,60 47,56 C54,50 54,30 48,22Z"/>'
    dj, bj = lit(jar, glass, highlight=(22, 36, 4, 11, 8))
    lid = '<path d="M12,15 C20,11 44,11 52,15 L50,24 C42,27 22,27 14,24Z"/>'
    dl, bl = lit(lid, "pink", 2.0, highlight=(24, 16, 8, 2.5, -5), with_shadow=False)
    string = '<path d="M14,23 C24,26 40,26 50,23" fill="none" stroke="#8a3a5a" stroke-width="2"/>'
    label = (
        f'<rect x="22" y="34" width="20" height="15" rx="4" fill="{PALETTE["cream"]}" '
        f'stroke="{outline_of(glass)}" stroke-width="1.2"/>'
        f'<path d="M32,46 C27,43 25,40 26,38 C27,36 30,36 32,39 C34,36 37,36 38,38 C39,40 37,43 32,46Z" fill="{PALETTE["red"]}"/>'
    )
    return Fruit(dj + dl, bj + bl + string + label, jar + lid)


def colour_bomb():
    base = "#4a2a5e"
    ball = '<circle cx="32" cy="33" r="25"/>'
    defs, body = lit(ball, base, highlight=(23, 22, 10, 6, -35), light=0.35, dark=-0.5)
    sprinkles = ""
    colours = ["red", "yellow", "purple", "blue", "green", "orange"]
    for i in range(22):
        a = i * 2.39996
        rr = 4 + (i * 53 % 19)
        x, y = 32 + rr * math.cos(a), 33 + rr * math.sin(a)
        rot = (i * 67) % 180
        col = lighten(colours[i % 6], 0.15)
        sprinkles += (
            f'<rect x="{x - 3.2:.1f}" y="{y - 1.2:.1f}" width="6.4" height="2.4" rx="1.2" fill="{col}" '
            f'transform="rotate({rot} {x:.1f} {y:.1f})"/>'
        )
    return Fruit(defs, body + sprinkles + sparkle(22, 20, 4, opacity=0.9), ball)


# id -> (name, drawing); 1..6 follow the particle colour order Red, Yellow, Purple, Blue, Green, Orange
KINDS = {
    1: ("red heart berry", "red", heart),
    2: ("yellow star fruit", "yellow", star),
    3: ("purple grape bunch", "purple", grapes),
    4: ("blue berry drop", "blue", drop),
    5: ("green leaf", "green", leaf),
    6: ("orange", "orange", orange),
    7: ("pink blossom (spare kind)", "pink", blossom),
    8: ("teal gem (spare kind)", "teal", gem),
    9: ("brown acorn (spare kind)", "brown", acorn),
}
