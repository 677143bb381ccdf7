"""berrytrek-levelcheck finds no rule problem on the sixty shipped levels: every problem it can
name (a target that cannot be met, cells no piece can reach, ...) would be a false alarm there,
since the level checker and the bot pass them all.

usage: problems_test.py LEVELCHECK ASSETS_DIR
"""
import json
import os
import subprocess
import sys

LEVELCHECK, ASSETS = sys.argv[1:3]
maps = "".join(os.path.join(ASSETS, "map", "map_%d.tmx\n" % n) for n in range(1, 61))
out = subprocess.run([LEVELCHECK], input=maps, capture_output=True, text=True, check=True).stdout
answers = [json.loads(line) for line in out.splitlines()]
if len(answers) != 60:
    print("FAIL: %d answers for 60 maps" % len(answers))
    sys.exit(1)
flagged = ["%s: %s" % (a["map"], a["problems"]) for a in answers if a["problems"]]
if flagged:
    print("FAIL: problems on shipped levels:\n" + "\n".join(flagged))
    sys.exit(1)
print("ok")
