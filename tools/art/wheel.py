"""The lucky wheel: ten prize sectors laid out for the spin angles, its pointer,
centre button and rim lights (res/TurnTableLayer/).

A spin ends at a rotation of 5796 - 36 * sector degrees (clockwise), that is
-36 * (sector - 1) modulo a full turn. So at rotation 0 sector 1 sits under the
pointer at the top, and sector s is centred 36 * (s - 1) degrees clockwise from the top."""

import math

from PIL import Image

from artkit import PALETTE, lighten, render_svg, save_png, svg_doc
from lettering import gradient_text
from shading import lit, reset_ids, sparkle
from ui import gold_pile, item_icon

SCRIPT = "tools/art/wheel.py"
SIZE = 520
# sector: (picture maker, amount text); the prizes of the spin table
PRIZES = {
    1: (gold_pile, "500"), 2: (lambda: item_icon(3), "x1"), 3: (gold_pile, "100"), 4: (lambda: item_icon(4), "x1"),
    5: (gold_pile, "200"), 6: (lambda: item_icon(2), "x1"), 7: (gold_pile, "20"), 8: (lambda: item_icon(7), "x1"),
    9: (gold_pile, "50"), 10: (lambda: item_icon(1), "x1"),
}
SECTOR_COLOURS = ["red", "yellow", "purple", "green", "blue", "orange", "pink", "teal", "purple", "yellow"]


def sector_centre_angle(sector):
    """Clockwise degrees from the top."""
    return 36 * (sector - 1)


def wheel_face():
    reset_ids()
    c = SIZE / 2
    r = c - 30
    defs = body = ""
    d, b = lit(f'<circle cx="{c}" cy="{c}" r="{c - 6}"/>', PALETTE["wood"], 3, highlight=(c * 0.6, c * 0.4, c * 0.4, 20, -35))
    defs += d
    body += b
    for s in range(1, 11):
        a0 = math.radians(sector_centre_angle(s) - 18 - 90)
        a1 = math.radians(sector_centre_angle(s) + 18 - 90)
        col = lighten(SECTOR_COLOURS[s - 1], 0.45 if s % 2 else 0.25)
        p0 = (c + r * math.cos(a0), c + r * math.sin(a0))
        p1 = (c + r * math.cos(a1), c + r * math.sin(a1))
        body += (f'<path d="M{c},{c} L{p0[0]:.2f},{p0[1]:.2f} A{r},{r} 0 0 1 {p1[0]:.2f},{p1[1]:.2f}Z" fill="{col}" '
                 f'stroke="{lighten("wood", -0.4)}" stroke-width="2.5" stroke-linejoin="round"/>')
    body += f'<circle cx="{c}" cy="{c}" r="{r}" fill="none" stroke="#ffffff" stroke-width="4" opacity="0.6"/>'
    face = render_svg(svg_doc(SIZE, SIZE, body, defs), SIZE, SIZE)
    for s, (picture, amount) in PRIZES.items():
        icon = picture().resize((84, 84), Image.LANCZOS)
        label = gradient_text(amount, 30, "#ffffff", "#fff0b0", lighten("wood", -0.55), 4)
        tile = Image.new("RGBA", (130, 150), (0, 0, 0, 0))
        tile.alpha_composite(label, ((130 - label.width) // 2, 0))
        tile.alpha_composite(icon, (23, 52))
        # the prize reads from the rim inwards, upright when its sector is at the top
        rot = tile.rotate(-sector_centre_angle(s), resample=Image.BICUBIC, expand=True)
        ang = math.radians(sector_centre_angle(s) - 90)
        cx, cy = c + (r - 95) * math.cos(ang), c + (r - 95) * math.sin(ang)
        face.alpha_composite(rot, (int(cx - rot.width / 2), int(cy - rot.height / 2)))
    return face


def pointer():
    reset_ids()
    d, b = lit('<path d="M30,70 C14,46 6,34 6,24 C6,10 17,2 30,2 C43,2 54,10 54,24 C54,34 46,46 30,70Z"/>',
               PALETTE["red"], 2.6, highlight=(22, 14, 9, 5, -30))
    return render_svg(svg_doc(60, 76, b + '<circle cx="30" cy="24" r="9" fill="#ffffff"/>', d), 60, 76)


def centre_button():
    reset_ids()
    d1, b1 = lit('<circle cx="60" cy="62" r="54"/>', lighten("gold", -0.4), 3)
    d2, b2 = lit('<circle cx="60" cy="58" r="54"/>', PALETTE["gold"], 3, highlight=(44, 36, 22, 12, -30), with_shadow=False)
    img = render_svg(svg_doc(120, 124, b1 + b2, d1 + d2), 120, 124)
    word = gradient_text("Spin", 34, "#ffffff", "#ffe9b0", lighten("orange", -0.55), 4)
    img.alpha_composite(word, ((120 - word.width) // 2, (116 - word.height) // 2))
    return img


def rim_light(on):
    reset_ids()
    if on:
        d, b = lit('<circle cx="16" cy="16" r="10"/>', "#fff6a0", 1.8, highlight=(13, 12, 4, 3, -30), light=0.8)
        return render_svg(svg_doc(32, 32, '<circle cx="16" cy="16" r="15" fill="#fff2a0" opacity="0.45"/>' + b + sparkle(16, 16, 8), d), 32, 32)
    d, b = lit('<circle cx="16" cy="16" r="10"/>', "#c9a46a", 1.8, light=0.3)
    return render_svg(svg_doc(32, 32, b, d), 32, 32)


def build():
    save_png(wheel_face(), "res/TurnTableLayer/wheel.png",
             "lucky wheel with its ten prizes; sector s centred 36 * (s - 1) degrees clockwise from the top", SCRIPT)
    save_png(pointer(), "res/TurnTableLayer/pointer.png", "pointer over the top of the wheel", SCRIPT)
    save_png(centre_button(), "res/TurnTableLayer/wheel_center.png", "centre button of the wheel", SCRIPT)
    save_png(rim_light(False), "res/TurnTableLayer/light_off.png", "rim light, off", SCRIPT)
    save_png(rim_light(True), "res/TurnTableLayer/light_on.png", "rim light, on", SCRIPT)
