#!/usr/bin/python3
"""Re-encodes the sound effects of the browser's resource copy as Ogg Vorbis (with sox): the
PCM files are a tenth of what a first visit downloads, their Vorbis copies an eighth of that.
The sound list then names the new files; the audio decoder tells the formats apart by their
contents.

    encode_sounds.py RESOURCE_DIR
"""
import pathlib
import subprocess
import sys

QUALITY = "4"  # Vorbis quality: no audible loss on these short effects


def main():
    sounds = pathlib.Path(sys.argv[1]) / "Sound"
    listing = sounds / "SoundList.plist"
    text = listing.read_text(encoding="utf-8")
    for wav in sorted(sounds.glob("*.wav")):
        ogg = wav.with_suffix(".ogg")
        # Repeatable (-R): the same stream serial each time, so that an unchanged sound
        # leaves the package, and its cached copy in returning browsers, as it was.
        subprocess.run(["sox", "-R", str(wav), "-C", QUALITY, str(ogg)], check=True)
        wav.unlink()
        text = text.replace(f"Sound/{wav.name}<", f"Sound/{ogg.name}<")
    listing.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
