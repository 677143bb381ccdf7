#!/usr/bin/python3
"""Writes every layout file of the game (assets/<Folder>/<Name>.csb, in the format
of docs/layout-format.md). Deterministic: running it twice gives the same bytes.

    /usr/bin/python3 tools/layouts/generate.py [--out ASSETS_DIR]
    /usr/bin/python3 tools/layouts/generate.py --compare     (regenerate in memory, diff with assets/)
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import dialogs  # noqa: E402
import guides  # noqa: E402
import hud  # noqa: E402
import offers  # noqa: E402
import rewards  # noqa: E402
import shop  # noqa: E402
import title  # noqa: E402
import worldmap  # noqa: E402
from kit import ASSETS, document, missing_pictures, write  # noqa: E402

# path -> builder returning the root widget, or (root, timeline) for a layout the screen plays
BUILDERS = {
    "StartLayer/StartLayer.csb": title.start_layer,
    "TipLayer/TipLayer.csb": dialogs.tip_layer,
    "TipLayer/TipBuyLayer.csb": dialogs.tip_buy_layer,
    "GameLayer/GameLayer.csb": hud.game_layer,
    "LevelStartLayer/LevelStartLayer.csb": dialogs.level_start_layer,
    "GameWinLayer/GameWinLayer.csb": dialogs.game_win_layer,
    "GameLossLayer/GameLossLayer.csb": dialogs.game_loss_layer,
    "PauseLayer/PauseLayer.csb": dialogs.pause_layer,
    **guides.GUIDES,
    "LevelSelect/LevelSelectLayer.csb": worldmap.level_select_layer,
    "DailyLayer/DailyLayer.csb": rewards.daily_layer,
    "TaskLayer/TaskLayer.csb": rewards.task_layer,
    "TurnTableLayer/TurnTableLayer.csb": rewards.turn_table_layer,
    "ShopLayer/ShopLayer.csb": shop.shop_layer,
    "BagLayer/BagLayer.csb": shop.bag_layer,
    "BagLayer/BagItemInfoLayer.csb": shop.item_info_layer,
}


def documents():
    docs = {}
    for path, build in BUILDERS.items():
        made = build()
        docs[path] = document(*made) if isinstance(made, tuple) else document(made)
    for path, root in offers.offer_layouts().items():
        docs[path] = document(root)
    return docs


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=ASSETS, help="assets folder to write into")
    ap.add_argument("--compare", action="store_true", help="write nothing; report files that differ from --out")
    args = ap.parse_args()
    docs = documents()
    missing = missing_pictures()
    if missing:
        print("layouts: pictures missing from assets/:\n  " + "\n  ".join(missing), file=sys.stderr)
        return 1
    if args.compare:
        import json
        differ = []
        for path, doc in docs.items():
            full = os.path.join(args.out, path)
            want = json.dumps(doc, indent=1, ensure_ascii=False) + "\n"
            have = open(full, encoding="utf-8").read() if os.path.isfile(full) else None
            if have != want:
                differ.append(path)
        if differ:
            print("layouts: not what the generator makes (run tools/layouts/generate.py):\n  " + "\n  ".join(differ),
                  file=sys.stderr)
            return 1
        print(f"layouts: {len(docs)} files match")
        return 0
    for path, doc in docs.items():
        write(args.out, path, doc)
    print(f"layouts: {len(docs)} files in {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
