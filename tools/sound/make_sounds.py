#!/usr/bin/env python3
"""Makes the game's sound effects and music loops from a readable JSON list.

    make_sounds.py --in sounds.json --out DIR [--only NAME ...]

Writes DIR/<name>.wav for every sound: mono, 16-bit, 44.1 kHz. The output depends only on the
list (noise comes from a seeded generator), so a build makes the same bytes every time.

The list is a JSON array of sounds (or an object with a "sounds" array). A sound:

    {"name": "ui_tap", "kind": "tap", "parts": [PART, ...]}

  name        file name without ".wav": letters, digits, "_", "-" and ".".
  kind        "tap" (at most 0.3 s), "effect" (at most 2 s), "win" (at most 1 s) or "music".
  peak_db     peak level in dBFS after normalising; -3 for effects, -6 at most for music.
  seed        seed of the noise generator (default: from the name).

An effect is the sum of its parts. Every part has "at" (start, seconds), "gain" (linear, or
"gain_db"), "envelope" {"attack", "decay", "sustain" (level 0..1), "release"} in seconds (the
note is held for "duration", then released), and optional one-pole "lowpass" / "highpass"
cut-offs in Hz. Part types:

  {"type": "tone", "wave": "sine|triangle|square|saw", "freq": 880 or "note": "A5",
   "to": 440 or "to_note": "A4" or "to_ratio": 0.5, "sweep": "exp|linear", "duration": 0.1,
   "vibrato": {"rate": 6, "depth": 0.01}}
  {"type": "noise", "color": "white|pink|brown", "duration": 0.05}
  {"type": "chord", "notes": ["C5", "E5", "G5"], "strum": 0.02, "wave": ..., "duration": 0.4}
  {"type": "arpeggio", "notes": ["C5", "E5", "G5"], "step": 0.07, "note_duration": 0.12,
   "wave": ...}

A music loop has "bpm", "beats" (loop length) and "tracks". A track is a part template (type
"tone" or "noise", wave, gain, envelope, filters, "to_ratio"...) plus "notes", a string of
tokens PITCH[:BEATS] ("C4:1 E4:0.5 G4+B4:1/2 R:2"; "R" or "-" is a rest; a noise track treats
any pitch as a hit), "legato" (part of each note's beats it is held, 0.9) and "octave" (shift).
The loop is rendered on a circle: a note that rings past the end of the loop continues at its
start, so the loop repeats with no seam. Its length is a whole number of samples, and it is
levelled to "loudness_db" (RMS over the loop, -20 by default) under its peak limit, so music
sits below the effects.
"""

import argparse
import json
import math
import os
import random
import re
import struct
import sys
import tempfile
import wave
import zlib

RATE = 44100
KIND_LIMITS = {"tap": 0.3, "win": 1.0, "effect": 2.0}
MUSIC_MAX_SECONDS = 120.0
EFFECT_PEAK_DB = -3.0
MUSIC_PEAK_DB = -6.0
MUSIC_LOUDNESS_DB = -20.0
NAME_RE = re.compile(r"^[A-Za-z0-9_][A-Za-z0-9_.-]{0,63}$")
NOTE_RE = re.compile(r"^([A-Ga-g])([#b]?)(-?\d)$")
NOTE_STEPS = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
MIN_EDGE = 0.001  # shortest attack and release, so no part starts or stops with a click


class SoundError(Exception):
    """A definition that can't be rendered; the message names the field."""


# ---------------------------------------------------------------- reading definitions


def number(fields, key, default=None, lo=None, hi=None):
    value = fields.get(key, default)
    if value is None:
        raise SoundError(f'"{key}" is required')
    if isinstance(value, bool) or not isinstance(value, (int, float)) or not math.isfinite(value):
        raise SoundError(f'"{key}" must be a number')
    if (lo is not None and value < lo) or (hi is not None and value > hi):
        raise SoundError(f'"{key}" must be between {lo} and {hi}')
    return float(value)


def note_freq(name):
    """Frequency of a note name such as "A4", "F#5" or "Bb3" (A4 = 440 Hz)."""
    m = NOTE_RE.match(str(name))
    if not m:
        raise SoundError(f'"{name}" is not a note (like C4, F#5, Bb3)')
    letter, accidental, octave = m.group(1).upper(), m.group(2), int(m.group(3))
    steps = NOTE_STEPS[letter] + (1 if accidental == "#" else -1 if accidental == "b" else 0)
    steps += (octave - 4) * 12
    return 440.0 * 2.0 ** (steps / 12.0)


def frequency(fields, key, note_key, default=None):
    if key in fields:
        return number(fields, key, lo=20.0, hi=20000.0)
    if note_key in fields:
        return note_freq(fields[note_key])
    if default is not None:
        return default
    raise SoundError(f'"{key}" or "{note_key}" is required')


def gain_of(fields):
    if "gain_db" in fields:
        return 10.0 ** (number(fields, "gain_db", lo=-96.0, hi=24.0) / 20.0)
    return number(fields, "gain", 1.0, lo=0.0, hi=16.0)


def envelope_of(fields):
    env = fields.get("envelope", {})
    if not isinstance(env, dict):
        raise SoundError('"envelope" must be an object')
    return {
        "attack": max(number(env, "attack", 0.005, lo=0.0, hi=10.0), MIN_EDGE),
        "decay": number(env, "decay", 0.0, lo=0.0, hi=10.0),
        "sustain": number(env, "sustain", 1.0, lo=0.0, hi=1.0),
        "release": max(number(env, "release", 0.02, lo=0.0, hi=10.0), MIN_EDGE),
    }


def parse_beats(text):
    try:
        if "/" in text:
            a, b = text.split("/", 1)
            value = float(a) / float(b)
        else:
            value = float(text)
    except (ValueError, ZeroDivisionError):
        raise SoundError(f'"{text}" is not a number of beats')
    if not math.isfinite(value) or value <= 0 or value > 1024:
        raise SoundError(f'"{text}" is not a number of beats')
    return value


def parse_notes(text):
    """Yields (pitches, beats) for a note string; pitches is empty for a rest."""
    if not isinstance(text, str):
        raise SoundError('"notes" must be a string of PITCH[:BEATS] tokens')
    out = []
    for token in text.split():
        pitch, _, beats = token.partition(":")
        length = parse_beats(beats) if beats else 1.0
        if pitch in ("R", "r", "-"):
            out.append(([], length))
        else:
            out.append(([p for p in pitch.split("+")], length))
    return out


# ---------------------------------------------------------------- synthesis


def envelope_value(env, t, held):
    """ADSR level at time t of a note held for `held` seconds."""
    a, d, s, r = env["attack"], env["decay"], env["sustain"], env["release"]

    def level(u):
        if u < a:
            return u / a
        if u < a + d:
            return 1.0 - (1.0 - s) * (u - a) / d
        return s

    if t < held:
        return level(t)
    # The release starts from wherever the note was, so a short note does not jump.
    start = level(held)
    if t >= held + r:
        return 0.0
    return start * (1.0 - (t - held) / r)


def poly_blep(t, dt):
    if dt <= 0.0:
        return 0.0
    if t < dt:
        t /= dt
        return t + t - t * t - 1.0
    if t > 1.0 - dt:
        t = (t - 1.0) / dt
        return t * t + t + t + 1.0
    return 0.0


def oscillator(wave_name, phase, dt):
    """One sample of a band-limited wave at phase in [0, 1) advancing dt per sample."""
    if wave_name == "sine":
        return math.sin(2.0 * math.pi * phase)
    if wave_name == "triangle":
        return 1.0 - 4.0 * abs(phase - 0.5)
    if wave_name == "saw":
        return 2.0 * phase - 1.0 - poly_blep(phase, dt)
    if wave_name == "square":
        v = 1.0 if phase < 0.5 else -1.0
        return v + poly_blep(phase, dt) - poly_blep((phase + 0.5) % 1.0, dt)
    raise SoundError(f'unknown wave "{wave_name}"')


def one_pole(samples, cutoff, highpass):
    if cutoff <= 0.0:
        return samples
    x = math.exp(-2.0 * math.pi * min(cutoff, RATE * 0.45) / RATE)
    out = []
    low = 0.0
    for s in samples:
        low = (1.0 - x) * s + x * low
        out.append(s - low if highpass else low)
    return out


def filtered(fields, samples):
    if "lowpass" in fields:
        samples = one_pole(samples, number(fields, "lowpass", lo=20.0, hi=22050.0), False)
    if "highpass" in fields:
        samples = one_pole(samples, number(fields, "highpass", lo=20.0, hi=22050.0), True)
    return samples


def render_tone(fields, duration, freq=None):
    wave_name = fields.get("wave", "sine")
    f0 = freq if freq is not None else frequency(fields, "freq", "note")
    if "to_ratio" in fields:
        f1 = f0 * number(fields, "to_ratio", lo=0.01, hi=100.0)
    else:
        f1 = frequency(fields, "to", "to_note", default=f0)
    sweep = fields.get("sweep", "exp")
    if sweep not in ("exp", "linear"):
        raise SoundError('"sweep" must be "exp" or "linear"')
    vib = fields.get("vibrato", {})
    if not isinstance(vib, dict):
        raise SoundError('"vibrato" must be an object')
    vib_rate = number(vib, "rate", 0.0, lo=0.0, hi=50.0)
    vib_depth = number(vib, "depth", 0.0, lo=0.0, hi=0.5)
    env = envelope_of(fields)
    total = duration + env["release"]
    n = int(round(total * RATE))
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        u = min(t / duration, 1.0) if duration > 0 else 1.0
        f = f0 * (f1 / f0) ** u if sweep == "exp" else f0 + (f1 - f0) * u
        if vib_rate > 0.0:
            f *= 1.0 + vib_depth * math.sin(2.0 * math.pi * vib_rate * t)
        dt = min(f / RATE, 0.5)
        out.append(oscillator(wave_name, phase, dt) * envelope_value(env, t, duration))
        phase += dt
        phase -= math.floor(phase)
    return filtered(fields, out)


def render_noise(fields, duration, rng):
    color = fields.get("color", "white")
    if color not in ("white", "pink", "brown"):
        raise SoundError('"color" must be "white", "pink" or "brown"')
    env = envelope_of(fields)
    n = int(round((duration + env["release"]) * RATE))
    out = []
    b0 = b1 = b2 = brown = 0.0
    for i in range(n):
        w = rng.uniform(-1.0, 1.0)
        if color == "pink":  # Paul Kellet's economy filter
            b0 = 0.99765 * b0 + w * 0.0990460
            b1 = 0.96300 * b1 + w * 0.2965164
            b2 = 0.57000 * b2 + w * 1.0526913
            w = (b0 + b1 + b2 + w * 0.1848) * 0.22
        elif color == "brown":
            brown = 0.98 * brown + w * 0.1
            w = brown * 3.0
        out.append(w * envelope_value(env, i / RATE, duration))
    return filtered(fields, out)


def notes_list(fields):
    notes = fields.get("notes")
    if not isinstance(notes, list) or not notes:
        raise SoundError('"notes" must be a non-empty list of note names')
    return [note_freq(n) for n in notes]


def render_part(fields, rng):
    """(start seconds, samples) of one part of an effect."""
    if not isinstance(fields, dict):
        raise SoundError("a part must be an object")
    kind = fields.get("type")
    at = number(fields, "at", 0.0, lo=0.0, hi=60.0)
    gain = gain_of(fields)
    if kind == "tone":
        samples = render_tone(fields, number(fields, "duration", lo=0.001, hi=60.0))
    elif kind == "noise":
        samples = render_noise(fields, number(fields, "duration", lo=0.001, hi=60.0), rng)
    elif kind in ("chord", "arpeggio"):
        freqs = notes_list(fields)
        if kind == "chord":
            step = number(fields, "strum", 0.0, lo=0.0, hi=5.0)
            held = number(fields, "duration", lo=0.001, hi=60.0)
        else:
            step = number(fields, "step", lo=0.001, hi=5.0)
            held = number(fields, "note_duration", step, lo=0.001, hi=60.0)
        samples = []
        for k, f in enumerate(freqs):
            # A strummed chord's notes all end together; an arpeggio's notes each last note_duration.
            length = held - k * step if kind == "chord" else held
            if length <= 0:
                raise SoundError('"strum" is too long for the chord\'s "duration"')
            mix_into(samples, int(round(k * step * RATE)), render_tone(fields, length, freq=f), 1.0 / len(freqs) ** 0.5)
    else:
        raise SoundError(f'unknown part type "{kind}"')
    return at, [s * gain for s in samples]


def mix_into(buffer, start, samples, gain, wrap=None):
    """Adds samples at `start`; with `wrap` the buffer is a circle of that many samples."""
    if wrap is None:
        end = start + len(samples)
        if len(buffer) < end:
            buffer.extend([0.0] * (end - len(buffer)))
        for i, s in enumerate(samples):
            buffer[start + i] += s * gain
    else:
        for i, s in enumerate(samples):
            buffer[(start + i) % wrap] += s * gain


# ---------------------------------------------------------------- sounds


def seed_of(sound, name):
    if "seed" in sound:
        return int(number(sound, "seed", lo=0, hi=2**31))
    return zlib.crc32(name.encode("utf-8"))


def render_effect(sound, name, kind):
    parts = sound.get("parts")
    if not isinstance(parts, list) or not parts:
        raise SoundError('"parts" must be a non-empty list')
    base = seed_of(sound, name)
    buffer = []
    for index, part in enumerate(parts):
        try:
            at, samples = render_part(part, random.Random(base + index))
        except SoundError as e:
            raise SoundError(f"part {index + 1}: {e}")
        mix_into(buffer, int(round(at * RATE)), samples, 1.0)
    limit = KIND_LIMITS[kind]
    seconds = len(buffer) / RATE
    if seconds > limit + 1e-9:
        raise SoundError(f'{seconds:.3f} s is longer than a "{kind}" may be ({limit} s)')
    peak_db = number(sound, "peak_db", EFFECT_PEAK_DB, lo=-40.0, hi=-0.1)
    return normalise_peak(buffer, peak_db)


def render_music(sound, name):
    bpm = number(sound, "bpm", lo=20.0, hi=400.0)
    beats = number(sound, "beats", lo=0.25, hi=4096.0)
    spb = 60.0 / bpm
    length = int(round(beats * spb * RATE))
    if length / RATE > MUSIC_MAX_SECONDS:
        raise SoundError(f"the loop is longer than {MUSIC_MAX_SECONDS} s")
    tracks = sound.get("tracks")
    if not isinstance(tracks, list) or not tracks:
        raise SoundError('"tracks" must be a non-empty list')
    base = seed_of(sound, name)
    buffer = [0.0] * length
    for index, track in enumerate(tracks):
        try:
            render_track(track, buffer, length, spb, random.Random(base + index))
        except SoundError as e:
            raise SoundError(f"track {index + 1}: {e}")
    peak_db = number(sound, "peak_db", MUSIC_PEAK_DB, lo=-40.0, hi=MUSIC_PEAK_DB)
    loudness_db = number(sound, "loudness_db", MUSIC_LOUDNESS_DB, lo=-60.0, hi=-6.0)
    rms = math.sqrt(sum(s * s for s in buffer) / length) if length else 0.0
    if rms <= 0.0:
        raise SoundError("the loop is silent")
    scale = 10.0 ** (loudness_db / 20.0) / rms
    peak = max(abs(s) for s in buffer) * scale
    ceiling = 10.0 ** (peak_db / 20.0)
    if peak > ceiling:
        scale *= ceiling / peak
    return [s * scale for s in buffer]


def render_track(track, buffer, length, spb, rng):
    if not isinstance(track, dict):
        raise SoundError("a track must be an object")
    kind = track.get("type", "tone")
    if kind not in ("tone", "noise"):
        raise SoundError('a track\'s "type" must be "tone" or "noise"')
    gain = gain_of(track)
    legato = number(track, "legato", 0.9, lo=0.05, hi=1.0)
    octave = int(number(track, "octave", 0, lo=-4, hi=4))
    position = 0.0
    for pitches, beats in parse_notes(track.get("notes")):
        start = int(round(position * spb * RATE))
        held = beats * spb * legato
        position += beats
        if not pitches:
            continue
        if kind == "noise":
            mix_into(buffer, start, render_noise(track, held, rng), gain, wrap=length)
            continue
        chord_gain = gain / len(pitches) ** 0.5
        for p in pitches:
            f = note_freq(p) * 2.0 ** octave
            mix_into(buffer, start, render_tone(track, held, freq=f), chord_gain, wrap=length)
    if position * spb * RATE > length + 0.5:
        raise SoundError(f"its notes last {position:g} beats, longer than the loop")


def normalise_peak(samples, peak_db):
    peak = max((abs(s) for s in samples), default=0.0)
    if peak <= 0.0:
        raise SoundError("the sound is silent")
    scale = 10.0 ** (peak_db / 20.0) / peak
    out = [s * scale for s in samples]
    # Ends exactly at silence, whatever the parts did.
    fade = min(len(out), int(MIN_EDGE * RATE))
    for i in range(fade):
        out[len(out) - 1 - i] *= i / fade
    return out


def to_pcm(samples):
    frames = bytearray()
    for s in samples:
        v = int(round(s * 32767.0))
        frames += struct.pack("<h", max(-32767, min(32767, v)))
    return bytes(frames)


def write_wav(path, samples):
    folder = os.path.dirname(path)
    fd, tmp = tempfile.mkstemp(prefix=".tmp-", suffix=".wav", dir=folder)
    os.close(fd)
    try:
        os.chmod(tmp, 0o644)  # mkstemp makes the file private; assets are plain files
        with wave.open(tmp, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(to_pcm(samples))
        os.replace(tmp, path)
    except BaseException:
        os.unlink(tmp)
        raise


def render(sound):
    """(name, samples) of one definition."""
    if not isinstance(sound, dict):
        raise SoundError("a sound must be an object")
    name = sound.get("name")
    if not isinstance(name, str) or not NAME_RE.match(name) or ".." in name:
        raise SoundError(f'"name" must be letters, digits, "_", "-" or "." (got {name!r})')
    kind = sound.get("kind", "effect")
    try:
        if kind == "music":
            return name, render_music(sound, name)
        if kind in KIND_LIMITS:
            return name, render_effect(sound, name, kind)
        raise SoundError(f'unknown kind "{kind}"')
    except SoundError as e:
        raise SoundError(f"{name}: {e}")


def level_db(value):
    return 20.0 * math.log10(value) if value > 0 else -math.inf


def main(argv=None):
    parser = argparse.ArgumentParser(description="Make sound effects and music loops from a JSON list.")
    parser.add_argument("--in", dest="source", required=True, help="the JSON list of sounds")
    parser.add_argument("--out", dest="out", required=True, help="folder for the WAV files")
    parser.add_argument("--only", nargs="*", default=None, help="make only these sounds")
    parser.add_argument("-q", "--quiet", action="store_true", help="print errors only")
    args = parser.parse_args(argv)

    try:
        with open(args.source, encoding="utf-8") as f:
            data = json.load(f)
    except (OSError, ValueError) as e:
        print(f"make_sounds: cannot read {args.source}: {e}", file=sys.stderr)
        return 1
    sounds = data.get("sounds") if isinstance(data, dict) else data
    if not isinstance(sounds, list):
        print(f'make_sounds: {args.source}: expected a list of sounds (or {{"sounds": [...]}})', file=sys.stderr)
        return 1
    os.makedirs(args.out, exist_ok=True)

    failed = False
    seen = set()
    for index, sound in enumerate(sounds):
        if args.only is not None and (not isinstance(sound, dict) or sound.get("name") not in args.only):
            continue
        try:
            name, samples = render(sound)
            if name in seen:
                raise SoundError(f"{name}: defined twice")
            seen.add(name)
        except SoundError as e:
            print(f"make_sounds: {args.source}: sound {index + 1}: {e}", file=sys.stderr)
            failed = True
            continue
        write_wav(os.path.join(args.out, name + ".wav"), samples)
        if not args.quiet:
            peak = max(abs(s) for s in samples)
            rms = math.sqrt(sum(s * s for s in samples) / len(samples))
            print(f"{name}.wav  {len(samples) / RATE:.3f} s  peak {level_db(peak):.1f} dBFS  rms {level_db(rms):.1f} dB")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
