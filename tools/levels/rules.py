"""The board rules a level designer relies on, over plain data.

The generator uses them to fill boards that start without lines and with moves;
the checker uses them on the maps read back from disk. They follow the game's
board code: swaps, runs, the specials a run makes, the idle hint's move search
and which cells the falls can refill. Animation, scores and randomness are left out.
"""

import json
from dataclasses import dataclass, field, replace
from pathlib import Path

SIZE = 11  # rows and columns of the grid
CATALOGUE = Path(__file__).resolve().parent.parent / "art" / "catalogue.json"

# Obstruction::SpecialType
PLAIN, GATE, COLLECTOR, CREATOR = 0, 1, 2, 3
WALL_TOP, WALL_RIGHT, WALL_BOTTOM, WALL_LEFT = 4, 5, 6, 7
MONSTER = 8

COLOUR_BOMB = 100
HONEY_JAR = 50
NEVER = 3  # eliminateType that no match breaks

# Flags the subclasses set for themselves whatever the map says.
CLASS_FLAGS = {
    GATE: dict(eliminate_type=NEVER, can_through=True, can_move=False, by_effect=False, protect=False,
               stop=False, can_down=False),
    COLLECTOR: dict(eliminate_type=NEVER, can_through=False, can_move=False, by_effect=False,
                    protect=False, stop=False, can_down=False),
    CREATOR: dict(eliminate_type=NEVER, can_through=True, can_move=False, by_effect=False, protect=False,
                  stop=False, can_down=False),
    MONSTER: dict(eliminate_type=1, can_through=False, can_move=True, by_effect=True, protect=False,
                  stop=True, can_down=True),
}


@dataclass
class Obstacle:
    id: int
    eliminate_type: int = 0
    can_through: bool = False
    can_move: bool = False
    by_effect: bool = False
    protect: bool = False
    zorder: int = 0
    special: int = PLAIN
    stop: bool = False
    can_down: bool = False
    gate_id: int = 0
    gate_type: int = 0

    def effective(self):
        """The obstacle as the board sees it after its class set its own flags."""
        flags = CLASS_FLAGS.get(self.special)
        return replace(self, **flags) if flags else self

    def breakable(self):
        return self.eliminate_type in (0, 1, 4, 5, 6, 7) or self.by_effect


@dataclass
class Piece:
    id: int
    type: int
    effect: int = 0
    collectable: bool = False
    gift: int = 0

    @staticmethod
    def plain(colour, effect=0):
        if colour == COLOUR_BOMB or effect == 4:
            return Piece(COLOUR_BOMB, 0, 4)
        return Piece(colour, colour, effect)


def load_catalogue(path=CATALOGUE):
    """Obstacle id -> the flags the art catalogue says that obstacle carries in a map."""
    entries = json.loads(Path(path).read_text())
    flags = {}
    for name, entry in entries.items():
        stem = name.removeprefix("obstruction/ob_").removesuffix(".png")
        if name.startswith("obstruction/ob_") and stem.isdigit():
            flags[int(stem)] = entry.get("flags", {})
    return flags


def obstacle_from_properties(props):
    """Builds an obstacle from map properties, reading "canDown" the way the loader does."""
    can_move = bool(props.get("canMove", False))
    down = props.get("canDown", "")
    return Obstacle(
        id=int(props.get("id", 0)), eliminate_type=int(props.get("eliminateType", 0)),
        can_through=bool(props.get("canThrough", False)), can_move=can_move,
        by_effect=bool(props.get("canEliminatedByEffect", False)),
        protect=bool(props.get("protectElement", False)), zorder=int(props.get("zorder", 0)),
        special=int(props.get("specialType", 0)), stop=bool(props.get("stopElement", False)),
        can_down=True if down == "true" else False if down == "false" else can_move,
        gate_id=int(props.get("gateId", 0)), gate_type=int(props.get("gateType", 0)))


def on_grid(r, c):
    return 0 <= r < SIZE and 0 <= c < SIZE


NEIGHBOURS = ((1, 0), (-1, 0), (0, 1), (0, -1))


@dataclass
class Board:
    """Existing cells with their pieces, and obstacle stacks (bottom first) on any grid cell."""
    pieces: dict = field(default_factory=dict)
    stacks: dict = field(default_factory=dict)

    def copy(self):
        return Board(dict(self.pieces), {k: list(v) for k, v in self.stacks.items()})

    def exists(self, r, c):
        return (r, c) in self.pieces

    def stack(self, r, c):
        return [o.effective() for o in self.stacks.get((r, c), [])]

    def top(self, r, c):
        s = self.stacks.get((r, c))
        return s[-1].effective() if s else None

    def find(self, r, c, special, gate_type=None):
        for o in self.stack(r, c):
            if o.special == special and (gate_type is None or o.gate_type == gate_type):
                return o
        return None

    def has_piece(self, r, c):
        p = self.pieces.get((r, c))
        return p is not None and p.id != 0

    def selectable(self, r, c):
        if not on_grid(r, c) or not self.has_piece(r, c):
            return False
        t = self.top(r, c)
        return t is None or t.can_through or t.can_move

    def wall_between(self, r1, c1, r2, c2):
        if r2 == r1 + 1:
            return self.find(r1, c1, WALL_TOP) or self.find(r2, c2, WALL_BOTTOM)
        if r2 == r1 - 1:
            return self.find(r1, c1, WALL_BOTTOM) or self.find(r2, c2, WALL_TOP)
        if c2 == c1 + 1:
            return self.find(r1, c1, WALL_RIGHT) or self.find(r2, c2, WALL_LEFT)
        return self.find(r1, c1, WALL_LEFT) or self.find(r2, c2, WALL_RIGHT)

    def can_move(self, r1, c1, r2, c2):
        """canMoveElement's code: 1 allowed, 0/3 a cell cannot move, 2 not neighbours, 4 wall."""
        if not self.selectable(r1, c1):
            return 0
        if abs(r1 - r2) + abs(c1 - c2) != 1:
            return 2
        if not self.selectable(r2, c2):
            return 3
        return 4 if self.wall_between(r1, c1, r2, c2) else 1

    def judge(self, r, c, t, ignore_stop=False):
        """judgeSameElementType; ignore_stop also sees the colours hidden under locks."""
        if t == 0 or not self.exists(r, c):
            return False
        top = self.top(r, c)
        if top is not None and top.stop and not ignore_stop:
            return False
        return self.pieces[(r, c)].type == t

    def type_at(self, r, c):
        p = self.pieces.get((r, c))
        return p.type if p else 0

    def exchange(self, r1, c1, r2, c2, with_obstacles=True):
        """The swap on a copy; obstacles that canMove travel with their piece."""
        b = self.copy()
        a, z = (r1, c1), (r2, c2)
        b.pieces[a], b.pieces[z] = self.pieces[z], self.pieces[a]
        if with_obstacles:
            ta, tz = self.top(*a), self.top(*z)
            sa, sz = b.stacks.setdefault(a, []), b.stacks.setdefault(z, [])
            if ta and tz and ta.can_move and tz.can_move:
                sa[-1], sz[-1] = sz[-1], sa[-1]
            elif ta and ta.can_move:
                sz.append(sa.pop())
            elif tz and tz.can_move:
                sa.append(sz.pop())
        return b


def runs(board, ignore_stop=False):
    """Every maximal horizontal and vertical run of three or more, as lists of cells."""
    found = []
    for dr, dc in ((0, 1), (1, 0)):
        for r in range(SIZE):
            for c in range(SIZE):
                t = board.type_at(r, c)
                if not board.judge(r, c, t, ignore_stop) or board.judge(r - dr, c - dc, t, ignore_stop):
                    continue
                cells = [(r, c)]
                while board.judge(r + dr * len(cells), c + dc * len(cells), t, ignore_stop):
                    cells.append((r + dr * len(cells), c + dc * len(cells)))
                if len(cells) >= 3:
                    found.append(cells)
    return found


def _run_from(board, r, c, dr, dc):
    """The cells from (r, c) on (rightwards or upwards) that match the start cell's type."""
    t = board.type_at(r, c)
    cells = []
    while on_grid(r + dr * len(cells), c + dc * len(cells)) and board.judge(r + dr * len(cells),
                                                                              c + dc * len(cells), t):
        cells.append((r + dr * len(cells), c + dc * len(cells)))
    return cells


def evaluate(board, swapped=()):
    """Marks and new specials of one match evaluation (runs only, as the game scans them).

    Returns (marked cells, {cell: special kind}). swapped holds the two swapped cells.
    """
    marked, pending = set(), {}

    def owner(cells):
        return next((cell for cell in cells if cell in swapped), cells[0])

    for r in range(SIZE):
        for c in range(SIZE - 2):
            cells = _run_from(board, r, c, 0, 1)
            if len(cells) >= 4:
                taken = any(cell in marked for cell in cells)
                if not taken:
                    pending[owner(cells)] = 1 if len(cells) == 4 else 4
            if len(cells) >= 3:
                marked.update(cells)
    for c in range(SIZE):
        for r in range(SIZE - 2):
            cells = _run_from(board, r, c, 1, 0)
            k = sum(cell in marked for cell in cells)
            if len(cells) == 3 and k == 1:
                pending[owner(cells)] = 3
            elif len(cells) >= 4 and k <= 1:
                pending[owner(cells)] = 4 if len(cells) >= 5 else 2 if k == 0 else 3
            if len(cells) >= 3:
                marked.update(cells)
    return marked, pending


def swap_does_something(board, r1, c1, r2, c2):
    """Whether the player's swap removes anything: a line, or two specials meeting."""
    after = board.exchange(r1, c1, r2, c2)
    p, q = after.pieces[(r1, c1)], after.pieces[(r2, c2)]
    tops = (after.top(r1, c1), after.top(r2, c2))
    if not any(t is not None and t.stop for t in tops):
        if p.effect > 0 and q.effect > 0:
            return True
        bomb, other = (p, q) if p.effect == 4 else (q, p) if q.effect == 4 else (None, None)
        if bomb and not bomb.collectable and not other.collectable and other.type != 0:
            return True
    marked, _ = evaluate(after, ((r1, c1), (r2, c2)))
    return bool(marked)


def possible_moves(board):
    """Every swap (each pair once) that the board would accept and that removes something."""
    moves = []
    for (r, c) in sorted(board.pieces):
        for dr, dc in ((1, 0), (0, 1)):
            if board.can_move(r, c, r + dr, c + dc) == 1 and swap_does_something(board, r, c, r + dr,
                                                                                  c + dc):
                moves.append((r, c, r + dr, c + dc))
    return moves


def _quick_judge(b, r1, c1, r2, c2):
    """quickJudgeCanEliminateByMove, with its blind spots in row 0 and column 0."""
    if not b.has_piece(r1, c1):
        return False
    for r, c in ((r1, c1), (r2, c2)):
        t = b.type_at(r, c)
        for dr, dc in ((1, 0), (0, 1)):
            n = 0
            rr, cc = r, c
            while (rr if dr else cc) != 0 and b.judge(rr, cc, t):
                n, rr, cc = n + 1, rr - dr, cc - dc
            rr, cc = r, c
            while (rr if dr else cc) <= 10 and b.judge(rr, cc, t):
                n, rr, cc = n + 1, rr + dr, cc + dc
            if n - 1 >= 3:
                return True
    p, q = b.pieces[(r1, c1)], b.pieces.get((r2, c2))
    return p.id == COLOUR_BOMB or (q is not None and (q.id == COLOUR_BOMB or (p.effect > 0 and q.effect > 0)))


def hint_finds_move(board):
    """haveEliminateStep: the game's own move search (hint, reshuffle decision)."""
    for r in range(1, 10):
        for c in range(1, 10):
            for dr, dc in ((1, 0), (-1, 0), (0, -1), (0, 1)):
                if board.can_move(r, c, r + dr, c + dc) == 1:
                    b = board.exchange(r, c, r + dr, c + dc, with_obstacles=False)
                    if _quick_judge(b, r, c, r + dr, c + dc):
                        return True
    return False


def _passable(board, r, c, eventually):
    """Whether a cell can hand pieces on: no obstacle, canThrough or canDown on top.

    eventually: obstacles that can break count as gone (a blocker delays, it does not seal).
    """
    top = board.top(r, c)
    if top is None or top.can_through or top.can_down:
        return True
    if not eventually:
        return False
    return all(o.breakable() for o in board.stack(r, c) if not (o.can_through or o.can_down))


def _fill_sources(board, r, c, eventually):
    """Cells a hole at (r, c) can take pieces from, following downOnce; 'creator' for a spout."""
    def wall(rr, cc, side):
        w = board.find(rr, cc, side)
        return w is not None and not (eventually and w.breakable())

    exit_gate = board.find(r, c, GATE, gate_type=1)
    if exit_gate:
        entry = gate_partner(board, r, c, exit_gate)
        if entry and board.exists(*entry) and _passable(board, *entry, eventually):
            return [entry]
        return []
    above = board.top(r + 1, c) if on_grid(r + 1, c) else None
    if above is not None and above.special == CREATOR:
        return ["creator"]
    sources = []
    if (board.exists(r + 1, c) and _passable(board, r + 1, c, eventually) and not wall(r, c, WALL_TOP)
            and not wall(r + 1, c, WALL_BOTTOM) and not board.find(r + 1, c, GATE, gate_type=2)):
        return [(r + 1, c)]
    for s, own_wall, far_wall in ((1, WALL_RIGHT, WALL_LEFT), (-1, WALL_LEFT, WALL_RIGHT)):
        src = (r + 1, c + s)
        if (board.exists(*src) and _passable(board, *src, eventually) and not wall(r, c, own_wall)
                and not wall(r, c + s, far_wall) and not wall(r, c + s, WALL_TOP)
                and not wall(*src, WALL_BOTTOM) and not board.find(*src, GATE, gate_type=2)):
            sources.append(src)
    return sources


def gate_partner(board, r, c, gate):
    """The cell of the gate with the same gateId and the other gateType, if any."""
    for (rr, cc), stack in sorted(board.stacks.items()):
        for o in stack:
            if o.special == GATE and o.gate_id == gate.gate_id and o.gate_type not in (0, gate.gate_type):
                return (rr, cc)
    return None


def _entry_target(board, src):
    """Where a piece leaving src lands when src holds an entry gate."""
    entry = board.find(*src, GATE, gate_type=2)
    return gate_partner(board, *src, entry) if entry else None


def fed_cells(board, eventually=True):
    """Existing cells that the falls can refill from some creator (fixpoint over downOnce's sources)."""
    fed = set()
    changed = True
    while changed:
        changed = False
        for (r, c) in board.pieces:
            if (r, c) in fed or not takes_pieces(board, r, c, eventually):
                continue
            for src in _fill_sources(board, r, c, eventually):
                if src == "creator" or (src in fed and _entry_target(board, src) in (None, (r, c))):
                    fed.add((r, c))
                    changed = True
                    break
    return fed


def takes_pieces(board, r, c, eventually=True):
    """A cell is refilled when it has no obstacle or canThrough on top (blockers once broken)."""
    top = board.top(r, c)
    if top is None or top.can_through:
        return True
    return eventually and all(o.breakable() for o in board.stack(r, c))
