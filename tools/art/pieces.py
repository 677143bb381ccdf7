"""Board pieces: element/e_<id>_0.png (plain) and element/e_<id>_1.png (special).

Every piece is drawn on transparent ground: the cell under it is the level map's
tile, so a hinted, falling or flying piece shows the piece alone. "element/e_1_0.png"
is also the board's stencil sprite; at alpha threshold 1.0 the clipping node counts
each stencil quad whole, so its transparent corners cut nothing."""

from artkit import PALETTE, lighten, render_svg, save_png, svg_doc
from fruits import KINDS, colour_bomb, honey_jar
from shading import blur_filter, glow, lit, reset_ids, sparkle, uid

SCRIPT = "tools/art/pieces.py"
SIZE = 64
GIFT_IDS = {11 + i: k for i, k in enumerate(range(1, 7))}


def _scaled(fruit, s, dx=0.0, dy=0.0):
    c = 32 * (1 - s)
    return f'<g transform="translate({c + dx:.2f},{c + dy:.2f}) scale({s})">{fruit.body}</g>'


SPECIAL_SCALE = 0.82


def special_layer(fruit, colour, content):
    """Glow, halo and twinkles of a special piece around `content` (the fruit, drawn at
    SPECIAL_SCALE so the line arrows at +-22 units have room)."""
    gid = uid("sg")
    defs = (
        f'<radialGradient id="{gid}" cx="0.5" cy="0.5" r="0.5">'
        f'<stop offset="0" stop-color="#ffffff" stop-opacity="1"/>'
        f'<stop offset="0.5" stop-color="{lighten(colour, 0.3)}" stop-opacity="0.95"/>'
        f'<stop offset="1" stop-color="{lighten(colour, 0.1)}" stop-opacity="0.35"/></radialGradient>'
    )
    body = f'<rect x="1" y="1" width="62" height="62" rx="10" fill="url(#{gid})"/>'
    c = 32 * (1 - SPECIAL_SCALE)
    dg, bg = glow(f'<g transform="translate({c},{c}) scale({SPECIAL_SCALE})">{fruit.silhouette}</g>', "#ffffff", 1.6, 1.0, 9)
    defs += dg
    body += bg + content
    body += sparkle(10, 11, 5.5) + sparkle(54, 52, 4.5) + sparkle(53, 12, 3.2, opacity=0.8)
    return defs, body


def gift_layer(fruit, s=0.84):
    """The fruit tied with a ribbon and a bow on top: removing it grants an item."""
    c = 32 * (1 - s)
    cid = uid("gc")
    gold = PALETTE["gold"]
    defs = f'<clipPath id="{cid}" transform="translate({c},{c + 2}) scale({s})">{fruit.silhouette}</clipPath>'
    ribbon = lighten("red", -0.05)
    body = _scaled(fruit, s, 0, 2)
    body += (
        f'<g clip-path="url(#{cid})"><rect x="28.5" y="0" width="7" height="64" fill="{ribbon}" '
        f'stroke="{lighten(ribbon, -0.5)}" stroke-width="1"/>'
        f'<rect x="0" y="32" width="64" height="7" fill="{ribbon}" stroke="{lighten(ribbon, -0.5)}" stroke-width="1"/></g>'
    )
    bow = (
        '<path d="M32,14 C24,4 14,6 16,13 C17,18 26,17 32,14Z"/>'
        '<path d="M32,14 C40,4 50,6 48,13 C47,18 38,17 32,14Z"/>'
    )
    db, bb = lit(bow, gold, 1.6, with_shadow=True)
    dk, bk = lit('<circle cx="32" cy="14.5" r="4"/>', gold, 1.6, with_shadow=False)
    tails = (
        f'<path d="M30,16 L24,26 L28,25 L30,28Z M34,16 L40,26 L36,25 L34,28Z" fill="{lighten(gold, -0.1)}" '
        f'stroke="{lighten(gold, -0.55)}" stroke-width="1.2" stroke-linejoin="round"/>'
    )
    return defs + db + dk, body + tails + bb + bk


def piece_svg(fruit, colour, special=False, gift=False):
    reset_ids()
    defs, body = fruit.defs, ""
    if gift:
        d, content = gift_layer(fruit, SPECIAL_SCALE if special else 0.84)
        defs += d
    else:
        content = _scaled(fruit, SPECIAL_SCALE) if special else fruit.body
    if special:
        d, content = special_layer(fruit, colour, content)
        defs += d
    return svg_doc(SIZE, SIZE, body + content, defs)


def _make(fruit_fn, colour, special, gift=False):
    reset_ids()
    fruit = fruit_fn()
    svg = piece_svg(fruit, colour, special, gift)
    return render_svg(svg, SIZE, SIZE)


def build():
    for pid, (name, colour, fn) in KINDS.items():
        for special in (False, True):
            img = _make(fn, colour, special)
            kind = "special (line or area bomb) look" if special else "plain"
            extra = {"stencil": True} if (pid == 1 and not special) else {}
            save_png(img, f"element/e_{pid}_{int(special)}.png", f"piece {pid}: {name}, {kind}", SCRIPT, **extra)
    for gid, base in GIFT_IDS.items():
        name, colour, fn = KINDS[base]
        for special in (False, True):
            img = _make(fn, colour, special, gift=True)
            save_png(img, f"element/e_{gid}_{int(special)}.png",
                     f"gift piece {gid}: {name} wrapped with a ribbon (matches with type {base})"
                     + (", special look" if special else ""), SCRIPT)
    for special in (False, True):
        save_png(_make(honey_jar, "gold", special), f"element/e_50_{int(special)}.png",
                 "collectable 50: honey jar made by creators, taken by collectors" + (", special look" if special else ""), SCRIPT)
        save_png(_make(colour_bomb, "#c08cff", special), f"element/e_100_{int(special)}.png",
                 "colour bomb 100: berry truffle with rainbow sprinkles" + (", glowing (as on the board)" if special else ", plain (target icons)"), SCRIPT)
