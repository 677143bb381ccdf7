"""The two background tunes, written in the notation of score.py.

Both follow the same plan so a long session does not wear on the ear:
theme, a lifted second theme, the theme again with a new ending and more
colour, then a quieter bridge that builds back into the top of the loop.
"""

from score import Section

# Opening bars shared by a theme and its return; the endings differ.
MAIN_THEME = [
    "5:2 3:1 5:1 6:2 5:2",
    "5:3 4:1 3:2 2:2",
    "3:2 2:1 3:1 6:2 5:2",
    "4:4 r:2 2:1 3:1",
]
FIGHT_THEME = [
    "6:1 6:1 1':1 6:1 3':2 2':1 1':1",
    "1':2 6:1 4:1 6:2 r:2",
    "5:1 5:1 1':1 5:1 3':2 2':1 1':1",
    "2':3 7:1 5:2 r:2",
    "6:1 6:1 1':1 6:1 3':2 5':2",
]

# Title and world map: an easy walk, 96 bpm in F major, 32 bars = 80 s.
MAIN = {
    "name": "main_bgm",
    "bpm": 96,
    "tonic": 65,  # F4: degree 1 of the melody; chords and bass fold around it
    "lead": "marimba",
    "arp_step": 0.5,
    "sections": [
        Section(
            [1, 5, 6, 4, 1, 5, 4, 5],
            MAIN_THEME + [
                "5:2 3:1 5:1 1':2 7:1 6:1",
                "5:3 3:1 2:2 5,:2",
                "4:2 6:2 5:2 4:2",
                "2:6 r:2",
            ],
            {"drums": "light", "arp": False, "bell": False},
        ),
        Section(
            [6, 4, 1, 5, 6, 4, 2, 5],
            [
                "6:3 5:1 6:2 1':2",
                "2':3 1':1 6:4",
                "1':2 6:1 5:1 3:4",
                "5:6 r:2",
                "6:2 1':2 2':2 3':2",
                "4':3 3':1 2':4",
                "2':2 1':2 7:2 6:2",
                "7:4 5:4",
            ],
            {"drums": "full", "arp": True, "bell": False},
        ),
        Section(
            [1, 5, 6, 4, 1, 5, 4, 5],
            MAIN_THEME + [
                "5:2 3:1 5:1 1':2 2':1 3':1",
                "2':3 1':1 7:2 5:2",
                "6:2 4:2 1':2 6:2",
                "5:4 2:2 r:2",
            ],
            {"drums": "full", "arp": True, "bell": True},
        ),
        Section(
            [4, 5, 3, 6, 2, 5, 1, 5],
            [
                "r:2 4:2 6:2 1':2",
                "2':4 1':2 7:2",
                "3':4 1':2 7:2",
                "6:6 r:2",
                "2':2 4':2 2':2 1':2",
                "7:2 1':2 2':4",
                "3':4 1':4",
                "7:2 6:2 5:4",
            ],
            {"drums": "breakdown", "arp": False, "bell": True, "lead_off": True},
        ),
    ],
}

# Levels: brighter and busier, 120 bpm in C major leaning on A minor,
# 32 bars = 64 s; the bridge drops the drums and builds into the loop start.
FIGHT = {
    "name": "fight_bgm",
    "bpm": 120,
    "tonic": 60,  # C4
    "lead": "marimba",
    "arp_step": 0.25,
    "sections": [
        Section(
            [6, 4, 1, 5, 6, 4, 5, 5],
            FIGHT_THEME + [
                "4':2 3':1 2':1 1':2 6:2",
                "7:2 1':1 2':1 5:2 7:2",
                "2':4 r:4",
            ],
            {"drums": "drive", "arp": True, "bell": False},
        ),
        Section(
            [4, 5, 3, 6, 4, 5, 1, 1],
            [
                "4':2 4':1 3':1 4':2 6':2",
                "5':3 4':1 2':4",
                "3':2 5':1 3':1 2':2 7:2",
                "1':6 r:2",
                "4':2 6':1 5':1 4':2 3':2",
                "2':2 5':2 7':2 5':2",
                "1'':4 5':4",
                "3':4 r:4",
            ],
            {"drums": "drive", "arp": True, "bell": True},
        ),
        Section(
            [6, 4, 1, 5, 6, 4, 5, 5],
            FIGHT_THEME + [
                "6':2 5':1 4':1 3':2 1':2",
                "2':2 3':1 4':1 5':2 7':2",
                "1'':4 r:4",
            ],
            {"drums": "drive", "arp": True, "bell": True},
        ),
        Section(
            [6, 6, 4, 4, 2, 2, 5, 5],
            [
                "3':8",
                "2':4 1':4",
                "1':8",
                "6:4 1':4",
                "2':8",
                "4':4 3':4",
                "2':8",
                "5:2 7:2 2':2 4':2",
            ],
            {"drums": "build", "arp": True, "bell": True, "lead_off": True},
        ),
    ],
}

SONGS = [MAIN, FIGHT]
