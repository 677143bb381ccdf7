"""berrytrek-bot on the real levels: every play of every level ends in a win or a loss with its
result dialog up, and a traced play replays in the simulator to the same end.

usage: bot_test.py BOT SIM ASSETS
"""
import json
import os
import subprocess
import sys
import tempfile

BOT, SIM, ASSETS = sys.argv[1:4]
LEVELS = 60
PLAYS = 3
SEEDS = 12


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def last_dump(script):
    out = subprocess.run([SIM, "--assets", ASSETS, "-"], input=script + "dump\n", capture_output=True,
                         text=True, check=True).stdout
    return json.loads(out.strip().splitlines()[-1])


def trace_and_replay(tmp, level, seed):
    script = os.path.join(tmp, "trace_%d_%d.txt" % (level, seed))
    run = subprocess.run([BOT, "--assets", ASSETS, "--trace", script, "--level", str(level), "--seed", str(seed)],
                         capture_output=True, text=True)
    if run.returncode != 0:
        fail("trace of level %d seed %d: %s" % (level, seed, run.stderr[-2000:]))
    played = json.loads(run.stdout.strip().splitlines()[-1])
    lines = open(script).read().splitlines()
    commands = [line.split()[0] for line in lines if line and not line.startswith("#")]
    if commands[:2] != ["seed", "level"] or commands.count("swap") < played["movesUsed"]:
        fail("level %d seed %d: the script does not hold the play: %s" % (level, seed, commands[:6]))
    replay = last_dump(open(script).read())
    expected = "GameWinLayer" if played["won"] else "GameLossLayer"
    result = replay["result"] or {}
    if result.get("dialog") != expected or replay["score"] != played["score"] or replay["stars"] != played["stars"]:
        fail("level %d seed %d: the replay ended as %s, score %d, stars %d; the bot saw %s" %
             (level, seed, result.get("dialog"), replay["score"], replay["stars"], played))
    return played["won"]


# Bounds that keep a typo from forking without end or queueing without end.
for args in (["--jobs", "100000"], ["--plays", "100001"], ["--jobs", "99999999999999999999"]):
    run = subprocess.run([BOT, "--assets", ASSETS, *args, "1"], capture_output=True, text=True, timeout=60)
    if run.returncode != 2 or "at most" not in run.stderr or run.stdout:
        fail("%s: exit %d, stderr %r" % (" ".join(args), run.returncode, run.stderr[-500:]))

with tempfile.TemporaryDirectory() as tmp:
    report = os.path.join(tmp, "plays.json")
    run = subprocess.run([BOT, "--assets", ASSETS, "--plays", str(PLAYS), "--jobs", "2", "--json", report, "all"],
                         capture_output=True, text=True)
    if run.returncode != 0:
        fail("the bot reported plays that did not end:\n" + run.stderr[-2000:])
    levels = json.load(open(report))["levels"]
    if [entry["level"] for entry in levels] != list(range(1, LEVELS + 1)):
        fail("not every level was played")
    for entry in levels:
        if entry["plays"] != PLAYS or entry["undecided"] or sum(entry["stars"]) != PLAYS:
            fail("level %d: %s" % (entry["level"], entry))
        if sum(entry["stars"][1:]) != entry["wins"]:
            fail("level %d: a win without a star: %s" % (entry["level"], entry))

    # Traced plays on the easiest and the hardest level, until both a win and a loss have replayed.
    by_wins = sorted(levels, key=lambda entry: entry["wins"])
    outcomes = set()
    for level in (by_wins[-1]["level"], by_wins[0]["level"]):
        for seed in range(1, SEEDS + 1):
            outcomes.add(trace_and_replay(tmp, level, seed))
            if len(outcomes) == 2:
                break
    if outcomes != {True, False}:
        fail("no traced play gave both a win and a loss: %s" % outcomes)
print("ok")
