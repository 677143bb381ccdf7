"""Asks the game's own board rules about level maps, through berrytrek-levelcheck (tools/levelcheck/).

One program runs for the whole session; each map path sent gets one line of JSON back:
"startLines" (cells in a line at the start, locks ignored), "moves" (swaps the board keeps),
"hintFindsMove", "starved" (cells no creator can refill), "obstacles" (breakable, reachable),
"guide" (a tutorial's guided swap), or "error" for a map the board cannot be built from.
"""

import atexit
import json
import os
import shutil
import subprocess
import tempfile
from pathlib import Path

import tmx

REPO = Path(__file__).resolve().parent.parent.parent
DEFAULT = REPO / "build" / "tools" / "levelcheck" / "berrytrek-levelcheck"
TILESET_FILES = ("board_tiles.tsx", "board_tiles.png")


def add_argument(parser):
    parser.add_argument("--levelcheck", type=Path, default=Path(os.environ.get("BERRYTREK_LEVELCHECK", DEFAULT)),
                        help="the berrytrek-levelcheck program (default: the one in build/)")


def copy_tileset(folder, assets=REPO / "assets"):
    """A map reads its tileset from beside it: the game cannot build a board without it."""
    for name in TILESET_FILES:
        shutil.copyfile(assets / "map" / name, Path(folder) / name)


class LevelCheck:
    def __init__(self, program):
        if not Path(program).is_file():
            raise SystemExit(f"levelcheck: no {program}; build it (make build) or pass --levelcheck PROGRAM")
        self._process = subprocess.Popen([str(program)], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                         text=True)
        self._scratch = tempfile.TemporaryDirectory()
        copy_tileset(self._scratch.name)
        atexit.register(self.close)

    def close(self):
        if self._process.poll() is None:
            self._process.stdin.close()
            self._process.wait()
        self._scratch.cleanup()

    def ask(self, path):
        """The answers for the map file (named map_N.tmx for level N)."""
        self._process.stdin.write(f"{Path(path).resolve()}\n")
        self._process.stdin.flush()
        line = self._process.stdout.readline()
        if not line:
            raise SystemExit(f"levelcheck: {self._process.args[0]} stopped on {path}")
        return json.loads(line)

    def ask_board(self, number, board):
        """The answers for a board not yet written out, as level `number`."""
        path = Path(self._scratch.name) / f"map_{number}.tmx"
        path.write_text(tmx.write_map(board, 1, "", [100] + [0] * 8))
        return self.ask(path)


def cells(answer, key):
    return [tuple(cell) for cell in answer[key]]
