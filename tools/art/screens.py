"""Full-screen pictures: splash, title, level background, the tall world map with its
winding trail of 60 level stops, and the board tileset of the level maps."""

import json
import math
import os
import random

from PIL import Image

from artkit import PALETTE, ROOT, lighten, render_svg, save_jpg, save_png, save_text, svg_doc
from shading import blur_filter, lit, reset_ids, sparkle, star_points, rounded_polygon, uid

SCRIPT = "tools/art/screens.py"
DW, DH = 640, 1136
MAP_SEGMENTS = 6
MAP_H = DH * MAP_SEGMENTS
LEVELS = 60


def sky(w, h, top="#7fd3ff", bottom="#e8f9ff"):
    gid = uid("sky")
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient>',
            f'<rect width="{w}" height="{h}" fill="url(#{gid})"/>')


def sun(x, y, r):
    fid = uid("sun")
    return (blur_filter(fid, r * 0.35),
            f'<circle cx="{x}" cy="{y}" r="{r * 1.6}" fill="#fff6c0" opacity="0.7" filter="url(#{fid})"/>'
            f'<circle cx="{x}" cy="{y}" r="{r}" fill="#fff3a0"/>')


def hill(y, amp, colour, w=DW, seed=0, bottom=None):
    rng = random.Random(seed)
    pts = []
    n = 6
    phase = rng.uniform(0, 6.28)
    for i in range(n + 1):
        x = w * i / n
        pts.append((x, y + amp * math.sin(phase + i * 1.3) + rng.uniform(-amp * 0.3, amp * 0.3)))
    d = f"M0,{bottom or y + 2000} L{pts[0][0]},{pts[0][1]:.1f}"
    for a, b in zip(pts, pts[1:]):
        mx = (a[0] + b[0]) / 2
        d += f" C{mx:.1f},{a[1]:.1f} {mx:.1f},{b[1]:.1f} {b[0]:.1f},{b[1]:.1f}"
    d += f" L{w},{bottom or y + 2000}Z"
    gid = uid("hl")
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="0.3" y2="1"><stop offset="0" stop-color="{lighten(colour, 0.25)}"/>'
            f'<stop offset="0.35" stop-color="{colour}"/><stop offset="1" stop-color="{lighten(colour, -0.25)}"/></linearGradient>',
            f'<path d="{d}" fill="url(#{gid})" stroke="{lighten(colour, -0.35)}" stroke-width="2"/>')


def bush(x, y, s, berry="red"):
    parts = []
    blob = "".join(f'<circle cx="{x + dx * s}" cy="{y + dy * s}" r="{r * s}"/>' for dx, dy, r in
                   ((-18, 0, 16), (0, -10, 20), (18, 0, 16), (0, 4, 16)))
    parts.append(lit(blob, lighten("leaf", -0.05), 2.2 * min(1, s + 0.3), highlight=(x - 8 * s, y - 18 * s, 10 * s, 5 * s, -20)))
    bb = "".join(f'<circle cx="{x + dx * s}" cy="{y + dy * s}" r="{4.2 * s}"/>' for dx, dy in ((-16, -2), (-4, -16), (10, -8), (20, 4), (2, 4)))
    parts.append(lit(bb, berry, 1.4 * min(1, s + 0.3), with_shadow=False))
    return parts


def tree(x, y, s):
    parts = [lit(f'<rect x="{x - 7 * s}" y="{y - 30 * s}" width="{14 * s}" height="{34 * s}" rx="{4 * s}"/>', PALETTE["brown"], 2)]
    crown = "".join(f'<circle cx="{x + dx * s}" cy="{y + dy * s}" r="{r * s}"/>' for dx, dy, r in
                    ((0, -62, 28), (-22, -44, 22), (22, -44, 22), (0, -38, 24)))
    parts.append(lit(crown, "#3fae5a", 2.4, highlight=(x - 12 * s, y - 76 * s, 12 * s, 7 * s, -30)))
    return parts


def fruit_tree(x, y, s):
    parts = tree(x, y, s)
    fruit = "".join(f'<circle cx="{x + dx * s}" cy="{y + dy * s}" r="{4.5 * s}"/>' for dx, dy in ((-14, -60), (10, -70), (18, -46), (-20, -40), (2, -48)))
    parts.append(lit(fruit, "orange", 1.3, with_shadow=False))
    return parts


def pine(x, y, s, snow=False):
    parts = [lit(f'<rect x="{x - 5 * s}" y="{y - 16 * s}" width="{10 * s}" height="{20 * s}" rx="{3 * s}"/>', PALETTE["brown"], 2)]
    for k, (w, top) in enumerate(((30, -50), (24, -72), (17, -92))):
        base = top + 34
        d = f"M{x - w * s},{y + base * s} L{x},{y + top * s} L{x + w * s},{y + base * s}Z"
        parts.append(lit(f'<path d="{d}"/>', "#2f9a5a", 2.2, with_shadow=(k == 0)))
        if snow:
            cap = f"M{x - w * 0.45 * s},{y + (top + 15) * s} L{x},{y + top * s} L{x + w * 0.45 * s},{y + (top + 15) * s}Z"
            parts.append(lit(f'<path d="{cap}"/>', "#ffffff", 0, with_shadow=False, light=0.1, dark=-0.1))
    return parts


def signpost(x, y, text):
    """A wooden sign naming the region where its part of the trail begins."""
    w = 16 + 11.5 * len(text)
    parts = [lit(f'<rect x="{x - 4}" y="{y - 44}" width="8" height="48" rx="3"/>', lighten("wood", -0.2), 2),
             lit(f'<rect x="{x - w / 2}" y="{y - 74}" width="{w}" height="34" rx="8"/>', PALETTE["wood"], 2.4,
                 highlight=(x - w / 4, y - 68, w / 4, 4, 0))]
    parts.append(("", f'<text x="{x}" y="{y - 50}" text-anchor="middle" font-family="Comfortaa" font-weight="bold" font-size="19" '
                      f'fill="#ffffff" stroke="{lighten("wood", -0.6)}" stroke-width="3" paint-order="stroke">{text}</text>'))
    return parts


REGION_NAMES = ["Berry Meadow", "Bramble Woods", "Bluewater Lake", "Orchard Hills", "Sunset Heights", "Snowberry Peak"]


def flower(x, y, s, colour):
    petals = "".join(f'<circle cx="{x + 5 * s * math.cos(a * 1.2566):.1f}" cy="{y + 5 * s * math.sin(a * 1.2566):.1f}" r="{3.6 * s:.1f}"/>' for a in range(5))
    d, b = lit(petals, colour, 1.2, with_shadow=False)
    return [(d, b + f'<circle cx="{x}" cy="{y}" r="{2.4 * s}" fill="#ffe58a"/>')]


def cloud(x, y, s):
    blob = "".join(f'<circle cx="{x + dx * s}" cy="{y + dy * s}" r="{r * s}"/>' for dx, dy, r in ((-30, 6, 20), (0, -6, 28), (30, 6, 20), (0, 10, 18)))
    return [lit(blob, "#ffffff", 0, light=0.2, dark=-0.08)]


def logo():
    """The game title for the title screen."""
    reset_ids()
    letters = "Berrytrek"
    cols = ["red", "orange", "yellow", "green", "blue", "purple", "pink", "red", "orange"]
    defs = body = ""
    x = 28
    widths = [46, 42, 36, 36, 40, 32, 36, 42, 44]
    for i, (ch, col, w) in enumerate(zip(letters, cols, widths)):
        y = 118 + 8 * math.sin(i * 0.9)
        gid = uid("lt")
        defs += (f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{lighten(col, 0.5)}"/>'
                 f'<stop offset="1" stop-color="{PALETTE[col]}"/></linearGradient>')
        t = f'font-family="Comfortaa" font-weight="bold" font-size="84" x="{x}" y="{y:.1f}"'
        body += (f'<text {t} fill="#2a1533" opacity="0.3" transform="translate(3,5)">{ch}</text>'
                 f'<text {t} fill="#ffffff" stroke="#ffffff" stroke-width="16" stroke-linejoin="round">{ch}</text>'
                 f'<text {t} fill="url(#{gid})" stroke="{lighten(col, -0.55)}" stroke-width="5" stroke-linejoin="round" paint-order="stroke">{ch}</text>')
        x += w + 14
    # a little trail line under the word
    body += (f'<path d="M40,170 C160,150 260,196 380,168 C440,154 480,160 500,166" fill="none" stroke="{lighten("wood", -0.2)}" '
             'stroke-width="6" stroke-dasharray="2 14" stroke-linecap="round"/>')
    d, b = lit('<path d="M500,166 C490,150 492,138 500,134 C508,138 510,150 500,166Z"/>', "red", 2)
    return render_svg(svg_doc(540, 200, body + b, defs + d), 540, 200)


def landscape(w, h, with_logo_space=False, seed=1):
    parts = [sky(w, h), sun(90, 110, 48)]
    for i, (x, y, s) in enumerate(((430, 150, 1.3), (170, 250, 0.9), (560, 330, 0.8))):
        parts += cloud(x, y, s)
    parts.append(hill(h * 0.55, 30, "#a8df7a", w, seed))
    parts.append(hill(h * 0.66, 40, "#8fd35c", w, seed + 1))
    rng = random.Random(seed)
    for i in range(7):
        parts += bush(rng.uniform(30, w - 30), h * 0.66 + rng.uniform(20, 80), rng.uniform(0.7, 1.1),
                      ["red", "purple", "blue"][i % 3])
    parts.append(hill(h * 0.8, 30, "#74c24a", w, seed + 2))
    parts += tree(70, h * 0.8 + 20, 1.2) + tree(560, h * 0.8 + 10, 1.0)
    for i in range(26):
        parts += flower(rng.uniform(10, w - 10), rng.uniform(h * 0.84, h - 10), rng.uniform(0.9, 1.5),
                        PALETTE[["pink", "yellow", "white", "orange"][i % 4]])
    return parts


def assemble(w, h, parts):
    defs = body = ""
    for d, b in parts:
        defs += d
        body += b
    return svg_doc(w, h, body, defs)


def _trekkers(img, y):
    """The three roles standing together on the hill, the mascot in front."""
    from characters import bear, girl, owl, render_parts

    for draw, x, dy, s in ((bear, 60, 0, 1.0), (owl, 380, 10, 0.9), (lambda: girl("happy", "grin", "wave", "sparkles"), 210, 40, 1.1)):
        reset_ids()
        body = render_parts(draw())
        body = body.resize((int(body.width * s), int(body.height * s)), Image.LANCZOS)
        img.alpha_composite(body, (x, y + dy))


def splash():
    reset_ids()
    img = render_svg(assemble(DW, DH, landscape(DW, DH, seed=3)), DW, DH)
    lg = logo()
    img.alpha_composite(lg, ((DW - lg.width) // 2, 250))
    _trekkers(img, 640)
    return img


def title_background():
    """Behind the title lettering and the loading bar: the same country, the three trekkers lower down."""
    reset_ids()
    img = render_svg(assemble(DW, DH, landscape(DW, DH, seed=7)), DW, DH)
    _trekkers(img, 700)
    return img


def game_background():
    """Behind the board: a soft meadow, darker towards the bottom so the board stands out."""
    reset_ids()
    parts = [sky(DW, DH, "#9be0ff", "#eafaff"), sun(70, 70, 40)]
    parts += cloud(520, 120, 0.9) + cloud(200, 60, 0.6)
    parts.append(hill(300, 24, "#b2e58a", DW, 11))
    parts.append(hill(380, 20, "#97d86a", DW, 12))
    gid = uid("fade")
    parts.append((f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#6fbf4a" stop-opacity="0"/>'
                  f'<stop offset="1" stop-color="#4f9a38" stop-opacity="0.6"/></linearGradient>',
                  f'<rect y="380" width="{DW}" height="{DH - 380}" fill="url(#{gid})"/>'))
    rng = random.Random(5)
    for i in range(30):
        parts += flower(rng.uniform(10, DW - 10), rng.uniform(420, DH - 10), rng.uniform(0.8, 1.2),
                        PALETTE[["pink", "yellow", "white"][i % 3]])
    return render_svg(assemble(DW, DH, parts), DW, DH)


def board_frame():
    """Rounded wooden frame drawn behind the board's 11 x 11 cells (11 * 64 = 704 wide, scaled by layouts)."""
    reset_ids()
    s = 640
    parts = [lit(f'<rect x="6" y="6" width="{s - 12}" height="{s - 12}" rx="36"/>', PALETTE["wood"], 3, light=0.3),
             lit(f'<rect x="20" y="20" width="{s - 40}" height="{s - 40}" rx="26"/>', lighten(PALETTE["cell"], -0.25), 2.4,
                 with_shadow=False, light=0.1, dark=-0.1)]
    return render_svg(assemble(s, s, parts), s, s)


# ---------------------------------------------------------------- world map


def level_points():
    """Stops of the trail from level 1 (bottom) to 60 (top), in map coordinates with
    y growing upwards from the bottom of the map, as the scroll view places them."""
    pts = []
    margin_bottom, margin_top = 220, 260
    step = (MAP_H - margin_bottom - margin_top) / (LEVELS - 1)
    for i in range(LEVELS):
        y = margin_bottom + i * step
        x = 320 + 190 * math.sin(i * 0.55) * (0.85 + 0.15 * math.cos(i * 0.21))
        pts.append((round(x, 1), round(y, 1)))
    return pts


def _trail_path(pts):
    # Catmull-Rom through the stops, in SVG space (y down)
    p = [(x, MAP_H - y) for x, y in pts]
    p = [(p[0][0], p[0][1] + 200)] + p + [(p[-1][0], p[-1][1] - 200)]
    d = f"M{p[1][0]},{p[1][1]}"
    for i in range(1, len(p) - 2):
        p0, p1, p2, p3 = p[i - 1], p[i], p[i + 1], p[i + 2]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f" C{c1[0]:.1f},{c1[1]:.1f} {c2[0]:.1f},{c2[1]:.1f} {p2[0]:.1f},{p2[1]:.1f}"
    return d


REGIONS = [  # from the bottom: meadow, berry woods, lake shore, orchard hills, sunset heights, snowy peak
    ("#9ad866", "#7cc24c"), ("#6fbf5a", "#4f9f45"), ("#8fd3a0", "#5ab08a"),
    ("#b5d86a", "#8fbf4a"), ("#e6c37a", "#c99a5a"), ("#e8f2ff", "#bcd3f0"),
]


def world_map():
    reset_ids()
    parts = []
    gid = uid("reg")
    stops = ""
    for i, (a, b) in enumerate(REGIONS):
        y0 = 1 - (i + 1) / len(REGIONS)
        stops += f'<stop offset="{y0 + 0.02:.3f}" stop-color="{a}"/><stop offset="{y0 + 1 / len(REGIONS) - 0.02:.3f}" stop-color="{b}"/>'
    # stops must ascend: build them top (snow) to bottom (meadow)
    ordered = []
    for i, (a, b) in reversed(list(enumerate(REGIONS))):
        top = 1 - (i + 1) / len(REGIONS)
        ordered.append((top + 0.03, a))
        ordered.append((top + 1 / len(REGIONS) - 0.03, b))
    stops = "".join(f'<stop offset="{o:.3f}" stop-color="{c}"/>' for o, c in ordered)
    parts.append((f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">{stops}</linearGradient>',
                  f'<rect width="{DW}" height="{MAP_H}" fill="url(#{gid})"/>'))
    rng = random.Random(60)
    pts = level_points()
    seg = DH
    # a lake in the third region, a river crossing, hills at the sides
    lake_y = MAP_H - 2.5 * seg
    parts.append(lit(f'<ellipse cx="520" cy="{lake_y}" rx="150" ry="90"/>', "#5cc3f0", 3, light=0.5,
                     highlight=(470, lake_y - 40, 60, 14, -10)))
    parts.append(lit(f'<ellipse cx="90" cy="{lake_y + 300}" rx="120" ry="60"/>', "#5cc3f0", 3, light=0.5))
    # snowy peaks at the top
    for x, w, hgt in ((120, 260, 420), (420, 320, 520), (640, 200, 300)):
        base = 620
        d = f"M{x - w / 2},{base} L{x},{base - hgt} L{x + w / 2},{base}Z"
        parts.append(lit(f'<path d="{d}"/>', "#a9b8d8", 3, light=0.4))
        cap = f"M{x - w * 0.16},{base - hgt * 0.68} L{x},{base - hgt} L{x + w * 0.16},{base - hgt * 0.68} L{x + w * 0.05},{base - hgt * 0.62} L{x - w * 0.06},{base - hgt * 0.7}Z"
        parts.append(lit(f'<path d="{cap}"/>', "#ffffff", 2, with_shadow=False, light=0.1, dark=-0.1))
    # soft snow drifts hide the feet of the mountains
    gid = uid("drift")
    top = "M0,612 C90,590 170,630 260,606 C350,584 440,628 530,604 C580,592 620,600 640,606"
    parts.append((f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#f6faff"/>'
                  f'<stop offset="0.35" stop-color="#f6faff"/><stop offset="1" stop-color="#f6faff" stop-opacity="0"/></linearGradient>',
                  f'<path d="{top} L640,1000 L0,1000Z" fill="url(#{gid})"/>'
                  f'<path d="{top}" fill="none" stroke="#c9d8f0" stroke-width="3"/>'))
    # the trail: a wide sandy path with a dotted centre
    trail = _trail_path(pts)
    parts.append(("", f'<path d="{trail}" fill="none" stroke="{lighten("wood", -0.45)}" stroke-width="50" stroke-linecap="round"/>'
                      f'<path d="{trail}" fill="none" stroke="#f3d9a4" stroke-width="42" stroke-linecap="round"/>'
                      f'<path d="{trail}" fill="none" stroke="#e2bf80" stroke-width="6" stroke-dasharray="2 22" stroke-linecap="round"/>'))
    # scenery away from the trail
    signs = []
    for i, name in enumerate(REGION_NAMES):
        # beside the first stop of each stretch of ten levels, on the side away from the bend
        px, py = pts[i * 10]
        side = -1 if px > DW / 2 else 1
        signs.append((px + side * 130, MAP_H - py + 30, name))

    def near_trail(x, y):
        return any(abs(x - px) < 90 and abs(y - (MAP_H - py)) < 90 for px, py in pts) or any(
            abs(x - sx) < 120 and -40 < y - sy < 150 for sx, sy, _ in signs)
    scenery = []
    tries = 0
    while len(scenery) < 150 and tries < 4000:
        tries += 1
        x, y = rng.uniform(20, DW - 20), rng.uniform(700, MAP_H - 20)
        if near_trail(x, y) or (abs(x - 520) < 170 and abs(y - lake_y) < 110):
            continue
        region = int((MAP_H - y) / seg)
        kind = rng.random()
        n = len(scenery)
        if region == 5:
            item = pine(x, y, rng.uniform(0.8, 1.1), snow=True)
        elif region == 1 or kind < 0.25:
            item = fruit_tree(x, y, rng.uniform(0.8, 1.2)) if region == 3 else tree(x, y, rng.uniform(0.8, 1.2))
        elif region == 4 and kind < 0.45:
            item = pine(x, y, rng.uniform(0.8, 1.1))
        elif kind < 0.6:
            item = bush(x, y, rng.uniform(0.7, 1.1), ["red", "purple", "blue", "orange"][n % 4])
        else:
            item = flower(x, y, rng.uniform(1.0, 1.6), PALETTE[["pink", "yellow", "white", "orange"][n % 4]])
        scenery.append((y, n, item))
    for i, (sx, sy, name) in enumerate(signs):
        scenery.append((sy, 1000 + i, signpost(sx, sy, name)))
    # farther things first, so nearer ones overlap them
    for _, _, item in sorted(scenery, key=lambda e: (e[0], e[1])):
        parts += item
    svg = assemble(DW, MAP_H, parts)
    return render_svg(svg, DW, MAP_H), pts


def level_button(state):
    reset_ids()
    colour = {"open": PALETTE["pink"], "done": PALETTE["green"], "lock": "#a9a3b8"}[state]
    parts = [lit('<ellipse cx="44" cy="50" rx="38" ry="34"/>', lighten(colour, -0.4), 2.6),
             lit('<ellipse cx="44" cy="44" rx="38" ry="34"/>', colour, 2.6, highlight=(32, 28, 18, 8, -15), with_shadow=False)]
    if state == "lock":
        parts.append(lit('<rect x="32" y="40" width="24" height="20" rx="4"/>', PALETTE["gold"], 2))
        parts.append(("", f'<path d="M37,41 L37,34 C37,26 51,26 51,34 L51,41" fill="none" stroke="{lighten("gold", -0.55)}" stroke-width="4"/>'))
    return render_svg(assemble(88, 88, parts), 76, 76)


def marker():
    """Map pin of the current level; the role portrait (120 px) sits in its ring, scaled 0.7."""
    reset_ids()
    pin = '<path d="M50,118 C40,100 8,78 8,48 C8,24 28,6 50,6 C72,6 92,24 92,48 C92,78 60,100 50,118Z"/>'
    parts = [lit(pin, PALETTE["red"], 3, highlight=(34, 24, 14, 8, -30)),
             ("", '<circle cx="50" cy="48" r="34" fill="#ffffff"/>')]
    return render_svg(assemble(100, 124, parts), 100, 124)


def build():
    save_jpg(splash(), "splash.jpg", "splash screen (covers the visible area, centred)", SCRIPT)
    save_png(title_background(), "res/StartLayer/start_bg.png", "title screen background", SCRIPT)
    save_png(logo(), "res/StartLayer/logo.png", "game title lettering", SCRIPT)
    save_png(game_background(), "res/GameLayer/game_bg.png", "level screen background", SCRIPT)
    save_png(board_frame(), "res/GameLayer/board_frame.png", "frame behind the board (nine-slice, insets 48)", SCRIPT,
             cap_insets=[48, 48, 48, 48])
    img, pts = world_map()
    for i in range(MAP_SEGMENTS):
        # segment 1 is the bottom of the map
        top = MAP_H - (i + 1) * DH
        save_png(img.crop((0, top, DW, top + DH)), f"res/LevelSelect/map_bg_{i + 1}.png",
                 f"world map segment {i + 1} of {MAP_SEGMENTS} (1 = bottom), stack them upwards", SCRIPT)
    stops = {"map_size": [DW, MAP_H], "segments": MAP_SEGMENTS, "origin": "bottom-left, y up",
             "levels": {str(i + 1): list(p) for i, p in enumerate(pts)}}
    save_text(json.dumps(stops, indent=1) + "\n", "res/LevelSelect/level_stops.json",
              "positions of the 60 level stops on the world map trail (for the layout generator)", SCRIPT)
    for state, what in (("open", "playable level"), ("done", "cleared level"), ("lock", "locked level")):
        save_png(level_button(state), f"res/LevelSelect/level_{state}.png", f"world map stop: {what}", SCRIPT)
    save_png(marker(), "res/LevelSelect/head_tip.png", "map pin of the current level (portrait goes in the ring)", SCRIPT)
