"""Voices of the Berrytrek sound: soft mallets, bells, warm pads and light drums.

Each function returns one note as a mono float array. The effects reuse the
mallet and bell so the game's sounds and its music share one palette.
"""

import numpy as np

from synth import (
    attack_release,
    band,
    exp_decay,
    midi_hz,
    noise,
    partials,
    sweep_phase,
    timeline,
)


def marimba(note, secs=0.9, bright=1.0):
    """Wooden mallet: strong fundamental, a fast 4th partial for the knock."""
    f = midi_hz(note)
    t = timeline(secs)
    body = np.sin(2 * np.pi * f * t) * exp_decay(secs, 0.18 + 40.0 / f)
    knock = 0.35 * bright * np.sin(2 * np.pi * f * 3.93 * t) * exp_decay(secs, 0.025)
    tick = 0.12 * bright * np.sin(2 * np.pi * f * 9.2 * t) * exp_decay(secs, 0.006)
    return (body + knock + tick) * attack_release(secs, 0.002, 0.05)


def bell(note, secs=1.4, shimmer=1.0):
    """Glassy bell from inharmonic partials; used for rewards and sparkles."""
    f = midi_hz(note)
    t = timeline(secs)
    ratios = [1.0, 2.01, 2.76, 4.07, 5.43]
    amps = [1.0, 0.5, 0.35 * shimmer, 0.2 * shimmer, 0.1 * shimmer]
    halves = [0.45, 0.3, 0.18, 0.12, 0.07]
    out = np.zeros_like(t)
    for r, a, h in zip(ratios, amps, halves):
        if f * r < 18000:
            out += a * np.sin(2 * np.pi * f * r * t) * exp_decay(secs, h * secs)
    return out * attack_release(secs, 0.001, 0.08) / 1.6


def pluck(note, secs=0.6, rng=None):
    """Nylon-like pluck for arpeggios: bright start that mellows quickly."""
    f = midi_hz(note)
    amps = [1.0 / k**1.3 for k in range(1, 9)]
    decays = [0.35 / k**0.7 for k in range(1, 9)]
    return partials(f, secs, amps, decays, phase_rng=rng) * attack_release(secs, 0.003, 0.06) * 0.7


def pad(notes, secs, rng, attack=0.6, release=0.8):
    """Warm chord pad: detuned soft harmonics with slow swell."""
    out = np.zeros(len(timeline(secs)))
    amps = [1.0, 0.45, 0.22, 0.12, 0.06]
    for note in notes:
        out += partials(midi_hz(note), secs, amps, detune=7.0, phase_rng=rng)
    t = timeline(secs)
    breathe = 1.0 + 0.08 * np.sin(2 * np.pi * 0.25 * t)
    return out * breathe * attack_release(secs, attack, release) / (len(notes) * 1.4)


def bass(note, secs, rng=None):
    """Round bass: sine plus a little 2nd and 3rd harmonic, plucked envelope."""
    f = midi_hz(note)
    tone = partials(f, secs, [1.0, 0.35, 0.12], [0.9, 0.35, 0.2], phase_rng=rng)
    return tone * attack_release(secs, 0.006, 0.08)


def kick(secs=0.35):
    """Soft kick: short pitch drop from 120 Hz, no click."""
    ph = sweep_phase(130.0, 48.0, secs, curve=4.0)
    return np.sin(ph) * exp_decay(secs, 0.07) * attack_release(secs, 0.002, 0.05)


def snare(rng, secs=0.22):
    """Brushed snare: band-limited noise plus a faint tone body."""
    n = band(noise(rng, secs), 900.0, 7000.0) * exp_decay(secs, 0.045) * 1.6
    body = 0.4 * np.sin(2 * np.pi * 190.0 * timeline(secs)) * exp_decay(secs, 0.03)
    return (n + body) * attack_release(secs, 0.001, 0.04)


def hat(rng, secs=0.07, open_=False):
    """Closed (or open) hat: high noise, very short."""
    half = 0.05 if open_ else 0.012
    return band(noise(rng, secs), 6500.0, 15000.0) * exp_decay(secs, half) * attack_release(secs, 0.0005, 0.01) * 1.5


def shaker(rng, secs=0.09):
    """Shaker grain with a soft attack, for a gentle off-beat pulse."""
    env = np.sin(np.linspace(0.0, np.pi, len(timeline(secs)))) ** 2
    return band(noise(rng, secs), 4000.0, 11000.0) * env
