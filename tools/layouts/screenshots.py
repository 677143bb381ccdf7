#!/usr/bin/python3
"""Screenshots of every layout alone, through the desktop binary's layout preview
under a virtual X display, into docs/screenshots/layout_<Name>.png.

    /usr/bin/python3 tools/layouts/screenshots.py [--binary build/game/berrytrek] [NAME ...]

Dialogs are shown over the level background, dimmed as in the game; tutorials
are caught at the moment their mechanic plays."""

import argparse
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from generate import documents  # noqa: E402
from kit import ROOT  # noqa: E402

FULL_SCREENS = {"StartLayer", "GameLayer", "LevelSelectLayer"}
BACKDROP = "res/GameLayer/game_bg.png"
# seconds of timeline before the picture: the swap, the special forming or firing
MOMENT = {"3X": 1.2, "4X": 2.45, "Lxiao": 2.45, "5xiao-hecheng": 3.3, "4x_TX_HH": 1.25, "4_5TX_hz": 2.65,
          "XC-DJ": 1.9, "StartLayer": 0.4}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "game", "berrytrek"))
    ap.add_argument("--out", default=os.path.join(ROOT, "docs", "screenshots"))
    ap.add_argument("names", nargs="*", help="layout names (file stems) to take; all when none")
    args = ap.parse_args()
    failed = []
    for path in documents():
        name = os.path.splitext(os.path.basename(path))[0]
        if args.names and name not in args.names:
            continue
        out = os.path.join(args.out, f"layout_{name}.png")
        cmd = ["xvfb-run", "-a", args.binary, "--layout", path, "--size", "450x800",
               "--after", str(MOMENT.get(name, 1.2)), "--screenshot", out]
        if name not in FULL_SCREENS:
            cmd += ["--backdrop", BACKDROP]
        done = subprocess.run(cmd, capture_output=True, text=True)
        if done.returncode != 0 or not os.path.isfile(out):
            failed.append(path)
            print(done.stderr, file=sys.stderr)
        else:
            print(out)
    if failed:
        print("screenshots failed: " + ", ".join(failed), file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
