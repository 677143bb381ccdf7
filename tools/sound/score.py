"""Tiny score notation for the background music.

A melody bar is a string of tokens "DEGREE:EIGHTHS": DEGREE is a scale degree
1..7 of the song's key, each ' lifts it an octave and each , lowers it; "r" is
a rest. "5:2 3:1 5:1 6:4" is a bar of four notes. Chords are given by the
scale degree of their root and are built from the key's own thirds, so a
whole song stays in one key and only the numbers need writing.
"""

from dataclasses import dataclass, field

MAJOR = [0, 2, 4, 5, 7, 9, 11]


@dataclass
class Note:
    start: float  # in beats from the start of the song
    length: float  # in beats
    pitch: int  # midi note


@dataclass
class Section:
    chords: list  # root degree per bar
    melody: list  # one token string per bar
    style: dict = field(default_factory=dict)  # arrangement switches


def degree_pitch(tonic, degree, octave=0):
    """Midi note of scale degree 1..7 (may run past 7) above tonic."""
    d = degree - 1
    return tonic + 12 * (octave + d // 7) + MAJOR[d % 7]


def parse_degree(token):
    ups = token.count("'")
    downs = token.count(",")
    return int(token.strip("',")), ups - downs


def parse_bar(bar, tonic, bar_start, beats_per_bar=4):
    """Notes of one melody bar; checks the bar adds up to a whole bar."""
    notes = []
    pos = 0.0
    for token in bar.split():
        what, eighths = token.split(":")
        length = int(eighths) / 2.0
        if what != "r":
            degree, octave = parse_degree(what)
            notes.append(Note(bar_start + pos, length, degree_pitch(tonic, degree, octave)))
        pos += length
    if abs(pos - beats_per_bar) > 1e-9:
        raise ValueError(f"bar '{bar}' lasts {pos} beats, not {beats_per_bar}")
    return notes


def triad(tonic, root_degree):
    """The diatonic triad on a degree, as midi notes in the octave of tonic."""
    return [degree_pitch(tonic, root_degree + step) for step in (0, 2, 4)]


def voice_in_range(pitches, low, high):
    """Fold each pitch into [low, high) so chords move smoothly between bars."""
    out = []
    for p in pitches:
        while p < low:
            p += 12
        while p >= high:
            p -= 12
        out.append(p)
    return sorted(out)
