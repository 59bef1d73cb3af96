"""Tests of make_sounds.py: levels, lengths, seamless loops, bad lists. Run with
python3 -m unittest make_sounds_test (from this folder; ctest does it)."""

import contextlib
import io
import json
import math
import os
import struct
import tempfile
import unittest
import wave

import make_sounds as ms

HERE = os.path.dirname(os.path.abspath(__file__))


def tone(duration, **extra):
    part = {"type": "tone", "wave": "sine", "freq": 660, "duration": duration,
            "envelope": {"attack": 0.005, "release": 0.02}}
    part.update(extra)
    return part


def effect(name="fx", kind="effect", parts=None, **extra):
    sound = {"name": name, "kind": kind, "parts": parts or [tone(0.1)]}
    sound.update(extra)
    return sound


def music(notes="C4:1 E4:1 G4:1 C5:1", **extra):
    sound = {"name": "loop", "kind": "music", "bpm": 100, "beats": 4,
             "tracks": [{"wave": "saw", "lowpass": 3000, "notes": notes,
                         "envelope": {"attack": 0.01, "release": 0.4}}]}
    sound.update(extra)
    return sound


def pcm(samples):
    return struct.unpack("<%dh" % len(samples), ms.to_pcm(samples))


def db(value):
    return 20.0 * math.log10(value)


def run_main(*args):
    err = io.StringIO()
    with contextlib.redirect_stderr(err), contextlib.redirect_stdout(io.StringIO()):
        code = ms.main(list(args))
    return code, err.getvalue()


class NotesTest(unittest.TestCase):
    def test_note_names(self):
        for name, hz in [("A4", 440.0), ("A5", 880.0), ("C4", 261.626), ("F#5", 739.989), ("Bb3", 233.082),
                         ("c-1", 8.176)]:
            with self.subTest(name=name):
                self.assertAlmostEqual(ms.note_freq(name), hz, places=2)

    def test_bad_note_names(self):
        for name in ["H4", "C", "C#", "4", "Cx4", ""]:
            with self.subTest(name=name), self.assertRaises(ms.SoundError):
                ms.note_freq(name)

    def test_note_strings(self):
        self.assertEqual(ms.parse_notes("C4 E4:0.5 G4+B4:1/2 R:2 -"),
                         [(["C4"], 1.0), (["E4"], 0.5), (["G4", "B4"], 0.5), ([], 2.0), ([], 1.0)])
        for bad in ["C4:0", "C4:x", "C4:1/0", "C4:-1"]:
            with self.subTest(bad=bad), self.assertRaises(ms.SoundError):
                ms.parse_notes(bad)


class EffectTest(unittest.TestCase):
    def test_peak_is_minus_three_dbfs_and_never_clips(self):
        # Loud overlapping parts must be scaled down, quiet ones up.
        for gain in [0.01, 1.0, 8.0]:
            parts = [tone(0.1, gain=gain), tone(0.1, wave="square", freq=220, gain=gain),
                     {"type": "noise", "duration": 0.05, "gain": gain}]
            with self.subTest(gain=gain):
                _, samples = ms.render(effect(parts=parts))
                ints = pcm(samples)
                peak = max(abs(v) for v in ints) / 32767.0
                self.assertAlmostEqual(db(peak), -3.0, delta=0.05)
                self.assertLess(max(abs(v) for v in ints), 32767)

    def test_starts_and_ends_silent(self):
        _, samples = ms.render(effect(parts=[tone(0.08, wave="saw"), {"type": "noise", "duration": 0.08}]))
        ints = pcm(samples)
        self.assertEqual(ints[0], 0)
        self.assertEqual(ints[-1], 0)

    def test_length_is_parts_plus_release(self):
        _, samples = ms.render(effect(parts=[tone(0.1), tone(0.05, at=0.1)]))
        self.assertEqual(len(samples), round(0.1 * ms.RATE) + round(0.07 * ms.RATE))

    def test_kind_limits(self):
        cases = [("tap", 0.25, True), ("tap", 0.4, False), ("win", 0.9, True), ("win", 1.2, False),
                 ("effect", 1.9, True), ("effect", 2.5, False)]
        for kind, seconds, ok in cases:
            sound = effect(kind=kind, parts=[tone(seconds - 0.02)])
            with self.subTest(kind=kind, seconds=seconds):
                if ok:
                    ms.render(sound)
                else:
                    with self.assertRaisesRegex(ms.SoundError, "longer than"):
                        ms.render(sound)

    def test_same_list_same_samples_and_seed_changes_noise(self):
        noisy = effect(parts=[{"type": "noise", "color": "pink", "duration": 0.1}])
        self.assertEqual(ms.render(noisy), ms.render(json.loads(json.dumps(noisy))))
        self.assertNotEqual(ms.render(noisy)[1], ms.render(dict(noisy, seed=7))[1])

    def test_sweep_moves_the_pitch(self):
        # Zero crossings per second follow the frequency: a falling sweep crosses less at the end.
        _, samples = ms.render(effect(parts=[tone(0.2, freq=2000, to=500, envelope={"attack": 0.001,
                                                                                      "release": 0.001})]))

        def crossings(part):
            return sum(1 for a, b in zip(part, part[1:]) if a < 0 <= b)

        quarter = len(samples) // 4
        self.assertGreater(crossings(samples[:quarter]), 2 * crossings(samples[-quarter:]))

    def test_chord_and_arpeggio(self):
        _, chord = ms.render(effect(parts=[{"type": "chord", "notes": ["C5", "E5", "G5"], "duration": 0.2,
                                            "strum": 0.03}]))
        _, arp = ms.render(effect(parts=[{"type": "arpeggio", "notes": ["C5", "E5", "G5", "C6"], "step": 0.05,
                                          "note_duration": 0.1}]))
        # A strummed chord's notes end together; the arpeggio's last note starts three steps in.
        self.assertEqual(len(chord), round(0.22 * ms.RATE))
        self.assertEqual(len(arp), round(0.15 * ms.RATE) + round(0.12 * ms.RATE))


class MusicTest(unittest.TestCase):
    def test_loop_is_a_whole_number_of_samples(self):
        for bpm, beats in [(100, 4), (97, 8), (133, 3)]:
            with self.subTest(bpm=bpm, beats=beats):
                _, samples = ms.render(music(notes="C4:1 " * beats, bpm=bpm, beats=beats))
                self.assertEqual(len(samples), round(beats * 60.0 / bpm * ms.RATE))

    def test_seam_is_no_louder_than_any_step_inside(self):
        # A note still ringing at the end carries on at the start, so the step from the last sample
        # to the first is an ordinary one.
        _, samples = ms.render(music(notes="C4:1 E4:1 G4:1 C5:1"))
        ints = pcm(samples)
        steps = [abs(b - a) for a, b in zip(ints, ints[1:])]
        self.assertNotEqual(ints[0], 0)  # the last note's release wrapped round
        self.assertLessEqual(abs(ints[0] - ints[-1]), max(steps))

    def test_quieter_than_effects(self):
        _, samples = ms.render(music())
        rms = math.sqrt(sum(s * s for s in samples) / len(samples))
        self.assertLessEqual(db(max(abs(s) for s in samples)), -6.0 + 1e-9)
        self.assertLessEqual(db(rms), -20.0 + 1e-9)
        self.assertGreater(db(rms), -30.0)

    def test_notes_longer_than_the_loop_are_refused(self):
        with self.assertRaisesRegex(ms.SoundError, "longer than the loop"):
            ms.render(music(notes="C4:3 E4:3"))


class BadListTest(unittest.TestCase):
    def test_bad_definitions_name_the_problem(self):
        cases = [
            (effect(name="../escape"), '"name"'),
            (effect(name="a/b"), '"name"'),
            (effect(name=".hidden"), '"name"'),
            (effect(name=""), '"name"'),
            (effect(kind="song"), "unknown kind"),
            (effect(parts=[{"type": "laser"}]), "unknown part type"),
            (effect(parts=[tone(-1)]), '"duration"'),
            (effect(parts=[tone(0.1, freq="loud")]), '"freq"'),
            (effect(parts=[tone(0.1, freq=float("nan"))]), '"freq"'),
            (effect(parts=[tone(0.1, wave="organ")]), "unknown wave"),
            (effect(parts=[tone(0.1, envelope=[1, 2])]), '"envelope"'),
            (effect(parts=[tone(0.1, gain=0)]), "silent"),
            (music(notes="C4:1 Q4:1"), "not a note"),
            (dict(music(), bpm=0), '"bpm"'),
            ("just text", "must be an object"),
        ]
        for sound, message in cases:
            with self.subTest(sound=sound), self.assertRaisesRegex(ms.SoundError, message):
                ms.render(sound)


class CommandLineTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.out = os.path.join(self.dir.name, "out")

    def tearDown(self):
        self.dir.cleanup()

    def write_list(self, data):
        path = os.path.join(self.dir.name, "sounds.json")
        with open(path, "w", encoding="utf-8") as f:
            f.write(data if isinstance(data, str) else json.dumps(data))
        return path

    def test_sample_list_makes_16_bit_mono_44k_files(self):
        code, err = run_main("--in", os.path.join(HERE, "test_sounds.json"), "--out", self.out)
        self.assertEqual(code, 0, err)
        names = sorted(os.listdir(self.out))
        self.assertEqual(names, ["test_loop.wav", "test_tap.wav", "test_win.wav"])
        for name in names:
            with self.subTest(name=name), wave.open(os.path.join(self.out, name)) as w:
                self.assertEqual((w.getnchannels(), w.getsampwidth(), w.getframerate()), (1, 2, 44100))

    def test_object_form_and_only(self):
        path = self.write_list({"sounds": [effect(name="one"), effect(name="two")]})
        code, err = run_main("--in", path, "--out", self.out, "--only", "two")
        self.assertEqual(code, 0, err)
        self.assertEqual(os.listdir(self.out), ["two.wav"])

    def test_unreadable_list_fails_and_writes_nothing(self):
        for text in ["{not json", '{"sounds": 3}', "42"]:
            with self.subTest(text=text):
                code, err = run_main("--in", self.write_list(text), "--out", self.out)
                self.assertEqual(code, 1)
                self.assertIn("make_sounds:", err)
                self.assertFalse(os.path.exists(self.out) and os.listdir(self.out))

    def test_one_bad_sound_fails_the_run_but_not_the_others(self):
        path = self.write_list([effect(name="good"), effect(name="../../bad"), effect(name="good")])
        code, err = run_main("--in", path, "--out", self.out)
        self.assertEqual(code, 1)
        self.assertIn("sound 2", err)
        self.assertIn("defined twice", err)
        self.assertEqual(sorted(os.listdir(self.out)), ["good.wav"])
        self.assertEqual(sorted(os.listdir(self.dir.name)), ["out", "sounds.json"])


if __name__ == "__main__":
    unittest.main()
