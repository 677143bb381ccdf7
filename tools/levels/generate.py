#!/usr/bin/python3
"""Writes the level maps map/map_1.tmx ... map_60.tmx from the level pictures in worlds/.

    /usr/bin/python3 tools/levels/generate.py [--out ASSETS_DIR] [--levelcheck PROGRAM] [LEVEL ...]

Each board is coloured by a fixed generator seeded from its level number, retried
until the game's own rules (berrytrek-levelcheck, see levelcheck.py) find that it starts
without a line, has moves, can be refilled everywhere and (levels 1-6 and 10) carries its
tutorial move; so a rerun writes the same bytes.
"""

import argparse
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import checks  # noqa: E402
import layout  # noqa: E402
import levelcheck  # noqa: E402
import mapformat as fmt  # noqa: E402
import tmx  # noqa: E402
from worlds import LEVELS  # noqa: E402

REPO = HERE.parent.parent


def resolve_targets(text, board):
    """"oN-all" asks for every obstacle N on the board; the map gets the number."""
    tokens = []
    for token in text.split():
        key, _, count = token.partition("-")
        if count == "all":
            count = str(sum(o.id == int(key[1:]) for s in board.stacks.values() for o in s))
        tokens.append(f"{key}-{count}")
    return " ".join(tokens)


def level_text(level, catalogue, game):
    def passes(level, board):
        return not checks.board_problems(level.number, game.ask_board(level.number, board), level.min_moves)

    board = layout.build(level, catalogue, game, passes)
    target = resolve_targets(level.target, board)
    targets = checks.parse_targets(target)
    problems = checks.target_problems(targets, board, level.weights(), game.ask_board(level.number, board))
    if problems:
        raise ValueError(f"level {level.number}: " + "; ".join(problems))
    return tmx.write_map(board, level.moves, target, level.weights())


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, default=REPO / "assets", help="assets folder to write map/ into")
    parser.add_argument("levels", type=int, nargs="*", help="only these levels")
    levelcheck.add_argument(parser)
    args = parser.parse_args()
    numbers = [level.number for level in LEVELS]
    if numbers != list(range(1, len(LEVELS) + 1)):
        sys.exit(f"generate: levels are not numbered 1..{len(LEVELS)} in order")
    catalogue = fmt.load_catalogue()
    game = levelcheck.LevelCheck(args.levelcheck)
    out = args.out / "map"
    out.mkdir(parents=True, exist_ok=True)
    failed = []
    for level in LEVELS:
        if args.levels and level.number not in args.levels:
            continue
        try:
            text = level_text(level, catalogue, game)
        except (ValueError, RuntimeError) as error:
            failed.append(str(error))
            continue
        (out / f"map_{level.number}.tmx").write_text(text)
    tileset = REPO / "assets" / "map"
    if out.resolve() != tileset.resolve():
        for name in ("board_tiles.tsx", "board_tiles.png"):
            (out / name).write_bytes((tileset / name).read_bytes())
    if failed:
        sys.exit("generate: " + "\ngenerate: ".join(failed))


if __name__ == "__main__":
    main()
