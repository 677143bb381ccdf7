#!/usr/bin/python3
"""Plays levels through berrytrek-sim with a greedy player, to see whether targets fit the moves.

    /usr/bin/python3 tools/levels/playtest.py --sim BUILD/tools/sim/berrytrek-sim [--seeds N] [--record DIR] LEVEL ...

The player reads the board from the simulator's dump, tries every swap on our rules
model and takes the one that removes the most of what the targets still ask for
(pieces of a target kind, obstacles that break, specials made, jars brought down).
Each game is one simulator process on a pipe: a move is written once the dump before it
has been read. The seed makes every run exactly repeatable.
Prints per level and seed: won or lost, moves used of the total, stars. `--record DIR` writes each
game's commands to DIR/level_N_seed_S.sim, a script the simulator replays exactly (bench/plays).
"""

import argparse
import json
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import rules  # noqa: E402

# What an eliminateType breaks: the removed piece's offset from the obstacle's cell.
BREAKS = {0: {(0, 0)}, 1: {(1, 0), (-1, 0), (0, 1), (0, -1)}, 4: {(1, 0)}, 5: {(0, 1)}, 6: {(-1, 0)},
          7: {(0, -1)}}


def board_from_dump(cells, catalogue):
    board = rules.Board()
    for index, cell in enumerate(cells):
        r, c = divmod(index, rules.SIZE)
        if cell is not None:
            board.pieces[(r, c)] = rules.Piece(cell["id"], cell["type"], cell["effect"], cell["collectable"],
                                               cell["gift"])
        for o in (cell or {}).get("obs", []):
            flags = {k: v for k, v in catalogue.get(o["id"], {}).items() if k != "gateId"}
            board.stacks.setdefault((r, c), []).append(
                rules.obstacle_from_properties({"id": o["id"], **flags, "specialType": o["specialType"]}))
    return board


def remaining(dump):
    return {k: max(0, n - dump["collected"].get(k, 0)) for k, n in dump["targets"].items()}


def score_move(board, move, left):
    r1, c1, r2, c2 = move
    after = board.exchange(r1, c1, r2, c2)
    marked, pending = rules.evaluate(after, ((r1, c1), (r2, c2)))
    p, q = after.pieces[(r1, c1)], after.pieces[(r2, c2)]
    score = 0.0
    if p.effect > 0 and q.effect > 0:
        score += 25
    elif p.effect == 4 or q.effect == 4:
        score += 18
    score += 6 * len(pending)
    for (r, c) in marked:
        piece = after.pieces[(r, c)]
        score += 1 + (3 if left.get(f"e{piece.id}", 0) > 0 else 0) + 2 * piece.effect
        for dr in (-1, 0, 1):
            for dc in (-1, 0, 1):
                top = after.top(r + dr, c + dc)
                if top and (-dr, -dc) in BREAKS.get(top.eliminate_type, set()):
                    score += 5 if left.get(f"o{top.id}", 0) > 0 else 0.5
    jars = [(r, c) for (r, c), piece in after.pieces.items() if piece.collectable]
    if left.get(f"e{rules.HONEY_JAR}", 0) > 0:
        score += sum(4 for (r, c) in marked for (rj, cj) in jars if cj == c and r < rj)
    return score + 0.01 * (r1 + r2)  # prefer moves low on the board: more falls follow


class Game:
    """One level in one simulator process, asked through a pipe."""

    def __init__(self, sim, assets, seed):
        self.commands = []
        args = [sim] + (["--assets", str(assets)] if assets else []) + ["--seed", str(seed), "-"]
        # The log goes to a file: an unread pipe could fill up and stall the game.
        self.log = tempfile.TemporaryFile("w+")
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.log,
                                     text=True)

    def dump(self, *commands):
        self.commands += [*commands, "dump"]
        try:
            self.proc.stdin.write("".join(c + "\n" for c in commands) + "dump\n")
            self.proc.stdin.flush()
            line = self.proc.stdout.readline()
        except BrokenPipeError:  # it has ended already
            line = ""
        if not line:
            self.proc.wait(timeout=60)
            self.log.seek(0)
            raise RuntimeError(self.log.read().strip())
        return json.loads(line)

    def close(self):
        try:
            self.proc.stdin.close()
        except BrokenPipeError:
            pass
        self.proc.stdout.close()
        self.proc.wait(timeout=60)
        self.log.close()


def play(sim, assets, seed, level, catalogue, record=None):
    """(won, moves used, moves of the level, stars) of one greedy game."""
    game = Game(sim, assets, seed)
    try:
        dump = game.dump(f"seed {seed}", f"level {level}", "wait 2")
        if "GuideLayer" in dump["dialogs"]:  # the tutorial picture
            dump = game.dump("back", "wait 1")
        swaps = 0
        while True:
            if dump["levelState"] in (1, 2, 3) or dump["finished"]:
                won = dump["levelState"] == 1 or dump["stars"] > 0
                return won, swaps if won else dump["movesUsed"], dump["movesTotal"], dump["stars"]
            board = board_from_dump(dump["board"], catalogue)
            moves = rules.possible_moves(board)
            if not moves or swaps > 3 * dump["movesTotal"]:
                return False, dump["movesUsed"], dump["movesTotal"], 0
            left = remaining(dump)
            move = max(moves, key=lambda m: score_move(board, m, left))
            dump = game.dump(f"swap {' '.join(map(str, move))}", "settle")
            swaps += 1
    finally:
        game.close()
        if record:
            (record / f"level_{level}_seed_{seed}.sim").write_text("".join(c + "\n" for c in game.commands))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sim", required=True)
    parser.add_argument("--assets", type=Path)
    parser.add_argument("--seeds", type=int, default=1)
    parser.add_argument("--record", type=Path)
    parser.add_argument("levels", type=int, nargs="+")
    args = parser.parse_args()
    catalogue = rules.load_catalogue()
    for level in args.levels:
        for seed in range(1, args.seeds + 1):
            try:
                won, used, total, stars = play(args.sim, args.assets, seed, level, catalogue, args.record)
            except RuntimeError as error:
                print(f"level {level:2} seed {seed}: the simulator failed: {error}", flush=True)
                continue
            print(f"level {level:2} seed {seed}: {'won ' if won else 'lost'} in {used:2} of {total:2} moves, "
                  f"{stars} stars", flush=True)


if __name__ == "__main__":
    main()
