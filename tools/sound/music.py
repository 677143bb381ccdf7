"""Arranges and renders a song of songs.py into a seamless stereo loop.

The loop is rendered with a few seconds of spill past its end (reverb tails,
ringing notes); that spill is folded back onto the start, so when the player
jumps from the last sample to the first the tails carry on as if the music
had simply kept going.
"""

import numpy as np

import instruments as ins
from score import parse_bar, triad, voice_in_range
from synth import add_reverb, band, samples, soft_clip

SPILL_SECS = 4.0
# Music sits below the effects: the board's sounds must read over it.
PEAK = 0.55

# Mix level and stereo position (-1 left .. 1 right) of every part.
PARTS = {
    "lead": (0.50, 0.0),
    "bell": (0.20, 0.25),
    "pad": (0.36, 0.0),
    "arp": (0.16, -0.35),
    "bass": (0.28, 0.0),
    "kick": (0.50, 0.0),
    "snare": (0.35, 0.1),
    "hat": (0.25, 0.35),
    "shaker": (0.15, -0.25),
}
REVERB_SEND = {"lead": 0.35, "bell": 0.6, "pad": 0.5, "arp": 0.4, "snare": 0.3}


class Mixer:
    """Dry stereo bus plus a mono reverb send, all of one fixed length."""

    def __init__(self, secs):
        n = samples(secs)
        self.left = np.zeros(n)
        self.right = np.zeros(n)
        self.send = np.zeros(n)

    def add(self, part, sound, at_secs, gain=1.0, pan=None):
        level, home = PARTS[part]
        pan = home if pan is None else pan
        start = samples(at_secs)
        end = min(start + len(sound), len(self.left))
        if end <= start:
            return
        piece = sound[: end - start] * level * gain
        # constant-power pan
        angle = (pan + 1.0) * np.pi / 4.0
        self.left[start:end] += piece * np.cos(angle)
        self.right[start:end] += piece * np.sin(angle)
        self.send[start:end] += piece * REVERB_SEND.get(part, 0.0)

    def render(self, rng):
        """Stereo mix with a slightly different room on each side."""
        out = []
        for dry in (self.left, self.right):
            wet = add_reverb(self.send, rng, wet=1.0, secs=2.2, half_life=0.45)[: len(dry)]
            out.append(dry + 0.5 * wet)
        return np.stack(out, axis=1)


def drum_hits(style, bar_in_section, bars_in_section, rng):
    """(part, beat in bar, gain) of one bar of a drum style."""
    hits = []
    last = bar_in_section == bars_in_section - 1
    if style == "light":
        hits += [("kick", 0.0, 0.8), ("kick", 2.0, 0.6)]
        hits += [("shaker", e / 2.0, 0.9 if e % 2 else 0.45) for e in range(8)]
    elif style == "full":
        hits += [("kick", 0.0, 0.9), ("kick", 1.5, 0.45), ("kick", 2.0, 0.7)]
        hits += [("snare", 1.0, 0.8), ("snare", 3.0, 0.9)]
        hits += [("hat", e / 2.0 + 0.5, 0.7) for e in range(0, 8, 2)]
        hits += [("shaker", e / 2.0, 0.6 if e % 2 else 0.3) for e in range(8)]
        if last:
            hits += [("snare", 3.5, 0.5), ("snare", 3.75, 0.6)]
    elif style == "breakdown":
        if bar_in_section % 2 == 0:
            hits.append(("kick", 0.0, 0.55))
        hits += [("shaker", e / 2.0, 0.7 if e % 2 else 0.35) for e in range(8)]
    elif style == "drive":
        hits += [("kick", b, 0.9 if b in (0.0, 2.0) else 0.65) for b in (0.0, 1.0, 2.0, 3.0)]
        hits += [("snare", 1.0, 0.85), ("snare", 3.0, 0.95)]
        hits += [("hat", e / 2.0, 0.9 if e % 2 else 0.4) for e in range(8)]
        hits += [("shaker", s / 4.0, 0.5 if s % 2 else 0.25) for s in range(16)]
        if last:
            hits += [("snare", 3.5, 0.55), ("snare", 3.75, 0.7)]
    elif style == "build":
        # quiet for most of the bridge, then kick and a snare roll rise into the loop start
        hits += [("hat", e / 2.0 + 0.5, 0.5) for e in range(0, 8, 2)]
        if bar_in_section >= bars_in_section - 2:
            hits += [("kick", float(b), 0.7) for b in range(4)]
        if last:
            hits += [("snare", s / 4.0, 0.25 + 0.05 * s) for s in range(16)]
    # a touch of life: no two hits at exactly the same strength
    return [(p, b, g * rng.uniform(0.9, 1.0)) for p, b, g in hits]


def bass_notes(root, style):
    """(beat, beats, pitch) of one bar of bass on a chord root."""
    fifth = root + 7
    if style in ("breakdown", "build", "light"):
        return [(0.0, 2.0, root), (2.0, 2.0, root if style != "light" else fifth - 12)]
    return [(0.0, 1.5, root), (1.5, 0.5, fifth - 12), (2.0, 1.0, root), (3.0, 1.0, root + 12)]


def arrange(song, mix, rng):
    """Place every note of the song into the mixer."""
    beat = 60.0 / song["bpm"]
    tonic = song["tonic"]
    bar_no = 0
    drum_cache = {}
    for section in song["sections"]:
        style = section.style
        n_bars = len(section.chords)
        for i, (root_degree, bar) in enumerate(zip(section.chords, section.melody)):
            start = bar_no * 4 * beat
            chord = triad(tonic - 12, root_degree)
            # melody
            for note in parse_bar(bar, tonic, 0.0):
                at = start + note.start * beat
                length = note.length * beat
                velocity = rng.uniform(0.85, 1.0) * (1.0 if note.start % 1.0 == 0 else 0.85)
                if not style.get("lead_off"):
                    mix.add("lead", ins.marimba(note.pitch, max(0.6, length + 0.4)), at, velocity)
                if style.get("bell"):
                    mix.add("bell", ins.bell(note.pitch + 12, length + 1.2), at, velocity)
            # harmony
            # two pads with their own phases, one each side: a wide, slowly shifting bed
            for side in (-0.5, 0.5):
                mix.add("pad", ins.pad(voice_in_range(chord, 57, 70), 4 * beat + 0.9, rng), start, 0.75, side)
            root = voice_in_range([chord[0]], 36, 48)[0]
            for b, length, pitch in bass_notes(root, style["drums"]):
                mix.add("bass", ins.bass(pitch, length * beat + 0.05, rng), start + b * beat)
            if style.get("arp"):
                tones = voice_in_range(chord, 64, 76)
                pattern = tones + [tones[0] + 12] + tones[::-1][:-1]
                step = song["arp_step"]
                for k in range(int(4 / step)):
                    pitch = pattern[k % len(pattern)]
                    mix.add("arp", ins.pluck(pitch, 0.5, rng), start + k * step * beat, 0.8 if k % 2 else 1.0)
            for part, b, gain in drum_hits(style["drums"], i, n_bars, rng):
                if part not in drum_cache:
                    drum_cache[part] = {
                        "kick": lambda: ins.kick(),
                        "snare": lambda: ins.snare(rng),
                        "hat": lambda: ins.hat(rng),
                        "shaker": lambda: ins.shaker(rng),
                    }[part]()
                mix.add(part, drum_cache[part], start + b * beat, gain)
            bar_no += 1
    return bar_no * 4 * beat


def loop_seconds(song):
    bars = sum(len(s.chords) for s in song["sections"])
    return bars * 4 * 60.0 / song["bpm"]


def render(song, seed):
    """The finished loop as an (n, 2) float array, peak below full scale."""
    rng = np.random.default_rng(seed)
    loop = loop_seconds(song)
    mix = Mixer(loop + SPILL_SECS)
    arrange(song, mix, rng)
    stereo = mix.render(rng)
    n = samples(loop)
    looped = stereo[:n].copy()
    spill = stereo[n:]
    looped[: len(spill)] += spill
    # the loop is circular, so the frequency-domain high-pass wraps cleanly
    looped = np.stack([band(looped[:, c], 28.0) for c in range(2)], axis=1)
    return soft_clip(looped / np.max(np.abs(looped)), 1.2) * PEAK
