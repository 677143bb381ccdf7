#!/usr/bin/env python3
"""Checks that every folder of game/ includes only itself and the folders below it.

The order is read from the "Layer order" line of docs/architecture.md, lowest first;
a folder that is not in it fails the check too, so a new folder gets its place.
The "Plain folders" line names folders whose sources must build without a scene: nothing
they include, however indirectly, is an engine header outside engine/base/."""
import argparse
import pathlib
import re
import sys

ORDER_LINE = re.compile(r"^Layer order[^:]*:(.*)$", re.MULTILINE)
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"game/([^/"]+)/[^"]*"', re.MULTILINE)
PLAIN_LINE = re.compile(r"^Plain folders[^:]*:(.*)$", re.MULTILINE)
ANY_INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"((?:game|engine)/[^"]+)"', re.MULTILINE)
SOURCES = {".h", ".hpp", ".cpp", ".cc", ".inl"}


def read_order(doc):
    match = ORDER_LINE.search(doc.read_text(encoding="utf-8"))
    if not match:
        sys.exit(f"{doc}: no line \"Layer order ...: `a` → `b` ...\"")
    order = re.findall(r"`([^`]+)`", match.group(1))
    if not order:
        sys.exit(f"{doc}: the layer order names no folder")
    return {name: rank for rank, name in enumerate(order)}


def problems(game, ranks):
    for path in sorted(game.rglob("*")):
        if path.suffix not in SOURCES or not path.is_file():
            continue
        relative = path.relative_to(game)
        if len(relative.parts) < 2:
            yield f"game/{relative}: a source outside every layer folder"
            continue
        folder = relative.parts[0]
        if folder not in ranks:
            yield f"game/{relative}: folder {folder}/ has no place in the layer order"
            continue
        text = path.read_text(encoding="utf-8", errors="replace")
        for match in INCLUDE.finditer(text):
            target = match.group(1)
            line = text.count("\n", 0, match.start()) + 1
            if target not in ranks:
                yield f"game/{relative}:{line}: includes game/{target}/, which has no place in the layer order"
            elif ranks[target] > ranks[folder]:
                yield f"game/{relative}:{line}: {folder}/ includes {target}/, which lies above it"


def read_plain(doc):
    match = PLAIN_LINE.search(doc.read_text(encoding="utf-8"))
    return re.findall(r"`([^`]+)`", match.group(1)) if match else []


def scene_reach(root, start):
    """The first include chain from `start` to an engine header outside engine/base/, or None."""
    seen = set()
    todo = [(start, [])]
    while todo:
        path, chain = todo.pop()
        if path in seen or not path.is_file():
            continue
        seen.add(path)
        for match in ANY_INCLUDE.finditer(path.read_text(encoding="utf-8", errors="replace")):
            target = match.group(1)
            if target.startswith("engine/") and not target.startswith("engine/base/"):
                return chain + [target]
            todo.append((root / target, chain + [target]))
    return None


def plain_problems(root, folders):
    for folder in folders:
        for path in sorted((root / "game" / folder).rglob("*")):
            if path.suffix not in SOURCES or not path.is_file():
                continue
            chain = scene_reach(root, path)
            if chain:
                yield f"game/{path.relative_to(root / 'game')}: reaches {chain[-1]}" + (
                    f" through {' → '.join(chain[:-1])}" if len(chain) > 1 else "") + \
                    f", but {folder}/ builds without a scene"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--root", default=pathlib.Path(__file__).resolve().parents[2], type=pathlib.Path,
                        help="the source tree (holds game/)")
    parser.add_argument("--doc", type=pathlib.Path, help="the file with the layer order "
                        "(default: ROOT/docs/architecture.md)")
    args = parser.parse_args()
    doc = args.doc or args.root / "docs" / "architecture.md"
    ranks = read_order(doc)
    found = list(problems(args.root / "game", ranks)) + list(plain_problems(args.root, read_plain(doc)))
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} include(s) against the layer order " + " → ".join(ranks))
        return 1
    print("game/ follows the layer order " + " → ".join(ranks))
    return 0


if __name__ == "__main__":
    sys.exit(main())
