#!/usr/bin/python3
"""Regenerates the art into FOLDER and compares it byte for byte with the committed
files and catalogue.

    /usr/bin/python3 tools/art/compare.py FOLDER"""

import filecmp
import json
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))


def main():
    out = sys.argv[1]
    shutil.rmtree(out, ignore_errors=True)
    catalogue = os.path.join(out, "catalogue.json")
    os.makedirs(out)
    subprocess.run([sys.executable, os.path.join(HERE, "generate.py"), "--out", os.path.join(out, "assets"),
                    "--catalogue", catalogue], check=True, stdout=subprocess.DEVNULL)
    differ = []
    if not filecmp.cmp(catalogue, os.path.join(HERE, "catalogue.json"), shallow=False):
        differ.append("tools/art/catalogue.json")
    with open(catalogue, encoding="utf-8") as fh:
        for rel in json.load(fh):
            committed = os.path.join(ROOT, "assets", rel)
            if not os.path.isfile(committed) or not filecmp.cmp(os.path.join(out, "assets", rel), committed, shallow=False):
                differ.append(rel)
    for rel in differ:
        print(f"differs from a fresh run: {rel}")
    print(f"art reproducible: {len(differ)} files differ")
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
