"""Turns a level's description (a picture of the board in letters) into a filled board.

A level is a Level(...) in worlds/*.py. Its board is nine lines of nine letters: rows 9
(top) to 1, columns 1 to 9. Row 10 above holds the creators, row 0 below the collectors,
and both are placed here, so a picture only shows the playing field.
"""

from dataclasses import dataclass, field

import mapformat as fmt
from mapformat import Board, Obstacle, Piece

# letter -> (piece kind, obstacle ids bottom to top). Piece kinds: "." a random piece,
# "0" an empty cell (under a blocker), "h" a honey jar, "g" a random gift piece.
LEGEND = {
    ".": (".", []),
    "j": (".", [2]),            # berry jam
    "J": (".", [2, 19]),        # thick jam
    "f": (".", [1]),            # frost
    "F": (".", [1, 22]),        # thick frost
    "d": (".", [20]),           # dew bubble
    "v": (".", [7]),            # vine lock
    "m": (".", [8]),            # loose vine
    "c": (".", [12]),           # colour changer
    "M": (".", [18]),           # jumping monster
    "G": ("g", []),             # gift piece
    "h": ("h", []),             # honey jar
    "r": ("0", [3]),            # rock
    "b": ("0", [4]),            # crate
    "B": ("0", [4, 5]),         # double crate
    "K": ("0", [4, 5, 6]),      # triple crate
    "y": ("0", [23]),           # rainbow crystal
    "x": ("0", [21]),           # tree stump
}
NO_CELL = "-"
CREATOR_ID, COLLECTOR_ID, ENTRY_ID, EXIT_ID = 16, 17, 14, 15
FENCE_IDS = {"top": 9, "right": 10, "bottom": 11, "left": 13}
COLOURS = (1, 2, 3, 4, 5, 6)


@dataclass
class Level:
    number: int
    moves: int
    target: str
    colours: int
    board: str
    teaches: str
    pieces: dict = field(default_factory=dict)   # (row, col) -> colour, or (colour, effect)
    fences: list = field(default_factory=list)   # (row, col, side, permanent)
    gates: list = field(default_factory=list)    # ((entry row, col), (exit row, col))
    extra: dict = field(default_factory=dict)    # (row, col) -> obstacle ids put on top
    min_moves: int = 3                           # the fill keeps at least this many moves

    def weights(self):
        """e_1..e_9 in percent: equal shares of the level's colours, summing to 100."""
        share, left = divmod(100, self.colours)
        return [share + (1 if i < left else 0) if i < self.colours else 0 for i in range(9)]


def picture_rows(level):
    lines = [line.strip() for line in level.board.strip().splitlines()]
    if len(lines) != 9 or any(len(line) != 9 for line in lines):
        raise ValueError(f"level {level.number}: the board picture must be 9 lines of 9 letters")
    return lines


def make_obstacle(catalogue, oid, **overrides):
    flags = dict(catalogue[oid])
    flags.pop("gateId", None)
    props = {"id": oid, **flags, **overrides}
    return Obstacle.from_properties(props)


def build_shape(level, catalogue, game):
    """The board without colours: cells, piece kinds and obstacles, creators and collectors."""
    board, kinds = Board(), {}
    for i, line in enumerate(picture_rows(level)):
        row = 9 - i
        for j, letter in enumerate(line):
            if letter == NO_CELL:
                continue
            if letter not in LEGEND:
                raise ValueError(f"level {level.number}: unknown letter {letter!r}")
            kind, ids = LEGEND[letter]
            cell = (row, j + 1)
            kinds[cell] = kind
            board.pieces[cell] = Piece(0, 0)
            for oid in ids:
                board.stacks.setdefault(cell, []).append(make_obstacle(catalogue, oid))
    for gate_id, (entry, exit_) in enumerate(level.gates, start=1):
        for cell, oid in ((entry, ENTRY_ID), (exit_, EXIT_ID)):
            gate = make_obstacle(catalogue, oid, gateId=gate_id)
            board.stacks.setdefault(cell, []).append(gate)
    for row, col, side, permanent in level.fences:
        fence = make_obstacle(catalogue, FENCE_IDS[side], **({"eliminateType": fmt.NEVER} if permanent else {}))
        board.stacks.setdefault((row, col), []).append(fence)
    for cell, ids in level.extra.items():
        for oid in ids:
            board.stacks.setdefault(cell, []).append(make_obstacle(catalogue, oid))
    add_creators(board, catalogue, lambda: game.ask_board(level.number, board))
    if "h" in kinds.values():
        add_collectors(board, catalogue)
    return board, kinds


def add_creators(board, catalogue, ask):
    """A creator above every column top, then above any cell the game's falls still cannot refill.

    ask() gives the game's answers for the board as it stands.
    """
    def free(r, c):
        return fmt.on_grid(r, c) and not board.exists(r, c) and not board.stacks.get((r, c))

    for c in range(fmt.SIZE):
        rows = [r for (r, cc) in board.pieces if cc == c]
        if rows and free(max(rows) + 1, c) and not board.find(max(rows), c, fmt.GATE, gate_type=1):
            board.stacks[(max(rows) + 1, c)] = [make_obstacle(catalogue, CREATOR_ID)]
    while True:
        starved = sorted(cell for cell in map(tuple, ask()["starved"]) if free(cell[0] + 1, cell[1]))
        if not starved:
            return
        r, c = max(starved)
        board.stacks[(r + 1, c)] = [make_obstacle(catalogue, CREATOR_ID)]


def add_collectors(board, catalogue):
    """Honey jars leave through a basket under the bottom cell of every column."""
    for c in range(fmt.SIZE):
        rows = [r for (r, cc) in board.pieces if cc == c]
        if rows and min(rows) > 0:
            board.stacks.setdefault((min(rows) - 1, c), []).append(make_obstacle(catalogue, COLLECTOR_ID))


class Rng:
    """A small fixed generator (64-bit LCG), so the maps never depend on Python's random."""

    def __init__(self, seed):
        self.state = (seed * 6364136223846793005 + 1442695040888963407) % 2**64

    def below(self, n):
        self.state = (self.state * 6364136223846793005 + 1442695040888963407) % 2**64
        return (self.state >> 33) % n


def _three_in_a_row(board, r, c):
    """Whether the colour at (r, c) makes three of a kind along a row or column: the fill avoids
    them so that few boards need another try; the game's rules judge the finished board."""
    t = board.type_at(r, c)
    for dr, dc in ((0, 1), (1, 0)):
        n = 1
        for sign in (1, -1):
            k = 1
            while board.type_at(r + sign * dr * k, c + sign * dc * k) == t:
                n, k = n + 1, k + 1
        if n >= 3:
            return True
    return False


def fill(level, board, kinds, rng):
    """Colours every piece cell, never three of a colour side by side; False when the dice jam."""
    colours = COLOURS[:level.colours]
    for cell, value in level.pieces.items():
        colour, effect = value if isinstance(value, tuple) else (value, 0)
        board.pieces[cell] = Piece.plain(colour, effect)
    for cell in sorted(kinds):
        if cell in level.pieces:
            continue
        kind = kinds[cell]
        if kind == "0":
            continue
        if kind == "h":
            board.pieces[cell] = Piece(fmt.HONEY_JAR, 0, collectable=True)
            continue
        options = list(colours)
        while options:
            colour = options.pop(rng.below(len(options)))
            board.pieces[cell] = Piece(10 + colour, colour, gift=1 + rng.below(3)) if kind == "g" else Piece(
                colour, colour)
            if not _three_in_a_row(board, *cell):
                break
        else:
            return False
    return True


def build(level, catalogue, game, check):
    """The first filled board (tries seeded from the level number) that passes check(level, board);
    game (a levelcheck.LevelCheck) answers for the boards."""
    for attempt in range(2000):
        board, kinds = build_shape(level, catalogue, game)
        if fill(level, board, kinds, Rng(level.number * 10007 + attempt)) and check(level, board):
            return board
    raise RuntimeError(f"level {level.number}: no fill passes the checks")
