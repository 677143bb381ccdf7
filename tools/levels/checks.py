"""What every level board must satisfy; the generator fills until these pass, the checker reports them.

The board questions go to the game's own rules (levelcheck.py); `answer` is its reply for the board.
"""

import re

import mapformat as fmt
from levelcheck import cells

# What the guided swap of a tutorial level (the game's guide, MapLayer::guideFor) must do.
# "run" = the cells it removes and the special it leaves; "pair" = the two special kinds that meet.
TUTORIALS = {
    1: dict(run=({(6, 3), (7, 3), (8, 3)}, {})),
    2: dict(run=({(9, 3), (9, 4), (9, 5), (9, 6)}, {(9, 5): 1})),
    3: dict(run=({(8, 3), (8, 4), (8, 5), (6, 3), (7, 3)}, {(8, 3): 3})),
    4: dict(run=({(5, 2), (6, 2), (7, 2), (8, 2), (9, 2)}, {(7, 2): 4})),
    5: dict(pair=({1, 2}, {1, 2})),
    6: dict(pair=({4}, {1, 2})),
    10: dict(pair=({3}, {3})),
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


def guided_swap(answer):
    guide = answer.get("guide")
    return set(map(tuple, guide["swap"])) if guide else None


def tutorial_problems(number, answer):
    tut = TUTORIALS.get(number)
    guide = answer.get("guide")
    if not tut and not guide:
        return []
    if not guide:
        return [f"tutorial: the game guides no swap on level {number}"]
    if not tut:
        return [f"tutorial: the game guides a swap on level {number}, which TUTORIALS does not know"]
    swap = tuple(map(tuple, guide["swap"]))
    if guide["empty"]:
        return [f"tutorial: guide cells {cells(guide, 'empty')} hold no piece"]
    if guide["allowed"] != 1:
        return [f"tutorial: the guided swap {swap} is not allowed"]
    if "run" in tut:
        marked = set(cells(guide, "removes"))
        pending = {(r, c): kind for r, c, kind in guide["specials"]}
        want_marked, want_pending = tut["run"]
        if marked != want_marked or pending != want_pending:
            return [f"tutorial: the guided swap removes {sorted(marked)} and makes {pending}, "
                    f"not {sorted(want_marked)} and {want_pending}"]
        return []
    kinds, want = guide["effects"], tut["pair"]
    if not ((kinds[0] in want[0] and kinds[1] in want[1]) or (kinds[1] in want[0] and kinds[0] in want[1])):
        return [f"tutorial: the guided pair holds specials {tuple(kinds)}, not one of {want}"]
    return []


def board_problems(number, answer, min_moves=1):
    """Problems of a filled board: starting lines, too few moves, unreachable cells, tutorial fit."""
    if "error" in answer:
        return [f"the game cannot build the board: {answer['error']}"]
    problems = []
    if answer["startLines"]:
        problems.append(f"a line stands at the start: {cells(answer, 'startLines')}")
    guided = guided_swap(answer)
    moves = [m for m in answer["moves"] if {(m[0], m[1]), (m[2], m[3])} != guided]
    if len(moves) < min_moves:
        problems.append(f"only {len(moves)} moves besides any guided one (want {min_moves})")
    if not answer["hintFindsMove"]:
        problems.append("the game's own move search finds no move (it would show no hint)")
    if answer["starved"]:
        problems.append(f"cells no creator can refill: {cells(answer, 'starved')}")
    problems += tutorial_problems(number, answer) + buried_problems(answer)
    return problems


def buried_problems(answer):
    return [f"obstacle {o['id']} at {tuple(o['cell'])} lies under one that never breaks"
            for o in answer["obstacles"] if o["breakable"] and not o["reachable"]]


def obstacle_ids(board):
    return {o.id for stack in board.stacks.values() for o in stack}


def target_problems(targets, board, weights, answer):
    """Targets must name pieces that exist or can be made, and obstacles on the board that can break."""
    problems = []
    if not targets:
        problems.append("no target")
    spawned = {i + 1 for i, w in enumerate(weights) if w > 0}
    on_board = {p.id for p in board.pieces.values() if p.id}
    jars = any(p.collectable for p in board.pieces.values())
    collectors = any(o.special == fmt.COLLECTOR for s in board.stacks.values() for o in s)
    for key, count in targets.items():
        kind, oid = key[0], int(key[1:])
        if count <= 0:
            problems.append(f"target {key} asks for {count}")
        if kind == "e":
            if oid == fmt.HONEY_JAR:
                if not (jars and collectors):
                    problems.append("target e50 without honey jars and a collector")
            elif oid not in spawned and oid not in on_board and oid != fmt.COLOUR_BOMB:
                problems.append(f"target {key}: no such piece on the board nor among the new ones")
            elif oid not in spawned and oid != fmt.COLOUR_BOMB:
                present = sum(p.id == oid for p in board.pieces.values())
                if count > present:
                    problems.append(f"target {key}-{count}: only {present} on the board")
        elif "error" not in answer:
            breakable = [o for o in answer["obstacles"] if o["id"] == oid and o["breakable"] and o["reachable"]]
            if not breakable:
                problems.append(f"target {key}: no obstacle {oid} that can break")
            elif count > len(breakable):
                problems.append(f"target {key}-{count}: only {len(breakable)} on the board")
    return problems
