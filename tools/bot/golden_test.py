"""The bot's golden plays (tests/golden/bot_plays.jsonl.gz): the file holds every level with seeds
1 to 200, sorted; every level's first three seeds play again to exactly what it holds, on the
board's rules and through the game; a recording
on another number of workers gives the same lines; and a spoiled copy is reported field by field.

usage: golden_test.py BOT ASSETS GOLDEN
"""
import gzip
import json
import os
import subprocess
import sys
import tempfile

BOT, ASSETS, GOLDEN = sys.argv[1:4]
LEVELS, SEEDS, CHECKED = 60, 200, 3


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def bot(*args):
    return subprocess.run([BOT, "--assets", ASSETS, *args], capture_output=True, text=True, timeout=600)


lines = gzip.open(GOLDEN, "rt").read().splitlines()
plays = [json.loads(line) for line in lines]
keys = [(p["level"], p["seed"]) for p in plays]
if keys != [(level, seed) for level in range(1, LEVELS + 1) for seed in range(1, SEEDS + 1)]:
    fail("the golden file does not hold levels 1 to %d with seeds 1 to %d in order" % (LEVELS, SEEDS))
for p in plays:
    if len(p["board"]) != 11 or any(len(row.split(" ")) != 11 for row in p["board"]):
        fail("level %d seed %d: the board is not 11 x 11: %s" % (p["level"], p["seed"], p["board"]))
by_key = dict(zip(keys, lines))

summary = "golden: %d plays checked against %s, 0 differ" % (LEVELS * CHECKED, GOLDEN)
for way in ([], ["--through-game"]):
    run = bot(*way, "--check-golden", GOLDEN, "--plays", str(CHECKED), "--jobs", "2", "all")
    if run.returncode != 0 or run.stdout.strip().splitlines()[-1:] != [summary]:
        fail("%s no longer plays as the golden file says:\n" % (way[0] if way else "the rules") +
             run.stdout[-4000:] + run.stderr[-2000:])

with tempfile.TemporaryDirectory() as tmp:
    # Recorded on three workers (the file was recorded on another number): the same lines.
    recorded = os.path.join(tmp, "again.jsonl")
    run = bot("--golden", recorded, "--plays", "2", "--seed", "4", "--jobs", "3", "1", "30", "60")
    again = open(recorded).read().splitlines() if run.returncode == 0 else []
    if again != [by_key[(level, seed)] for level in (1, 30, 60) for seed in (4, 5)]:
        fail("a recording on three workers differs from the golden file:\n%s\n%s" % (run.stderr[-2000:], again))

    # A copy with a score, a move count and a board row changed: each is reported as it is.
    score_play, board_play = json.loads(by_key[(5, 2)]), json.loads(by_key[(40, 3)])
    played_score = score_play["score"]
    score_play["score"] += 10
    played_moves, played_row = board_play["movesUsed"], board_play["board"][0]
    board_play["movesUsed"] += 1
    board_play["board"][0] = "X " + played_row
    spoiled = os.path.join(tmp, "spoiled.jsonl")
    with open(spoiled, "w") as out:
        out.write(json.dumps(score_play) + "\n" + json.dumps(board_play) + "\n")
    run = bot("--check-golden", spoiled, "--jobs", "2")
    expected = [
        "level 5 seed 2: score: expected %d, got %d" % (played_score + 10, played_score),
        "level 40 seed 3: movesUsed: expected %d, got %d" % (played_moves + 1, played_moves),
        'level 40 seed 3: board row 10: expected "%s", got "%s"' % (board_play["board"][0], played_row),
        "golden: 2 plays checked against %s, 2 differ" % spoiled,
    ]
    if run.returncode != 1 or run.stdout.strip().splitlines() != expected:
        fail("the spoiled copy: exit %d, reported\n%s\nnot\n%s" % (run.returncode, run.stdout, "\n".join(expected)))

    # A line that is not a play is a usage error with its line number.
    with open(spoiled, "a") as out:
        out.write('{"level": 1}\n')
    run = bot("--check-golden", spoiled)
    if run.returncode != 2 or "line 3: not a play" not in run.stderr:
        fail("a broken line: exit %d, %r" % (run.returncode, run.stderr[-500:]))
print("ok")
