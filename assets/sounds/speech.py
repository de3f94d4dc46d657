"""Spoken words, sentences, prompts and introductions, read from lines.tsv
(path, voice, text). English is voiced by festival's HTS voice "slt" (its
formants glide and its pitch moves like a person's, where espeak-ng's
English steps from sound to sound), Mandarin by espeak-ng's pinyin voice,
the only Mandarin voice Debian has. Rows that share a path are spoken in
their order, one after the other, with a short pause between them (the
introductions say their English part and then their Chinese part)."""

import sys
import tempfile
from collections import OrderedDict
from dataclasses import dataclass
from pathlib import Path

HERE = Path(__file__).resolve().parent
if str(HERE) not in sys.path:
    sys.path.insert(0, str(HERE))

import soundkit  # noqa: E402

LINES = HERE / "lines.tsv"


@dataclass(frozen=True)
class Voice:
    speed: int  # words per minute; espeak's default of 175 is too quick for small children
    pitch: int  # 0-99, default 50; higher sounds younger and friendlier
    word_gap: int  # extra pause between words, in 10 ms units


@dataclass(frozen=True)
class FestivalVoice:
    name: str  # festival's voice, selected by (voice_NAME)
    rate: float  # the HTS engine's speech rate: below 1 speaks slower, for small children


VOICES = {
    "en-us": Voice(speed=130, pitch=70, word_gap=1),
    # Mandarin tones ride on the pitch, so it is raised less than the English voice.
    "cmn-latn-pinyin": Voice(speed=115, pitch=62, word_gap=0),
    "en-us-slt": FestivalVoice(name="cmu_us_slt_arctic_hts", rate=0.92),
    # The words and "I'm ..." sentences a child repeats: said slowly and clearly.
    "en-us-slt-slow": FestivalVoice(name="cmu_us_slt_arctic_hts", rate=0.75),
}

RMS_DB = -17.0  # one loudness for every line, so words and praise match
SILENCE_DB = "-48d"  # what counts as silence when trimming a voice's lead-in and tail
PAUSE_BETWEEN_PARTS = 0.45
LEAD_IN, TAIL = 0.01, 0.03
FADE_IN, FADE_OUT = 0.008, 0.04


def read_lines(path=LINES):
    """Returns {relpath: [(voice, text), ...]} in file order, checking every row."""
    lines = OrderedDict()
    with open(path, encoding="utf-8") as f:
        header = f.readline().rstrip("\n").split("\t")
        if header != ["path", "voice", "text"]:
            raise ValueError(f"{path}: header must be 'path<TAB>voice<TAB>text', got {header}")
        for number, raw in enumerate(f, start=2):
            row = raw.rstrip("\n")
            if not row.strip():
                continue
            cells = row.split("\t")
            where = f"{path}:{number}"
            if len(cells) != 3:
                raise ValueError(f"{where}: expected 3 tab-separated cells, got {len(cells)}")
            relpath, voice, text = (c.strip() for c in cells)
            if not relpath or not text:
                raise ValueError(f"{where}: empty path or text")
            if voice not in VOICES:
                raise ValueError(f"{where}: unknown voice '{voice}' (known: {', '.join(VOICES)})")
            soundkit.check_format(relpath)
            if relpath.startswith("/") or ".." in Path(relpath).parts:
                raise ValueError(f"{where}: path must stay inside Resources: {relpath}")
            lines.setdefault(relpath, []).append((voice, text))
    return lines


def speak(voice_name, text, dest, work):
    """One part: voiced, trimmed of its silent lead-in and tail, levelled."""
    voice = VOICES[voice_name]
    raw = work / f"{dest.stem}.raw.wav"
    # The text goes in a file, never on the command line, so no text can pass as an option.
    script = work / f"{dest.stem}.txt"
    script.write_text(text, encoding="utf-8")
    if isinstance(voice, FestivalVoice):
        # HTS voices take their speed from the engine's "-r" option, not from Duration_Stretch.
        speed = f'(set! hts_engine_params (append hts_engine_params (list (list "-r" {voice.rate}))))'
        soundkit.run(["text2wave", "-eval", f"(voice_{voice.name})", "-eval", speed, script, "-o", raw])
    else:
        soundkit.run(["espeak-ng", "-v", voice_name, "-s", voice.speed, "-p", voice.pitch,
                      "-g", voice.word_gap, "-w", raw, "-f", script])
    trimmed = work / f"{dest.stem}.trim.wav"
    # One rate for every line, whatever the voice's own; the high-pass takes off the
    # slight DC the HTS vocoder leaves, which would otherwise count towards the level.
    # Peaks go to -3 dBFS before trimming, so the silence threshold is below the loudest
    # sound of each voice alike and a soft opening "b" or closing "g" is kept.
    soundkit.sox(raw, trimmed, "rate", soundkit.SPEECH_RATE, "highpass", 40, "gain", "-n", -3,
                 "silence", 1, 0.005, SILENCE_DB, "reverse",
                 "silence", 1, 0.005, SILENCE_DB, "reverse")
    soundkit.level_rms(trimmed, dest, RMS_DB)


def render(relpath, parts, work):
    """Voices all parts of one file and returns the finished wav."""
    stem = relpath.replace("/", "_")
    spoken = []
    for i, (voice, text) in enumerate(parts):
        part = work / f"{stem}.{i}.wav"
        speak(voice, text, part, work)
        spoken.append(part)
    out = work / f"{stem}.wav"
    joined = []
    for i, part in enumerate(spoken):
        joined.append(str(part))
        if i + 1 < len(spoken):
            gap = work / f"{stem}.gap{i}.wav"
            soundkit.generate(gap, soundkit.SPEECH_RATE, [f"trim 0 {PAUSE_BETWEEN_PARTS}"])
            joined.append(str(gap))
    soundkit.sox(*joined, out, "fade", "q", FADE_IN, 0, FADE_OUT, "pad", LEAD_IN, TAIL)
    return out


def build(ctx):
    lines = read_lines()
    with tempfile.TemporaryDirectory(prefix="sounds-speech-") as tmp:
        work = Path(tmp)
        wavs = soundkit.parallel(lambda item: render(item[0], item[1], work), list(lines.items()))
        for relpath, wav in zip(lines, wavs):
            soundkit.publish(ctx, relpath, wav)
