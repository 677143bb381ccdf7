#!/usr/bin/python3
"""Regenerates every sound of the game into assets/ from sounds.json.

    /usr/bin/python3 tools/sound/generate.py [--out ASSETS_DIR] [KEY ...]

Effects and words become 16-bit mono 44.1 kHz WAV; music becomes stereo OGG
Vorbis. Every random draw is seeded from the sound's key and oggenc gets a
fixed stream serial, so running this again gives byte-identical files
(with the same versions of espeak-ng, sox and oggenc).
"""

import argparse
import json
import subprocess
import sys
import tempfile
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import effects  # noqa: E402
import music  # noqa: E402
import songs  # noqa: E402
import voices  # noqa: E402
from synth import write_wav  # noqa: E402

REPO = HERE.parent.parent
OGG_QUALITY = "4"


def catalogue():
    with open(HERE / "sounds.json", encoding="utf-8") as f:
        return json.load(f)["sounds"]


def seed_of(key):
    """A stable per-key seed (Python's own hash() changes between runs)."""
    return zlib.crc32(key.encode("utf-8"))


def encode_ogg(stereo, path, key):
    with tempfile.TemporaryDirectory() as tmp:
        wav = Path(tmp) / "music.wav"
        write_wav(wav, stereo)
        subprocess.run(
            ["oggenc", "-Q", "-q", OGG_QUALITY, "-s", str(seed_of(key) & 0x7FFFFFFF), "-o", str(path), str(wav)],
            check=True,
        )


def build(entry, out_dir):
    key, kind = entry["key"], entry["kind"]
    path = out_dir / entry["file"]
    path.parent.mkdir(parents=True, exist_ok=True)
    if kind == "music":
        song = next(s for s in songs.SONGS if s["name"] == key)
        encode_ogg(music.render(song, seed_of(key)), path, key)
    elif kind == "word":
        write_wav(path, voices.render(key))
    elif kind == "effect":
        write_wav(path, effects.render(key, seed_of(key)))
    else:
        raise ValueError(f"{key}: unknown kind {kind}")
    return path


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, default=REPO / "assets", help="assets folder to write into")
    parser.add_argument("keys", nargs="*", help="only these sound keys (default: all)")
    args = parser.parse_args()
    entries = catalogue()
    unknown = set(args.keys) - {e["key"] for e in entries}
    if unknown:
        parser.error(f"unknown sound keys: {', '.join(sorted(unknown))}")
    for entry in entries:
        if not args.keys or entry["key"] in args.keys:
            print(f"{entry['key']:>18} -> {build(entry, args.out).relative_to(args.out)}")


if __name__ == "__main__":
    main()
