"""Looping background tunes, played by sox instruments from step patterns.

A tune is a few tracks on one grid of equal steps (a step is an eighth note).
A pattern has one token per step: a note name starts a note, '-' holds the
note before it, '.' is a rest, '|' only marks bars; on a drum track the
tokens are drum letters. Every note is rendered to exactly its steps' length
and starts and ends at silence, so the last sample of a tune runs into its
first without a click and the loop needs no fade at the seam.
"""

import sys
import tempfile
from dataclasses import dataclass
from pathlib import Path

HERE = Path(__file__).resolve().parent
if str(HERE) not in sys.path:
    sys.path.insert(0, str(HERE))

import soundkit  # noqa: E402

RATE = soundkit.EFFECT_RATE
RMS_DB = -23.0  # under the voices and effects that play over it
LEAD_RMS_DB = -20.0  # where each track is set before the mix, plus its own level


def seconds_to_frames(s):
    return round(s * RATE)


def _fit(n, length, body):
    """`body` makes `length` frames; pad with silence to the step's n frames."""
    return body if length >= n else f"{body} pad 0 {n - length}s"


# Instruments: (frequency, frames) -> sox chain of exactly that many frames.
# Filters come before the fades so nothing rings past a note's silent end.


def bell(f, n):
    k = min(n, seconds_to_frames(1.2))
    return _fit(n, k, f"synth {k}s sine {f} synth {k}s sine mix {2 * f} vol 0.4 "
                      f"fade q 0.004 fade l 0 0 {k}s")


def marimba(f, n):
    k = min(n, seconds_to_frames(0.45))
    return _fit(n, k, f"synth {k}s sine {f} synth {k}s sine mix {4 * f} vol 0.35 "
                      f"lowpass 3000 fade q 0.003 fade l 0 0 {k}s")


def pluck(f, n):
    k = min(n, seconds_to_frames(0.8))
    return _fit(n, k, f"synth {k}s pluck {f} vol 0.6 fade q 0.003 0 {k // 2}s")


def lead(f, n):
    k = max(n - seconds_to_frames(0.02), 1)  # a breath between notes keeps it bouncy
    return _fit(n, k, f"synth {k}s square {f} vol 0.25 lowpass 2200 "
                      f"fade q 0.008 0 {min(k // 3, seconds_to_frames(0.06))}s")


def bass(f, n):
    k = max(n - seconds_to_frames(0.01), 1)
    return _fit(n, k, f"synth {k}s triangle {f} vol 0.6 lowpass 900 fade q 0.008 0 "
                      f"{min(k // 3, seconds_to_frames(0.05))}s")


INSTRUMENTS = {"bell": bell, "marimba": marimba, "pluck": pluck, "lead": lead, "bass": bass}


def _drum(seconds, body):
    """A drum hit of up to `seconds`, shortened to fit a short step; {k} is its
    length, {a} and {r} a click-free attack and the release after it, {q} and
    {rq} a slower quarter-length attack and its release; all in frames."""
    def make(n):
        k = min(n, seconds_to_frames(seconds))
        a = max(1, min(seconds_to_frames(0.001), k // 10))
        return _fit(n, k, body.format(k=k, a=a, r=k - a, q=k // 4, rq=k - k // 4))
    return make


DRUMS = {
    "k": _drum(0.16, "synth {k}s sine 150/45 vol 0.9 fade q {a}s 0 {r}s"),  # kick
    "s": _drum(0.12, "synth {k}s whitenoise synth {k}s sine mix 190 vol 0.3 highpass 250 "
                     "fade l {a}s 0 {r}s"),  # snare
    "h": _drum(0.05, "synth {k}s whitenoise vol 0.25 highpass 7000 fade l {a}s 0 {r}s"),  # hat
    "x": _drum(0.08, "synth {k}s whitenoise vol 0.25 bandpass 6000 2q fade h {q}s 0 {rq}s"),  # shaker
}


@dataclass(frozen=True)
class Track:
    instrument: str  # a name in INSTRUMENTS, or "drums"
    level_db: float  # loudness against the tune's lead track (0 dB)
    pattern: str


@dataclass(frozen=True)
class Tune:
    step: int  # frames per step; a whole number so every track lines up exactly
    tracks: tuple
    mood: str = ""


def events(pattern):
    """([(first step, step count, token)], total steps) for a pattern; rests
    are the gaps between notes. Raises on a hold with nothing to hold."""
    tokens = [t for t in pattern.split() if t != "|"]
    out = []
    for i, tok in enumerate(tokens):
        if tok == "-":
            if not out or out[-1][0] + out[-1][1] != i:
                raise ValueError(f"step {i + 1}: '-' holds nothing")
            first, count, name = out[-1]
            out[-1] = (first, count + 1, name)
        elif tok != ".":
            out.append((i, 1, tok))
    return out, len(tokens)


def track_chains(track, step):
    """The sox chains, one per note or rest, that play one track."""
    notes, total = events(track.pattern)
    chains = []
    at = 0
    for first, count, tok in notes:
        if first > at:
            chains.append(f"trim 0 {(first - at) * step}s")
        n = count * step
        if track.instrument == "drums":
            if tok not in DRUMS:
                raise ValueError(f"unknown drum '{tok}' (known: {', '.join(DRUMS)})")
            chains.append(DRUMS[tok](n))
        else:
            chains.append(INSTRUMENTS[track.instrument](soundkit.hz(tok), n))
        at = first + count
    if total > at:
        chains.append(f"trim 0 {(total - at) * step}s")
    return chains, total


def bars(*rows):
    return " | ".join(rows)


TUNES = {
    # Also the main menu's music: bouncy and bright.
    "CompeteGame/audio/s22bgballoon.mp3": Tune(step=9450, mood="bouncy C major, 140 bpm", tracks=(
        Track("pluck", 0, bars(
            "G4 . C5 . E5 . G5 .", "A5 . G5 . E5 . C5 .", "D5 . F5 . E5 . D5 .", "E5 - C5 - G4 - . .",
            "G4 . C5 . E5 . G5 .", "A5 . C6 . B5 . A5 .", "G5 . F5 . E5 . D5 .", "C5 - - - . . G4 .")),
        Track("bell", -10, bars(
            "C6 . . . . . . .", "C6 . . . . . . .", "B5 . . . . . . .", "C6 . . . . . . .",
            "C6 . . . . . . .", "C6 . . . . . . .", "B5 . . . . . . .", "C6 . . . . . . .")),
        Track("bass", -6, bars(
            "C3 - G2 - C3 - G2 -", "F2 - C3 - F2 - C3 -", "G2 - D3 - G2 - D3 -", "C3 - G2 - C3 - E3 -",
            "C3 - G2 - C3 - G2 -", "F2 - C3 - F2 - A2 -", "G2 - D3 - G2 - B2 -", "C3 - G2 - C3 - - -")),
        Track("drums", -7, bars(*["k . h . s . h ."] * 7, "k . h . s . k .")),
    )),
    "CompeteGame/audio/s22bgtree.mp3": Tune(step=10500, mood="climbing G major, 126 bpm", tracks=(
        Track("marimba", 0, bars(
            "G4 . B4 . D5 . G5 .", "E5 . D5 . B4 . D5 .", "C5 . E5 . G5 . E5 .", "D5 - - . A4 - - .",
            "G4 . B4 . D5 . G5 .", "A5 . G5 . F#5 . E5 .", "D5 . E5 . F#5 . A5 .", "G5 - - - D5 . B4 .")),
        Track("bass", -6, bars(
            "G2 - D3 - G2 - D3 -", "E2 - B2 - E2 - B2 -", "C3 - G2 - C3 - G2 -", "D3 - A2 - D3 - A2 -",
            "G2 - D3 - G2 - D3 -", "C3 - G2 - A2 - E2 -", "D3 - A2 - D3 - F#2 -", "G2 - D3 - G2 - - -")),
        Track("drums", -8, bars(*["k . x . s . x ."] * 8)),
    )),
    "CompeteGame/audio/s22bgeat.mp3": Tune(step=8820, mood="playful F major, 150 bpm", tracks=(
        Track("lead", 0, bars(
            "F4 . A4 . C5 . A4 .", "Bb4 . D5 . C5 . A4 .", "G4 . Bb4 . A4 . F4 .", "G4 . E4 . C4 . . .",
            "F4 . A4 . C5 . F5 .", "D5 . Bb4 . C5 . A4 .", "G4 . A4 . Bb4 . E4 .", "F4 - - . C4 . . .")),
        Track("bass", -5, bars(
            "F2 . C3 . F2 . C3 .", "Bb2 . F2 . Bb2 . F2 .", "C3 . G2 . C3 . G2 .", "C3 . G2 . C3 . E2 .",
            "F2 . C3 . F2 . C3 .", "Bb2 . F2 . Bb2 . F2 .", "C3 . G2 . C3 . E2 .", "F2 . C3 . F2 . . .")),
        Track("drums", -6, bars(*["k . s . k k s ."] * 7, "k . s . k . s s")),
    )),
    # Words are spoken over this one: sparse and gentle.
    "ListenGame/mp3/s23bgmusic.ogg": Tune(step=12600, mood="gentle C major, 105 bpm", tracks=(
        Track("bell", 0, bars(
            "E5 - G5 - C6 - G5 -", "A5 - - - G5 - - -", "F5 - E5 - D5 - E5 -", "C5 - - - - - - -",
            "E5 - G5 - C6 - D6 -", "E6 - D6 - C6 - A5 -", "G5 - F5 - D5 - B4 -", "C5 - - - G4 - - -")),
        Track("bass", -7, bars(
            "C3 - - - G2 - - -", "F2 - - - C3 - - -", "D3 - - - G2 - - -", "C3 - - - G2 - - -",
            "C3 - - - E3 - - -", "A2 - - - F2 - - -", "G2 - - - G2 - - -", "C3 - - - G2 - - -")),
        Track("drums", -14, bars(*[". . x . . . x ."] * 8)),
    )),
    "TreeAndSandLayer/mp3/s24bgmusic.ogg": Tune(step=11025, mood="lilting seaside F major, 120 bpm",
                                                tracks=(
        Track("marimba", 0, bars(
            "C5 . A4 . F4 . A4 .", "D5 . Bb4 . G4 . Bb4 .", "C5 . A4 . F4 . A4 .", "G4 . A4 . Bb4 . G4 .",
            "A4 . C5 . F5 . C5 .", "Bb4 . D5 . G5 . D5 .", "A4 . C5 . G4 . E4 .", "F4 - - . . . C5 .")),
        Track("bass", -6, bars(
            "F2 - - - C3 - - -", "Bb2 - - - F2 - - -", "F2 - - - C3 - - -", "C3 - - - G2 - - -",
            "F2 - - - A2 - - -", "G2 - - - D3 - - -", "C3 - - - E2 - - -", "F2 - - - C3 - - -")),
        Track("drums", -9, bars(*["k . . x s . x ."] * 8)),
    )),
}


def render(relpath, tune, work):
    stem = relpath.replace("/", "_")
    layers = []
    lengths = set()
    for i, track in enumerate(tune.tracks):
        try:
            chains, steps = track_chains(track, tune.step)
        except ValueError as e:
            raise ValueError(f"{relpath}, track {i + 1} ({track.instrument}): {e}") from None
        lengths.add(steps)
        raw = work / f"{stem}.t{i}.raw.wav"
        soundkit.generate(raw, RATE, chains)
        wav = work / f"{stem}.t{i}.wav"
        soundkit.level_rms(raw, wav, LEAD_RMS_DB + track.level_db)
        layers.append((wav, 1.0, 0))
    if len(lengths) != 1:
        raise ValueError(f"{relpath}: tracks differ in length ({sorted(lengths)} steps)")
    mixed = work / f"{stem}.mix.wav"
    soundkit.mix(mixed, layers)
    out = work / f"{stem}.wav"
    soundkit.level_rms(mixed, out, RMS_DB)
    return out


def build(ctx):
    with tempfile.TemporaryDirectory(prefix="sounds-music-") as tmp:
        work = Path(tmp)
        items = sorted(TUNES.items())
        wavs = soundkit.parallel(lambda item: render(item[0], item[1], work), items)
        for (relpath, _), wav in zip(items, wavs):
            soundkit.publish(ctx, relpath, wav)
