"""Short sound effects, synthesised with sox.

Each effect is a list of layers: a sox effect chain on null input (starting
with `synth`) placed at a time offset and mixed. The chains are in the table
below; the helpers only spell out chains that recur (tones, noise bursts,
bubble clusters). Looping effects wrap their tail onto their head so the seam
is as smooth as any other instant of the sound.
"""

import random
import sys
import tempfile
from dataclasses import dataclass, field
from pathlib import Path

HERE = Path(__file__).resolve().parent
if str(HERE) not in sys.path:
    sys.path.insert(0, str(HERE))

import soundkit  # noqa: E402

RATE = soundkit.EFFECT_RATE
EDGE_FADE = 0.003  # takes the edge off a cut start or end of a one-shot effect
HEADROOM = 0.5  # synth makes full-scale waves; filters and bends need room to ring
# sox's exponential sweep ('/') keeps a sine a sine, but turns a triangle or square wave into a
# flat line at half scale: a DC offset instead of a tone. Other waves sweep linearly (':').
EXPONENTIAL_SWEEP_WAVES = ("sine",)
# Noise shaped by long fades, and any sweep, can leave the mix off centre: that offset takes a
# share of the loudness target and is heard as a click when the effect starts and stops.
DC_BLOCK = "highpass 12"
MAX_DC_OFFSET = 0.002  # of full scale; a clean tone stays far below it


@dataclass(frozen=True)
class Layer:
    at: float  # seconds from the start of the effect
    chain: str  # sox effects on null input, beginning with synth
    volume: float = 1.0


@dataclass(frozen=True)
class Effect:
    layers: tuple
    rms_db: float = -18.0  # loudness; effects sit a little under the voices
    # For looping effects: the loop length in seconds. Whatever sounds past it
    # is folded back onto the start, so the end runs on into the beginning.
    loop: float = 0.0
    note: str = field(default="", compare=False)  # what the sound is meant to be


# Chain helpers ---------------------------------------------------------------


def tone(at, seconds, wave, freq, volume=0.5, attack=0.005, release=None, fx=""):
    """One pitched tone; `freq` may be a sox sweep such as '300/900'. The release
    (default: the whole tone) makes it decay like a struck or plucked sound."""
    release = seconds - attack if release is None else release
    freq = str(freq)
    if wave not in EXPONENTIAL_SWEEP_WAVES:
        freq = freq.replace("/", ":")
    chain = f"synth {seconds} {wave} {freq} vol {HEADROOM} {fx} fade q {attack} 0 {release}"
    return Layer(at, " ".join(chain.split()), volume)


def bell(at, seconds, freq, volume=0.4):
    """A struck bell or glockenspiel note: a sine with a quieter octave above."""
    # A quick but smooth strike (a log fade-in would click), then a long log decay.
    chain = (f"synth {seconds} sine {freq} synth {seconds} sine mix {2 * freq} "
             f"vol 0.5 fade q 0.004 fade l 0 0 {seconds}")
    return Layer(at, chain, volume)


def noise(at, seconds, colour="pinknoise", filters="", volume=0.5, attack=0.005, release=None,
          shape="q"):
    release = seconds - attack if release is None else release
    chain = f"synth {seconds} {colour} vol {HEADROOM} {filters} fade {shape} {attack} 0 {release}"
    return Layer(at, " ".join(chain.split()), volume)


def bubble(at, low, high, seconds=0.06, volume=0.35):
    """One bubble: a quick rising sine that dies away."""
    return tone(at, seconds, "sine", f"{low}/{high}", volume, attack=0.002)


def bubbles(seed, count, start, span, low=(350, 700), rise=(2.0, 3.2), volume=0.35,
            rising_trend=0.0):
    """A cluster of bubbles at seeded random moments and sizes. `rising_trend`
    lifts later bubbles' pitch, as if the bubbles were on their way up."""
    rng = random.Random(seed)
    layers = []
    for _ in range(count):
        t = start + rng.uniform(0, span)
        lift = 1.0 + rising_trend * (t - start) / span if span else 1.0
        f0 = round(rng.uniform(*low) * lift)
        f1 = round(f0 * rng.uniform(*rise))
        dur = round(rng.uniform(0.04, 0.08), 3)
        layers.append(bubble(round(t, 3), f0, f1, dur, round(volume * rng.uniform(0.6, 1.0), 3)))
    return layers


def drips(seed, count, start, span, volume=0.2):
    """Raindrops: tiny high plinks."""
    rng = random.Random(seed)
    return [tone(round(start + rng.uniform(0, span), 3), 0.02, "sine",
                 f"{rng.randrange(2200, 4200)}/{rng.randrange(1200, 2000)}",
                 round(volume * rng.uniform(0.5, 1.0), 3), attack=0.001)
            for _ in range(count)]


def bites(start, count, gap):
    """Crunchy bites: short filtered noise bursts over a soft thump."""
    layers = []
    for i in range(count):
        t = round(start + i * gap, 3)
        layers.append(noise(t, 0.06, "whitenoise", "bandpass 1800 1.5q", 0.9, 0.002,
                            shape="l"))
        layers.append(tone(t, 0.05, "sine", "180/90", 0.5, 0.002))
    return layers


def notes(start, step, names, maker=bell, seconds=None, volume=0.4):
    """A run of notes, one every `step` seconds."""
    return [maker(round(start + i * step, 3), seconds or step * 2.5, soundkit.hz(n), volume)
            for i, n in enumerate(names)]


# The effects -----------------------------------------------------------------

EFFECTS = {
    "PublicAudio/pubclick.mp3": Effect(note="a soft wooden tock for every button", layers=(
        tone(0, 0.05, "sine", "1400/700", 0.8, 0.001),
        noise(0, 0.008, "whitenoise", "highpass 3000", 0.3, 0.001),
    ), rms_db=-16),
    "moreapp/more.mp3": Effect(note="a bright three-note chime", layers=tuple(
        notes(0, 0.07, ["C6", "E6", "G6"], seconds=0.45, volume=0.5))),
    "FlashCard/audio/fcCardFlyMusic.mp3": Effect(note="a card flying in: a short whoosh", layers=(
        noise(0, 0.28, "pinknoise", "highpass 500 lowpass 5000 flanger 0 2 0 70 4", 0.8,
              0.12, shape="h"),
    )),
    "FlashCard/audio/fcChangeCardMusic.mp3": Effect(note="a page swiped over: a swish", layers=(
        noise(0, 0.22, "whitenoise", "highpass 1500 lowpass 7000", 0.6, 0.04, shape="t"),
        noise(0.16, 0.05, "brownnoise", "lowpass 800", 0.5, 0.003),
    )),
    "FlashCard/audio/fcBtnMusic.mp3": Effect(note="a page turned by a button: a rising blip", layers=(
        tone(0, 0.09, "sine", "520/1040", 0.6, 0.002),
        noise(0, 0.1, "pinknoise", "highpass 2000", 0.25, 0.01),
    )),
    "FlashCard/audio/fcECbtnMusic.mp3": Effect(note="the language switch: ding-dong", layers=(
        bell(0, 0.35, soundkit.hz("G5"), 0.5),
        bell(0.13, 0.45, soundkit.hz("C6"), 0.5),
    )),
    "ListenGame/mp3/s23star.ogg": Effect(note="a star appears: a rising twinkle", layers=tuple(
        notes(0, 0.06, ["C6", "E6", "G6", "C7", "E7"], seconds=0.4, volume=0.35)
        + [tone(0.05, 0.7, "sine", "2600", 0.08, 0.05, fx="tremolo 18 80")])),
    "ListenGame/mp3/tgfgameWin.ogg": Effect(note="the win: a short brass fanfare and cymbal", layers=(
        *[tone(t, d, "square", soundkit.hz(n), 0.22, 0.01, fx="lowpass 2400")
          for t, d, n in ((0, 0.14, "G4"), (0.16, 0.14, "C5"), (0.32, 0.14, "E5"),
                          (0.48, 0.34, "G5"), (0.84, 0.14, "E5"), (1.0, 1.6, "G5"))],
        *[tone(1.0, 1.6, "sawtooth", soundkit.hz(n), 0.12, 0.02, fx="lowpass 1800")
          for n in ("C4", "E4", "C5")],
        noise(1.0, 1.4, "whitenoise", "highpass 5000", 0.25, 0.002, shape="l"),
        *notes(1.0, 0.08, ["C6", "E6", "G6", "C7"], seconds=0.8, volume=0.25),
    )),
    "TreeAndSandLayer/mp3/s24thingin.ogg": Effect(note="things glide onto the plates", layers=(
        noise(0, 0.45, "pinknoise", "lowpass 2500", 0.6, 0.2, shape="h"),
        bubble(0.38, 300, 900, 0.09, 0.5),
    )),
    "TreeAndSandLayer/mp3/s24seabubble.ogg": Effect(
        note="underwater bed with bubbles, looped", loop=4.0, rms_db=-26, layers=(
            noise(0, 4.4, "brownnoise", "lowpass 500 tremolo 0.5 30", 0.5, 0.4, 0.4),
            *bubbles(seed=24, count=18, start=0.0, span=3.9, volume=0.6),
        )),
    "TreeAndSandLayer/mp3/s24change4.ogg": Effect(note="a surf wave rolls over the screen", layers=(
        noise(0, 3.2, "pinknoise", "lowpass 1200 tremolo 0.6 40", 0.7, 1.2, 1.8, shape="h"),
        noise(0.9, 1.6, "whitenoise", "highpass 2000 lowpass 8000", 0.3, 0.5, 1.0, shape="h"),
        *bubbles(seed=4, count=10, start=1.0, span=1.5, volume=0.2),
    )),
    "TreeAndSandLayer/mp3/s24football.ogg": Effect(note="a kick, then the ball whooshes off", layers=(
        tone(0, 0.14, "sine", "160/50", 0.9, 0.001),
        noise(0, 0.02, "whitenoise", "lowpass 3000", 0.5, 0.001),
        noise(0.05, 0.6, "pinknoise", "highpass 600 lowpass 4000", 0.4, 0.15, 0.45, shape="h"),
    )),
    "TreeAndSandLayer/mp3/s24dragno.ogg": Effect(note="wrong place: a soft falling bwoop-bwoop", layers=(
        tone(0, 0.16, "triangle", "420/300", 0.6, 0.01, fx="lowpass 1500"),
        tone(0.2, 0.22, "triangle", "340/220", 0.6, 0.01, fx="lowpass 1500"),
    ), rms_db=-19),
    "CompeteGame/audio/s22timeout.mp3": Effect(note="time is nearly up: beep-beep-beep-booop", layers=(
        *[tone(t, 0.11, "square", "1000", 0.25, 0.005, 0.03, fx="lowpass 3000")
          for t in (0, 0.2, 0.4)],
        tone(0.6, 0.55, "square", "1000/700", 0.25, 0.005, 0.3, fx="lowpass 2500"),
    ), rms_db=-17),
    "CompeteGame/audio/s22change1.wav": Effect(note="the bubble curtain rises", layers=(
        noise(0, 2.2, "pinknoise", "lowpass 1500", 0.4, 0.6, 1.2, shape="h"),
        *bubbles(seed=221, count=40, start=0.0, span=2.0, rising_trend=1.0, volume=0.35),
    )),
    "CompeteGame/audio/s22change2.wav": Effect(note="the cloud curtain slides: an airy whoosh", layers=(
        noise(0, 1.1, "pinknoise", "highpass 200 lowpass 2500 flanger 0 3 0 60 1", 0.8,
              0.45, 0.6, shape="h"),
    ), rms_db=-20),
    "CompeteGame/audio/s22taller.wav": Effect(note="growing: a springy rising bloop", layers=(
        tone(0, 0.28, "sine", "280/900", 0.6, 0.005, fx="tremolo 24 30"),
        tone(0, 0.28, "triangle", "560/1800", 0.15, 0.005),
    )),
    "CompeteGame/audio/s22rain.mp3": Effect(note="a short rain shower", layers=(
        noise(0, 0.9, "whitenoise", "lowpass 6000 highpass 800", 0.35, 0.06, 0.5, shape="h"),
        *drips(seed=22, count=24, start=0.0, span=0.8),
    ), rms_db=-21),
    "CompeteGame/audio/s22lightening.mp3": Effect(note="lightning crack and a rolling thunder", layers=(
        noise(0, 0.1, "whitenoise", "highpass 1200", 0.45, 0.001, shape="l"),
        noise(0.04, 1.8, "brownnoise", "lowpass 400 tremolo 7 50", 1.0, 0.04, 1.4, shape="l"),
        noise(0.25, 1.2, "brownnoise", "lowpass 160 tremolo 3 40", 1.0, 0.2, 0.9, shape="h"),
    )),
    "CompeteGame/audio/s22wordout.mp3": Effect(note="a word slides in: swish and pop", layers=(
        noise(0, 0.2, "pinknoise", "highpass 800 lowpass 6000", 0.5, 0.15, 0.05, shape="h"),
        tone(0.17, 0.1, "sine", "600/1300", 0.6, 0.002),
    )),
    "CompeteGame/audio/s22blow.wav": Effect(note="a pump puff into the balloon", layers=(
        noise(0, 0.2, "pinknoise", "bandpass 900 1q", 0.9, 0.03, 0.15, shape="h"),
        noise(0, 0.2, "brownnoise", "lowpass 400", 0.4, 0.03, 0.15, shape="h"),
    )),
    "CompeteGame/audio/s22balloon.mp3": Effect(note="a rubbery balloon squeak as it sways", layers=(
        # bend runs late by a few frames: shape the tone before it, tidy the end after.
        Layer(0, "synth 0.5 triangle 620 vol 0.4 lowpass 2000 fade q 0.02 0 0.15 "
                 "bend 0,250,0.15 0,-450,0.2 0,200,0.1 fade q 0 0 0.05", 0.8),
    )),
    "CompeteGame/audio/s22bee.wav": Effect(note="a bee buzzes past", layers=(
        Layer(0, "synth 1.2 sawtooth 210 synth 1.2 sine amod 34 40 vol 0.3 lowpass 2200 "
                 "fade h 0.15 0 0.35 bend 0,150,0.5 0,-250,0.6 fade q 0 0 0.05", 0.9),
    )),
    "CompeteGame/audio/s22blowout.mp3": Effect(note="a balloon pops", layers=(
        noise(0, 0.015, "whitenoise", "", 1.0, 0.0005),
        noise(0, 0.25, "pinknoise", "lowpass 1800", 0.8, 0.001, shape="l"),
        tone(0.01, 0.2, "sine", "500/120", 0.4, 0.002),
    )),
    "CompeteGame/audio/s22dooropen.mp3": Effect(note="a shop-door bell, then doors rolling open", layers=(
        bell(0, 0.6, soundkit.hz("E6"), 0.45),
        bell(0.15, 0.8, soundkit.hz("C6"), 0.45),
        noise(0.1, 1.45, "brownnoise", "lowpass 450 tremolo 9 20", 0.7, 0.15, 0.5),
    )),
    "CompeteGame/audio/s22eat.wav": Effect(note="munch munch munch", layers=tuple(
        bites(0, 3, 0.11))),
}

# Four bubble sounds for a correct drop, one drawn at random each time: the
# same kind of cluster with different sizes and rhythms.
for n, (count, low) in enumerate(((4, (420, 620)), (5, (350, 520)), (3, (520, 760)),
                                  (6, (300, 480))), start=1):
    EFFECTS[f"TreeAndSandLayer/mp3/s24bubble{n}.ogg"] = Effect(
        note="a little burst of bubbles",
        layers=tuple(bubbles(seed=240 + n, count=count, start=0.0, span=0.3, low=low, volume=0.5)))


def render(relpath, effect, work):
    stem = relpath.replace("/", "_")
    parts = []
    for i, layer in enumerate(effect.layers):
        part = work / f"{stem}.{i}.wav"
        soundkit.generate(part, RATE, [layer.chain])
        parts.append((part, layer.volume, layer.at))
    summed = work / f"{stem}.sum.wav"
    soundkit.mix(summed, parts)
    mixed = work / f"{stem}.mix.wav"
    soundkit.sox(summed, mixed, *DC_BLOCK.split())
    if effect.loop:
        mixed = fold_loop(mixed, effect.loop, work / stem)
        shaped = mixed  # a loop has no edges to soften
    else:
        shaped = work / f"{stem}.shaped.wav"
        soundkit.sox(mixed, shaped, "fade", "q", EDGE_FADE, 0, EDGE_FADE)
    out = work / f"{stem}.wav"
    soundkit.level_rms(shaped, out, effect.rms_db)
    offset = soundkit.dc_offset(out)
    if abs(offset) > MAX_DC_OFFSET:
        raise soundkit.ToolError(f"{relpath}: DC offset {offset:+.4f} of full scale; a recipe makes "
                                 "a flat line instead of a tone")
    return out


def fold_loop(wav, seconds, prefix):
    """Cuts `wav` into loop-length pieces and mixes them: what sounds past the
    loop end is added onto the start, and a short sound is padded to length."""
    frames = round(seconds * RATE)
    total = round(soundkit.wav_seconds(wav) * RATE)
    pieces = []
    for i in range(max(1, -(-total // frames))):
        piece = Path(f"{prefix}.piece{i}.wav")
        soundkit.sox(wav, piece, "trim", f"{i * frames}s", f"{frames}s", "pad", 0, f"{frames}s")
        pieces.append((piece, 1.0, 0))
    summed = Path(f"{prefix}.summed.wav")
    soundkit.mix(summed, pieces)
    folded = Path(f"{prefix}.loop.wav")
    soundkit.sox(summed, folded, "trim", 0, f"{frames}s")
    return folded


def build(ctx):
    with tempfile.TemporaryDirectory(prefix="sounds-effects-") as tmp:
        work = Path(tmp)
        items = sorted(EFFECTS.items())
        wavs = soundkit.parallel(lambda item: render(item[0], item[1], work), items)
        for (relpath, _), wav in zip(items, wavs):
            soundkit.publish(ctx, relpath, wav)
