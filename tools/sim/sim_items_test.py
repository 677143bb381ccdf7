#!/usr/bin/env python3
"""Checks that berrytrek-sim plays items and the role skill from the level's buttons: a bomb bought
through the items offer, armed and struck; a second item refused while one is armed; the skill
fired through its offer."""
import json
import subprocess
import sys

sim = sys.argv[1]


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


script = """seed 7
level 7
dump
press item_2/item_bt
wait 1.2
dump
press GiftLayer/bt_confirm
press item_1/item_bt
dump
tap 5 5
settle
dump
press bt_cover
wait 1.2
press GiftLayer/bt_confirm
dump
"""
result = subprocess.run([sim, "-"], input=script, capture_output=True, text=True, timeout=120)
if result.returncode != 0:
    fail(f"exit {result.returncode}: {result.stderr}")
start, offered, armed, struck, skilled = (json.loads(line) for line in result.stdout.splitlines())

if start["itemButtons"] != [0, 0, 0, 0] or start["skillMax"] != 30 or start["skillPoints"] != 0:
    fail(f"a fresh profile in level 7: {start['itemButtons']}, skill {start['skillPoints']}/{start['skillMax']}")
# No bomb owned inside a level: the items offer (10), nothing armed yet.
if offered["offers"] != [10] or offered["armedItem"] != -1:
    fail(f"no bomb: offers {offered['offers']}, armed {offered['armedItem']}")
# The offer's bundle came in, one bomb went; the talisman pressed after it was refused.
if armed["armedItem"] != 2 or armed["itemButtons"] != [3, 2, 5, 5] or armed["items"]["1"] != 3:
    fail(f"bomb armed: {armed['armedItem']}, buttons {armed['itemButtons']}, talismans {armed['items']['1']}")
if struck["armedItem"] != -1 or struck["skillPoints"] != 9 or struck["movesUsed"] != 0:
    fail(f"the strike: armed {struck['armedItem']}, skill {struck['skillPoints']}, moves {struck['movesUsed']}")
# Short of points the skill offer (3) opened; its grant fired role 1's reshuffle and emptied the gauge.
if skilled["skillPoints"] != 0 or skilled["offers"] != [] or skilled["items"]["100"] != 50:
    fail(f"the skill: points {skilled['skillPoints']}, offers {skilled['offers']}, gold {skilled['items']['100']}")
print("ok")
