#!/usr/bin/env python3
"""The layer check fails on an include that runs upward or into a folder with no place,
and passes a tree that keeps the order."""
import pathlib
import subprocess
import sys
import tempfile

CHECK = pathlib.Path(__file__).with_name("check_layers.py")


def tree(root, files):
    (root / "docs").mkdir()
    (root / "docs" / "architecture.md").write_text(
        "# Layers\n\nLayer order (lowest first): `low` → `high`\n\nPlain folders (no scene): `low/plain`\n")
    for name, text in files.items():
        path = root / "game" / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)


def run(files):
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        tree(root, files)
        done = subprocess.run([sys.executable, str(CHECK), "--root", str(root)], capture_output=True, text=True)
        return done.returncode, done.stdout


def expect(condition, what):
    if not condition:
        sys.exit("FAIL: " + what)


down = {"low/A.h": "#pragma once\n", "high/B.cpp": '#include "game/low/A.h"\n#include "game/high/B.h"\n',
        "high/B.h": "#pragma once\n"}
status, out = run(down)
expect(status == 0, f"a downward include passes\n{out}")

status, out = run(dict(down, **{"low/A.cpp": '#include "engine/Node.h"\n\n#include "game/high/B.h"\n'}))
expect(status == 1, f"an upward include fails\n{out}")
expect("game/low/A.cpp:3: low/ includes high/" in out, f"the upward include is named with its line\n{out}")

status, out = run(dict(down, **{"stray/C.h": "#pragma once\n"}))
expect(status == 1 and "stray/ has no place" in out, f"a folder outside the order fails\n{out}")

status, out = run(dict(down, **{"low/D.h": '#include "game/stray/C.h"\n'}))
expect(status == 1 and "game/stray/, which has no place" in out, f"an include of a folder outside the order fails\n{out}")
plain = dict(down, **{"low/plain/R.h": '#include "engine/base/Value.h"\n#include "game/low/A.h"\n'})
status, out = run(plain)
expect(status == 0, f"a plain folder may include engine/base and plain headers\n{out}")
status, out = run(dict(plain, **{"low/A.h": '#pragma once\n#include "engine/scene/Node.h"\n'}))
expect(status == 1 and "game/low/plain/R.h: reaches engine/scene/Node.h through game/low/A.h" in out,
       f"a plain folder reaching a scene header through another header fails, with the chain\n{out}")
print("ok")
