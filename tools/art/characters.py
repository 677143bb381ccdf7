"""The mascot (girl/01..21.png, role 1) and the other two roles, Dorn the bear and
Vesk the owl: full bodies and round portraits cut from the same drawing."""

from artkit import PALETTE, lighten, outline_of, render_svg, save_png, svg_doc
from shading import lit, reset_ids, sparkle, uid

SCRIPT = "tools/art/characters.py"
INK = PALETTE["ink"]
SKIN = "#ffdcc2"
HAIR = "#8a4b2a"
W, H = 200, 250  # drawing box of a full body


def _stroke(d, w=3.2, colour=INK):
    return f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{w}" stroke-linecap="round" stroke-linejoin="round"/>'


def eyes(kind, lx=80, rx=120, y=104):
    out = ""
    for i, x in enumerate((lx, rx)):
        k = kind
        if kind == "wink":
            k = "open" if i == 0 else "happy"
        if k in ("open", "sad", "look"):
            dx = 3 if kind == "look" else 0
            out += f'<ellipse cx="{x}" cy="{y}" rx="6.5" ry="9" fill="{INK}"/>'
            out += f'<circle cx="{x - 2 + dx}" cy="{y - 3.5}" r="2.8" fill="#ffffff"/><circle cx="{x + 2.5 + dx}" cy="{y + 3.5}" r="1.3" fill="#ffffff"/>'
            if k == "sad":
                out += _stroke(f"M{x - 9},{y - 17 + (4 if i == 0 else 0)} L{x + 9},{y - 17 + (0 if i == 0 else 4)}", 2.6)
        elif k == "happy":
            out += _stroke(f"M{x - 8},{y + 2} Q{x},{y - 9} {x + 8},{y + 2}", 3.4)
        elif k == "closed":
            out += _stroke(f"M{x - 8},{y} Q{x},{y + 7} {x + 8},{y}", 3.2)
        elif k == "surprised":
            out += f'<circle cx="{x}" cy="{y}" r="9" fill="#ffffff" stroke="{INK}" stroke-width="2.4"/><circle cx="{x}" cy="{y}" r="4.5" fill="{INK}"/>'
        elif k == "star":
            from shading import star_points, rounded_polygon
            out += f'<path d="{rounded_polygon(star_points(x, y, 10, 4.5), 1.2)}" fill="{PALETTE["gold"]}" stroke="{lighten("gold", -0.55)}" stroke-width="1.6"/>'
        elif k == "heart":
            out += (f'<path d="M{x},{y + 8} C{x - 12},{y} {x - 9},{y - 9} {x},{y - 4} C{x + 9},{y - 9} {x + 12},{y} {x},{y + 8}Z" '
                    f'fill="{PALETTE["red"]}" stroke="{lighten("red", -0.5)}" stroke-width="1.6"/>')
    return out


def mouth(kind, x=100, y=126):
    if kind == "smile":
        return _stroke(f"M{x - 10},{y - 2} Q{x},{y + 8} {x + 10},{y - 2}")
    if kind == "grin":
        return (f'<path d="M{x - 13},{y - 4} Q{x},{y + 16} {x + 13},{y - 4}Z" fill="#b8323f" stroke="{INK}" stroke-width="2.6" stroke-linejoin="round"/>'
                f'<path d="M{x - 6},{y + 5} Q{x},{y + 1} {x + 6},{y + 5} Q{x},{y + 9} {x - 6},{y + 5}Z" fill="#ff8fa0"/>')
    if kind == "o":
        return f'<ellipse cx="{x}" cy="{y + 2}" rx="5" ry="6.5" fill="#b8323f" stroke="{INK}" stroke-width="2.4"/>'
    if kind == "frown":
        return _stroke(f"M{x - 9},{y + 4} Q{x},{y - 4} {x + 9},{y + 4}")
    if kind == "flat":
        return _stroke(f"M{x - 7},{y + 1} L{x + 7},{y + 1}")
    if kind == "tongue":
        return (_stroke(f"M{x - 10},{y - 2} Q{x},{y + 8} {x + 10},{y - 2}") +
                f'<path d="M{x + 1},{y + 3} Q{x + 5},{y + 13} {x + 9},{y + 1}Z" fill="#ff7f95" stroke="{INK}" stroke-width="2"/>')
    raise ValueError(kind)


ARMS = {
    # (left arm path, right arm path) from the shoulders (74,160) and (126,160)
    "down": ("M76,162 C62,176 58,190 60,202", "M124,162 C138,176 142,190 140,202"),
    "wave": ("M76,162 C62,176 58,190 60,202", "M124,162 C146,150 156,128 156,108"),
    "cheer": ("M76,162 C56,150 46,128 46,108", "M124,162 C144,150 154,128 154,108"),
    "hips": ("M76,162 C58,170 56,186 74,190", "M124,162 C142,170 144,186 126,190"),
    "point": ("M76,162 C62,176 58,190 60,202", "M124,162 C146,166 164,160 176,150"),
    "think": ("M76,162 C62,176 58,190 60,202", "M124,162 C142,170 132,140 116,134"),
    "hold": ("M76,162 C70,178 84,186 96,184", "M124,162 C130,178 116,186 104,184"),
}
HANDS = {
    "down": ((60, 204), (140, 204)), "wave": ((60, 204), (156, 104)), "cheer": ((46, 104), (154, 104)),
    "hips": ((76, 190), (124, 190)), "point": ((60, 204), (178, 149)), "think": ((60, 204), (113, 133)),
    "hold": ((96, 185), (104, 185)),
}


def girl(expr="open", mouth_kind="smile", arms="down", extra="", tilt=0):
    """The mascot: a trekker girl in a strawberry hood with a leafy backpack strap."""
    parts = []
    dress = PALETTE["green"]
    # legs and boots
    for x in (86, 114):
        parts.append(lit(f'<rect x="{x - 6}" y="196" width="12" height="26" rx="5"/>', SKIN, 2.4, with_shadow=False))
        parts.append(lit(f'<path d="M{x - 10},232 C{x - 10},218 {x + 10},218 {x + 10},232 L{x + 12},238 L{x - 12},238Z"/>', PALETTE["red"], 2.4))
    # arms behind the dress edge
    la, ra = ARMS[arms]
    for d in (la, ra):
        parts.append(("", _stroke(d, 13, INK) + _stroke(d, 8.5, SKIN)))
    parts.append(lit('<path d="M78,150 L122,150 L140,206 C120,214 80,214 60,206Z"/>', dress, 2.8, highlight=(88, 168, 8, 18, 10)))
    parts.append(("", f'<path d="M70,190 C90,198 110,198 130,190" fill="none" stroke="{lighten(dress, 0.5)}" stroke-width="3" stroke-dasharray="2 6" stroke-linecap="round"/>'))
    parts.append(lit('<path d="M84,150 L116,150 L110,164 L90,164Z"/>', PALETTE["cream"], 2.2, with_shadow=False))
    for x, y in HANDS[arms]:
        parts.append(lit(f'<circle cx="{x}" cy="{y}" r="7.5"/>', SKIN, 2.4, with_shadow=False))
    if arms == "hold":
        parts.append(lit('<path d="M100,194 C88,186 84,178 86,171 C88,165 96,164 100,170 C104,164 112,165 114,171 C116,178 112,186 100,194Z"/>',
                         PALETTE["red"], 2.2, highlight=(93, 173, 3, 2, -30)))
    # hood back, face, hair, hood front
    parts.append(lit('<path d="M48,106 C44,60 70,40 100,40 C130,40 156,60 152,106 C152,140 48,140 48,106Z"/>', PALETTE["red"], 3,
                     highlight=(76, 62, 16, 9, -30)))
    parts.append(lit('<ellipse cx="100" cy="108" rx="40" ry="37"/>', SKIN, 2.8, with_shadow=False, highlight=(84, 92, 12, 8, -30), light=0.4))
    parts.append(lit('<path d="M60,98 C62,72 82,64 100,66 C118,64 138,72 140,98 C128,86 120,84 112,90 C104,80 92,80 86,90 C78,84 68,88 60,98Z"/>',
                     HAIR, 2.4, with_shadow=False, highlight=(86, 74, 10, 4, -10)))
    seeds = "".join(f'<ellipse cx="{x}" cy="{y}" rx="1.8" ry="2.8" fill="#ffe58a"/>' for x, y in
                    ((62, 70), (74, 54), (92, 46), (112, 46), (130, 54), (142, 70), (54, 94), (146, 94)))
    parts.append(("", seeds))
    for a in (-40, 0, 40):
        parts.append(lit(f'<path transform="translate(100,42) rotate({a})" d="M0,2 C-7,-4 -6,-14 0,-19 C6,-14 7,-4 0,2Z"/>', PALETTE["leaf"], 2.2, with_shadow=False))
    parts.append(("", f'<ellipse cx="72" cy="122" rx="8" ry="5" fill="{PALETTE["pink"]}" opacity="0.55"/>'
                      f'<ellipse cx="128" cy="122" rx="8" ry="5" fill="{PALETTE["pink"]}" opacity="0.55"/>'))
    parts.append(("", eyes(expr) + mouth(mouth_kind)))
    if extra:
        parts.append(("", EXTRAS[extra]))
    if tilt:
        # lean the whole figure about the feet
        return [(d, f'<g transform="rotate({tilt} 100 236)">{b}</g>') for d, b in parts]
    return parts


EXTRAS = {
    "heart": f'<path d="M162,70 C150,62 146,54 148,48 C150,42 158,42 162,48 C166,42 174,42 176,48 C178,54 174,62 162,70Z" fill="{PALETTE["pink"]}" stroke="{lighten("pink", -0.5)}" stroke-width="2"/>',
    "sweat": f'<path d="M150,80 C156,90 158,96 152,100 C146,100 144,94 150,80Z" fill="{PALETTE["sky"]}" stroke="{lighten("sky", -0.5)}" stroke-width="2"/>',
    "sparkles": sparkle(160, 56, 11, PALETTE["gold"]) + sparkle(40, 70, 8, PALETTE["gold"]) + sparkle(168, 96, 6),
    "music": f'<g fill="{PALETTE["purple"]}"><circle cx="160" cy="74" r="6"/><rect x="164" y="46" width="3.5" height="28"/><path d="M167.5,46 C174,50 178,54 176,62 C174,56 170,54 167.5,54Z"/></g>',
    "zzz": f'<g font-family="Comfortaa" font-weight="bold" fill="{PALETTE["blue"]}"><text x="148" y="76" font-size="22">z</text><text x="162" y="58" font-size="16">z</text></g>',
    "exclaim": f'<text x="160" y="80" font-family="Comfortaa" font-weight="bold" font-size="40" fill="{PALETTE["orange"]}" stroke="{INK}" stroke-width="2.5" paint-order="stroke">!</text>',
    "question": f'<text x="156" y="80" font-family="Comfortaa" font-weight="bold" font-size="38" fill="{PALETTE["blue"]}" stroke="{INK}" stroke-width="2.5" paint-order="stroke">?</text>',
    "tear": f'<path d="M80,114 C84,124 84,130 80,132 C76,130 76,124 80,114Z" fill="{PALETTE["sky"]}" stroke="{lighten("sky", -0.5)}" stroke-width="1.6"/>',
}

# The 21 poses and moods of girl/01..21.png: (eyes, mouth, arms, extra, lean in degrees)
POSES = [
    ("open", "smile", "down", "", 0), ("happy", "grin", "wave", "", -4), ("happy", "grin", "cheer", "sparkles", 0),
    ("wink", "tongue", "hips", "", 6), ("open", "o", "down", "exclaim", -3), ("surprised", "o", "cheer", "", 0),
    ("look", "smile", "think", "question", 5), ("closed", "smile", "hold", "heart", -5), ("star", "grin", "cheer", "sparkles", 4),
    ("heart", "smile", "hold", "", 0), ("sad", "frown", "down", "tear", 3), ("sad", "flat", "hips", "sweat", -3),
    ("open", "grin", "point", "", -6), ("happy", "smile", "hold", "music", 6), ("closed", "flat", "down", "zzz", 8),
    ("wink", "grin", "wave", "heart", 4), ("open", "smile", "point", "sparkles", 0), ("look", "flat", "think", "", -4),
    ("happy", "grin", "hips", "music", -6), ("surprised", "grin", "wave", "exclaim", 3), ("open", "tongue", "cheer", "", -3),
]


def bear():
    """Dorn: a sturdy bear hiker with a green hat and a wooden mallet."""
    fur = "#b07848"
    p = []
    p.append(lit('<rect x="142" y="120" width="12" height="80" rx="5" transform="rotate(20 148 160)"/>', PALETTE["wood"], 2.4))
    p.append(lit('<rect x="138" y="96" width="46" height="30" rx="8" transform="rotate(20 160 110)"/>', lighten("wood", -0.15), 2.6, highlight=(150, 104, 12, 4, 20)))
    for x in (78, 122):
        p.append(lit(f'<ellipse cx="{x}" cy="226" rx="20" ry="13"/>', lighten(fur, -0.15), 2.6))
    p.append(lit('<ellipse cx="100" cy="182" rx="52" ry="50"/>', fur, 3, highlight=(80, 156, 16, 10, -30)))
    p.append(("", f'<ellipse cx="100" cy="192" rx="30" ry="30" fill="{lighten(fur, 0.45)}"/>'))
    p.append(lit('<path d="M58,146 C80,160 120,160 142,146 L140,162 C120,174 80,174 60,162Z"/>', PALETTE["red"], 2.4, with_shadow=False))
    for x in (52, 148):
        p.append(lit(f'<ellipse cx="{x}" cy="186" rx="14" ry="22" transform="rotate({20 if x < 100 else -20} {x} 186)"/>', fur, 2.6, with_shadow=False))
    for x in (56, 144):
        p.append(lit(f'<circle cx="{x}" cy="62" r="18"/>', fur, 2.8))
        p.append(("", f'<circle cx="{x}" cy="62" r="9" fill="{lighten(fur, 0.4)}"/>'))
    p.append(lit('<ellipse cx="100" cy="100" rx="54" ry="48"/>', fur, 3, highlight=(80, 76, 16, 9, -30)))
    p.append(lit('<ellipse cx="100" cy="118" rx="24" ry="18"/>', lighten(fur, 0.45), 2.4, with_shadow=False))
    p.append(("", f'<ellipse cx="100" cy="110" rx="9" ry="6.5" fill="{INK}"/><ellipse cx="97" cy="108" rx="3" ry="1.8" fill="#ffffff" opacity="0.8"/>'))
    p.append(("", eyes("open", 78, 122, 94) + mouth("smile", 100, 124)))
    p.append(lit('<path d="M50,66 C56,34 144,34 150,66 C130,58 70,58 50,66Z"/>', PALETTE["green"], 2.8, highlight=(80, 46, 16, 4, -5)))
    p.append(lit('<rect x="36" y="60" width="128" height="12" rx="6"/>', lighten("green", -0.2), 2.6, with_shadow=False))
    p.append(lit('<path d="M128,50 C136,38 148,38 150,44 C144,50 136,52 128,50Z"/>', PALETTE["red"], 2, with_shadow=False))
    return p


def owl():
    """Vesk: a wise little owl with a scarf and a rolled-up trail map."""
    feathers = "#7a6ad8"
    p = []
    for x in (84, 116):
        p.append(lit(f'<path d="M{x - 10},226 L{x + 10},226 L{x + 6},236 L{x - 6},236Z"/>', PALETTE["orange"], 2.4))
    p.append(lit('<ellipse cx="100" cy="160" rx="62" ry="72"/>', feathers, 3, highlight=(76, 120, 18, 12, -30)))
    p.append(("", f'<ellipse cx="100" cy="180" rx="38" ry="44" fill="{lighten(feathers, 0.55)}"/>' +
              "".join(f'<path d="M{x - 6},{y} Q{x},{y + 6} {x + 6},{y}" fill="none" stroke="{lighten(feathers, 0.1)}" stroke-width="2.2"/>'
                      for x, y in ((88, 168), (112, 168), (100, 182), (88, 196), (112, 196)))))
    for side in (-1, 1):
        x = 100 + side * 58
        p.append(lit(f'<ellipse cx="{x}" cy="170" rx="16" ry="38" transform="rotate({-side * 12} {x} 170)"/>', lighten(feathers, -0.15), 2.6))
    for side in (-1, 1):
        p.append(lit(f'<path d="M{100 + side * 40},62 L{100 + side * 56},34 L{100 + side * 22},52Z"/>', lighten(feathers, -0.15), 2.6))
    for x in (78, 122):
        p.append(lit(f'<circle cx="{x}" cy="96" r="24"/>', "#ffffff", 2.6, with_shadow=False, light=0.0, dark=-0.08))
    p.append(("", eyes("open", 78, 122, 96).replace('rx="6.5" ry="9"', 'rx="9" ry="11"')))
    p.append(lit('<path d="M92,116 L108,116 L100,132Z"/>', PALETTE["orange"], 2.2, with_shadow=False))
    p.append(lit('<path d="M50,134 C80,150 120,150 150,134 L150,150 C120,164 80,164 50,150Z"/>', PALETTE["yellow"], 2.4, with_shadow=False))
    p.append(lit('<path d="M128,150 L142,150 L146,186 L130,184Z"/>', PALETTE["yellow"], 2.2, with_shadow=False))
    p.append(lit('<rect x="44" y="176" width="56" height="20" rx="10" transform="rotate(-20 72 186)"/>', PALETTE["cream"], 2.4))
    p.append(("", f'<path d="M50,190 L94,174" stroke="{PALETTE["red"]}" stroke-width="2" stroke-dasharray="4 4"/>'))
    return p


def render_parts(parts, w=W, h=H, view=None, frame=None):
    defs = body = ""
    for d, b in parts:
        defs += d
        body += b
    if view:
        vx, vy, vw, vh = view
        cid = uid("pc")
        ring = lighten(frame, -0.5)
        defs += f'<clipPath id="{cid}"><circle cx="{vx + vw / 2}" cy="{vy + vh / 2}" r="{vw / 2 - 4}"/></clipPath>'
        gid = uid("pg")
        defs += (f'<radialGradient id="{gid}" cx="0.35" cy="0.3" r="0.8"><stop offset="0" stop-color="{lighten(frame, 0.6)}"/>'
                 f'<stop offset="1" stop-color="{lighten(frame, 0.1)}"/></radialGradient>')
        body = (f'<circle cx="{vx + vw / 2}" cy="{vy + vh / 2}" r="{vw / 2 - 4}" fill="url(#{gid})"/>'
                f'<g clip-path="url(#{cid})">{body}</g>'
                f'<circle cx="{vx + vw / 2}" cy="{vy + vh / 2}" r="{vw / 2 - 4}" fill="none" stroke="#ffffff" stroke-width="6"/>'
                f'<circle cx="{vx + vw / 2}" cy="{vy + vh / 2}" r="{vw / 2 - 1.5}" fill="none" stroke="{ring}" stroke-width="3"/>')
        svg = svg_doc(vw, vh, body, defs).replace(f'viewBox="0 0 {vw} {vh}"', f'viewBox="{vx} {vy} {vw} {vh}"')
        return render_svg(svg, 120, 120)
    return render_svg(svg_doc(w, h, body, defs), w, h)


ROLES = {
    1: ("Berry, the trekker girl (reshuffle skill)", lambda: girl("open", "smile", "wave"), "LevelSelect/roleSelect.png", "pink", (40, 30, 120, 120)),
    2: ("Dorn, the bear hiker (mallet strike on a touched cell)", bear, "LevelSelect/bolko.png", "green", (36, 26, 128, 128)),
    3: ("Vesk, the owl guide (three extra moves)", owl, "LevelSelect/mirel.png", "blue", (34, 44, 132, 132)),
}


def build():
    for i, (eye, mth, arm, extra, tilt) in enumerate(POSES, start=1):
        reset_ids()
        img = render_parts(girl(eye, mth, arm, extra, tilt))
        save_png(img, f"girl/{i:02d}.png", f"mascot pose {i}: eyes {eye}, mouth {mth}, arms {arm}" + (f", {extra}" if extra else ""), SCRIPT)
    for role, (what, draw, portrait, frame, view) in ROLES.items():
        reset_ids()
        save_png(render_parts(draw()), f"public/role_body_{role}.png", f"role {role} full body: {what}", SCRIPT)
        reset_ids()
        save_png(render_parts(draw(), view=view, frame=PALETTE[frame]), f"res/{portrait}",
                 f"role {role} portrait: {what}", SCRIPT, also_addressed_as=[portrait])
