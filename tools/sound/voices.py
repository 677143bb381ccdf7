"""Spoken combo words: espeak-ng says them, sox makes them bright and bouncy.

espeak-ng gives a plain 22 kHz voice; sox lifts its pitch (which also makes
it sound younger and happier), quickens it a little, resamples to 44.1 kHz
and adds a small room. sox runs repeatable (-R) and undithered (-D), so the
same tools give the same bytes. A rising chime under the bigger words makes
each step of the combo ladder feel like a step up.
"""

import subprocess
import tempfile
from pathlib import Path

import numpy as np

import instruments as ins
from synth import RATE, mix_at, normalise, read_wav, trim_silence

VOICE = "en-us+f3"

# key -> (text, espeak pitch 0..99, words per minute, sox pitch shift in cents, chime notes)
WORDS = {
    "Good": ("Good!", 70, 150, 250, []),
    "Great": ("Great!", 72, 150, 280, [84]),
    "Perfect": ("Perfect!", 74, 155, 300, [84, 91]),
    "Unbelievable": ("Unbelievable!", 76, 165, 320, [84, 88, 91, 96]),
}


def speak(text, pitch, speed, cents, workdir):
    raw = Path(workdir) / "raw.wav"
    bright = Path(workdir) / "bright.wav"
    subprocess.run(
        ["espeak-ng", "-v", VOICE, "-p", str(pitch), "-s", str(speed), "-w", str(raw), text],
        check=True,
    )
    subprocess.run(
        ["sox", "-R", "-D", str(raw), "-b", "16", str(bright),
         "rate", "-v", str(RATE), "pitch", str(cents), "tempo", "-s", "1.05",
         "highpass", "120", "treble", "+3", "3500",
         "pad", "0", "0.35", "reverb", "18", "40", "55", "100", "8", "-3",
         "norm", "-3"],
        check=True,
    )
    voice, rate = read_wav(bright)
    if rate != RATE:
        raise RuntimeError(f"sox gave {rate} Hz, expected {RATE}")
    return voice


def render(key):
    """The finished word for a combo key as a mono float array."""
    text, pitch, speed, cents, chime = WORDS[key]
    with tempfile.TemporaryDirectory() as tmp:
        out = speak(text, pitch, speed, cents, tmp)
    for k, note in enumerate(chime):
        out = mix_at(out, 0.18 * ins.bell(note, 0.6), 0.05 + 0.07 * k)
    return normalise(trim_silence(np.asarray(out)), 0.85)
