"""Building blocks of the layout generator: widget objects in the layout file
format (docs/layout-format.md), the pictures they use (checked to exist),
text measurement with the game's font, timelines, and the file writer.

Widgets are plain dicts whose key order is the order they are written in, so
the output is the same bytes every run."""

import json
import os

from PIL import Image, ImageFont

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
FONT_FILE = os.path.join(ASSETS, "fonts", "Comfortaa-Bold.ttf")

W, H = 640, 1136

# One palette for every screen (the art's: cream boards, wood, berry colours).
INK = [86, 52, 34]  # brown ink on cream boards
INK_SOFT = [140, 98, 66]
WHITE = [255, 255, 255]
CREAM = [255, 244, 220]
GOLD_TEXT = [255, 214, 90]
GREEN_TEXT = [58, 150, 62]
RED_TEXT = [206, 52, 70]

_missing = []
_sizes = {}


def pic(path):
    """A picture path as the game addresses it; remembered when the file is missing."""
    full = os.path.join(ASSETS, path)
    if path not in _sizes:
        if os.path.isfile(full):
            with Image.open(full) as im:
                _sizes[path] = im.size
        else:
            _sizes[path] = (0, 0)
            _missing.append(path)
    return path


def pic_size(path):
    pic(path)
    return _sizes[path]


def missing_pictures():
    return sorted(set(_missing))


_fonts = {}


def text_width(s, size):
    """Advance width of s in the game font at size design units (the engine maps the em to size)."""
    if size not in _fonts:
        _fonts[size] = ImageFont.truetype(FONT_FILE, size)
    return _fonts[size].getlength(s)


def _num(v):
    if isinstance(v, bool) or not isinstance(v, float):
        return v
    r = round(v, 1)
    return int(r) if r == int(r) else r


def _clean(v):
    if isinstance(v, (list, tuple)):
        return [_clean(x) for x in v]
    if isinstance(v, dict):
        return {k: _clean(x) for k, x in v.items()}
    return _num(v)


def widget(kind, name=None, pos=None, *, anchor=None, size=None, scale=None, rotation=None, visible=None,
           opacity=None, color=None, z=None, tag=None, touch=None, bright=None, dock=None, children=None, **fields):
    w = {"kind": kind}
    if name:
        w["name"] = name
    for key, value in (("tag", tag), ("dock", dock), ("position", pos), ("anchor", anchor), ("size", size), ("scale", scale),
                       ("rotation", rotation), ("visible", visible), ("opacity", opacity), ("color", color),
                       ("zOrder", z), ("touchEnabled", touch), ("bright", bright)):
        if value is not None:
            w[key] = _clean(value)
    for key, value in fields.items():
        if value is not None:
            w[key] = _clean(value)
    if children:
        w["children"] = [c for c in children if c is not None]
    return w


def docked(dock, widgets):
    """The widgets, each docked so on a tall screen unless it says otherwise (docs/layout-format.md)."""
    return [dict(w, dock=w.get("dock", dock)) for w in widgets if w is not None]


def node(name=None, pos=None, children=None, **kw):
    return widget("Node", name, pos, children=children, **kw)


def panel(name, pos, children=None, **kw):
    """A sizeless panel: groups its children like a node, but is of the panel kind the code expects."""
    return widget("Layout", name, pos, children=children, **kw)


def layout(name, pos, size, children=None, *, background=None, clipping=None, **kw):
    return widget("Layout", name, pos, size=size, background=background, clipping=clipping, children=children, **kw)


def image(name, texture, pos=None, children=None, *, caps=None, **kw):
    return widget("ImageView", name, pos, texture=pic(texture), capInsets=caps, children=children, **kw)


def panel9(name, texture, pos, size, caps, children=None, **kw):
    """A nine-patch board: corners kept, edges and middle stretched to size."""
    return widget("Scale9Sprite", name, pos, size=size, texture=pic(texture), capInsets=caps, children=children, **kw)


def button(name, normal, pos, children=None, *, pressed=None, disabled=None, caps=None, **kw):
    pictures = {"normal": pic(normal)}
    if pressed:
        pictures["pressed"] = pic(pressed)
    if disabled:
        pictures["disabled"] = pic(disabled)
    return widget("Button", name, pos, pictures=pictures, capInsets=caps, children=children, **kw)


def text(name, s, font_size, pos, *, color=INK, anchor=None, **kw):
    return widget("Text", name, pos, anchor=anchor, color=color, text=s, fontSize=font_size, **kw)


def wrap(s, font_size, width):
    """Lines of s that fit width in the game font, broken between words."""
    lines, line = [], ""
    for word in s.split():
        trial = f"{line} {word}".strip()
        if line and text_width(trial, font_size) > width:
            lines.append(line)
            line = word
        else:
            line = trial
    return lines + ([line] if line else [])


def paragraph(name, s, font_size, centre, width, *, color=INK, leading=1.3, **kw):
    """Centred lines of text, wrapped to width: one text widget per line, so each line sits in the middle."""
    lines = wrap(s, font_size, width)
    step = font_size * leading
    top = (len(lines) - 1) * step / 2
    return widget("Node", name, centre, children=[
        text(f"line_{k + 1}", line, font_size, [0, top - k * step], color=color) for k, line in enumerate(lines)
    ], **kw)


NUM_WHITE = ("res/public/num_white.png", 34, 46)
NUM_GOLD = ("res/public/num_gold.png", 34, 46)
NUM_SMALL = ("res/public/num_small.png", 20, 28)
NUM_BROWN = ("res/public/num_brown.png", 20, 28)


def atlas(name, s, pos, font=NUM_WHITE, *, fit=None, **kw):
    """A number label; fit is the widest it may draw on screen (a longer number shrinks to it)."""
    file, w, h = font
    scale = kw.get("scale", 1.0)
    max_width = fit / (scale[0] if isinstance(scale, list) else scale) if fit else None
    return widget("TextAtlas", name, pos, text=s,
                  charMap={"file": pic(file), "itemWidth": w, "itemHeight": h, "startChar": "0"}, maxWidth=max_width,
                  **kw)


def atlas_width(s, font, scale=1.0):
    return len(s) * font[1] * scale


def bar(name, texture, pos, percent=0, *, size=None, **kw):
    return widget("LoadingBar", name, pos, texture=pic(texture), percent=percent, size=size, **kw)


def scroll(name, pos, size, inner, children=None, **kw):
    return widget("ScrollView", name, pos, size=size, innerSize=inner, scrollBar=False, children=children, **kw)


def listview(name, pos, size, children=None, **kw):
    return widget("ListView", name, pos, size=size, scrollBar=False, children=children, **kw)


class Timeline:
    """Keyframed tracks on named nodes; frames at 60 per second."""

    def __init__(self, frames, speed=60):
        self.frames = frames
        self.speed = speed
        self.tracks = []

    def track(self, node_path, prop, keys):
        out = []
        for key in keys:
            frame, value = key[0], key[1]
            if not 0 <= frame <= self.frames:
                raise ValueError(f"key frame {frame} outside 0..{self.frames} on {node_path}.{prop}")
            if prop in ("opacity", "color"):  # whole numbers 0..255 in the file format
                value = [int(round(v)) for v in value] if isinstance(value, list) else int(round(value))
            k = {"frame": frame, "value": _clean(value)}
            if len(key) > 2 and key[2] != "linear":
                k["ease"] = key[2]
            out.append(k)
        self.tracks.append({"node": node_path, "property": prop, "keys": out})
        return self

    def loop(self, node_path, prop, values, period, start=0, ease="sineInOut"):
        """Values spread evenly over one period and back to the first, repeated to the end."""
        keys = []
        step = period / len(values)
        t = start
        while t <= self.frames:
            for i, v in enumerate(values):
                f = int(round(t + i * step))
                if f <= self.frames:
                    keys.append((f, v, ease))
            t += period
        if keys[-1][0] != self.frames:
            keys.append((self.frames, _value_at(values, start, period, self.frames), ease))
        return self.track(node_path, prop, keys)

    def to_json(self):
        return {"frames": self.frames, "speed": self.speed, "tracks": self.tracks}


def _value_at(values, start, period, frame):
    """The loop's value at frame, interpolated linearly between the evenly spread values."""
    pos = ((frame - start) % period) / period * len(values)
    i = int(pos)
    a, b = values[i % len(values)], values[(i + 1) % len(values)]
    t = pos - i
    if isinstance(a, (list, tuple)):
        return [x + (y - x) * t for x, y in zip(a, b)]
    if isinstance(a, bool):
        return a
    return a + (b - a) * t


def _names(w, path, out):
    name = w.get("name")
    here = path + [name] if name else path
    if name:
        out.append(here)
    for c in w.get("children", []):
        _names(c, here, out)


def check_tracks(root, timeline):
    """Every track must reach a node: a unique name, or a/b where b lies below a."""
    paths = []
    _names(root, [], paths)
    for t in timeline.tracks:
        parts = t["node"].split("/")
        hits = [p for p in paths if p[-1] == parts[-1] and _below(p[:-1], parts[:-1])]
        if len(hits) != 1:
            raise ValueError(f"timeline track {t['node']!r} matches {len(hits)} nodes")


def _below(ancestors, wanted):
    i = 0
    for a in ancestors:
        if i < len(wanted) and a == wanted[i]:
            i += 1
    return i == len(wanted)


def document(root, timeline=None):
    doc = {"version": 1, "root": root}
    if timeline is not None:
        check_tracks(root, timeline)
        doc["timeline"] = timeline.to_json()
    return doc


def write(out_dir, path, doc):
    full = os.path.join(out_dir, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    data = json.dumps(doc, indent=1, ensure_ascii=False) + "\n"
    with open(full, "w", encoding="utf-8", newline="\n") as fh:
        fh.write(data)
    return data
