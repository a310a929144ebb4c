#!/usr/bin/env python3
"""Checks resources/Localizacion/Localized_* the way the game reads them.

Every key the game's sources ask for must have a non-empty value in every file; the parse rules are
the game's (a line with a comment marker or without "=" is skipped; the character before
"=" is dropped; quotes and the trailing semicolon are stripped; \\n becomes a newline).
Exit status 1 names each missing key. Run: python3 tools/check_localization.py
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
CALL = re.compile(r"Localized(?:String|WithNumber)\(([^;]*?)\)[;,\s)]")
LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')
STORE_KEY = re.compile(r'"(ProductosURL\d+a)"')


def asked_keys():
    """The string literals inside the game's Localized...( ) calls, and the store keys it lists."""
    keys = set()
    for folder in ("app", "kana", "modes", "scoring", "services", "ui"):
        for path in (ROOT / folder).rglob("*.cpp"):
            source = path.read_text(encoding="utf-8")
            for call in CALL.finditer(source):
                keys.update(LITERAL.findall(call.group(1)))
            keys.update(STORE_KEY.findall(source))
    return sorted(keys)


def parse_line(line):
    """(key, value) of one line, or None when the game skips it."""
    if not line or (len(line) >= 2 and ("/*" in line or "*/" in line)) or "=" not in line:
        return None
    eq = line.index("=")
    key = line[:eq - 1] if eq > 0 else line
    value = line[eq + 1:]
    key = key.strip(" \t").strip('"')
    value = value.strip(" \t").lstrip('"').rstrip(";").rstrip('"')
    return key, value.replace("\\n", "\n")


def lookup(text, key):
    """The value of the first line with the key; None when no line has it."""
    for line in text.split("\n"):
        parsed = parse_line(line)
        if parsed and parsed[0] == key:
            return parsed[1]
    return None


def main():
    folder = ROOT / "resources" / "Localizacion"
    # Keys asked through a variable are not in the calls: every key of the English file counts too.
    english = (folder / "Localized_en").read_text(encoding="utf-8")
    keys = sorted(set(asked_keys()) | {p[0] for p in map(parse_line, english.split("\n")) if p})
    problems = []
    files = sorted(folder.glob("Localized_*"))
    for path in files:
        raw = path.read_bytes()
        if b"\r" in raw:
            problems.append("%s: CR line ends" % path.name)
        text = raw.decode("utf-8")
        problems += ["%s: no value for %r" % (path.name, k) for k in keys if not lookup(text, k)]
    for problem in problems:
        print(problem, file=sys.stderr)
    print("%d files, %d keys each, %d problems" % (len(files), len(keys), len(problems)))
    return 1 if problems or not files else 0


if __name__ == "__main__":
    sys.exit(main())
