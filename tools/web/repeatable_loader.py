#!/usr/bin/python3
"""Makes a package loader from emscripten's file packager repeatable: the packager writes a new
random package_uuid into the loader on every run, so that a loader of the same files got a new
content-hashed name on every build and returning players downloaded it again after any
deployment. The uuid only keys the packager's own IndexedDB cache, which the site does not use;
it becomes one derived from the rest of the loader.

    repeatable_loader.py LOADER.js
"""
import hashlib
import pathlib
import re
import sys
import uuid

UUID = re.compile(r'("package_uuid": ")[0-9a-f-]{36}(")')


def main():
    path = pathlib.Path(sys.argv[1])
    text = path.read_text(encoding="utf-8")
    if len(UUID.findall(text)) != 1:
        sys.exit(f"{path}: expected one package_uuid")
    blank = UUID.sub(r"\1\2", text)
    derived = uuid.UUID(bytes=hashlib.sha256(blank.encode()).digest()[:16], version=4)
    path.write_text(UUID.sub(rf"\g<1>{derived}\g<2>", text), encoding="utf-8")


if __name__ == "__main__":
    main()
