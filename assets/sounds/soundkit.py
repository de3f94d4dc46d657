"""Shared plumbing for the sound builders: runs sox, the speech synthesisers, lame and oggenc,
levels clips and encodes them into the format their file name asks for.

Every sox call runs with -R so that its noise generators are seeded: a
rebuild must produce the same bytes.
"""

import re
import struct
import subprocess
import wave
import zlib
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

EFFECT_RATE = 44100  # effects and music
SPEECH_RATE = 22050  # espeak-ng's native rate; speech gains nothing above it

MP3_KBPS = {EFFECT_RATE: 64, SPEECH_RATE: 40}
OGG_QUALITY = "2"
FORMATS = (".mp3", ".ogg", ".wav")


class ToolError(RuntimeError):
    pass


def run(args):
    """Runs one tool; a failure raises with the tool's own message."""
    proc = subprocess.run([str(a) for a in args], capture_output=True, text=True)
    if proc.returncode != 0:
        raise ToolError(f"{args[0]} failed ({proc.returncode}): {' '.join(map(str, args))}\n"
                        f"{proc.stderr.strip()}")
    return proc.stdout + proc.stderr


def sox(*args):
    # -D: no dither. Its noise would put a few stray bits where a note or a
    # loop must end in true silence, and at 16 bits it buys nothing audible.
    out = run(["sox", "-R", "-D", "-V2", *args])
    # A clipped intermediate would be baked into the clip; fix the recipe instead.
    if "clipped" in out:
        raise ToolError(f"sox clipped samples: {' '.join(map(str, args))}\n{out.strip()}")
    return out


def generate(dest, rate, chains):
    """Writes a mono 16-bit file from sox effect chains on null input. `chains`
    is a list of effect-argument strings; sox plays them one after the other
    into the same file (its ':' chain separator)."""
    args = ["-r", rate, "-c", 1, "-n", "-b", 16, dest]
    for i, chain in enumerate(chains):
        if i:
            args.append(":")
        args.extend(chain.split())
    sox(*args)


def mix(dest, layers):
    """Mixes (wav, volume, offset-seconds) layers into one mono file. Offsets
    pad a layer's start; sox pads the shorter inputs at the end. The volumes
    keep their balance but are scaled down so the sum can never clip; the clip
    is levelled afterwards anyway."""
    scale = 1.0 / max(1.0, sum(volume for _, volume, _ in layers))
    if len(layers) == 1:
        wav, volume, offset = layers[0]
        sox(wav, dest, "vol", volume * scale, "pad", f"{offset}")
        return
    inputs = []
    padded = []
    for i, (wav, volume, offset) in enumerate(layers):
        if offset:
            shifted = Path(dest).with_name(f"{Path(dest).stem}.pad{i}.wav")
            sox(wav, shifted, "pad", f"{offset}")
            padded.append(shifted)
            wav = shifted
        inputs += ["-v", f"{volume * scale:.4f}", wav]
    sox("-m", *inputs, dest)
    for p in padded:
        p.unlink()


def stats(wav):
    """Peak and RMS level in dBFS, from sox's stats effect."""
    out = run(["sox", "-V1", wav, "-n", "stats"])
    values = {}
    for line in out.splitlines():
        m = re.match(r"^(Pk lev dB|RMS lev dB)\s+(-?[\d.]+|-inf)", line)
        if m:
            values[m.group(1)] = float(m.group(2))
    if "RMS lev dB" not in values or values["RMS lev dB"] == float("-inf"):
        raise ToolError(f"{wav} is silent")
    return values["Pk lev dB"], values["RMS lev dB"]


def dc_offset(wav):
    """Mean sample value as a fraction of full scale, from sox's stats effect."""
    out = run(["sox", "-V1", wav, "-n", "stats"])
    m = re.search(r"^DC offset\s+(-?[\d.]+)", out, re.M)
    if not m:
        raise ToolError(f"sox stats gave no DC offset for {wav}")
    return float(m.group(1))


def level_rms(src, dest, rms_db, peak_db=-1.0):
    """Brings a clip to a loudness (RMS) target so lines and tunes sit at one
    level; peaks that would pass peak_db are limited instead of clipped."""
    _, rms = stats(src)
    gain = rms_db - rms
    # sox's limiter holds the signal under full scale; boosting past the target
    # and then dropping back leaves the peaks at peak_db.
    sox(src, dest, "gain", "-l", f"{gain - peak_db:.2f}", "gain", f"{peak_db:.2f}")


def read_samples(path):
    """Decodes any of our formats to a list of ints (mono, 16 bit) and its rate."""
    path = Path(path)
    if path.suffix == ".wav":
        with wave.open(str(path)) as w:
            if w.getnchannels() != 1 or w.getsampwidth() != 2:
                raise ToolError(f"{path}: not mono 16-bit PCM")
            n = w.getnframes()
            return list(struct.unpack(f"<{n}h", w.readframes(n))), w.getframerate()
    raw = subprocess.run(["sox", "-V1", str(path), "-t", "raw", "-e", "signed", "-b", "16",
                          "-c", "1", "-"], capture_output=True, check=True).stdout
    rate = int(run(["soxi", "-r", path]).strip())
    n = len(raw) // 2
    return list(struct.unpack(f"<{n}h", raw[:2 * n])), rate


def wav_seconds(path):
    with wave.open(str(path)) as w:
        return w.getnframes() / w.getframerate()


def ogg_serial(relpath):
    """A fixed, per-file Ogg stream serial: deterministic, yet distinct files
    do not share one."""
    return zlib.crc32(relpath.encode("utf-8")) & 0x7FFFFFFF


def encode(wav, dest, relpath):
    """Writes `wav` to `dest` in the format named by its extension."""
    dest = Path(dest)
    dest.parent.mkdir(parents=True, exist_ok=True)
    suffix = dest.suffix
    if suffix == ".wav":
        sox(wav, "-b", 16, "-c", 1, dest)
    elif suffix == ".mp3":
        with wave.open(str(wav)) as w:
            kbps = MP3_KBPS.get(w.getframerate(), 64)
        run(["lame", "--quiet", "--noreplaygain", "-m", "m", "-q", 2, "-b", kbps, wav, dest])
    elif suffix == ".ogg":
        run(["oggenc", "--quiet", "--serial", ogg_serial(relpath), "-q", OGG_QUALITY,
             "-o", dest, wav])
    else:
        raise ValueError(f"{relpath}: unsupported sound format '{suffix}' (use {', '.join(FORMATS)})")


def check_format(relpath):
    if Path(relpath).suffix not in FORMATS:
        raise ValueError(f"{relpath}: unsupported sound format (use {', '.join(FORMATS)})")


NOTE_INDEX = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def hz(name):
    """'A4' -> 440.0; accepts one '#' or 'b'."""
    letter, rest = name[0], name[1:]
    shift = 0
    if rest[0] in "#b":
        shift, rest = (1 if rest[0] == "#" else -1), rest[1:]
    semis = NOTE_INDEX[letter] + shift + 12 * (int(rest) - 4)
    return round(440.0 * 2 ** (semis / 12), 2)


def parallel(fn, items):
    """Runs fn over items on a few threads (the work is in child processes)
    and returns the results in item order, so recording stays deterministic."""
    with ThreadPoolExecutor(max_workers=8) as pool:
        return list(pool.map(fn, items))


def publish(ctx, relpath, wav):
    """Encodes a finished clip into Resources and records it. An unchanged
    file is left alone so rebuilds do not touch its time stamp."""
    encoded = Path(wav).with_name(Path(wav).stem + ".out" + Path(relpath).suffix)
    encode(wav, encoded, relpath)
    data = encoded.read_bytes()
    target = ctx.resources / relpath
    target.parent.mkdir(parents=True, exist_ok=True)
    if not target.is_file() or target.read_bytes() != data:
        target.write_bytes(data)
    ctx.record(relpath, "sound", seconds=round(wav_seconds(wav), 3))
