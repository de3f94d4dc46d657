"""Tests of the sound builders.

    python3 -m unittest discover -s assets/sounds/tests

Needs the asset tools (scripts/install-deps --assets): sox, espeak-ng, festival, lame,
vorbis-tools. The last group rebuilds every sound into a temporary folder
(a few seconds) and checks the result against the committed Resources/.
"""

import hashlib
import math
import re
import sys
import tempfile
import unittest
import wave
from pathlib import Path

SOUNDS = Path(__file__).resolve().parents[1]
REPO = SOUNDS.parents[1]
RESOURCES = REPO / "Resources"
sys.path.insert(0, str(SOUNDS))

import effects  # noqa: E402
import music  # noqa: E402
import soundkit  # noqa: E402
import speech  # noqa: E402

NEAR_SILENT = 40  # about -58 dBFS
SOUND_LITERAL = re.compile(r'"([A-Za-z0-9_./-]+\.(?:mp3|ogg|wav))"')


class StandInContext:
    def __init__(self, resources):
        self.resources = Path(resources)
        self.records = {}

    def record(self, relpath, kind, **info):
        assert (self.resources / relpath).is_file(), relpath
        assert relpath not in self.records, f"{relpath} recorded twice"
        self.records[relpath] = dict(kind=kind, **info)


def write_tone(path, seconds=0.3, rate=44100):
    soundkit.generate(path, rate, [f"synth {seconds} sine 440 vol 0.5 fade q 0.01 0 0.05"])


def rms_db(samples):
    mean = sum(s * s for s in samples) / len(samples)
    return 10 * math.log10(mean / 32768.0 ** 2) if mean else float("-inf")


def seam_is_smooth(samples, tolerance):
    """The jump from the last sample to the first is no bigger than the steps
    the sound takes anyway (its 99th-percentile step), plus a tolerance."""
    steps = sorted(abs(b - a) for a, b in zip(samples, samples[1:]))
    typical = steps[int(len(steps) * 0.99)]
    return abs(samples[0] - samples[-1]) <= typical + tolerance


class LinesTableTest(unittest.TestCase):
    def parse(self, text):
        with tempfile.TemporaryDirectory() as tmp:
            path = Path(tmp) / "lines.tsv"
            path.write_text(text, encoding="utf-8")
            return speech.read_lines(path)

    def test_rows_sharing_a_path_are_parts_in_order(self):
        lines = self.parse("path\tvoice\ttext\n"
                           "A/intro.ogg\ten-us\tHello!\n"
                           "B/word.wav\ten-us\tbig\n"
                           "A/intro.ogg\tcmn-latn-pinyin\t你好！\n")
        self.assertEqual(list(lines), ["A/intro.ogg", "B/word.wav"])
        self.assertEqual(lines["A/intro.ogg"], [("en-us", "Hello!"), ("cmn-latn-pinyin", "你好！")])

    def test_bad_rows_name_their_line(self):
        cases = {
            "wrong header": ("p\tv\tt\n", "header"),
            "two cells": ("path\tvoice\ttext\nA/a.wav\ten-us\n", "lines.tsv:2"),
            "unknown voice": ("path\tvoice\ttext\nA/a.wav\tcmn\tda\n", "unknown voice 'cmn'"),
            "unsupported format": ("path\tvoice\ttext\nA/a.caf\ten-us\tbig\n", "unsupported"),
            "escaping path": ("path\tvoice\ttext\n../a.wav\ten-us\tbig\n", "inside Resources"),
            "empty text": ("path\tvoice\ttext\nA/a.wav\ten-us\t \n", "empty"),
        }
        for name, (text, message) in cases.items():
            with self.subTest(name), self.assertRaisesRegex(ValueError, re.escape(message)):
                self.parse(text)


class PatternTest(unittest.TestCase):
    def test_events_hold_rest_and_bars(self):
        notes, steps = music.events("C4 - . E4 | - - . k")
        self.assertEqual(steps, 8)
        self.assertEqual(notes, [(0, 2, "C4"), (3, 3, "E4"), (7, 1, "k")])

    def test_a_hold_after_a_rest_or_at_the_start_is_an_error(self):
        for pattern in ("- C4", "C4 . -"):
            with self.subTest(pattern), self.assertRaisesRegex(ValueError, "holds nothing"):
                music.events(pattern)

    def test_note_names(self):
        for name, freq in (("A4", 440.0), ("A5", 880.0), ("C4", 261.63), ("F#4", 369.99),
                           ("Bb3", 233.08)):
            with self.subTest(name):
                self.assertAlmostEqual(soundkit.hz(name), freq, places=1)


class TuneRenderTest(unittest.TestCase):
    """A tune must come out exactly as long as its grid and silent at both
    ends, whatever its notes do, or its loop clicks or drifts."""

    def test_every_instrument_fills_its_steps_exactly_and_ends_silent(self):
        step = 3000
        tracks = tuple(music.Track(name, 0, "C4 - . E4 . . G4 -") for name in music.INSTRUMENTS)
        tracks += (music.Track("drums", -6, "k h s x k . s ."),)
        tune = music.Tune(step=step, tracks=tracks)
        with tempfile.TemporaryDirectory() as tmp:
            for track in tracks:
                with self.subTest(track.instrument):
                    chains, steps = music.track_chains(track, step)
                    wav = Path(tmp) / f"{track.instrument}.wav"
                    soundkit.generate(wav, music.RATE, chains)
                    samples, _ = soundkit.read_samples(wav)
                    self.assertEqual(len(samples), steps * step)
                    # The fade reaches zero one frame past the end: a few LSB is silence.
                    self.assertLessEqual(abs(samples[0]), NEAR_SILENT)
                    self.assertLessEqual(abs(samples[-1]), NEAR_SILENT)
            mixed, _ = soundkit.read_samples(music.render("t/tune.ogg", tune, Path(tmp)))
            self.assertEqual(len(mixed), 8 * step)
            self.assertLessEqual(abs(mixed[-1] - mixed[0]), NEAR_SILENT)

    def test_tracks_of_different_lengths_are_refused(self):
        tune = music.Tune(step=1000, tracks=(music.Track("bass", 0, "C3 - - -"),
                                             music.Track("drums", 0, "k . k")))
        with tempfile.TemporaryDirectory() as tmp, self.assertRaisesRegex(ValueError, "differ"):
            music.render("t/uneven.ogg", tune, Path(tmp))

    def test_an_unknown_drum_names_its_track(self):
        tune = music.Tune(step=1000, tracks=(music.Track("drums", 0, "k q"),))
        with tempfile.TemporaryDirectory() as tmp, \
                self.assertRaisesRegex(ValueError, r"track 1 \(drums\).*unknown drum 'q'"):
            music.render("t/drums.ogg", tune, Path(tmp))


class LoopEffectTest(unittest.TestCase):
    def test_sound_past_the_loop_end_is_folded_onto_the_start(self):
        # A steady hum throughout and a tone that starts just before the loop
        # end: the tone's rest must be heard at the start and the seam must not jump.
        effect = effects.Effect(loop=1.0, layers=(
            effects.noise(0, 1.3, "brownnoise", "lowpass 400", 0.5, 0.3, 0.3),
            effects.tone(0.9, 0.3, "sine", "500", 0.8, 0.005, 0.05),
        ))
        with tempfile.TemporaryDirectory() as tmp:
            samples, rate = soundkit.read_samples(effects.render("t/loop.ogg", effect, Path(tmp)))
        self.assertEqual(len(samples), rate)
        self.assertTrue(seam_is_smooth(samples, tolerance=30))
        head = samples[: rate // 10]  # 0.0-0.1 s: the tone's tail plus the hum
        middle = samples[rate // 2: rate // 2 + rate // 10]  # hum alone
        self.assertGreater(rms_db(head), rms_db(middle) + 6)

    def test_a_lone_late_sound_keeps_its_place_and_the_loop_its_length(self):
        effect = effects.Effect(loop=1.0, layers=(effects.tone(0.5, 0.2, "sine", "500", 0.8),))
        with tempfile.TemporaryDirectory() as tmp:
            samples, rate = soundkit.read_samples(effects.render("t/late.ogg", effect, Path(tmp)))
        self.assertEqual(len(samples), rate)
        onset = next(i for i, s in enumerate(samples) if abs(s) > 300)
        self.assertAlmostEqual(onset / rate, 0.5, delta=0.01)


class EncodeTest(unittest.TestCase):
    def test_each_format_is_what_its_name_says_and_repeats_byte_for_byte(self):
        with tempfile.TemporaryDirectory() as tmp:
            tmp = Path(tmp)
            src = tmp / "src.wav"
            write_tone(src)
            for suffix, magic in ((".wav", b"RIFF"), (".mp3", b"\xff"), (".ogg", b"OggS")):
                with self.subTest(suffix):
                    a, b = tmp / f"a{suffix}", tmp / f"b{suffix}"
                    soundkit.encode(src, a, f"X/a{suffix}")
                    soundkit.encode(src, b, f"X/a{suffix}")
                    data = a.read_bytes()
                    self.assertTrue(data.startswith(magic))
                    self.assertEqual(data, b.read_bytes())
                    samples, rate = soundkit.read_samples(a)
                    self.assertEqual(rate, soundkit.EFFECT_RATE)
                    self.assertGreater(rms_db(samples), -30)
            self.assertIn(b"vorbis", (tmp / "a.ogg").read_bytes()[:64])
            with wave.open(str(tmp / "a.wav")) as w:
                self.assertEqual((w.getnchannels(), w.getsampwidth(), w.getcomptype()), (1, 2, "NONE"))
            with self.assertRaisesRegex(ValueError, "unsupported"):
                soundkit.encode(src, tmp / "a.caf", "X/a.caf")

    def test_ogg_serials_are_fixed_per_path_and_differ_between_paths(self):
        self.assertEqual(soundkit.ogg_serial("A/x.ogg"), soundkit.ogg_serial("A/x.ogg"))
        self.assertNotEqual(soundkit.ogg_serial("A/x.ogg"), soundkit.ogg_serial("A/y.ogg"))

    def test_full_scale_layers_mix_without_clipping(self):
        # sox reports any clipped sample and soundkit.sox turns that into an error.
        with tempfile.TemporaryDirectory() as tmp:
            tmp = Path(tmp)
            loud = tmp / "loud.wav"
            soundkit.generate(loud, soundkit.EFFECT_RATE, ["synth 0.2 square 300"])
            soundkit.mix(tmp / "mix.wav", [(loud, 1.0, 0), (loud, 0.9, 0.05), (loud, 0.8, 0)])
            with self.assertRaisesRegex(soundkit.ToolError, "clipped"):
                soundkit.sox("-m", loud, loud, tmp / "raw.wav", "vol", 2)


class BuiltSoundsTest(unittest.TestCase):
    """Rebuilds every sound and checks the output and the committed copy."""

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory(prefix="sounds-test-")
        cls.ctx = StandInContext(cls.tmp.name)
        for module in (effects, music, speech):
            module.build(cls.ctx)
        cls.out = Path(cls.tmp.name)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_every_planned_sound_is_built_once_with_its_length(self):
        planned = set(speech.read_lines()) | set(effects.EFFECTS) | set(music.TUNES)
        self.assertEqual(set(self.ctx.records), planned)
        for relpath, info in self.ctx.records.items():
            with self.subTest(relpath):
                self.assertEqual(info["kind"], "sound")
                self.assertGreater(info["seconds"], 0.03)

    def test_committed_sounds_match_a_fresh_build(self):
        # Catches both a stale commit and a build that is not deterministic.
        stale = []
        for relpath in self.ctx.records:
            committed = RESOURCES / relpath
            fresh = hashlib.sha256((self.out / relpath).read_bytes()).hexdigest()
            if not committed.is_file() or hashlib.sha256(committed.read_bytes()).hexdigest() != fresh:
                stale.append(relpath)
        self.assertEqual(stale, [], "run `make assets` and commit Resources/")

    def test_spoken_lines_start_at_once_and_share_one_loudness(self):
        for relpath in speech.read_lines():
            with self.subTest(relpath):
                samples, rate = soundkit.read_samples(self.out / relpath)
                if relpath.endswith(".wav"):  # the lossy codecs add their own lead-in
                    # about -40 dBFS: the soft hiss that opens "fat" is the word already
                    onset = next(i for i, s in enumerate(samples) if abs(s) > 330)
                    self.assertLess(onset / rate, 0.06)
                self.assertAlmostEqual(rms_db(samples), speech.RMS_DB, delta=2.5)

    def test_loops_run_on_smoothly_from_end_to_start(self):
        loops = [p for p, e in effects.EFFECTS.items() if e.loop] + list(music.TUNES)
        for relpath in loops:
            if not relpath.endswith(".ogg"):
                continue  # an mp3 decoder's padding, not the sound, decides its seam
            with self.subTest(relpath):
                samples, _ = soundkit.read_samples(self.out / relpath)
                self.assertTrue(seam_is_smooth(samples, tolerance=200))

    def test_budget(self):
        total = sum((self.out / p).stat().st_size for p in self.ctx.records)
        self.assertLess(total, 8_000_000)

    def test_sounds_named_in_the_game_code_exist(self):
        missing = set()
        for folder in ("Classes", "jni", "host"):
            for source in (REPO / folder).rglob("*"):
                if source.suffix in (".cpp", ".h", ".java", ".plist") and source.is_file():
                    text = source.read_text(encoding="utf-8", errors="replace")
                    missing |= {m for m in SOUND_LITERAL.findall(text) if m not in self.ctx.records}
        self.assertEqual(sorted(missing), [])


if __name__ == "__main__":
    unittest.main()
