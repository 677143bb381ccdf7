"""Buttons, panels, item icons and small pictures of the screens and dialogs."""

import math

from artkit import PALETTE, lighten, outline_of, render_svg, save_png, svg_doc, text_image
from shading import blur_filter, lit, reset_ids, rounded_polygon, sparkle, star_points

SCRIPT = "tools/art/ui.py"


def svg(w, h, parts):
    reset_ids()
    defs = body = ""
    for d, b in parts():
        defs += d
        body += b
    return render_svg(svg_doc(w, h, body, defs), w, h)


def pill(w, h, colour, pressed=False):
    def parts():
        r = h / 2 - 4
        y = 4 if pressed else 2
        hh = h - 10
        yield lit(f'<rect x="3" y="{y + 4}" width="{w - 6}" height="{hh}" rx="{r}"/>', lighten(colour, -0.45), 2.4, with_shadow=not pressed)
        top = y + (4 if pressed else 0)
        yield lit(f'<rect x="3" y="{top}" width="{w - 6}" height="{hh}" rx="{r}"/>',
                  lighten(colour, -0.2) if pressed else colour, 2.4,
                  highlight=(w * 0.35, top + hh * 0.28, w * 0.3, hh * 0.18, 0), with_shadow=False)
    return svg(w, h, parts)


def round_button(size, colour, glyph):
    def parts():
        c = size / 2
        yield lit(f'<circle cx="{c}" cy="{c + 2}" r="{c - 5}"/>', lighten(colour, -0.45), 2.2)
        yield lit(f'<circle cx="{c}" cy="{c - 1}" r="{c - 5}"/>', colour, 2.2, highlight=(c * 0.75, c * 0.6, c * 0.45, c * 0.25, -30), with_shadow=False)
        yield "", f'<g transform="translate({c},{c - 1}) scale({size / 64})">{glyph}</g>'
    return svg(size, size, parts)


GLYPH_STROKE = 'fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"'
GLYPHS = {
    "close": f'<path d="M-10,-10 L10,10 M10,-10 L-10,10" {GLYPH_STROKE}/>',
    "pause": '<rect x="-11" y="-12" width="8" height="24" rx="3" fill="#ffffff"/><rect x="3" y="-12" width="8" height="24" rx="3" fill="#ffffff"/>',
    "play": '<path d="M-7,-13 L13,0 L-7,13Z" fill="#ffffff" stroke="#ffffff" stroke-width="3" stroke-linejoin="round"/>',
    "plus": f'<path d="M0,-12 L0,12 M-12,0 L12,0" {GLYPH_STROKE}/>',
    "music": '<path d="M-6,8 L-6,-10 L10,-14 L10,4" fill="none" stroke="#ffffff" stroke-width="4" stroke-linejoin="round"/>'
             '<circle cx="-10" cy="9" r="5" fill="#ffffff"/><circle cx="6" cy="5" r="5" fill="#ffffff"/>',
    "sound": '<path d="M-13,-5 L-6,-5 L3,-13 L3,13 L-6,5 L-13,5Z" fill="#ffffff"/>'
             f'<path d="M8,-7 C12,-3 12,3 8,7" {GLYPH_STROKE.replace("6", "3.5")}/>',
    "set": '<circle r="8" fill="none" stroke="#ffffff" stroke-width="5"/>'
           + "".join(f'<rect x="-3" y="-15" width="6" height="7" rx="1.5" fill="#ffffff" transform="rotate({a})"/>' for a in range(0, 360, 45)),
    "home": '<path d="M-13,0 L0,-12 L13,0 L9,0 L9,12 L-9,12 L-9,0Z" fill="#ffffff" stroke="#ffffff" stroke-width="2" stroke-linejoin="round"/>',
    "retry": f'<path d="M9,-7 A11,11 0 1 0 11,4" {GLYPH_STROKE}/><path d="M4,-13 L13,-9 L8,-1Z" fill="#ffffff"/>',
    "next": f'<path d="M-9,-12 L5,0 L-9,12 M3,-12 L15,0 L3,12" {GLYPH_STROKE.replace("6", "5")}/>',
    "help": "",
}


def star_icon(size, on=True):
    def parts():
        c = size / 2
        pts = star_points(c, c + size * 0.03, size * 0.46, size * 0.22)
        col = PALETTE["gold"] if on else "#b7b0c4"
        yield lit(f'<path d="{rounded_polygon(pts, size * 0.06)}"/>', col, max(1.4, size / 28),
                  highlight=(c * 0.72, c * 0.62, c * 0.35, c * 0.2, -30) if on else None)
    return svg(size, size, parts)


def item_icon(kind):
    """96 x 96 pictures of the items (bag, shop, rewards)."""
    def bomb():
        yield lit('<circle cx="46" cy="54" r="30"/>', "#4b4368", 2.6, highlight=(36, 42, 11, 7, -35), light=0.35)
        yield lit('<rect x="40" y="18" width="14" height="12" rx="3" transform="rotate(20 47 24)"/>', "#9a98a8", 2)
        yield "", '<path d="M52,18 C56,8 64,8 68,12" fill="none" stroke="#7a4a2a" stroke-width="3.5" stroke-linecap="round"/>'
        yield "", sparkle(70, 12, 10, PALETTE["gold"]) + sparkle(70, 12, 5)

    def shovel():
        yield lit('<rect x="44" y="6" width="9" height="50" rx="4" transform="rotate(35 48 48)"/>', PALETTE["wood"], 2.2)
        yield lit('<path d="M36,52 C28,60 26,74 30,86 C42,88 56,84 62,74 C58,66 52,60 44,56Z" transform="rotate(35 48 48) translate(2,-8)"/>',
                  "#b9c0cc", 2.4, highlight=(38, 66, 5, 10, 10), light=0.6)
        yield lit('<rect x="38" y="2" width="22" height="10" rx="5" transform="rotate(35 48 48)"/>', PALETTE["red"], 2)

    def talisman():
        yield "", '<path d="M48,8 L48,22" stroke="#8a3a5a" stroke-width="3"/>'
        yield lit('<path d="M48,86 C30,76 12,62 14,42 C16,28 32,24 48,36 C64,24 80,28 82,42 C84,62 66,76 48,86Z"/>',
                  PALETTE["pink"], 2.6, highlight=(32, 40, 9, 6, -35))
        yield lit('<circle cx="48" cy="22" r="6"/>', PALETTE["gold"], 2)
        yield "", sparkle(48, 54, 14) + sparkle(70, 30, 6)

    def step5():
        yield lit('<path d="M16,20 C16,12 80,12 80,20 L80,72 C80,80 16,80 16,72Z"/>', PALETTE["green"], 2.6, highlight=(34, 24, 16, 6, 0))
        yield "", ('<text x="48" y="62" text-anchor="middle" font-family="Comfortaa" font-weight="bold" font-size="40" '
                   f'fill="#ffffff" stroke="{outline_of("green")}" stroke-width="3" paint-order="stroke">+5</text>')
        yield lit('<path d="M60,72 L78,72 L78,84 L60,90Z"/>', lighten("green", -0.2), 2, with_shadow=False)

    def energy_pack(n):
        """Energy orbs in a basket: one, two or three of them for the three pack sizes."""
        spots = {1: [(48, 40, 24)], 2: [(34, 44, 20), (62, 40, 20)], 3: [(26, 48, 17), (70, 48, 17), (48, 30, 19)]}[n]

        def parts():
            for x, y, r in spots:
                yield lit(f'<circle cx="{x}" cy="{y}" r="{r}"/>', PALETTE["blue"], 2.2, highlight=(x - r * 0.3, y - r * 0.4, r * 0.35, r * 0.22, -30))
                yield lightning(x, y, r / 28)
            yield lit('<path d="M12,58 L84,58 L76,88 C74,92 22,92 20,88Z"/>', PALETTE["wood"], 2.4, highlight=(30, 66, 12, 4, 0))
            yield "", "".join(f'<path d="M{x},60 L{x + (x - 48) * -0.1:.1f},88" stroke="{lighten("wood", -0.4)}" stroke-width="1.4"/>'
                              for x in range(22, 80, 9))
            yield lit('<rect x="8" y="54" width="80" height="10" rx="5"/>', lighten("wood", -0.1), 2, with_shadow=False)
        return parts

    table = {1: talisman, 2: bomb, 3: shovel, 4: step5, 5: energy_pack(1), 6: energy_pack(2), 7: energy_pack(3)}
    return svg(96, 96, table[kind])


def lightning(cx, cy, s=1.0):
    pts = [(4, -26), (-14, 4), (-1, 4), (-6, 26), (14, -6), (1, -6), (8, -26)]
    pts = [(cx + x * s, cy + y * s) for x, y in pts]
    return lit(f'<path d="{rounded_polygon(pts, 1.5)}"/>', PALETTE["yellow"], 2.2, highlight=(cx - 2, cy - 8 * s, 3 * s, 8 * s, 20))


def energy_icon():
    def parts():
        yield lit('<circle cx="32" cy="32" r="27"/>', PALETTE["blue"], 2.4, highlight=(24, 22, 10, 6, -35))
        yield lightning(32, 32, 0.95)
    return svg(64, 64, parts)


def gold_pile():
    def parts():
        for x, y in ((28, 60), (50, 62), (68, 58), (38, 46), (58, 44), (48, 30)):
            yield coin_parts(x, y, 15)
    return svg(96, 96, parts)


def coin_parts(cx, cy, r):
    d1, b1 = lit(f'<ellipse cx="{cx}" cy="{cy + 3}" rx="{r}" ry="{r * 0.9}"/>', lighten("gold", -0.35), 2)
    d2, b2 = lit(f'<ellipse cx="{cx}" cy="{cy}" rx="{r}" ry="{r * 0.9}"/>', PALETTE["gold"], 2,
                 highlight=(cx - r * 0.35, cy - r * 0.4, r * 0.4, r * 0.22, -30), with_shadow=False)
    mark = (f'<path d="M{cx},{cy + r * 0.45} C{cx - r * 0.5},{cy + r * 0.1} {cx - r * 0.55},{cy - r * 0.35} {cx - r * 0.2},{cy - r * 0.4} '
            f'C{cx - r * 0.05},{cy - r * 0.42} {cx},{cy - r * 0.25} {cx},{cy - r * 0.2} C{cx},{cy - r * 0.25} {cx + r * 0.05},{cy - r * 0.42} '
            f'{cx + r * 0.2},{cy - r * 0.4} C{cx + r * 0.55},{cy - r * 0.35} {cx + r * 0.5},{cy + r * 0.1} {cx},{cy + r * 0.45}Z" '
            f'fill="{lighten("gold", -0.3)}" opacity="0.7"/>')
    return d1 + d2, b1 + b2 + mark


def coin():
    return svg(64, 64, lambda: [coin_parts(32, 31, 26)])


def gift_box(open_):
    def parts():
        yield lit('<rect x="14" y="48" width="92" height="60" rx="6"/>', PALETTE["purple"], 2.6, highlight=(36, 58, 14, 5, 0))
        yield lit('<rect x="52" y="48" width="16" height="60"/>', PALETTE["gold"], 2, with_shadow=False)
        if open_:
            yield lit('<rect x="6" y="12" width="108" height="24" rx="6" transform="rotate(-18 20 36)"/>', lighten("purple", 0.1), 2.6)
            yield "", sparkle(60, 40, 18) + sparkle(30, 30, 8) + sparkle(92, 34, 9, PALETTE["gold"])
        else:
            yield lit('<path d="M60,30 C50,8 30,10 32,22 C34,30 50,30 60,30Z M60,30 C70,8 90,10 88,22 C86,30 70,30 60,30Z"/>', PALETTE["gold"], 2.2)
            yield lit('<rect x="8" y="30" width="104" height="24" rx="6"/>', lighten("purple", 0.1), 2.6, highlight=(34, 36, 18, 4, 0))
            yield lit('<rect x="52" y="30" width="16" height="24"/>', PALETTE["gold"], 2, with_shadow=False)
    return svg(120, 116, parts)


def pointing_hand():
    """The tutorial hand; its fingertip is the top-left corner (anchor 0, 1)."""
    def parts():
        skin = "#ffd8b8"
        hand = ('<path d="M6,4 C10,1 15,3 16,7 L24,30 C26,26 32,26 34,30 C36,27 42,27 44,32 C47,29 53,30 54,36 '
                'L58,54 C60,66 54,78 42,82 C30,86 20,80 16,70 L4,42 C2,37 6,33 11,36 L18,46 L4,10 C3,7 4,5 6,4Z"/>')
        yield lit(hand, skin, 2.4, highlight=(12, 14, 3, 7, -20), outline=lighten("#c07a50", -0.3))
        yield lit('<path d="M20,74 L46,66 L54,86 L28,94Z"/>', PALETTE["blue"], 2.4, with_shadow=False)
    return svg(64, 96, parts)


def bottle_mouth():
    """The neck of the target jar over the HUD; collected pieces fly into it."""
    def parts():
        yield "", '<ellipse cx="45" cy="56" rx="40" ry="12" fill="#2a1533" opacity="0.35"/>'
        glass = '<path d="M14,10 L76,10 L72,26 C86,34 88,52 84,60 L6,60 C2,52 4,34 18,26Z"/>'
        yield lit(glass, "#bfeaff", 2.4, highlight=(24, 36, 5, 14, 10), light=0.7, dark=-0.2)
        yield lit('<rect x="10" y="2" width="70" height="14" rx="7"/>', PALETTE["wood"], 2.2, highlight=(30, 6, 18, 3, 0))
        yield "", '<path d="M14,40 C30,46 60,46 76,40" fill="none" stroke="#ffffff" stroke-width="2" opacity="0.7"/>'
    return svg(90, 66, parts)


def help_sign():
    """A little sign hanging from its string (anchor at the top centre)."""
    def parts():
        yield "", f'<path d="M32,2 L16,22 M32,2 L48,22" stroke="{lighten("wood", -0.5)}" stroke-width="2.2" fill="none"/>'
        yield "", '<circle cx="32" cy="3" r="2.6" fill="#7a4a2a"/>'
        yield lit('<rect x="6" y="20" width="52" height="40" rx="9"/>', PALETTE["wood"], 2.4, highlight=(22, 26, 12, 4, 0))
        yield "", ('<text x="32" y="52" text-anchor="middle" font-family="Comfortaa" font-weight="bold" font-size="32" '
                   f'fill="#ffffff" stroke="{outline_of("wood")}" stroke-width="3" paint-order="stroke">?</text>')
    return svg(64, 64, parts)


def panel(w, h, colour="cream"):
    """Dialog board: cream paper on a wooden frame (nine-slice: insets 40 on every side)."""
    def parts():
        yield lit(f'<rect x="4" y="4" width="{w - 8}" height="{h - 10}" rx="30"/>', PALETTE["wood"], 3, light=0.3)
        yield lit(f'<rect x="18" y="18" width="{w - 36}" height="{h - 38}" rx="20"/>', colour, 2.4, light=0.3, dark=-0.08,
                  with_shadow=False, outline=lighten("wood", -0.35))
    return svg(w, h, parts)


def ribbon(w=420, h=96):
    def parts():
        col = PALETTE["red"]
        for flip in (1, -1):
            x = 30 if flip == 1 else w - 30
            pts = [(x, 24), (x - 28 * flip, 24), (x - 14 * flip, 48), (x - 28 * flip, 72), (x, 72)]
            yield lit(f'<path d="{rounded_polygon(pts, 3)}"/>', lighten(col, -0.3), 2.4)
        yield lit(f'<path d="M30,16 C{w / 2},4 {w / 2},4 {w - 30},16 L{w - 30},64 C{w / 2},52 {w / 2},52 30,64Z"/>',
                  col, 2.6, highlight=(w / 2, 20, w / 3, 5, 0))
    return svg(w, h, parts)


def bar(w, h, colour, empty=False):
    def parts():
        if empty:
            yield lit(f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="{h / 2 - 2}"/>', "#5a3a6a", 2.4, light=-0.1, dark=-0.3,
                      with_shadow=False)
        else:
            yield lit(f'<rect x="5" y="5" width="{w - 10}" height="{h - 10}" rx="{h / 2 - 5}"/>', colour, 0,
                      highlight=(w / 2, h * 0.3, w * 0.45, h * 0.14, 0), with_shadow=False)
    return svg(w, h, parts)


def word(text, size=44, fill="#ffffff", outline=None):
    return text_image(text, size, fill, outline or lighten("orange", -0.5), stroke=4)


def build():
    s = SCRIPT
    save_png(pill(220, 88, "yellow"), "public/button_yellow.png", "big yellow button", s)
    save_png(pill(220, 88, "yellow", True), "public/button_yellow_down.png", "big yellow button, pressed", s)
    save_png(pill(220, 88, "green"), "res/public/button_green.png", "big green button", s)
    save_png(pill(220, 88, "green", True), "res/public/button_green_down.png", "big green button, pressed", s)
    save_png(pill(220, 88, "blue"), "res/public/button_blue.png", "big blue button", s)
    save_png(pill(220, 88, "blue", True), "res/public/button_blue_down.png", "big blue button, pressed", s)
    for name, (colour, glyph) in {
        "close": ("red", "close"), "pause": ("orange", "pause"), "play": ("green", "play"),
        "plus": ("green", "plus"), "music": ("blue", "music"), "sound": ("blue", "sound"),
        "set": ("purple", "set"), "home": ("blue", "home"), "retry": ("orange", "retry"), "next": ("green", "next"),
    }.items():
        save_png(round_button(72, PALETTE[colour], GLYPHS[glyph]), f"res/public/bt_{name}.png", f"round {name} button", s)
    for name, words in {"buy": "Buy", "ok": "OK", "play": "Play", "next": "Next", "again": "Again", "exit": "Exit",
                        "get": "Get", "sign": "Sign in", "spin": "Spin", "go": "Go!", "free": "Free", "use": "Use"}.items():
        save_png(word(words), f"public/word/{name}.png", f'caption picture "{words}" for buttons', s)
    for i in range(1, 8):
        save_png(item_icon(i), f"res/public/item_{i}.png", f"item {i} picture", s)
    save_png(gold_pile(), "res/public/goldss.png", "gold: a pile of coins", s)
    save_png(coin(), "res/public/coin.png", "one coin", s)
    save_png(energy_icon(), "res/LevelSelect/energy.png", "energy: lightning berry",
             s, also_addressed_as=["LevelSelect/energy.png"])
    save_png(gift_box(False), "res/GiftLayer/giveBoxClose.png", "closed gift box", s)
    save_png(gift_box(True), "res/GiftLayer/giveBoxOpen.png", "opened gift box", s)
    save_png(pointing_hand(), "res/GuideLayer/27.png", "tutorial pointing hand, fingertip at the top-left corner", s,
             also_addressed_as=["GuideLayer/27.png"])
    save_png(bottle_mouth(), "res/GameLayer/glass_bottle_mouth.png", "neck of the target jar over the HUD", s)
    save_png(help_sign(), "res/GameLayer/helpButton.png", "hanging help sign (anchor top centre)", s)
    for size in (24, 40, 64):
        save_png(star_icon(size, True), f"res/public/star_{size}.png", f"gold star {size} px", s)
        save_png(star_icon(size, False), f"res/public/star_{size}_empty.png", f"empty star {size} px", s)
    save_png(panel(480, 560), "res/public/panel.png", "dialog board (nine-slice, insets 40)", s, cap_insets=[40, 40, 40, 40])
    save_png(panel(200, 200, "#fff9ee"), "res/public/panel_small.png", "small board for slots (nine-slice, insets 40)", s,
             cap_insets=[40, 40, 40, 40])
    save_png(ribbon(), "res/public/ribbon.png", "title ribbon of the dialogs", s)
    save_png(bar(360, 36, "#5a3a6a", True), "res/public/bar_bg.png", "progress bar trough", s)
    save_png(bar(360, 36, PALETTE["green"]), "res/public/bar_green.png", "progress bar fill, green", s)
    save_png(bar(360, 36, PALETTE["gold"]), "res/public/bar_gold.png", "progress bar fill, gold", s)
    save_png(bar(360, 36, PALETTE["pink"]), "res/public/bar_pink.png", "progress bar fill, pink", s)
