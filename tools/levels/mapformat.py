"""The contents of a level map as plain data, and the numbers the map format uses.

What the pieces and obstacles do is the game's to say: the level tools ask its board code
through levelcheck.py. Here are only the values a map is written with and read back as.
"""

import json
from dataclasses import dataclass, field
from pathlib import Path

SIZE = 11  # rows and columns of the grid
CATALOGUE = Path(__file__).resolve().parent.parent / "art" / "catalogue.json"

# "specialType" values (Obstruction::SpecialType)
PLAIN, GATE, COLLECTOR, CREATOR = 0, 1, 2, 3
WALL_TOP, WALL_RIGHT, WALL_BOTTOM, WALL_LEFT = 4, 5, 6, 7
MONSTER = 8

COLOUR_BOMB = 100  # piece id of a colour bomb (effect 4)
HONEY_JAR = 50     # piece id of a honey jar (canBeCollected)
NEVER = 3          # "eliminateType" of a fence that stays for good


@dataclass
class Obstacle:
    id: int
    eliminate_type: int = 0
    can_through: bool = False
    can_move: bool = False
    by_effect: bool = False
    protect: bool = False
    zorder: int = 0
    special: int = PLAIN
    stop: bool = False
    can_down: bool = False
    gate_id: int = 0
    gate_type: int = 0

    @staticmethod
    def from_properties(props):
        """An obstacle from map properties; a missing "canDown" reads as "canMove", as the loader reads it."""
        can_move = bool(props.get("canMove", False))
        down = props.get("canDown", "")
        return Obstacle(
            id=int(props.get("id", 0)), eliminate_type=int(props.get("eliminateType", 0)),
            can_through=bool(props.get("canThrough", False)), can_move=can_move,
            by_effect=bool(props.get("canEliminatedByEffect", False)),
            protect=bool(props.get("protectElement", False)), zorder=int(props.get("zorder", 0)),
            special=int(props.get("specialType", 0)), stop=bool(props.get("stopElement", False)),
            can_down=True if down == "true" else False if down == "false" else can_move,
            gate_id=int(props.get("gateId", 0)), gate_type=int(props.get("gateType", 0)))


@dataclass
class Piece:
    id: int
    type: int
    effect: int = 0
    collectable: bool = False
    gift: int = 0

    @staticmethod
    def plain(colour, effect=0):
        if colour == COLOUR_BOMB or effect == 4:
            return Piece(COLOUR_BOMB, 0, 4)
        return Piece(colour, colour, effect)


def load_catalogue(path=CATALOGUE):
    """Obstacle id -> the flags the art catalogue says that obstacle carries in a map."""
    entries = json.loads(Path(path).read_text())
    flags = {}
    for name, entry in entries.items():
        stem = name.removeprefix("obstruction/ob_").removesuffix(".png")
        if name.startswith("obstruction/ob_") and stem.isdigit():
            flags[int(stem)] = entry.get("flags", {})
    return flags


def on_grid(r, c):
    return 0 <= r < SIZE and 0 <= c < SIZE


@dataclass
class Board:
    """Existing cells with their pieces, and obstacle stacks (bottom first) on any grid cell."""
    pieces: dict = field(default_factory=dict)
    stacks: dict = field(default_factory=dict)

    def exists(self, r, c):
        return (r, c) in self.pieces

    def find(self, r, c, special, gate_type=None):
        for o in self.stacks.get((r, c), []):
            if o.special == special and (gate_type is None or o.gate_type == gate_type):
                return o
        return None

    def has_piece(self, r, c):
        p = self.pieces.get((r, c))
        return p is not None and p.id != 0

    def type_at(self, r, c):
        p = self.pieces.get((r, c))
        return p.type if p else 0
