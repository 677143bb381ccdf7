"""Shared drawing kit: palette, SVG rendering, deterministic PNG/JPG output, catalogue."""

import colorsys
import io
import json
import os
import subprocess

from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
_out = [ASSETS]


def set_output(folder):
    """Where the files go; the assets folder unless a test regenerates elsewhere."""
    _out[0] = folder
FONT_DIR = "/usr/share/fonts/truetype/comfortaa"
FONT_BOLD = os.path.join(FONT_DIR, "Comfortaa-Bold.ttf")
FONT_REGULAR = os.path.join(FONT_DIR, "Comfortaa-Regular.ttf")

# One palette for everything. Light always comes from the top left.
PALETTE = {
    "red": "#e8344a",
    "yellow": "#ffc531",
    "purple": "#8c4fd8",
    "blue": "#2f8cf0",
    "green": "#46c04e",
    "orange": "#ff8a1f",
    "pink": "#ff74b0",
    "teal": "#1fc3b0",
    "brown": "#a8683c",
    "gold": "#ffc83a",
    "cream": "#fff4dc",
    "ink": "#3a2746",
    "leaf": "#3fa743",
    "wood": "#c8894f",
    "sky": "#8fd8ff",
    "grass": "#8fd35c",
    "ice": "#bfeaff",
    "stone": "#9a98a8",
    "white": "#ffffff",
    # the light board cell (tile 1 of the level maps)
    "cell": "#ece5f4",
}

PIECE_COLOURS = ["red", "yellow", "purple", "blue", "green", "orange"]


def hex_rgb(colour):
    colour = PALETTE.get(colour, colour).lstrip("#")
    return tuple(int(colour[i : i + 2], 16) for i in (0, 2, 4))


def rgb_hex(rgb):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(c)))) for c in rgb)


def lighten(colour, t):
    """t > 0 mixes towards white, t < 0 towards a deep, slightly hue-kept dark."""
    r, g, b = [c / 255 for c in hex_rgb(colour)]
    if t >= 0:
        return rgb_hex([(c + (1 - c) * t) * 255 for c in (r, g, b)])
    h, l, s = colorsys.rgb_to_hls(r, g, b)
    l = l * (1 + t)
    s = min(1.0, s * (1 - t * 0.3))
    return rgb_hex([c * 255 for c in colorsys.hls_to_rgb(h, l, s)])


def outline_of(colour):
    return lighten(colour, -0.55)


def rgba01(colour, alpha=1.0):
    return [c / 255 for c in hex_rgb(colour)] + [alpha]


# ---------------------------------------------------------------- rendering


def svg_doc(width, height, body, defs=""):
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" '
        'xmlns:xlink="http://www.w3.org/1999/xlink" '
        f'width="{width}" height="{height}" viewBox="0 0 {width} {height}">'
        f"<defs>{defs}</defs>{body}</svg>"
    )


def render_svg(svg, width, height):
    """Renders SVG text with rsvg-convert and returns an RGBA Pillow image."""
    out = subprocess.run(
        ["rsvg-convert", "-w", str(width), "-h", str(height), "-f", "png"],
        input=svg.encode("utf-8"),
        stdout=subprocess.PIPE,
        check=True,
    ).stdout
    img = Image.open(io.BytesIO(out))
    img.load()
    return img.convert("RGBA")


def font(size, bold=True):
    return ImageFont.truetype(FONT_BOLD if bold else FONT_REGULAR, size)


def text_image(text, size, fill, outline=None, stroke=0, bold=True, shadow=True):
    """Text in the game font with an outline and a soft drop shadow to the bottom right."""
    f = font(size, bold)
    x0, y0, x1, y1 = f.getbbox(text, stroke_width=stroke)
    pad = stroke + 6
    w, h = x1 - x0 + 2 * pad, y1 - y0 + 2 * pad
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    pos = (pad - x0, pad - y0)
    if shadow:
        sh = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        ImageDraw.Draw(sh).text(
            (pos[0] + 2, pos[1] + 3), text, font=f, fill=(40, 20, 50, 90), stroke_width=stroke, stroke_fill=(40, 20, 50, 90)
        )
        img.alpha_composite(sh)
    d = ImageDraw.Draw(img)
    d.text(pos, text, font=f, fill=hex_rgb(fill) + (255,), stroke_width=stroke,
           stroke_fill=hex_rgb(outline or fill) + (255,))
    return img


# ---------------------------------------------------------------- output


class Catalogue:
    """Every file written, with what it is; saved as tools/art/catalogue.json."""

    def __init__(self):
        self.entries = {}

    def add(self, path, what, script, **extra):
        entry = {"what": what, "script": script}
        entry.update(extra)
        self.entries[path] = entry

    def save(self, path):
        with open(path, "w", encoding="utf-8") as fh:
            json.dump(self.entries, fh, indent=1, sort_keys=True)
            fh.write("\n")


CATALOGUE = Catalogue()


def _prepare(rel):
    full = os.path.join(_out[0], rel)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    return full


def save_png(img, rel, what, script, **extra):
    # Pillow writes no time chunk, so the bytes depend on the pixels only.
    img.save(_prepare(rel), format="PNG", optimize=True)
    CATALOGUE.add(rel, what, script, size=list(img.size), **extra)


def save_jpg(img, rel, what, script, **extra):
    img.convert("RGB").save(_prepare(rel), format="JPEG", quality=90, optimize=True)
    CATALOGUE.add(rel, what, script, size=list(img.size), **extra)


def save_text(text, rel, what, script, **extra):
    with open(_prepare(rel), "w", encoding="utf-8", newline="\n") as fh:
        fh.write(text)
    CATALOGUE.add(rel, what, script, **extra)


def save_bytes(data, rel, what, script, **extra):
    with open(_prepare(rel), "wb") as fh:
        fh.write(data)
    CATALOGUE.add(rel, what, script, **extra)
