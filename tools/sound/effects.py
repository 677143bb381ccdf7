"""Recipes of the short sound effects, one function per sound key.

Effects that fire many times a move (falls, matches, bonus pops) are short
and soft; the rare big moments (colour bomb, skill ready) are longer and
fuller. All are mono; `finish` adds the shared room and sets the level.
"""

import numpy as np

import instruments as ins
from synth import (
    add_reverb,
    attack_release,
    band,
    exp_decay,
    mix_at,
    noise,
    normalise,
    sweep_phase,
    timeline,
    trim_silence,
)


def tap_button(rng):
    """Soft bubble pop: a quick downward blip with a faint wooden tick."""
    secs = 0.12
    blip = np.sin(sweep_phase(1250.0, 620.0, secs, curve=2.0)) * exp_decay(secs, 0.018)
    tick = 0.25 * ins.marimba(96, secs, bright=0.3)
    return blip + tick


def match_3(rng):
    """Juicy chime: two rising mallet notes, light enough to repeat all game."""
    out = 0.8 * ins.marimba(84, 0.45)
    out = mix_at(out, ins.marimba(91, 0.4), 0.06)
    out = mix_at(out, 0.3 * ins.bell(103, 0.35), 0.06)
    return out


def candy_fall(rng):
    """Low soft landing: a round tock, quiet because every piece plays it."""
    secs = 0.16
    body = np.sin(sweep_phase(420.0, 230.0, secs, curve=3.0)) * exp_decay(secs, 0.03)
    thud = band(noise(rng, secs), 150.0, 1200.0) * exp_decay(secs, 0.008) * 0.3
    return body + thud


def match_x_explosion(rng):
    """Line blast: a bright zap that sweeps across, over a rushing whoosh."""
    secs = 0.7
    zap = np.sin(sweep_phase(500.0, 2600.0, 0.18, curve=1.5)) * attack_release(0.18, 0.004, 0.06)
    whoosh = band(noise(rng, secs), 700.0, 5000.0) * attack_release(secs, 0.03, 0.45) * exp_decay(secs, 0.18)
    out = mix_at(whoosh * 0.7, zap * 0.6, 0.0)
    return mix_at(out, 0.35 * ins.bell(96, 0.5), 0.12)


def match_t_explosion(rng):
    """Area bomb: a warm boom with a puff of air and scattered sparkles."""
    secs = 0.9
    boom = np.sin(sweep_phase(140.0, 38.0, secs, curve=5.0)) * exp_decay(secs, 0.16)
    puff = band(noise(rng, secs), 80.0, 2200.0) * exp_decay(secs, 0.09) * attack_release(secs, 0.003, 0.2)
    out = boom + 0.6 * puff
    for k in range(5):
        out = mix_at(out, 0.12 * ins.bell(int(rng.choice([91, 94, 96, 98, 101])), 0.3), 0.05 + 0.06 * k)
    return out


def effect_5(rng):
    """Colour bomb: a magic rising sweep of bells into a sparkling burst."""
    out = np.zeros(1)
    run = [72, 76, 79, 84, 88, 91, 96, 100]
    for k, note in enumerate(run):
        out = mix_at(out, 0.35 * ins.bell(note, 0.7), 0.045 * k)
    rise = band(noise(rng, 0.45), 1500.0, 9000.0) * np.linspace(0.0, 1.0, len(timeline(0.45))) ** 2
    rise *= attack_release(0.45, 0.0, 0.06)
    out = mix_at(out, 0.35 * rise, 0.0)
    burst = band(noise(rng, 0.8), 300.0, 6000.0) * exp_decay(0.8, 0.12) * attack_release(0.8, 0.002, 0.3)
    out = mix_at(out, 0.5 * burst, 0.4)
    out = mix_at(out, 0.4 * np.sin(sweep_phase(160.0, 45.0, 0.6, curve=4.0)) * exp_decay(0.6, 0.12), 0.4)
    for k in range(6):
        out = mix_at(out, 0.15 * ins.bell(int(rng.choice([96, 100, 103, 108])), 0.4), 0.45 + 0.07 * k)
    return out


def swap_element(rng):
    """Reshuffle: a soft swirl of air with a twinkle as the pieces settle."""
    secs = 0.6
    t = timeline(secs)
    swirl = band(noise(rng, secs), 500.0, 4000.0)
    swirl *= np.sin(np.pi * t / secs) ** 2 * (0.7 + 0.3 * np.sin(2 * np.pi * 9.0 * t))
    out = 0.7 * swirl
    for k, note in enumerate([88, 91, 95]):
        out = mix_at(out, 0.25 * ins.bell(note, 0.4), 0.3 + 0.06 * k)
    return out


def star(rng):
    """Star landing: a clear high ding with a shimmer of harmonics."""
    out = ins.bell(88, 0.9)
    out = mix_at(out, 0.4 * ins.bell(95, 0.7), 0.015)
    return mix_at(out, 0.25 * ins.marimba(76, 0.4), 0.0)


def skill_max(rng):
    """Skill ready: a power-up sweep that lands on a bright major chord."""
    sweep = np.sin(sweep_phase(300.0, 1200.0, 0.35, curve=1.2)) * attack_release(0.35, 0.02, 0.1) * 0.35
    out = mix_at(np.zeros(1), sweep, 0.0)
    for k, note in enumerate([72, 76, 79, 84]):
        out = mix_at(out, 0.4 * ins.bell(note, 0.9 - 0.1 * k), 0.08 * k)
    chord = sum(ins.bell(n, 0.9) for n in (84, 88, 91)) / 3.0
    return mix_at(out, 0.6 * chord, 0.34)


def add_step(rng):
    """Extra moves: two rising plings and a soft glittering tail."""
    out = 0.6 * ins.bell(84, 0.6)
    out = mix_at(out, 0.6 * ins.bell(91, 0.7), 0.1)
    glitter = band(noise(rng, 0.5), 5000.0, 12000.0) * exp_decay(0.5, 0.1) * attack_release(0.5, 0.02, 0.2)
    return mix_at(out, 0.15 * glitter, 0.1)


def step_left_effect(rng):
    """Bonus flight arrival: a tiny sparkle pop, fine when it comes in a flurry."""
    secs = 0.3
    pop = np.sin(sweep_phase(900.0, 1800.0, 0.05, curve=1.0)) * attack_release(0.05, 0.002, 0.03)
    out = mix_at(0.4 * pop, 0.5 * ins.bell(100, secs), 0.02)
    return out


def wheel_tick(rng):
    """Wheel peg passing the pointer: a dry, bright wooden click, short enough to run together."""
    secs = 0.05
    click = band(noise(rng, secs), 1800.0, 7000.0) * exp_decay(secs, 0.004)
    knock = np.sin(sweep_phase(1500.0, 900.0, secs, curve=2.0)) * exp_decay(secs, 0.008)
    return 0.7 * click + 0.5 * knock


def wheel_prize(rng):
    """The wheel stops on a prize: a bright rising fanfare of bells over a warm chord."""
    out = np.zeros(1)
    for k, note in enumerate([79, 84, 88, 91]):
        out = mix_at(out, 0.45 * ins.bell(note, 0.6), 0.07 * k)
    chord = sum(ins.marimba(n, 0.8) for n in (72, 76, 79)) / 3.0
    out = mix_at(out, 0.55 * chord, 0.28)
    out = mix_at(out, 0.5 * ins.bell(96, 0.9), 0.28)
    glitter = band(noise(rng, 0.6), 5000.0, 12000.0) * exp_decay(0.6, 0.15) * attack_release(0.6, 0.02, 0.3)
    return mix_at(out, 0.12 * glitter, 0.28)


def level_locked(rng):
    """A locked stop on the map: two dull low knocks, a door that stays shut."""
    out = np.zeros(1)
    for k in range(2):
        secs = 0.12
        knock = np.sin(sweep_phase(260.0, 150.0, secs, curve=3.0)) * exp_decay(secs, 0.025)
        thud = band(noise(rng, secs), 120.0, 900.0) * exp_decay(secs, 0.01) * 0.4
        out = mix_at(out, (1.0 - 0.3 * k) * (knock + thud), 0.11 * k)
    return out


# key -> (recipe, peak level, reverb wet)
EFFECTS = {
    "tap_button": (tap_button, 0.55, 0.0),
    "match_3": (match_3, 0.7, 0.12),
    "candy_fall": (candy_fall, 0.45, 0.0),
    "match_x_explosion": (match_x_explosion, 0.75, 0.12),
    "match_t_explosion": (match_t_explosion, 0.8, 0.12),
    "effect_5": (effect_5, 0.85, 0.15),
    "swap_element": (swap_element, 0.65, 0.12),
    "star": (star, 0.75, 0.15),
    "skill_max": (skill_max, 0.75, 0.15),
    "add_step": (add_step, 0.7, 0.15),
    "step_left_effect": (step_left_effect, 0.6, 0.1),
    "wheel_tick": (wheel_tick, 0.5, 0.0),
    "wheel_prize": (wheel_prize, 0.75, 0.15),
    "level_locked": (level_locked, 0.55, 0.05),
}


def render(key, seed):
    """The finished effect for a key: room, level, clean edges."""
    recipe, peak, wet = EFFECTS[key]
    rng = np.random.default_rng(seed)
    dry = recipe(rng)
    wet_mix = add_reverb(dry, rng, wet=wet, secs=0.8, half_life=0.12)
    return normalise(trim_silence(wet_mix), peak)
