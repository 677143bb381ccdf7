#!/usr/bin/python3
"""Reads the level maps back and checks what the game would find in them.

    /usr/bin/python3 tools/levels/check.py [--assets ASSETS_DIR] [--table] [--tiled] [--levelcheck PROGRAM]

Per map: well-formed XML in the form Tiled saves; an 11 x 11 orthogonal map of 64 px
tiles using board_tiles.tsx; every object a 64 x 64 rectangle on a tile of the grid, at
most one piece per cell; tiles drawn exactly under the existing cells (a checker of 1 and 3)
and the collectors (2); obstruction groups numbered without gaps; obstacle flags as the art
catalogue gives them; warp gates in pairs; creators and collectors off the board;
honey jars only with baskets under every column; moves, weights and at least one target,
naming only pieces that exist or can be made.
Per board, asked of the game's own rules (berrytrek-levelcheck, see levelcheck.py): no
line at the start, a move besides any tutorial move, found by the game's own search too,
every cell refillable, no obstacle buried under one that never breaks, obstacle targets
that can break, and the tutorial moves of levels 1-6 and 10.
--table prints one line per level; --tiled instead has Tiled itself read every map and
compares where it puts each object with our reading.
Exits non-zero on any problem.
"""

import argparse
import json
import math
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import checks  # noqa: E402
import levelcheck  # noqa: E402
import mapformat as fmt  # noqa: E402
import tmx  # noqa: E402

REPO = HERE.parent.parent
LEVELS = 60
# Obstacles that may stand off the board's cells.
CLASS_SPECIALS = (fmt.GATE, fmt.COLLECTOR, fmt.CREATOR, fmt.MONSTER)
FENCES = (fmt.WALL_TOP, fmt.WALL_RIGHT, fmt.WALL_BOTTOM, fmt.WALL_LEFT)


def map_problems(data):
    """Problems of the file's form: map attributes, tiles, object placement, group numbering."""
    problems = []
    attrs = data["attrs"]
    want = {"orientation": "orthogonal", "width": "11", "height": "11", "tilewidth": "64", "tileheight": "64"}
    for key, value in want.items():
        if attrs.get(key) != value:
            problems.append(f"map {key} is {attrs.get(key)!r}, not {value!r}")
    if data["tilesets"] != [(1, tmx.TILESET)]:
        problems.append(f"tilesets {data['tilesets']}, want one {tmx.TILESET} at firstgid 1")
    names = [g["name"] for g in data["groups"]]
    if "element" not in names:
        return problems + ["no \"element\" object group"]
    numbered = sorted(int(n.split("_")[1]) for n in names if n.startswith("obstruction_"))
    if numbered != list(range(1, len(numbered) + 1)):
        problems.append(f"obstruction groups {numbered} are not numbered 1, 2, ... without gaps")
    if len(set(names)) != len(names):
        problems.append("two object groups share a name")
    ids = [o["id"] for g in data["groups"] for o in g["objects"]]
    if len(set(ids)) != len(ids):
        problems.append("object ids repeat")
    if ids and int(attrs.get("nextobjectid", 0)) <= max(ids):
        problems.append("nextobjectid is not above every object id")
    for g in data["groups"]:
        for o in g["objects"]:
            if o["width"] != tmx.TILE or o["height"] != tmx.TILE:
                problems.append(f"{g['name']} object {o['id']} is not a 64 x 64 rectangle")
            if o["x"] % tmx.TILE or o["y"] % tmx.TILE:
                problems.append(f"{g['name']} object {o['id']} at ({o['x']}, {o['y']}) is not on a tile corner")
            r, c = tmx.position_cell(o["x"], o["y"])
            if not fmt.on_grid(r, c):
                problems.append(f"{g['name']} object {o['id']} lies off the 11 x 11 grid")
    cells = [tmx.position_cell(o["x"], o["y"]) for o in next(g for g in data["groups"]
                                                              if g["name"] == "element")["objects"]]
    if len(set(cells)) != len(cells):
        problems.append("two pieces on one cell (the game keeps only the later)")
    return problems


def obstacle_problems(board, catalogue):
    problems = []
    gates = {}
    for (r, c), stack in sorted(board.stacks.items()):
        for o in stack:
            where = f"obstacle {o.id} at ({r}, {c})"
            if o.id not in catalogue:
                problems.append(f"{where}: no such obstacle picture")
                continue
            flags = catalogue[o.id]
            expected = fmt.Obstacle.from_properties({"id": o.id, **{k: v for k, v in flags.items()
                                                                     if k != "gateId"}})
            actual = o
            if o.special in FENCES and o.eliminate_type == fmt.NEVER:
                expected.eliminate_type = fmt.NEVER  # a fixed fence
            expected.gate_id = actual.gate_id
            if actual != expected:
                problems.append(f"{where}: flags differ from the art catalogue")
            if o.special in (fmt.CREATOR, fmt.COLLECTOR) and board.exists(r, c):
                problems.append(f"{where}: a creator or collector must sit off the board")
            if o.special == fmt.COLLECTOR and not board.exists(r + 1, c):
                problems.append(f"{where}: a collector needs a board cell above it")
            if o.special == fmt.GATE:
                gates.setdefault(o.gate_id, []).append(o.gate_type)
            if o.special not in CLASS_SPECIALS and o.special not in FENCES and not board.exists(r, c):
                problems.append(f"{where}: lies on a cell that does not exist")
            blocker = not (o.can_through or o.can_move or o.protect or o.stop)
            if o.special == fmt.PLAIN and blocker and board.has_piece(r, c):
                problems.append(f"{where}: a blocker stands on a piece")
    for gate_id, types in gates.items():
        if sorted(types) != [1, 2]:
            problems.append(f"warp gate pair {gate_id} has gate types {types}, want one exit and one entry")
    jars = [cell for cell, p in board.pieces.items() if p.collectable]
    if jars:
        for c in sorted({c for (_, c) in board.pieces}):
            bottom = min(r for (r, cc) in board.pieces if cc == c)
            if not board.find(bottom - 1, c, fmt.COLLECTOR):
                problems.append(f"honey jars, but no basket under column {c}")
        if any(o.id == 21 for s in board.stacks.values() for o in s):
            problems.append("honey jars on a board with stumps, where a jar can stick for good")
    return problems


def piece_problems(board):
    """Every piece's id, type and flags agree, as the pictures and the matching expect."""
    problems = []
    for (r, c), p in sorted(board.pieces.items()):
        if 1 <= p.id <= 9:
            ok = p.type == p.id and not p.collectable and p.gift == 0 and p.effect in (0, 1, 2, 3)
        elif 11 <= p.id <= 16:
            ok = p.type == p.id - 10 and p.gift in (1, 2, 3) and p.effect == 0 and not p.collectable
        else:
            ok = (p.id, p.type, p.effect, p.collectable, p.gift) in (
                (0, 0, 0, False, 0), (fmt.HONEY_JAR, 0, 0, True, 0), (fmt.COLOUR_BOMB, 0, 4, False, 0))
        if not ok:
            problems.append(f"piece at ({r}, {c}) has id {p.id}, type {p.type}, effect {p.effect}, "
                            f"collectable {p.collectable}, gift {p.gift}: no such piece")
    return problems


def tile_problems(data, board):
    if data["tiles"] != tmx.tile_rows(board):
        return ["the drawn tiles do not match the existing cells (checker of 1 and 3) and collector cells (2)"]
    return []


def element_problems(group):
    props = group["props"]
    problems = []
    if int(props.get("count", 0)) <= 0:
        problems.append("no move count")
    weights = [int(props.get(f"e_{i}", 0)) for i in range(1, 10)]
    if sum(weights) != 100:
        problems.append(f"piece weights e_1..e_9 sum to {sum(weights)}, not 100")
    try:
        targets = checks.parse_targets(str(props.get("target", "")))
    except ValueError as error:
        problems.append(str(error))
        targets = {}
    return problems, weights, targets


def tiled_problems(paths):
    """Has Tiled export every map as JSON and compares its objects' cells with ours."""
    tiled = shutil.which("tiled")
    if not tiled:
        return ["--tiled: the tiled program is not installed"]
    problems = []
    with tempfile.TemporaryDirectory() as tmp:
        for path in paths:
            out = Path(tmp) / (path.stem + ".json")
            run = subprocess.run([tiled, "--export-map", "json", str(path), str(out)], capture_output=True,
                                 env={"QT_QPA_PLATFORM": "offscreen", "HOME": tmp, "PATH": "/usr/bin:/bin"})
            if run.returncode != 0 or not out.exists():
                problems.append(f"{path.name}: Tiled cannot read it: {run.stderr.decode().strip()}")
                continue
            exported = json.loads(out.read_text())
            ours = tmx.read_map(path)
            ours_cells = {(g["name"], o["id"]): tmx.position_cell(o["x"], o["y"]) for g in ours["groups"]
                          for o in g["objects"]}
            for layer in exported["layers"]:
                for o in layer.get("objects", []):
                    cell = tmx.position_cell(o["x"], o["y"])
                    if ours_cells.get((layer["name"], o["id"])) != cell:
                        problems.append(f"{path.name}: Tiled puts object {o['id']} in another cell")
    return problems


def check_level(path, catalogue, game):
    """(problems, facts for the table) of one map; game (a levelcheck.LevelCheck) answers its board questions."""
    try:
        data = tmx.read_map(path)
    except (OSError, ET.ParseError, ValueError) as error:
        return [f"cannot read: {error}"], None
    problems = map_problems(data)
    if any("element" in p and "no" in p for p in problems):
        return problems, None
    board = tmx.board_from_map(data)
    number = int(path.stem.split("_")[1])
    element = next(g for g in data["groups"] if g["name"] == "element")
    more, weights, targets = element_problems(element)
    problems += more + tile_problems(data, board) + piece_problems(board) + obstacle_problems(board, catalogue)
    answer = game.ask(path)
    problems += checks.target_problems(targets, board, weights, answer)
    problems += checks.board_problems(number, answer)
    moves = int(element["props"].get("count", 0))
    facts = dict(moves=moves, colours=sum(w > 0 for w in weights), cells=len(board.pieces),
                 targets=" ".join(f"{k}-{v}" for k, v in targets.items()),
                 three_stars=moves - math.ceil(moves * 0.4), swaps=len(answer.get("moves", [])),
                 obstacles=sorted(checks.obstacle_ids(board) - {16}))
    return problems, facts


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", type=Path, default=REPO / "assets")
    parser.add_argument("--table", action="store_true", help="print one line of facts per level")
    parser.add_argument("--tiled", action="store_true", help="only let Tiled read every map and compare")
    levelcheck.add_argument(parser)
    args = parser.parse_args()
    catalogue = fmt.load_catalogue()
    paths = [args.assets / "map" / f"map_{n}.tmx" for n in range(1, LEVELS + 1)]
    if args.tiled:
        problems = tiled_problems(paths)
        print("\n".join(problems + [f"levels: Tiled reads all {LEVELS} maps as we do" if not problems else ""]))
        return 1 if problems else 0
    game = levelcheck.LevelCheck(args.levelcheck)
    failures = 0
    for path in paths:
        if not path.exists():
            print(f"{path.name}: missing")
            failures += 1
            continue
        problems, facts = check_level(path, catalogue, game)
        for p in problems:
            print(f"{path.name}: {p}")
        failures += bool(problems)
        if args.table and facts:
            print(f"{path.stem:7} moves {facts['moves']:2} (3 stars within {facts['three_stars']:2}) "
                  f"colours {facts['colours']} cells {facts['cells']:2} swaps {facts['swaps']:2} "
                  f"obstacles {facts['obstacles']} targets {facts['targets']}")
    print(f"levels: {LEVELS - failures} of {LEVELS} maps pass" if failures else f"levels: all {LEVELS} maps pass")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
