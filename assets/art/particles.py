"""Particle files for the balloon pops of the big/small contest, in the
engine's particle format, with the one small soft texture they share
(tinted per file by its colours)."""

import plistlib

from lib.draw import Canvas
from lib.palette import PALETTE as P

DIR = "CompeteGame/image/"
TEXTURE = "bobparticle.png"
TEXTURE_SIZE = 32

# A short burst in every direction that falls away and shrinks.
BURST = {
    "maxParticles": 60,
    "duration": 0.25,
    "emissionRate": 240.0,
    "lifespan": 0.8,
    "lifespanVariance": 0.3,
    "angle": 90.0,
    "angleVariance": 180.0,
    "speed": 280.0,
    "speedVariance": 90.0,
    "gravityX": 0.0,
    "gravityY": -320.0,
    "sourcePositionVarianceX": 24.0,
    "sourcePositionVarianceY": 24.0,
    "startSize": 30.0,
    "startSizeVariance": 12.0,
    "endSize": 6.0,
    "rotationStart": 0.0,
    "rotationEnd": 180.0,
    "additive": False,
}

# file -> (start colour, end colour), each (r, g, b, a) in 0..1
COLOURS = {
    "whitebob.plist": ((1.0, 1.0, 1.0, 1.0), (0.75, 0.9, 1.0, 0.0)),
    "yellowbob.plist": ((1.0, 0.86, 0.2, 1.0), (1.0, 0.55, 0.1, 0.0)),
    "greenbob.plist": ((0.45, 0.85, 0.3, 1.0), (0.2, 0.65, 0.55, 0.0)),
}


def particle_texture():
    """A white star with a soft rim; the files' colours tint it."""
    s = TEXTURE_SIZE
    c = Canvas(s, s, scale=8)
    c.circle(s / 2, s / 2, s / 2 - 1, (255, 255, 255, 90), None, 0)
    c.star(s / 2, s / 2, s / 2 - 2, P["white"], None, 0, inner=0.5)
    return c.image()


def particle_file(start, end):
    data = dict(BURST)
    data["texture"] = TEXTURE
    for prefix, rgba in (("start", start), ("end", end)):
        for name, value in zip(("Red", "Green", "Blue", "Alpha"), rgba):
            data[f"{prefix}Color{name}"] = float(value)
    return plistlib.dumps(data, fmt=plistlib.FMT_XML, sort_keys=True)


def build(ctx):
    ctx.image(DIR + TEXTURE, particle_texture())
    for name, (start, end) in COLOURS.items():
        ctx.file(DIR + name, particle_file(start, end), "particles")
