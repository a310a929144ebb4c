#!/usr/bin/env python3
"""Prints the include graph between the project's folders, one edge a line:

    modes -> base (18)

Engine and platform folders are named with their subfolder (engine/scene, platform/desktop);
the game's folders by their own name. With --check, exits 1 (naming each file) when a file
under engine/ or under a platform backend includes a game folder, when the engine includes
a platform backend, when the game below its entry (app/main.cpp) includes a backend, or when
a game folder includes one above it (see GAME) other than the screens' controller.
"""
import os
import re
import sys
from collections import Counter

# The game's folders from the bottom up: each includes only those before it.
GAME = ("base", "kana", "services", "scoring", "ui", "modes", "app")
LAYERED = ("engine", "platform")
# The one game file that hands the application to a backend.
ENTRY = "app/main.cpp"
# The one header the screens include from above: the controller that builds the next screen.
CONTROLLER = "app/controller.h"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder_of(path):
    parts = path.split("/")
    if parts[0] in LAYERED and len(parts) > 2:
        return parts[0] + "/" + parts[1]
    return parts[0]


def sources(root):
    for top in GAME + LAYERED:
        for directory, _, names in os.walk(os.path.join(root, top)):
            for name in sorted(names):
                if name.endswith((".h", ".cpp")):
                    yield os.path.relpath(os.path.join(directory, name), root)


def edges(root):
    found = []
    for path in sources(root):
        with open(os.path.join(root, path), encoding="utf-8") as source:
            for target in INCLUDE.findall(source.read()):
                if "/" in target and target.split("/")[0] in GAME + LAYERED:
                    found.append((path, target))
    return found


def upward(path, target):
    """What is wrong with `path` including `target` ("the game's", "the backend's"), or None."""
    source, included = path.split("/")[0], target.split("/")[0]
    if source in LAYERED and included in GAME:
        return "the game's"
    if included == "platform" and (source == "engine" or (source in GAME and path != ENTRY)):
        return "the backend's"
    higher = source in GAME and included in GAME and GAME.index(included) > GAME.index(source)
    if higher and target != CONTROLLER:
        return "the higher folder's"
    return None


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    args = [a for a in sys.argv[1:] if a != "--check"]
    if args:
        root = args[0]
    found = edges(root)
    if "--check" in sys.argv:
        wrong = [(p, t, reason) for p, t in found if (reason := upward(p, t))]
        for path, target, reason in wrong:
            print(f"{path} includes {reason} {target}")
        return 1 if wrong else 0
    graph = Counter((folder_of(p), folder_of(t)) for p, t in found if folder_of(p) != folder_of(t))
    for (source, target), count in sorted(graph.items()):
        print(f"{source} -> {target} ({count})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
