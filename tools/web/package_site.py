#!/usr/bin/python3
"""Lays out the browser build as a site: content-hashed names for the program, its data and
the icons; the page, the manifest and the service worker filled in with those names; and a
brotli and a gzip copy of every file for servers that send them as they are.

    package_site.py --build BUILD_DIR --shell SHELL_DIR --out SITE_DIR --resources DIR --splash NAME...

The splash's files (NAME, in the resource folder DIR) are files of the site too: the page
downloads them itself, before the program, and writes them into the program's file system.
"""
import argparse
import gzip
import hashlib
import json
import pathlib
import shutil

import brotli

HASHED = ["kana-cards.js", "kana-cards.wasm", "resources.js", "resources.data", "voice.js", "voice.data"]
HASHED_SHELL = ["icon-192.png", "icon-512.png"]
TEMPLATES = ["index.html", "manifest.webmanifest", "sw.js"]


def hashed_name(path):
    digest = hashlib.sha256(path.read_bytes()).hexdigest()[:12]
    return f"{path.stem}.{digest}{path.suffix}"


def fill(text, values):
    for key, value in values.items():
        text = text.replace("{{" + key + "}}", value)
    return text


def compress(path):
    data = path.read_bytes()
    path.with_name(path.name + ".br").write_bytes(brotli.compress(data, quality=11))
    path.with_name(path.name + ".gz").write_bytes(gzip.compress(data, compresslevel=9, mtime=0))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", type=pathlib.Path, required=True)
    parser.add_argument("--shell", type=pathlib.Path, required=True)
    parser.add_argument("--out", type=pathlib.Path, required=True)
    parser.add_argument("--resources", type=pathlib.Path, required=True)
    parser.add_argument("--splash", nargs="*", default=[])
    args = parser.parse_args()

    shutil.rmtree(args.out, ignore_errors=True)
    args.out.mkdir(parents=True)
    names = {}
    for source in [args.build / n for n in HASHED] + [args.shell / n for n in HASHED_SHELL]:
        names[source.name] = hashed_name(source)
        shutil.copyfile(source, args.out / names[source.name])
    # The splash's files by their resource names.
    for name in args.splash:
        source = args.resources / name
        names[name] = hashed_name(source)
        shutil.copyfile(source, args.out / names[name])

    version = hashlib.sha256(json.dumps(names, sort_keys=True).encode()).hexdigest()[:12]
    # The page itself ("./") is cached by the worker on its own.
    cached = ["manifest.webmanifest"] + sorted(names.values())
    preloads = "\n".join(f'<link rel="preload" href="{names[n]}" as="fetch" crossorigin>' for n in args.splash)
    # What the loading bar counts: the bytes of the files the first frame waits for.
    first_frame = ["kana-cards.wasm"] + args.splash
    first_bytes = sum((args.out / names[n]).stat().st_size for n in first_frame)
    values = dict(names, files=json.dumps(names), version=version, cached=json.dumps(cached),
                  splash=json.dumps(args.splash), splash_preloads=preloads, first_bytes=str(first_bytes))
    for template in TEMPLATES:
        text = (args.shell / template).read_text(encoding="utf-8")
        (args.out / template).write_text(fill(text, values), encoding="utf-8")

    for path in sorted(args.out.iterdir()):
        compress(path)
    print(f"site {args.out} version {version}")


if __name__ == "__main__":
    main()
