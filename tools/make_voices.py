#!/usr/bin/env python3
"""Records the reading of every kana of the table, in both syllabaries, into resources/Voice/.

Each kana is spoken by espeak-ng's Japanese voice (Debian package espeak-ng), trimmed of the
silence around it and brought to the loudness of the game's sound effects with sox (package
sox), then encoded to Ogg Vorbis with oggenc (package vorbis-tools) under a fixed serial
number, so every run writes the same bytes. The game only reads the OGG files: none of these
tools is needed to play or to test it.

File names: Voice/h<row>_<position>.ogg for Hiragana, Voice/k<row>_<position>.ogg for Katakana,
row 01 to 27 and vowel position 0 to 4 of Juego/SymbolList.plist.
Run: python3 tools/make_voices.py
"""
import pathlib
import plistlib
import re
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent / "resources"
OUT = ROOT / "Voice"
RATE = 22050
KINDS = (("h", "Hiragana"), ("k", "Katakana"))
# Silence is what stays below 1 % of full scale for 20 ms; a short fade keeps the cut clickless.
TRIM = ["silence", "1", "0.02", "1%", "reverse", "silence", "1", "0.02", "1%", "reverse"]
FADE = ["fade", "0.005", "-0", "0.01"]
PEAK_CEILING_DB = -1.0
# espeak-ng says a few kana (ん above all) in a tenth of a second; slowed to this, they can be heard.
SHORTEST_SECONDS = 0.3


def run(args, **kw):
    return subprocess.run(args, check=True, capture_output=True, text=True, **kw)


def rms_db(path):
    """sox's RMS level of the whole file, in dB of full scale."""
    stats = run(["sox", str(path), "-n", "stats"]).stderr
    rms = float(re.search(r"RMS lev dB\s+(-?[\d.]+)", stats).group(1))
    peak = float(re.search(r"Pk lev dB\s+(-?[\d.]+)", stats).group(1))
    return rms, peak


def effects_loudness():
    """The mean RMS level of the game's sound effects: the voices are matched to it."""
    levels = [rms_db(p)[0] for p in sorted((ROOT / "Sound").glob("*.wav"))]
    if not levels:
        sys.exit("no effects in resources/Sound to match the voices to")
    return sum(levels) / len(levels)


def kana_of_table():
    table = plistlib.loads((ROOT / "Juego" / "SymbolList.plist").read_bytes())
    for row in range(1, 28):
        for position in range(5):
            entry = table["fila%02d" % row]["vocal%d" % position]
            for letter, key in KINDS:
                if entry[key]:
                    yield "%s%02d_%d" % (letter, row, position), entry[key]


def record(name, kana, target_db, serial, work):
    spoken = work / "spoken.wav"
    trimmed = work / "trimmed.wav"
    matched = work / "matched.wav"
    run(["espeak-ng", "-v", "ja", "-s", "140", "-w", str(spoken), "--", kana])
    run(["sox", str(spoken), "-r", str(RATE), "-c", "1", "-b", "16", str(trimmed)] + TRIM)
    seconds = float(run(["soxi", "-D", str(trimmed)]).stdout)
    if seconds < SHORTEST_SECONDS:
        slowed = work / "slowed.wav"
        run(["sox", str(trimmed), str(slowed), "tempo", "-s", "%.3f" % (seconds / SHORTEST_SECONDS)])
        trimmed = slowed
    rms, peak = rms_db(trimmed)
    # As loud as the effects, but never so loud that the peak clips.
    gain = min(target_db - rms, PEAK_CEILING_DB - peak)
    run(["sox", str(trimmed), str(matched), "gain", "%.2f" % gain] + FADE)
    run(["oggenc", "-Q", "-q", "0", "--serial", str(serial), "-o", str(OUT / (name + ".ogg")), str(matched)])


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for old in OUT.glob("*.ogg"):
        old.unlink()
    target = effects_loudness()
    with tempfile.TemporaryDirectory() as tmp:
        for serial, (name, kana) in enumerate(kana_of_table(), start=1):
            record(name, kana, target, serial, pathlib.Path(tmp))
    files = sorted(OUT.glob("*.ogg"))
    total = sum(f.stat().st_size for f in files)
    print("wrote %d voices to %s, %d bytes in all, matched to %.1f dB RMS" % (len(files), OUT, total, target))


if __name__ == "__main__":
    main()
