#!/usr/bin/env python3
"""Checks berrytrek-sim end to end: a scripted move on the feature fixture, and script errors."""
import json
import subprocess
import sys

sim, fixture = sys.argv[1], sys.argv[2]


def run(script):
    return subprocess.run([sim, "-"], input=script, capture_output=True, text=True, timeout=120)


def cell(dump, row, col):
    return dump["board"][row * 11 + col]


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


result = run(f"seed 7\nmap {fixture}\ndump\nswap 5 4 4 4\nsettle\nwait 1\ndump\n")
if result.returncode != 0:
    fail(f"exit {result.returncode}: {result.stderr}")
before, after = (json.loads(line) for line in result.stdout.splitlines())

if before["scene"] != "GameScene" or before["movesTotal"] != 25:
    fail(f"level not started: {before['scene']} {before['movesTotal']}")
# Obstacle stacks as authored: a creator above every column, the collector, fences, gates, jam, rock.
for col in range(1, 10):
    if cell(before, 10, col) is not None:
        fail("creator cells hold no piece")
stacks = {(r, c): [o["id"] for o in cell(before, r, c)["obs"]] for r in range(11) for c in range(11)
          if cell(before, r, c) is not None}
for (r, c), ids in {(5, 2): [9], (6, 7): [13], (7, 1): [14], (3, 9): [15], (2, 3): [2], (5, 5): [3]}.items():
    if stacks.get((r, c)) != ids:
        fail(f"stack at ({r},{c}) is {stacks.get((r, c))}, expected {ids}")
if [o["specialType"] for o in cell(before, 5, 2)["obs"]] != [4]:
    fail("the top fence reads as specialType 4")

# The swap lined up three 7s on row 4: one move, targets counted, board refilled from the creators.
if after["movesUsed"] != 1 or after["collected"]["e7"] < 3 or after["score"] < 300:
    fail(f"after the move: moves {after['movesUsed']} collected {after['collected']} score {after['score']}")
if any(cell(after, 4, c)["id"] == 0 for c in (2, 3, 4)):
    fail("the cleared cells were refilled")
if not after["sounds"]:
    fail("the move played sounds")
# The honey jar above the collector was taken at the first turn hook (it finishes after the settle).
if cell(after, 1, 5)["collectable"] and after["collected"]["e50"] == 0:
    fail("the collectable above the collector was not taken")

# The stacks after the move: fences, gates and the rock stay; the jam under row 2 was not touched.
after_stacks = {(r, c): [o["id"] for o in cell(after, r, c)["obs"]] for r in range(11) for c in range(11)
                if cell(after, r, c) is not None}
for (r, c), ids in {(5, 2): [9], (6, 7): [13], (7, 1): [14], (3, 9): [15], (2, 3): [2], (5, 5): [3]}.items():
    if after_stacks.get((r, c)) != ids:
        fail(f"after the move the stack at ({r},{c}) is {after_stacks.get((r, c))}, expected {ids}")

# Replays are exact.
again = run(f"seed 7\nmap {fixture}\ndump\nswap 5 4 4 4\nsettle\nwait 1\ndump\n")
if again.stdout.splitlines()[1] != result.stdout.splitlines()[1]:
    fail("the same script and seed gave another board")

# The real level 1 opens on its tutorial; a touch closes it, then its tutorial swap
# lines up three and the board refills.
level1 = run("seed 3\nlevel 1\ndump\ntouch 320 100\nwait 0.5\nswap 9 3 8 3\nsettle\nwait 1\ndump\n")
if level1.returncode != 0:
    fail(f"level 1: exit {level1.returncode}: {level1.stderr}")
first, second = (json.loads(line) for line in level1.stdout.splitlines())
if first["level"] != 1 or first["movesTotal"] <= 0 or not first["targets"]:
    fail(f"level 1 did not load: {first['level']} {first['movesTotal']} {first['targets']}")
if "GuideLayer" not in first["dialogs"] or "GuideLayer" in second["dialogs"]:
    fail(f"level 1's tutorial: open {first['dialogs']}, after a touch {second['dialogs']}")
if second["movesUsed"] != 1 or second["score"] < 300 or second["board"] == first["board"]:
    fail(f"level 1 after the tutorial swap: moves {second['movesUsed']} score {second['score']}")
if any(c is not None and c["id"] == 0 for c in second["board"]):
    fail("level 1 left holes after the move")

for script, line in (("seed 7\nfrobnicate\n", 2), ("swap 1 2 3\n", 1), ("# note\n\nwait x\n", 3)):
    bad = run(script)
    if bad.returncode != 2 or f"line {line}" not in bad.stderr:
        fail(f"bad script {script!r}: exit {bad.returncode}, stderr {bad.stderr!r}")
print("simulator checks passed")
