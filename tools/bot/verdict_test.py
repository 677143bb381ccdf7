"""berrytrek-bot --map on a hand-made map outside the assets, from a folder whose name has a space:
the verdict comes as text and as a last line of JSON that agree, and spoiled copies of the map
show the rule problems the level check finds.

usage: verdict_test.py BOT ASSETS MAP_FIXTURE
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

BOT, ASSETS, FIXTURE = sys.argv[1:4]
PLAYS = 60


def fail(message, run=None):
    print("FAIL:", message)
    if run:
        print("--- stdout\n" + run.stdout + "--- stderr\n" + run.stderr[-3000:])
    sys.exit(1)


def verdict(path, plays, *extra):
    run = subprocess.run([BOT, "--assets", ASSETS, "--map", path, "--plays", str(plays), *extra],
                         capture_output=True, text=True)
    lines = run.stdout.strip().splitlines()
    try:
        return run, lines, json.loads(lines[-1])
    except (IndexError, json.JSONDecodeError):
        fail("the last line of the verdict is not JSON", run)


def check_plain(folder):
    path = os.path.join(folder, "new level.tmx")
    run, lines, v = verdict(path, PLAYS, "--jobs", "2")
    if run.returncode != 0:
        fail("the verdict exited %d" % run.returncode, run)
    if v["map"] != path or v["level"] != 7 or v["plays"] != PLAYS or v["undecided"] != 0:
        fail("the verdict names the wrong map, level or plays: %s" % lines[-1], run)
    if sum(v["stars"]) != PLAYS or v["wins"] != sum(v["stars"][1:]):
        fail("the stars do not add up to the plays and the wins: %s" % lines[-1], run)
    if not 0 < v["wins"] < PLAYS or v["movesLeftMean"] <= 0 or v["targetsLeftMean"] <= 0:
        fail("the hand-made map should be won in some plays and lost in others: %s" % lines[-1], run)
    if v["problems"]:
        fail("a sound map shows problems: %s" % v["problems"], run)
    text = "\n".join(lines[:-1])
    for want in ("map: " + path, "plays: %d" % PLAYS, "wins: %.1f %% (%d)" % (100.0 * v["wins"] / PLAYS, v["wins"]),
                 "moves left on a win: %.2f" % v["movesLeftMean"],
                 "targets left on a loss: %.2f" % v["targetsLeftMean"], "plays that did not end: 0",
                 "problems: none"):
        if want not in text:
            fail("the text verdict lacks %r" % want, run)


def drop_creators(text):
    start = text.index(' <objectgroup id="3" name="obstruction_1">')
    end = text.index(" </objectgroup>", start) + len(" </objectgroup>")
    return text[:start] + text[end:]


# (what is spoiled, how, the level the map is played as, a problem the verdict must name)
SPOILED = [
    ("a target no piece can meet", lambda t: t.replace('value="e1-16"', 'value="e1-16 e9-3"'), 7,
     "target e9-3 cannot be met"),
    ("a target of an obstacle that is not there", lambda t: t.replace('value="e1-16"', 'value="e1-16 o5-2"'), 7,
     "target o5-2 cannot be met"),
    ("no creator", drop_creators, 7, "cells no piece can reach"),
    ("a tutorial's guided swap off the board", lambda t: t, 1,
     "tutorial: the guided swap (9, 3) onto (8, 3) is not a move"),
    ("a broken file", lambda t: t.replace("</map>", ""), 7, "the game cannot build the board: tmx: cannot load"),
]


def check_spoiled(folder, original):
    for what, spoil, level, want in SPOILED:
        path = os.path.join(folder, "spoiled.tmx")
        with open(path, "w") as out:
            out.write(spoil(original))
        run, lines, v = verdict(path, 3, "--level", str(level))
        if not any(want in p for p in v["problems"]):
            fail("%s: the verdict's problems %s do not say %r" % (what, v["problems"], want), run)
        if not any(want in line for line in lines[:-1]):
            fail("%s: the text verdict does not say %r" % (what, want), run)


def main():
    with tempfile.TemporaryDirectory() as tmp:
        folder = os.path.join(tmp, "my levels")
        os.mkdir(folder)
        shutil.copy(FIXTURE, os.path.join(folder, "new level.tmx"))
        shutil.copy(os.path.join(os.path.dirname(FIXTURE), "board_tiles.png"), folder)
        check_plain(folder)
        check_spoiled(folder, open(FIXTURE).read())
    print("ok")


main()
