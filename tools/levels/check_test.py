#!/usr/bin/python3
"""The level checker must catch each kind of broken map: each case spoils one real map
in one way and names a phrase the checker's report must contain.

    /usr/bin/python3 tools/levels/check_test.py [--assets ASSETS_DIR] [--levelcheck PROGRAM]
"""

import argparse
import re
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import check  # noqa: E402
import levelcheck  # noqa: E402
import mapformat as fmt  # noqa: E402


def set_piece(text, x, y, pid, ptype):
    """Gives the element object on (x, y) another id and e_type."""
    start = text.index(f'x="{x}" y="{y}"')
    end = text.index("</object>", start)
    part = re.sub(r'name="id" type="int" value="\d+"', f'name="id" type="int" value="{pid}"', text[start:end])
    part = re.sub(r'name="e_type" type="int" value="\d+"', f'name="e_type" type="int" value="{ptype}"', part)
    return text[:start] + part + text[end:]


def set_property(text, name, value, nth=0):
    hits = [m for m in re.finditer(rf'<property name="{name}"( type="\w+")? value="[^"]*"/>', text)]
    m = hits[nth]
    return text[:m.start()] + f'<property name="{name}"{m.group(1) or ""} value="{value}"/>' + text[m.end():]


def set_in_object(text, oid, name, value):
    """Changes a property of the first object whose "id" property is oid."""
    for m in re.finditer(r"<object [^>]*>.*?</object>", text, re.S):
        if f'<property name="id" type="int" value="{oid}"/>' in m.group(0):
            return text[:m.start()] + set_property(m.group(0), name, value) + text[m.end():]
    raise ValueError(f"no object with id {oid}")


def empty_pieces(text):
    """Makes every piece an empty cell (id and e_type 0); the obstacles keep their ids."""
    pieces, group, obstacles = text.partition('name="obstruction_1"')
    return re.sub(r'name="(id|e_type)" type="int" value="\d+"', r'name="\1" type="int" value="0"',
                  pieces) + group + obstacles


# (level, how to spoil it, what the report must say)
CASES = [
    (1, lambda t: set_piece(t, 192, 128, 1, 1), "a line stands at the start"),
    (1, lambda t: set_piece(t, 192, 128, 1, 1), "tutorial: the guided swap"),
    (2, lambda t: t.replace('x="320" y="64"', 'x="320" y="70"', 1), "not on a tile corner"),
    (2, lambda t: t.replace('x="320" y="64"', 'x="768" y="64"', 1), "off the 11 x 11 grid"),
    (2, lambda t: t.replace('x="320" y="64"', 'x="nan" y="64"', 1), "off the 11 x 11 grid"),
    (2, lambda t: t.replace('x="320" y="64"', 'x="320" y="inf"', 1), "off the 11 x 11 grid"),
    (2, lambda t: t.replace('x="320" y="64"', 'x="384" y="64"', 1), "two pieces on one cell"),
    (3, lambda t: set_property(t, "target", ""), "no target"),
    (3, lambda t: set_property(t, "target", "e7-10"), "target e7: no such piece"),
    (7, lambda t: set_property(t, "target", "o3-4"), "target o3: no obstacle 3 that can break"),
    (7, lambda t: set_property(t, "e_1", 5), "sum to"),
    (7, lambda t: t.replace("obstruction_1", "obstruction_2"), "without gaps"),
    (7, lambda t: t.replace(",1,", ",0,", 1), "drawn tiles do not match"),
    (7, lambda t: set_property(t, "protectElement", "true", nth=0), "flags differ from the art catalogue"),
    (7, lambda t: t.replace("<map ", "<mapp ", 1), "cannot read"),
    (21, lambda t: set_in_object(t, 15, "gateType", 2), "has gate types"),
    (25, lambda t: re.sub(r'<object id="\d+" x="\d+" y="0".*?</object>', "", t, flags=re.S),
     "no creator can refill"),
    (25, lambda t: set_in_object(t, 17, "specialType", 0), "no basket under column"),
    (7, empty_pieces, "only 0 moves"),
    (7, empty_pieces, "the game's own move search finds no move"),
    (7, lambda t: t.replace("board_tiles.tsx", "missing.tsx"), "the game cannot build the board"),
    (11, lambda t: set_in_object(set_in_object(t, 19, "eliminateType", 3), 19, "canEliminatedByEffect", "false"),
     "lies under one that never breaks"),
]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", type=Path, default=check.REPO / "assets")
    levelcheck.add_argument(parser)
    args = parser.parse_args()
    catalogue = fmt.load_catalogue()
    game = levelcheck.LevelCheck(args.levelcheck)
    failures = 0
    with tempfile.TemporaryDirectory() as tmp:
        levelcheck.copy_tileset(tmp, args.assets)
        for i, (level, spoil, phrase) in enumerate(CASES):
            good = (args.assets / "map" / f"map_{level}.tmx").read_text()
            clean, _ = check.check_level(args.assets / "map" / f"map_{level}.tmx", catalogue, game)
            path = Path(tmp) / f"map_{level}.tmx"
            path.write_text(spoil(good))
            problems, _ = check.check_level(path, catalogue, game)
            if clean or not any(phrase in p for p in problems):
                failures += 1
                print(f"case {i} (level {level}): want {phrase!r}; got {problems or 'no problem'}"
                      + (f"; the real map already fails: {clean}" if clean else ""))
    print(f"check_test: {len(CASES) - failures} of {len(CASES)} spoiled maps caught")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
