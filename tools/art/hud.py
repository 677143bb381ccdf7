"""Pictures for the layouts' heads-up displays and dialogs: the level HUD (top board,
target slots, item slots, star bar marks), the world map's HUD and menu buttons, and
small marks (tick, cross, lock)."""

from artkit import PALETTE, lighten, render_svg, save_png, svg_doc
from shading import lit, reset_ids, rounded_polygon, sparkle, star_points
from ui import coin_parts, lightning, svg

SCRIPT = "tools/art/hud.py"


def hud_top():
    """Wooden board across the top of the level screen: moves, score, star bar, targets."""
    def parts():
        yield lit('<path d="M0,0 L640,0 L640,170 C640,196 620,206 596,206 L44,206 C20,206 0,196 0,170Z"/>',
                  PALETTE["wood"], 3, highlight=(320, 20, 300, 8, 0), light=0.35)
        yield lit('<rect x="14" y="12" width="612" height="180" rx="22"/>', lighten("wood", 0.25), 2.4,
                  with_shadow=False, light=0.2, dark=-0.1)
        # leaves and berries on the two lower corners
        for x, flip in ((30, 1), (610, -1)):
            leaves = "".join(f'<path transform="translate({x},196) rotate({a * flip}) scale({flip},1)" d="M0,0 C-8,-6 -8,-18 0,-26 C8,-18 8,-6 0,0Z"/>'
                             for a in (-70, -30, 10))
            yield lit(leaves, PALETTE["leaf"], 1.8)
            yield lit(f'<circle cx="{x + 14 * flip}" cy="194" r="7"/><circle cx="{x + 2 * flip}" cy="200" r="6"/>', "red", 1.6,
                      with_shadow=False)
    return svg(640, 210, parts)


def moves_badge():
    def parts():
        yield lit('<circle cx="70" cy="70" r="64"/>', PALETTE["green"], 3.2, highlight=(50, 42, 26, 14, -30))
        yield lit('<circle cx="70" cy="70" r="48"/>', lighten("green", -0.2), 2, with_shadow=False, light=0.1)
    return svg(140, 140, parts)


def slot(size, inner):
    """Rounded slot; a target slot's centre is the light board cell colour."""
    def parts():
        yield lit(f'<rect x="3" y="3" width="{size - 6}" height="{size - 6}" rx="{size * 0.22}"/>', lighten("wood", -0.1), 2.4, light=0.3)
        pad = (size - 64) / 2 if inner == PALETTE["cell"] else size * 0.12
        yield "", (f'<rect x="{pad}" y="{pad}" width="{size - 2 * pad}" height="{size - 2 * pad}" rx="{size * 0.12}" fill="{inner}" '
                   f'stroke="{lighten("wood", -0.5)}" stroke-width="1.6"/>')
    return svg(size, size, parts)


def mark(colour, glyph):
    """Small round badge with a white glyph: tick and cross."""
    def parts():
        yield lit('<circle cx="20" cy="20" r="17"/>', PALETTE[colour], 2.2, highlight=(14, 12, 6, 4, -30))
        yield "", f'<path d="{glyph}" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>'
    return svg(40, 40, parts)


def lock():
    def parts():
        yield "", f'<path d="M14,26 L14,18 C14,6 34,6 34,18 L34,26" fill="none" stroke="{lighten("stone", -0.5)}" stroke-width="7"/>'
        yield "", '<path d="M14,26 L14,18 C14,6 34,6 34,18 L34,26" fill="none" stroke="#dfe3ea" stroke-width="3.5"/>'
        yield lit('<rect x="6" y="24" width="36" height="26" rx="6"/>', PALETTE["gold"], 2.4, highlight=(16, 28, 8, 3, 0))
        yield "", f'<circle cx="24" cy="35" r="3.4" fill="{lighten("gold", -0.6)}"/><rect x="22.5" y="36" width="3" height="8" fill="{lighten("gold", -0.6)}"/>'
    return svg(48, 54, parts)


def bar_star():
    """Star on the star bar; 'lit' when its score is reached."""
    def parts(on):
        def inner():
            pts = star_points(24, 25, 21, 10)
            yield lit(f'<path d="{rounded_polygon(pts, 3)}"/>', PALETTE["gold"] if on else "#8a7a9a", 2.2,
                      highlight=(18, 16, 6, 4, -30) if on else None)
            if on:
                yield "", sparkle(36, 10, 6)
        return inner
    return svg(48, 48, parts(True)), svg(48, 48, parts(False))


def menu_button(glyph, colour):
    """Round world-map menu button with a picture on it (86 px)."""
    def parts():
        yield lit('<circle cx="43" cy="46" r="38"/>', lighten(colour, -0.45), 2.6)
        yield lit('<circle cx="43" cy="42" r="38"/>', colour, 2.6, highlight=(32, 26, 16, 9, -30), with_shadow=False)
        yield from glyph()
    return svg(86, 90, parts)


def glyph_shop():
    yield lit('<path d="M22,36 L64,36 L60,64 L26,64Z"/>', PALETTE["red"], 2.2)
    yield "", '<path d="M30,36 C30,22 56,22 56,36" fill="none" stroke="#ffffff" stroke-width="4"/>'
    yield "", '<path d="M22,36 L64,36" stroke="#ffffff" stroke-width="3" stroke-dasharray="6 4"/>'


def glyph_bag():
    yield lit('<path d="M20,40 C20,30 66,30 66,40 L64,62 C62,68 24,68 22,62Z"/>', PALETTE["wood"], 2.2)
    yield lit('<path d="M26,40 C26,22 60,22 60,40 L56,40 C56,28 30,28 30,40Z"/>', lighten("wood", -0.2), 1.8, with_shadow=False)
    yield lit('<rect x="37" y="44" width="12" height="10" rx="3"/>', PALETTE["gold"], 1.6, with_shadow=False)


def glyph_task():
    yield lit('<rect x="24" y="18" width="38" height="46" rx="5"/>', PALETTE["cream"], 2.2)
    for y in (30, 40, 50):
        yield "", f'<path d="M30,{y} l4,4 l7,-8" fill="none" stroke="{PALETTE["green"]}" stroke-width="3" stroke-linecap="round"/>'
        yield "", f'<path d="M44,{y} L56,{y}" stroke="{lighten("wood", -0.3)}" stroke-width="3" stroke-linecap="round"/>'


def glyph_daily():
    yield lit('<rect x="22" y="22" width="42" height="40" rx="6"/>', "#ffffff", 2.2, light=0.1, dark=-0.1)
    yield lit('<rect x="22" y="22" width="42" height="12" rx="5"/>', PALETTE["red"], 2, with_shadow=False)
    yield "", ('<text x="43" y="57" text-anchor="middle" font-family="Comfortaa" font-weight="bold" font-size="20" '
               f'fill="{PALETTE["ink"]}">7</text>')


def glyph_wheel():
    colours = ["red", "yellow", "green", "blue", "purple", "orange"]
    import math
    body = ""
    for i, c in enumerate(colours):
        a0, a1 = math.radians(i * 60 - 90), math.radians(i * 60 - 30)
        body += (f'<path d="M43,42 L{43 + 22 * math.cos(a0):.1f},{42 + 22 * math.sin(a0):.1f} A22,22 0 0 1 '
                 f'{43 + 22 * math.cos(a1):.1f},{42 + 22 * math.sin(a1):.1f}Z" fill="{lighten(c, 0.2)}"/>')
    yield "", body + f'<circle cx="43" cy="42" r="22" fill="none" stroke="{PALETTE["ink"]}" stroke-width="2.4"/>'
    yield lit('<circle cx="43" cy="42" r="6"/>', PALETTE["gold"], 1.6, with_shadow=False)


def glyph_gift():
    yield lit('<rect x="22" y="36" width="42" height="28" rx="4"/>', PALETTE["purple"], 2.2)
    yield lit('<rect x="18" y="28" width="50" height="12" rx="4"/>', lighten("purple", 0.15), 2.2, with_shadow=False)
    yield lit('<rect x="39" y="28" width="8" height="36"/>', PALETTE["gold"], 1.6, with_shadow=False)
    yield lit('<path d="M43,28 C36,16 26,18 28,24 C30,28 38,28 43,28Z M43,28 C50,16 60,18 58,24 C56,28 48,28 43,28Z"/>', PALETTE["gold"], 1.6)


def glyph_role():
    yield lit('<circle cx="43" cy="32" r="11"/>', "#ffdcc2", 2.2)
    yield lit('<path d="M24,64 C24,46 62,46 62,64Z"/>', PALETTE["green"], 2.2)


def hud_pill(icon):
    """Counter at the top of the world map: an icon and room for a number, with a plus."""
    def parts():
        yield lit('<rect x="26" y="10" width="170" height="44" rx="22"/>', "#5a3a6a", 2.4, light=0.2, dark=-0.3)
        yield from icon()
        yield lit('<circle cx="186" cy="32" r="16"/>', PALETTE["green"], 2.2, with_shadow=False)
        yield "", '<path d="M186,24 L186,40 M178,32 L194,32" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>'
    return svg(206, 64, parts)


def pill_energy():
    yield lit('<circle cx="30" cy="32" r="26"/>', PALETTE["blue"], 2.4, highlight=(22, 22, 9, 5, -30))
    yield lightning(30, 32, 0.85)


def pill_gold():
    yield coin_parts(30, 31, 25)


def day_tile(n):
    """A day of the sign-in calendar with its caption; day 7 is the wide, golden one."""
    from lettering import gradient_text

    w = 250 if n == 7 else 120
    colour = PALETTE["gold"] if n == 7 else PALETTE["cream"]

    def parts():
        yield lit(f'<rect x="4" y="4" width="{w - 8}" height="138" rx="18"/>', lighten("wood", -0.05), 2.6, light=0.3)
        yield lit(f'<rect x="12" y="34" width="{w - 24}" height="100" rx="12"/>', colour, 2, with_shadow=False, light=0.3, dark=-0.1)
        yield lit(f'<rect x="4" y="4" width="{w - 8}" height="30" rx="14"/>', PALETTE["red"], 2.2, with_shadow=False,
                  highlight=(w / 2, 10, w / 3, 3, 0))
    img = svg(w, 146, parts)
    cap = gradient_text(f"Day {n}", 22, "#ffffff", "#ffe9b0", lighten("red", -0.55), 3, shadow=False)
    img.alpha_composite(cap, ((w - cap.width) // 2, max(0, 17 - cap.height // 2)))
    return img


def build():
    s = SCRIPT
    save_png(hud_top(), "res/GameLayer/hud_top.png", "wooden board across the top of the level screen", s)
    save_png(moves_badge(), "res/GameLayer/moves_bg.png", "round badge behind the moves left", s)
    save_png(slot(84, PALETTE["cell"]), "res/GameLayer/target_bg.png",
             "target slot; its 64 x 64 centre is the board cell colour, like the piece pictures", s)
    save_png(slot(96, "#fff4dc"), "res/GameLayer/item_bg.png", "item button slot of the level screen", s)
    on, off = bar_star()
    save_png(on, "res/GameLayer/bar_star.png", "star on the star bar, reached", s)
    save_png(off, "res/GameLayer/bar_star_bg.png", "star on the star bar, not reached yet", s)
    save_png(mark("green", "M11,20 L18,27 L30,13"), "res/public/tick.png", "tick: target met, task done, day signed", s)
    save_png(mark("red", "M13,13 L27,27 M27,13 L13,27"), "res/public/cross.png", "cross: target missed", s)
    save_png(lock(), "res/public/lock.png", "padlock", s)
    for name, glyph, colour in (("shop", glyph_shop, "orange"), ("bag", glyph_bag, "green"), ("task", glyph_task, "blue"),
                                ("daily", glyph_daily, "pink"), ("wheel", glyph_wheel, "yellow"), ("gift", glyph_gift, "purple"),
                                ("role", glyph_role, "teal")):
        save_png(menu_button(glyph, PALETTE[colour]), f"res/LevelSelect/bt_{name}.png", f"world map menu button: {name}", s)
    for n in range(1, 8):
        save_png(day_tile(n), f"res/DailyLayer/day_{n}.png", f"sign-in calendar: day {n} (the reward picture goes on it)", s)
    save_png(hud_pill(pill_energy), "res/LevelSelect/hud_energy.png", "world map counter: energy (number on the dark pill)", s)
    save_png(hud_pill(pill_gold), "res/LevelSelect/hud_gold.png", "world map counter: gold (number on the dark pill)", s)
