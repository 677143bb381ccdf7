#!/usr/bin/python3
"""Reads the data tables the way the game does and checks what it would see.

    /usr/bin/python3 tools/data/check.py [--assets ASSETS_DIR]

Checks: every table parses; every sound key and text key of keys.json is
mapped (and each sound file exists); item names, skill costs and task
rewards are there for every id the game asks for; all 60 levels have a row
in each award file, no level hands out more than two kinds besides gold
(the win dialog has three slots) and rewards do not shrink as levels grow.
Exits non-zero on any problem.
"""

import argparse
import json
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

HERE = Path(__file__).resolve().parent
REPO = HERE.parent.parent
LEVELS = 60
GOLD = 100
ITEMS = {1, 2, 3, 4, 5, 6, 7, 8, 100, 1000}


def rows_of(path):
    """Child elements of the root, or [] for a missing or broken file."""
    try:
        return list(ET.parse(path).getroot())
    except (OSError, ET.ParseError):
        return []


def as_int(text, previous):
    try:
        return int(text)
    except (TypeError, ValueError):
        return previous


def task_table(path):
    table = {}
    task_id = 0
    for row in rows_of(path):
        task_id = as_int(row.get("id"), task_id)
        award = as_int(row.get("award"), 0)
        number = as_int(row.get("number"), 0)
        table.setdefault(task_id, {})[award] = number
    return table


def keyed_table(path, key, value):
    return {row.get(key): row.get(value, "") for row in rows_of(path) if row.get(key) is not None}


def level_award(path, level):
    for row in rows_of(path):
        if as_int(row.get("level"), None) == level:
            reward = {}
            k = 1
            while as_int(row.get(f"award_{k}"), 0) != 0:
                item = int(row.get(f"award_{k}"))
                reward[item] = reward.get(item, 0) + as_int(row.get(f"number_{k}"), 0)
                k += 1
            return reward
    return None


def check(assets):
    data = assets / "data"
    keys = json.loads((HERE / "keys.json").read_text(encoding="utf-8"))
    problems = []

    names = sorted(p.name for p in data.glob("*.xml"))
    for name in names:
        if not rows_of(data / name):
            problems.append(f"{name}: no rows (missing or not well-formed)")

    sounds = keyed_table(data / "sound_config.xml", "key", "file_name")
    for key in keys["sound_keys"]:
        if not sounds.get(key):
            problems.append(f"sound key {key!r} is not mapped")
    for key, file_name in sounds.items():
        if not (assets / file_name).is_file():
            problems.append(f"sound key {key!r} maps to missing file {file_name}")

    texts = keyed_table(data / "language.xml", "name", "text")
    for key in keys["text_keys"]:
        if not texts.get(key):
            problems.append(f"text key {key!r} has no text")

    item_names = {as_int(k, None): v for k, v in keyed_table(data / "item_name.xml", "item_id", "name").items()}
    for item in sorted(ITEMS - {i for i, v in item_names.items() if v}):
        problems.append(f"item {item} has no name")

    skills = keyed_table(data / "skill_point.xml", "id", "point")
    for role in (1, 2, 3):
        if as_int(skills.get(str(role)), 0) <= 0:
            problems.append(f"role {role} has no skill cost")

    for name, count in (("task_basic.xml", 5), ("task_daily.xml", 14)):
        table = task_table(data / name)
        for task in range(1, count + 1):
            reward = table.get(task, {})
            if not reward or any(item not in ITEMS or n <= 0 for item, n in reward.items()):
                problems.append(f"{name}: task {task} has no valid reward: {reward}")

    previous_gold = 0
    for level in range(1, LEVELS + 1):
        total = {}
        for stars in (1, 2, 3):
            reward = level_award(data / f"level_award_{stars}.xml", level)
            if reward is None:
                problems.append(f"level_award_{stars}.xml: no row for level {level}")
                continue
            for item, n in reward.items():
                total[item] = total.get(item, 0) + n
        kinds = sorted(set(total) - {GOLD})
        if len(kinds) > 2:
            problems.append(f"level {level}: {len(kinds)} reward kinds besides gold {kinds}")
        if total.get(GOLD, 0) < previous_gold:
            problems.append(f"level {level}: three-star gold {total.get(GOLD, 0)} below level {level - 1}'s")
        previous_gold = total.get(GOLD, 0)

    tasks = json.loads((HERE / "tasks.json").read_text(encoding="utf-8"))
    expected_start = 1
    for task in tasks["basic"]:
        if task["start_level"] != expected_start or task["end_level"] < task["start_level"]:
            problems.append(f"basic task {task['id']}: range {task['start_level']}..{task['end_level']} leaves a gap")
        expected_start = task["end_level"] + 1
    if expected_start != LEVELS + 1:
        problems.append("basic task ranges do not end at the last level")
    for task in tasks["daily"]:
        if task["type"] != (task["id"] - 1) % 7:
            problems.append(f"daily task {task['id']}: counts type {(task['id'] - 1) % 7}, not {task['type']}")

    print(f"checked {len(names)} tables, {len(sounds)} sounds, {len(texts)} texts, {LEVELS} levels")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", type=Path, default=REPO / "assets")
    args = parser.parse_args()
    problems = check(args.assets)
    for problem in problems:
        print(f"  {problem}")
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
