#!/usr/bin/python3
"""Sets every level's moves in worlds/ from the level bot's plays.

    /usr/bin/python3 tools/levels/balance.py --bot BUILD/tools/bot/berrytrek-bot [--plays 1000] [--jobs 6]

The bot's play does not depend on the moves it has left, so one run per level with the
moves limit lifted (`berrytrek-bot --moves CAP`) tells for each seed how many moves its
win took; the win rate for M moves is the share of plays won within M. Each level gets the
fewest moves that reach the win rate its place on the curve asks for (WANTED). Then
regenerate the maps (generate.py), rebuild, and confirm with a bot run on the real moves.
"""

import argparse
import json
import re
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
CAP = 150
# A hard level wins at most this often; the ones around it clearly more often.
HARD = 0.35
HARD_BAND = (0.15, 0.30)


def wanted(level):
    """The win rate asked of a level: the first worlds teach, then every fifth level is hard
    and the one after it easy again."""
    if level <= 10:
        return 0.97
    if level <= 20:
        return 0.86
    return {1: 0.78, 2: 0.66, 3: 0.58, 4: 0.62, 0: None}[level % 5]


def moves_for(won_in, plays, rate):
    """The fewest moves whose win rate reaches `rate`; for a hard level (rate None) the most
    moves whose win rate stays within HARD_BAND."""
    shares = [(moves, sum(1 for n in won_in if n <= moves) / plays) for moves in range(1, CAP + 1)]
    if rate is None:
        inside = [(m, s) for m, s in shares if HARD_BAND[0] <= s <= HARD_BAND[1]]
        if inside:
            return inside[-1]
        return max((m, s) for m, s in shares if s <= HARD_BAND[1])
    for moves, share in shares:
        if share >= rate:
            return moves, share
    return shares[-1]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bot", required=True)
    parser.add_argument("--plays", type=int, default=1000)
    parser.add_argument("--jobs", type=int, default=6)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as tmp:
        report = Path(tmp) / "needed.json"
        done = subprocess.run([args.bot, "--moves", str(CAP), "--plays", str(args.plays), "--jobs",
                               str(args.jobs), "--json", str(report), "all"], stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE, text=True)
        # A play the bot could not finish counts as not won; the bot names it.
        for line in done.stderr.replace("\r", "\n").splitlines():
            if line and not line.endswith(" plays"):
                print(line, file=sys.stderr)
        if not report.exists():
            sys.exit(f"balance: the bot wrote no report (exit {done.returncode})")
        levels = json.loads(report.read_text())["levels"]
    chosen = {}
    for entry in levels:
        moves, share = moves_for(entry["wonIn"], entry["plays"], wanted(entry["level"]))
        chosen[entry["level"]] = moves
        print(f"level {entry['level']:2}: {moves:3} moves, bot wins {100 * share:5.1f} %", flush=True)
    for world in sorted((HERE / "worlds").glob("*.py")):
        text = world.read_text()
        updated = re.sub(r"Level\((\d+), moves=\d+", lambda m: f"Level({m[1]}, moves={chosen[int(m[1])]}", text)
        if updated != text:
            world.write_text(updated)
    return 0


if __name__ == "__main__":
    sys.exit(main())
