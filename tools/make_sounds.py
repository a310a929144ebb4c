#!/usr/bin/env python3
"""Synthesises the game's sound effects and its background tune, and writes both lists.

Effects: 16-bit mono WAV at 22.05 kHz in resources/Sound/, named in SoundList.plist; run
tools/level_sounds.sh afterwards to set their loudness.
Music: one seamless loop in resources/Music/, encoded to Ogg Vorbis with oggenc
(Debian package vorbis-tools), named in MusicList.plist.
Only the standard library is used for the sound itself; the output is the same on every run.
Run: python3 tools/make_sounds.py
"""
import math
import pathlib
import plistlib
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050
ROOT = pathlib.Path(__file__).resolve().parent.parent / "resources"


# --- building blocks -------------------------------------------------------------------

def silence(seconds):
    return [0.0] * int(seconds * RATE)


def envelope(n, attack, decay_rate):
    """Fast linear attack, then exponential decay (decay_rate in 1/s)."""
    a = max(1, int(attack * RATE))
    return [i / a if i < a else math.exp(-(i - a) / RATE * decay_rate) for i in range(n)]


def tone(freq, seconds, decay_rate=8.0, attack=0.004, harmonics=((1, 1.0),), glide=1.0):
    """A sine-based note; `harmonics` are (multiple, level); `glide` is the end/start pitch ratio."""
    n = int(seconds * RATE)
    env = envelope(n, attack, decay_rate)
    out, phase = [], 0.0
    for i in range(n):
        f = freq * (glide ** (i / n))
        phase += 2 * math.pi * f / RATE
        s = sum(level * math.sin(mult * phase) for mult, level in harmonics)
        out.append(s * env[i])
    return out


def bell(freq, seconds, decay_rate=6.0):
    """A soft chime: fundamental plus a quiet bright partial that dies away sooner."""
    body = tone(freq, seconds, decay_rate, harmonics=((1, 1.0), (2, 0.25)))
    shine = tone(freq * 3.01, seconds, decay_rate * 2.5)
    return mix(body, scale(shine, 0.15))


def noise_burst(seconds, decay_rate, smooth, seed):
    """Low-passed noise (one-pole, `smooth` 0..1), for swishes and clicks."""
    rnd = random.Random(seed)
    n = int(seconds * RATE)
    env = envelope(n, 0.01, decay_rate)
    out, y = [], 0.0
    for i in range(n):
        y += (rnd.uniform(-1, 1) - y) * smooth
        out.append(y * env[i])
    return out


def pluck(freq, seconds, seed, damping=0.996):
    """Karplus-Strong string: a koto-like plucked note."""
    rnd = random.Random(seed)
    period = max(2, int(RATE / freq))
    buf = [rnd.uniform(-1, 1) for _ in range(period)]
    for _ in range(3):  # a smoothed excitation gives a mellow pluck instead of a hard click
        buf = [(buf[k - 1] + 2 * buf[k] + buf[(k + 1) % period]) / 4 for k in range(period)]
    attack = int(0.004 * RATE)
    out = []
    for i in range(int(seconds * RATE)):
        j = i % period
        nxt = buf[(j + 1) % period]
        out.append(buf[j] * min(1.0, i / attack))
        buf[j] = damping * 0.5 * (buf[j] + nxt)
    return out


def mix(*tracks, offsets=None):
    offsets = offsets or [0.0] * len(tracks)
    length = max(int(o * RATE) + len(t) for t, o in zip(tracks, offsets))
    out = [0.0] * length
    for t, o in zip(tracks, offsets):
        start = int(o * RATE)
        for i, s in enumerate(t):
            out[start + i] += s
    return out


def scale(track, gain):
    return [s * gain for s in track]


def normalise(track, peak=0.8):
    top = max(abs(s) for s in track) or 1.0
    return [s * peak / top for s in track]


def fade_out(track, seconds):
    n = min(len(track), int(seconds * RATE))
    return track[:-n] + [s * (1 - i / n) for i, s in enumerate(track[-n:])]


def write_wav(path, track):
    path.parent.mkdir(parents=True, exist_ok=True)
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in track)
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def note(name):
    """Frequency of a note name such as "C5" or "F#4" (equal temperament, A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = steps[name[0]] + (1 if "#" in name else 0) + 12 * (int(name[-1]) - 4)
    return 440.0 * 2 ** (semis / 12)


# --- the effects -----------------------------------------------------------------------

def boton():  # screen change: a soft round pop
    return fade_out(tone(880, 0.09, 40, glide=0.75, harmonics=((1, 1.0), (2, 0.2))), 0.02)


def boton2():  # the privacy link: a two-tone tick
    return fade_out(mix(tone(660, 0.07, 45), tone(990, 0.08, 40), offsets=[0, 0.035]), 0.02)


def boton_largo():  # social and promotion buttons: a rising sparkle
    sweep = tone(520, 0.26, 9, attack=0.02, glide=1.9, harmonics=((1, 1.0), (2, 0.15)))
    return fade_out(mix(sweep, scale(bell(note("E6"), 0.25, 14), 0.5), offsets=[0, 0.12]), 0.05)


def click2():  # the colour toggle: a small wooden click
    tick = tone(1500, 0.04, 90, attack=0.001)
    knock = noise_burst(0.04, 120, 0.5, seed=2)
    return fade_out(mix(tick, scale(knock, 0.6)), 0.01)


def uff():  # a card turns over: a soft paper swish
    swish = noise_burst(0.16, 22, 0.12, seed=7)
    return fade_out(mix(swish, scale(tone(300, 0.12, 30, glide=1.4), 0.25)), 0.04)


def acierto2():  # a pair is found: two bright chimes
    return fade_out(mix(bell(note("C6"), 0.3, 9), bell(note("E6"), 0.35, 8), offsets=[0, 0.09]), 0.06)


def acierto():  # a level is won: a happy rising arpeggio with a shimmer
    notes = ["C5", "E5", "G5", "C6", "E6"]
    parts = [bell(note(n), 0.7, 5) for n in notes] + [scale(bell(note("G6"), 0.6, 6), 0.5)]
    return fade_out(mix(*parts, offsets=[0, 0.09, 0.18, 0.27, 0.36, 0.5]), 0.15)


def acierto_corto():  # a right answer: a quick step up
    return fade_out(mix(bell(note("G5"), 0.16, 14), bell(note("C6"), 0.22, 11), offsets=[0, 0.07]), 0.04)


def gameover2():  # a wrong answer: a gentle falling "bonk", never harsh
    soft = ((1, 1.0), (3, 0.12))
    return fade_out(mix(tone(330, 0.16, 14, harmonics=soft, glide=0.94),
                        tone(262, 0.26, 10, harmonics=soft, glide=0.92), offsets=[0, 0.12]), 0.06)


EFFECTS = {
    "BOTON": ("boton.wav", boton),
    "BOTON2": ("boton2.wav", boton2),
    "BOTONLARGO": ("botonlargo.wav", boton_largo),
    "CLICK2": ("click2.wav", click2),
    "UFF": ("uff.wav", uff),
    "ACIERTO2": ("acierto2.wav", acierto2),
    "ACIERTO": ("acierto.wav", acierto),
    "ACIERTOCORTO": ("aciertocorto.wav", acierto_corto),
    "GAMEOVER2": ("gameover2.wav", gameover2),
}


# --- the tune --------------------------------------------------------------------------

BPM = 80
BEAT = 60.0 / BPM
# Two four-bar phrases in a major pentatonic (C D E G A): (note, start beat, length in beats).
MELODY = [
    ("E5", 0, 1), ("G5", 1, 1), ("A5", 2, 1.5), ("G5", 3.5, 0.5),
    ("E5", 4, 1), ("D5", 5, 1), ("C5", 6, 2),
    ("D5", 8, 1), ("E5", 9, 1), ("G5", 10, 1), ("E5", 11, 1),
    ("D5", 12, 3),
    ("E5", 16, 1), ("G5", 17, 1), ("A5", 18, 1), ("C6", 19, 1),
    ("A5", 20, 1), ("G5", 21, 1), ("E5", 22, 2),
    ("D5", 24, 1), ("E5", 25, 0.5), ("D5", 25.5, 0.5), ("C5", 26, 1), ("D5", 27, 1),
    ("C5", 28, 3),
]
BASS = [("C3", 0), ("A2", 4), ("F2", 8), ("G2", 12), ("C3", 16), ("A2", 20), ("F2", 24), ("G2", 28)]
BARS_BEATS = 32


def tune():
    length = BARS_BEATS * BEAT
    parts, offsets = [], []
    for i, (name, start, beats) in enumerate(MELODY):
        parts.append(scale(pluck(note(name), beats * BEAT + 0.8, seed=i), 0.5))
        offsets.append(start * BEAT)
    for i, (name, start) in enumerate(BASS):
        for k in (0, 2):  # root on beats one and three, warm and round
            parts.append(scale(tone(note(name), 1.6, 2.2, attack=0.03, harmonics=((1, 1.0), (2, 0.3))), 0.3))
            offsets.append((start + k) * BEAT)
        fifth = note(name) * 3  # a quiet high chime each bar keeps the loop airy
        parts.append(scale(bell(fifth, 1.2, 4), 0.06))
        offsets.append((start + 1) * BEAT)
    track = mix(*parts, offsets=offsets)
    # Wrap the ringing tails past the end back onto the start, so the loop has no seam.
    n = int(length * RATE)
    loop = track[:n] + [0.0] * max(0, n - len(track))
    for i, s in enumerate(track[n:]):
        loop[i % n] += s
    return normalise(loop, 0.7)


def encode_ogg(track, out):
    if not shutil.which("oggenc"):
        sys.exit("oggenc not found: apt-get install -y vorbis-tools")
    with tempfile.TemporaryDirectory() as tmp:
        wav = pathlib.Path(tmp) / "tune.wav"
        write_wav(wav, track)
        subprocess.run(["oggenc", "--quiet", "-q", "2", "--serial", "1", "-o", str(out), str(wav)], check=True)


# --- the lists -------------------------------------------------------------------------

def write_plist(path, entries):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(plistlib.dumps(entries, fmt=plistlib.FMT_XML, sort_keys=True))


def main():
    sounds = {}
    for name, (file_name, make) in EFFECTS.items():
        write_wav(ROOT / "Sound" / file_name, normalise(make(), 0.8))
        sounds[name] = {"FileNameAndroid": "Sound/" + file_name}
    write_plist(ROOT / "Sound" / "SoundList.plist", sounds)

    music = "Music/tema.ogg"
    encode_ogg(tune(), ROOT / music)
    write_plist(ROOT / "Music" / "MusicList.plist", {"TEMA": {"FileName": music, "FileNameAndroid": music}})
    print("wrote %d effects and %s" % (len(sounds), music))


if __name__ == "__main__":
    main()
