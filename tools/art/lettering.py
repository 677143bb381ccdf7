"""Text drawn into pictures: combo words, bag item names and descriptions, and the
HUD number atlases (char maps for the engine's TextAtlas)."""

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

from artkit import PALETTE, font, hex_rgb, lighten, save_png

SCRIPT = "tools/art/lettering.py"

ATLAS_CHARS = "0123456789:"
ATLASES = {
    # name: (item width, item height, font size, fill top, fill bottom, outline)
    "num_white": (34, 46, 40, "#ffffff", "#e9e4ff", PALETTE["ink"]),
    "num_gold": (34, 46, 40, "#fff3a8", "#ffb21f", lighten("orange", -0.55)),
    "num_small": (20, 28, 24, "#ffffff", "#f1ecff", PALETTE["ink"]),
    "num_brown": (20, 28, 24, "#8a5a32", "#5a3418", "#fff4dc"),
}


def gradient_text(text, size, top, bottom, outline, stroke, shadow=True, width=None):
    """Text filled with a top-to-bottom gradient, outlined and shadowed to the bottom right."""
    f = font(size)
    x0, y0, x1, y1 = f.getbbox(text, stroke_width=stroke)
    pad = stroke + 8
    w = width or (x1 - x0 + 2 * pad)
    h = y1 - y0 + 2 * pad
    ox = (w - (x1 - x0)) // 2 - x0
    oy = pad - y0
    mask = Image.new("L", (w, h), 0)
    ImageDraw.Draw(mask).text((ox, oy), text, font=f, fill=255)
    outer = Image.new("L", (w, h), 0)
    ImageDraw.Draw(outer).text((ox, oy), text, font=f, fill=255, stroke_width=stroke, stroke_fill=255)
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    if shadow:
        sh = Image.new("RGBA", (w, h), (42, 21, 51, 0))
        sh.putalpha(outer.filter(ImageFilter.GaussianBlur(2)).point(lambda v: v * 0.45))
        img.alpha_composite(sh, (2, 3))
    ol = Image.new("RGBA", (w, h), hex_rgb(outline) + (255,))
    ol.putalpha(outer)
    img.alpha_composite(ol)
    t, b = np.array(hex_rgb(top), float), np.array(hex_rgb(bottom), float)
    ys = np.linspace(0, 1, h)[:, None, None]
    grad = (t * (1 - ys) + b * ys) * np.ones((h, w, 3))
    fill = Image.fromarray(np.dstack([grad, np.array(mask, float)]).astype(np.uint8), "RGBA")
    img.alpha_composite(fill)
    # a thin gloss along the upper half of the letters
    gloss = np.array(mask, float) * (np.linspace(1, 0, h)[:, None] ** 3) * 0.35
    g = Image.new("RGBA", (w, h), (255, 255, 255, 0))
    g.putalpha(Image.fromarray(gloss.astype(np.uint8)))
    img.alpha_composite(g)
    return img


def atlas(item_w, item_h, size, top, bottom, outline):
    sheet = Image.new("RGBA", (item_w * len(ATLAS_CHARS), item_h), (0, 0, 0, 0))
    stroke = max(2, size // 10)
    for i, ch in enumerate(ATLAS_CHARS):
        glyph = gradient_text(ch, size, top, bottom, outline, stroke, shadow=True)
        # centre every glyph in its slot so digits line up at a fixed advance
        gx = (item_w - glyph.width) // 2
        gy = (item_h - glyph.height) // 2
        slot = Image.new("RGBA", (item_w, item_h), (0, 0, 0, 0))
        slot.alpha_composite(glyph, dest=(max(0, gx), max(0, gy)), source=(max(0, -gx), max(0, -gy)))
        sheet.alpha_composite(slot, (i * item_w, 0))
    return sheet


COMBO_WORDS = {3: ("Good", "#b8ff9a", "#39b54a"), 5: ("Great", "#a8e6ff", "#2f8cf0"),
               7: ("Perfect", "#ffd0f0", "#d84fd0"), 9: ("Unbelievable", "#fff3a8", "#ff8a1f"),
               # Past the four the board began with, the words of the longest cascades grow bigger.
               12: ("Fantastic", "#ffe0a8", "#ff4f3a"), 16: ("Legendary", "#fff8d0", "#b8329a")}
# Letter size of each word: the longest of the first four a little smaller, the last two bigger.
COMBO_SIZES = {9: 56, 12: 76, 16: 88}

ITEM_TEXTS = {
    1: ("Talisman", "Tap a piece to clear every piece of its kind."),
    2: ("Bomb", "Tap a cell to blast the 3 x 3 block around it."),
    3: ("Shovel", "Tap a cell to dig out its piece and every obstacle on it."),
    4: ("+5 Moves", "Five more moves for the current level."),
    5: ("Energy Snack", "Use it to get 3 energy."),
    6: ("Energy Basket", "Use it to get 10 energy."),
    7: ("Energy Feast", "Use it to get 30 energy."),
}


# dialog titles, sized to sit on res/public/ribbon.png
TITLES = {
    "pause": "Paused", "win": "Well done!", "lose": "Out of moves", "level": "Level", "targets": "Targets",
    "tasks": "Tasks", "daily": "Daily tasks", "sign_in": "Daily sign-in", "shop": "Shop", "bag": "Bag",
    "wheel": "Lucky wheel", "settings": "Settings", "roles": "Trekkers", "tip": "Tip", "item": "Item",
}
# offer titles by layout, and the "free" caption of the gift box
OFFER_TITLES = {
    "new": "Welcome gift", "big": "Big trek bundle", "energy": "Energy bundle", "gold": "Gold bundle",
    "add_step": "More moves", "skill": "Skill boost", "item": "Item bundle", "unlock_dorn": "Unlock Dorn",
    "unlock_vesk": "Unlock Vesk", "give": "Free gift!",
}


def title_word(text):
    return gradient_text(text, 40, "#ffffff", "#fff0c0", lighten("red", -0.55), 5)


def paragraph(text, width, size, colour):
    f = font(size)
    words, lines, line = text.split(), [], ""
    for w in words:
        test = (line + " " + w).strip()
        if f.getlength(test) <= width - 16:
            line = test
        else:
            lines.append(line)
            line = w
    lines.append(line)
    lh = int(size * 1.35)
    img = Image.new("RGBA", (width, lh * len(lines) + 10), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    for i, ln in enumerate(lines):
        d.text((width // 2, 5 + i * lh), ln, font=f, fill=hex_rgb(colour) + (255,), anchor="ma")
    return img


def build():
    for name, (w, h, size, top, bottom, outline) in ATLASES.items():
        save_png(atlas(w, h, size, top, bottom, outline), f"res/public/{name}.png",
                 f"number atlas: characters '{ATLAS_CHARS}' from '0', {w} x {h} each", SCRIPT,
                 atlas={"item_width": w, "item_height": h, "start_char": "0", "chars": ATLAS_CHARS})
    for n, (text, top, bottom) in COMBO_WORDS.items():
        img = gradient_text(text, COMBO_SIZES.get(n, 64), "#ffffff", top, lighten(bottom, -0.45), 7)
        bg = Image.new("RGBA", img.size, (0, 0, 0, 0))
        glow = img.getchannel("A").filter(ImageFilter.GaussianBlur(6)).point(lambda v: v * 0.6)
        halo = Image.new("RGBA", img.size, hex_rgb(bottom) + (0,))
        halo.putalpha(glow)
        bg.alpha_composite(halo)
        bg.alpha_composite(img)
        save_png(bg, f"GameLayer/combo_word_{n}.png", f'combo word "{text}"', SCRIPT)
    for key, text in TITLES.items():
        save_png(title_word(text), f"res/public/title/{key}.png", f'dialog title "{text}"', SCRIPT)
    for key, text in OFFER_TITLES.items():
        save_png(title_word(text), f"res/GiftLayer/title_{key}.png", f'offer title "{text}"', SCRIPT)
    for i, (name, des) in ITEM_TEXTS.items():
        save_png(gradient_text(name, 34, "#ffffff", "#ffe9b0", lighten("wood", -0.5), 4, width=360),
                 f"res/BagLayer/name_{i}.png", f'bag name of item {i}: "{name}"', SCRIPT,
                 also_addressed_as=[f"BagLayer/name_{i}.png"])
        save_png(paragraph(des, 420, 24, lighten("wood", -0.6)), f"res/BagLayer/des_{i}.png",
                 f'bag description of item {i}: "{des}"', SCRIPT, also_addressed_as=[f"BagLayer/des_{i}.png"])
