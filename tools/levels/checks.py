"""What every level board must satisfy; the generator fills until these pass, the checker reports them."""

import re

import rules

# Levels with a tutorial: the pulsing cells, the guided swap (dragged cell, cell it lands on),
# and what that swap must do. "run" = the cells it removes and the special it leaves;
# "pair" = the two special kinds that meet.
TUTORIALS = {
    1: dict(cells=[(6, 3), (7, 3), (9, 3)], swap=((9, 3), (8, 3)),
            run=({(6, 3), (7, 3), (8, 3)}, {})),
    2: dict(cells=[(9, 3), (9, 4), (9, 6), (8, 5)], swap=((8, 5), (9, 5)),
            run=({(9, 3), (9, 4), (9, 5), (9, 6)}, {(9, 5): 1})),
    3: dict(cells=[(8, 4), (8, 5), (6, 3), (7, 3), (9, 3)], swap=((9, 3), (8, 3)),
            run=({(8, 3), (8, 4), (8, 5), (6, 3), (7, 3)}, {(8, 3): 3})),
    4: dict(cells=[(5, 2), (6, 2), (8, 2), (9, 2), (7, 3)], swap=((7, 3), (7, 2)),
            run=({(5, 2), (6, 2), (7, 2), (8, 2), (9, 2)}, {(7, 2): 4})),
    5: dict(cells=[(7, 4), (8, 4)], swap=((7, 4), (8, 4)), pair=({1, 2}, {1, 2})),
    6: dict(cells=[(8, 5), (8, 6)], swap=((8, 5), (8, 6)), pair=({4}, {1, 2})),
    10: dict(cells=[(5, 5), (6, 5)], swap=((5, 5), (6, 5)), pair=({3}, {3})),
}

TARGET_TOKEN = re.compile(r"^([eo])(\d+)-(\d+)")


def parse_targets(text):
    """The target list as the game reads it: key -> count; tokens without '-' are ignored."""
    targets = {}
    for token in text.split():
        if "-" not in token:
            continue
        m = TARGET_TOKEN.match(token)
        if not m:
            raise ValueError(f"target token {token!r} is not <e|o><id>-<count>")
        targets[m.group(1) + m.group(2)] = int(m.group(3))
    return targets


def tutorial_problems(number, board):
    tut = TUTORIALS.get(number)
    if not tut:
        return []
    problems = []
    (r1, c1), (r2, c2) = tut["swap"]
    cells = tut["cells"] + [(r1, c1), (r2, c2)]
    if any(not board.has_piece(*cell) for cell in cells):
        return [f"tutorial: a guide cell of {cells} holds no piece"]
    if board.can_move(r1, c1, r2, c2) != 1:
        return [f"tutorial: the guided swap {tut['swap']} is not allowed"]
    after = board.exchange(r1, c1, r2, c2)
    if "run" in tut:
        marked, pending = rules.evaluate(after, ((r1, c1), (r2, c2)))
        want_marked, want_pending = tut["run"]
        if marked != want_marked or pending != want_pending:
            problems.append(f"tutorial: the guided swap removes {sorted(marked)} and makes {pending}, "
                            f"not {sorted(want_marked)} and {want_pending}")
    else:
        kinds = (board.pieces[(r1, c1)].effect, board.pieces[(r2, c2)].effect)
        want = tut["pair"]
        if not ((kinds[0] in want[0] and kinds[1] in want[1]) or (kinds[1] in want[0] and kinds[0] in want[1])):
            problems.append(f"tutorial: the guided pair holds specials {kinds}, not one of {want}")
    return problems


def board_problems(number, board, min_moves=1):
    """Problems of a filled board: starting lines, too few moves, unreachable cells, tutorial fit."""
    problems = []
    for run in rules.runs(board, ignore_stop=True):
        problems.append(f"a line stands at the start: {run}")
    moves = rules.possible_moves(board)
    guided = TUTORIALS.get(number, {}).get("swap")
    if guided:
        (a, b), (c, d) = guided
        moves = [m for m in moves if set([(m[0], m[1]), (m[2], m[3])]) != {(a, b), (c, d)}]
    if len(moves) < min_moves:
        problems.append(f"only {len(moves)} moves besides any guided one (want {min_moves})")
    if not rules.hint_finds_move(board):
        problems.append("the game's own move search finds no move (it would show no hint)")
    fed = rules.fed_cells(board)
    starved = sorted(cell for cell in board.pieces if cell not in fed and rules.takes_pieces(board, *cell))
    if starved:
        problems.append(f"cells no creator can refill: {starved}")
    problems += tutorial_problems(number, board) + buried_problems(board)
    return problems


def reachable(stack):
    """The obstacles of a stack that can come to the top: those with only breakable ones above."""
    out = []
    for o in reversed(stack):
        out.append(o)
        if not o.effective().breakable():
            break
    return out


def buried_problems(board):
    problems = []
    for cell, stack in sorted(board.stacks.items()):
        for o in stack:
            if o.effective().breakable() and not any(o is x for x in reachable(stack)):
                problems.append(f"obstacle {o.id} at {cell} lies under one that never breaks")
    return problems


def obstacle_ids(board):
    return {o.id for stack in board.stacks.values() for o in stack}


def target_problems(targets, board, weights):
    """Targets must name pieces that exist or can be made, and obstacles on the board that can break."""
    problems = []
    if not targets:
        problems.append("no target")
    spawned = {i + 1 for i, w in enumerate(weights) if w > 0}
    on_board = {p.id for p in board.pieces.values() if p.id}
    jars = any(p.collectable for p in board.pieces.values())
    collectors = any(o.special == rules.COLLECTOR for s in board.stacks.values() for o in s)
    for key, count in targets.items():
        kind, oid = key[0], int(key[1:])
        if count <= 0:
            problems.append(f"target {key} asks for {count}")
        if kind == "e":
            if oid == rules.HONEY_JAR:
                if not (jars and collectors):
                    problems.append("target e50 without honey jars and a collector")
            elif oid not in spawned and oid not in on_board and oid != rules.COLOUR_BOMB:
                problems.append(f"target {key}: no such piece on the board nor among the new ones")
            elif oid not in spawned and oid != rules.COLOUR_BOMB:
                present = sum(p.id == oid for p in board.pieces.values())
                if count > present:
                    problems.append(f"target {key}-{count}: only {present} on the board")
        else:
            present = [o for s in board.stacks.values() for o in reachable(s) if o.id == oid]
            breakable = [o for o in present if o.effective().breakable()]
            if not breakable:
                problems.append(f"target {key}: no obstacle {oid} that can break")
            elif count > len(breakable):
                problems.append(f"target {key}-{count}: only {len(breakable)} on the board")
    return problems
