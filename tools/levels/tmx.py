"""Writes level maps the way the Tiled editor saves them, and reads them back.

Objects are 64 x 64 rectangles placed on tiles as Tiled does it: a cell (row, col)
with row 0 at the bottom is the tile in column col, tile row 10 - row from the top,
so x = 64 * col and y = 64 * (10 - row).
"""

import math
import xml.etree.ElementTree as ET
from xml.sax.saxutils import quoteattr

import mapformat as fmt

TILE = 64
BOARD_TILE, COLLECTOR_TILE, DARK_TILE = 1, 2, 3
TILESET = "board_tiles.tsx"
PIECE_PROPERTIES = ("canBeCollected", "e_type", "effect", "giftType", "id")


def cell_position(row, col):
    return TILE * col, TILE * (fmt.SIZE - 1 - row)


def position_cell(x, y):
    """The cell of an object authored on a tile (its top-left corner on the tile's corner).

    A coordinate that is not finite ("nan", "inf") is off the board, as the game reads it.
    """
    if not (math.isfinite(x) and math.isfinite(y)):
        return -1, -1
    return fmt.SIZE - 1 - int(y // TILE), int(x // TILE)


def _property(name, value):
    if isinstance(value, bool):
        return f'<property name="{name}" type="bool" value="{"true" if value else "false"}"/>'
    if isinstance(value, int):
        return f'<property name="{name}" type="int" value="{value}"/>'
    return f"<property name={quoteattr(name)} value={quoteattr(value)}/>"


def _properties(props, indent):
    pad = " " * indent
    lines = [f"{pad}<properties>"]
    lines += [f"{pad} {_property(name, props[name])}" for name in sorted(props)]
    lines.append(f"{pad}</properties>")
    return lines


def obstacle_properties(o):
    return {
        "id": o.id, "eliminateType": o.eliminate_type, "canThrough": o.can_through, "canMove": o.can_move,
        "canEliminatedByEffect": o.by_effect, "protectElement": o.protect, "zorder": o.zorder,
        "specialType": o.special, "stopElement": o.stop, "canDown": "true" if o.can_down else "false",
        "gateId": o.gate_id, "gateType": o.gate_type,
    }


def piece_properties(p):
    return {"id": p.id, "e_type": p.type, "effect": p.effect, "canBeCollected": p.collectable, "giftType": p.gift}


def tile_rows(board):
    """The drawn board: a checker of tiles 1 and 3 under the existing cells (1 where row +
    column is even), tile 2 on every collector cell."""
    rows = []
    for tile_row in range(fmt.SIZE):
        r = fmt.SIZE - 1 - tile_row
        row = []
        for c in range(fmt.SIZE):
            if board.exists(r, c):
                row.append(BOARD_TILE if (r + c) % 2 == 0 else DARK_TILE)
            elif board.find(r, c, fmt.COLLECTOR):
                row.append(COLLECTOR_TILE)
            else:
                row.append(0)
        rows.append(row)
    return rows


def _reading_order(cells):
    """Top row first, left to right: the order a person reads the map in Tiled."""
    return sorted(cells, key=lambda cell: (-cell[0], cell[1]))


def write_map(board, moves, target, weights):
    """The TMX text of a level."""
    out, next_id = [], 1

    def add_object(row, col, props):
        nonlocal next_id
        x, y = cell_position(row, col)
        out.append(f'  <object id="{next_id}" x="{x}" y="{y}" width="{TILE}" height="{TILE}">')
        out.extend(_properties(props, 3))
        out.append("  </object>")
        next_id += 1

    out.append(' <layer id="1" name="board" width="11" height="11">')
    out.append('  <data encoding="csv">')
    rows = tile_rows(board)
    out.append(",\n".join(",".join(str(t) for t in row) for row in rows))
    out.append("</data>")
    out.append(" </layer>")
    group_props = {"count": moves, "target": target}
    group_props.update({f"e_{i + 1}": w for i, w in enumerate(weights)})
    out.append(' <objectgroup id="2" name="element">')
    out.extend(_properties(group_props, 2))
    for row, col in _reading_order(board.pieces):
        add_object(row, col, piece_properties(board.pieces[(row, col)]))
    out.append(" </objectgroup>")
    depth = max((len(s) for s in board.stacks.values()), default=0)
    for level in range(depth):
        out.append(f' <objectgroup id="{3 + level}" name="obstruction_{level + 1}">')
        for row, col in _reading_order(board.stacks):
            stack = board.stacks[(row, col)]
            if level < len(stack):
                add_object(row, col, obstacle_properties(stack[level]))
        out.append(" </objectgroup>")
    head = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" '
        f'width="11" height="11" tilewidth="{TILE}" tileheight="{TILE}" infinite="0" '
        f'nextlayerid="{3 + depth}" nextobjectid="{next_id}">',
        f' <tileset firstgid="1" source="{TILESET}"/>',
    ]
    return "\n".join(head + out + ["</map>", ""])


def _typed(prop):
    kind, value = prop.get("type", "string"), prop.get("value", prop.text or "")
    if kind == "int":
        return int(value)
    if kind == "float":
        return float(value)
    if kind == "bool":
        return value == "true"
    return value


def read_properties(node):
    props = {}
    holder = node.find("properties")
    for prop in holder.findall("property") if holder is not None else []:
        props[prop.get("name")] = _typed(prop)
    return props


def read_map(path):
    """Parses a map into plain data: attributes, tileset sources, tile rows, groups in file order.

    Raises ET.ParseError or ValueError for a file that is not a readable map.
    """
    root = ET.parse(path).getroot()
    if root.tag != "map":
        raise ValueError("root element is not <map>")
    tiles = []
    layer = root.find("layer")
    if layer is not None:
        data = layer.find("data")
        if data is None or data.get("encoding") != "csv":
            raise ValueError("the tile layer must be CSV")
        values = [int(v) for v in data.text.replace("\n", "").split(",") if v.strip()]
        tiles = [values[i:i + int(layer.get("width"))] for i in range(0, len(values), int(layer.get("width")))]
    groups = []
    for group in root.findall("objectgroup"):
        objects = []
        for obj in group.findall("object"):
            objects.append({
                "id": int(obj.get("id")), "x": float(obj.get("x", 0)), "y": float(obj.get("y", 0)),
                "width": float(obj.get("width", 0)), "height": float(obj.get("height", 0)),
                "props": read_properties(obj),
            })
        groups.append({"name": group.get("name"), "props": read_properties(group), "objects": objects})
    return {
        "attrs": dict(root.attrib),
        "tilesets": [(int(t.get("firstgid", 0)), t.get("source")) for t in root.findall("tileset")],
        "tiles": tiles,
        "groups": groups,
    }


def board_from_map(data):
    """The board the game builds from a map: pieces of "element", stacks of obstruction_1, 2, ...

    As in the game, objects off the grid are left out, a property that is not there reads as 0
    (a piece without "id" is an empty cell), of two pieces on a cell the later one counts and
    obstacles on a cell stack in file order.
    """
    board = fmt.Board()
    by_name = {g["name"]: g for g in data["groups"]}
    for cell, p in _placed(by_name["element"]):
        board.pieces[cell] = fmt.Piece(
            int(p.get("id", 0)), int(p.get("e_type", 0)), int(p.get("effect", 0)),
            bool(p.get("canBeCollected", False)), int(p.get("giftType", 0)))
    n = 1
    while f"obstruction_{n}" in by_name:
        group = by_name[f"obstruction_{n}"]
        if group["props"].get("isVisible") != "false":
            for cell, p in _placed(group):
                board.stacks.setdefault(cell, []).append(fmt.Obstacle.from_properties(p))
        n += 1
    return board


def _placed(group):
    """(cell, properties) of the group's objects on the grid, in file order."""
    cells = ((position_cell(obj["x"], obj["y"]), obj["props"]) for obj in group["objects"])
    return [(cell, props) for cell, props in cells if fmt.on_grid(*cell)]
