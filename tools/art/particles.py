"""Particle files effect/*.plist in the Particle Designer property-list format.

Conventions of our files: y grows upwards (a negative gravityy pulls down), the
texture is a file next to the plist (textureImageData empty), emission rate is
maxParticles / particleLifespan as the format implies."""

import math
import plistlib

from artkit import PALETTE, lighten, rgba01, save_bytes

SCRIPT = "tools/art/particles.py"

NORMAL = (770, 771)  # SRC_ALPHA, ONE_MINUS_SRC_ALPHA
ADDITIVE = (770, 1)  # SRC_ALPHA, ONE

BASE = dict(
    absolutePosition=False,
    angle=90.0, angleVariance=360.0,
    duration=0.1, emitterType=0,
    gravityx=0.0, gravityy=0.0,
    maxParticles=30,
    maxRadius=0.0, maxRadiusVariance=0.0, minRadius=0.0, minRadiusVariance=0.0,
    particleLifespan=0.6, particleLifespanVariance=0.2,
    positionType=0,
    radialAccelVariance=0.0, radialAcceleration=0.0,
    rotatePerSecond=0.0, rotatePerSecondVariance=0.0,
    rotationEnd=0.0, rotationEndVariance=0.0, rotationStart=0.0, rotationStartVariance=0.0,
    sourcePositionVariancex=0.0, sourcePositionVariancey=0.0, sourcePositionx=0.0, sourcePositiony=0.0,
    speed=150.0, speedVariance=50.0,
    startParticleSize=20.0, startParticleSizeVariance=6.0,
    finishParticleSize=4.0, finishParticleSizeVariance=2.0,
    tangentialAccelVariance=0.0, tangentialAcceleration=0.0,
    textureImageData="", yCoordFlipped=1,
)


def _colours(start, finish, start_var=(0.06, 0.06, 0.06, 0.0), finish_var=(0.0, 0.0, 0.0, 0.0)):
    out = {}
    for prefix, rgba in (("startColor", start), ("finishColor", finish)):
        for ch, v in zip(("Red", "Green", "Blue", "Alpha"), rgba):
            out[prefix + ch] = float(round(v, 4))
    for prefix, rgba in (("startColorVariance", start_var), ("finishColorVariance", finish_var)):
        for ch, v in zip(("Red", "Green", "Blue", "Alpha"), rgba):
            out[prefix + ch] = float(v)
    return out


def effect(name, texture, blend, start, finish, burst=None, **values):
    """burst: how many particles a one-shot effect throws. The format has no emission
    rate (it is maxParticles / particleLifespan), so maxParticles is sized to emit that
    many within the duration."""
    d = dict(BASE)
    d.update(configName=name, textureFileName=texture,
             blendFuncSource=blend[0], blendFuncDestination=blend[1])
    d.update(_colours(start, finish))
    d.update(values)
    if burst:
        d["maxParticles"] = math.ceil(burst * d["particleLifespan"] / d["duration"])
    for k, v in d.items():
        if isinstance(v, int) and not isinstance(v, bool) and k not in (
                "maxParticles", "emitterType", "positionType", "yCoordFlipped", "blendFuncSource", "blendFuncDestination"):
            d[k] = float(v)
    return d


def piece_burst(name, colour):
    """Juice drops of the piece's own colour, thrown up and falling back."""
    return effect(name, "particle_dot.png", NORMAL, rgba01(lighten(colour, 0.1)), rgba01(lighten(colour, 0.5), 0.0),
                  duration=0.1, burst=22, particleLifespan=0.55, particleLifespanVariance=0.15,
                  speed=210.0, speedVariance=80.0, gravityy=-620.0, startParticleSize=22.0, startParticleSizeVariance=6.0,
                  finishParticleSize=5.0, sourcePositionVariancex=10.0, sourcePositionVariancey=10.0)


def all_effects():
    gold = rgba01("gold")
    white = [1.0, 1.0, 1.0, 1.0]
    names = ["Red", "Yellow", "Purple", "Blue", "Green", "Orange"]
    colours = ["red", "yellow", "purple", "blue", "green", "orange"]
    fx = {n: ("juice burst of a removed %s piece" % c, piece_burst(n, PALETTE[c])) for n, c in zip(names, colours)}
    # The white flashes (other pieces' twinkles, area blasts, landings): a big cascade throws
    # dozens at once, so each is gone within half a second and the board shows through again.
    fx["single_explode"] = ("white and gold twinkles of any other removed piece", effect(
        "single_explode", "particle_star.png", ADDITIVE, white, gold[:3] + [0.0],
        duration=0.1, burst=10, particleLifespan=0.3, particleLifespanVariance=0.1, speed=200.0, speedVariance=40.0,
        startParticleSize=30.0, finishParticleSize=6.0, rotationEnd=180.0, rotationEndVariance=90.0))
    fx["4around_effect"] = ("area bomb blast: a ring of warm glow thrown over the 3 x 3 block", effect(
        "4around_effect", "particle_soft.png", ADDITIVE, rgba01("#fff1b0"), rgba01("orange", 0.0),
        duration=0.15, burst=36, particleLifespan=0.3, particleLifespanVariance=0.05,
        speed=400.0, speedVariance=60.0, radialAcceleration=-380.0,
        startParticleSize=46.0, startParticleSizeVariance=10.0, finishParticleSize=10.0,
        sourcePositionVariancex=12.0, sourcePositionVariancey=12.0))
    fx["bouns"] = ("trail of a flying bonus (colour bomb strike, end-of-level bonus)", effect(
        "bouns", "particle_star.png", ADDITIVE, rgba01("#fff6c8"), rgba01("pink", 0.0),
        duration=-1.0, maxParticles=60, particleLifespan=0.35, particleLifespanVariance=0.1,
        speed=25.0, speedVariance=15.0, startParticleSize=34.0, startParticleSizeVariance=8.0,
        finishParticleSize=4.0, rotationEnd=240.0, rotationEndVariance=120.0))
    fx["5effect_explode"] = ("burst where a bonus flight lands", effect(
        "5effect_explode", "particle_star.png", ADDITIVE, white, gold[:3] + [0.0],
        duration=0.12, burst=20, particleLifespan=0.3, particleLifespanVariance=0.08,
        speed=300.0, speedVariance=60.0, gravityy=-200.0, startParticleSize=32.0, finishParticleSize=4.0,
        rotationEnd=200.0, rotationEndVariance=120.0))
    fx["5effect_1"] = ("glowing head of the extra-moves flight", effect(
        "5effect_1", "particle_soft.png", ADDITIVE, rgba01("#b8f0ff"), rgba01("blue", 0.0),
        duration=-1.0, maxParticles=40, particleLifespan=0.3, particleLifespanVariance=0.05,
        speed=10.0, speedVariance=10.0, startParticleSize=58.0, startParticleSizeVariance=8.0, finishParticleSize=20.0))
    fx["5effect_2"] = ("twinkling tail of the extra-moves flight", effect(
        "5effect_2", "particle_star.png", ADDITIVE, white, rgba01("#7fe0ff", 0.0),
        duration=-1.0, maxParticles=70, particleLifespan=0.55, particleLifespanVariance=0.15,
        speed=40.0, speedVariance=25.0, startParticleSize=26.0, startParticleSizeVariance=8.0,
        finishParticleSize=3.0, sourcePositionVariancex=8.0, sourcePositionVariancey=8.0,
        rotationEnd=180.0, rotationEndVariance=90.0))
    fx["person_skill_1_1"] = ("reshuffle skill: a whirl of berry petals over the board", effect(
        "person_skill_1_1", "particle_petal.png", NORMAL, rgba01("pink"), rgba01("#ffd0e6", 0.0),
        emitterType=1, duration=0.9, maxParticles=120, particleLifespan=1.1, particleLifespanVariance=0.2,
        maxRadius=40.0, maxRadiusVariance=10.0, minRadius=300.0, minRadiusVariance=30.0,
        rotatePerSecond=260.0, rotatePerSecondVariance=40.0,
        startParticleSize=30.0, startParticleSizeVariance=8.0, finishParticleSize=14.0,
        rotationStart=0.0, rotationStartVariance=180.0, rotationEnd=360.0, rotationEndVariance=180.0,
        startColorVarianceRed=0.1, startColorVarianceGreen=0.2, startColorVarianceBlue=0.2))
    fx["person_skill_1_2"] = ("reshuffle skill: the sparkling flash that swaps the pieces (its life is the wait)", effect(
        "person_skill_1_2", "particle_star.png", ADDITIVE, white, gold[:3] + [0.0],
        duration=0.3, burst=90, particleLifespan=1.0, particleLifespanVariance=0.0,
        speed=260.0, speedVariance=80.0, radialAcceleration=-120.0,
        startParticleSize=40.0, startParticleSizeVariance=12.0, finishParticleSize=6.0,
        sourcePositionVariancex=40.0, sourcePositionVariancey=40.0, rotationEnd=270.0, rotationEndVariance=90.0))
    return fx


def build():
    for name, (what, d) in all_effects().items():
        data = plistlib.dumps(d, fmt=plistlib.FMT_XML, sort_keys=True)
        save_bytes(data, f"effect/{name}.plist", f"particles: {what}", SCRIPT, texture=f"effect/{d['textureFileName']}")
