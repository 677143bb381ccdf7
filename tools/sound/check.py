#!/usr/bin/python3
"""Checks the generated sounds: format, length and headroom, via sox.

    /usr/bin/python3 tools/sound/check.py [--assets ASSETS_DIR]

Prints one line per file (length, peak, RMS) and exits non-zero when a file
is missing, has the wrong format, clips, or music is shorter than a minute.
"""

import argparse
import json
import re
import subprocess
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
REPO = HERE.parent.parent

PEAK_LIMIT = 0.98
MUSIC_MIN_SECS = 60.0
EFFECT_MAX_SECS = 3.0
FORMATS = {
    "music": {"Channels": "2", "Sample Rate": "44100"},
    "effect": {"Channels": "1", "Sample Rate": "44100", "Precision": "16-bit", "Sample Encoding": "16-bit Signed Integer PCM"},
}
FORMATS["word"] = FORMATS["effect"]


def sox_stat(path):
    res = subprocess.run(["sox", str(path), "-n", "stat"], capture_output=True, text=True, check=True)
    stats = {}
    for line in res.stderr.splitlines():
        m = re.match(r"^(.+?):\s+(-?[0-9.]+)$", line)
        if m:
            stats[m.group(1).strip()] = float(m.group(2))
    return stats


def soxi(path):
    res = subprocess.run(["soxi", str(path)], capture_output=True, text=True, check=True)
    info = {}
    for line in res.stdout.splitlines():
        if ":" in line:
            name, value = line.split(":", 1)
            info[name.strip()] = value.strip()
    return info


def problems_of(entry, path):
    if not path.is_file():
        return ["missing"]
    found = []
    info = soxi(path)
    for name, want in FORMATS[entry["kind"]].items():
        if info.get(name) != want:
            found.append(f"{name} is {info.get(name)!r}, want {want!r}")
    stats = sox_stat(path)
    peak = max(stats["Maximum amplitude"], -stats["Minimum amplitude"])
    secs = stats["Length (seconds)"]
    if peak > PEAK_LIMIT:
        found.append(f"peak {peak:.3f} clips")
    if entry["kind"] == "music" and secs < MUSIC_MIN_SECS:
        found.append(f"music lasts {secs:.1f} s, under {MUSIC_MIN_SECS:.0f} s")
    if entry["kind"] != "music" and secs > EFFECT_MAX_SECS:
        found.append(f"effect lasts {secs:.1f} s")
    print(f"{entry['key']:>18}  {secs:7.2f} s  peak {peak:.3f}  rms {stats['RMS     amplitude']:.3f}  {entry['file']}")
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", type=Path, default=REPO / "assets")
    args = parser.parse_args()
    with open(HERE / "sounds.json", encoding="utf-8") as f:
        entries = json.load(f)["sounds"]
    failed = False
    for entry in entries:
        for problem in problems_of(entry, args.assets / entry["file"]):
            print(f"  {entry['key']}: {problem}")
            failed = True
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
