#!/usr/bin/env python3
"""Writes every picture of the game under assets/ from the drawing modules beside this file.

    python3 tools/art/build.py          # rewrites the art folders, prints counts and sizes

Each module has write(root) returning the files it wrote; assets/README.md lists them all. The folders listed in OWNED are
emptied of pictures first, so a renamed picture leaves no stale file behind.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
ASSETS = os.path.join(ROOT, "assets")

import cars  # noqa: E402
import icons  # noqa: E402
import index  # noqa: E402
import people  # noqa: E402
import rewards  # noqa: E402
import road  # noqa: E402
import screens  # noqa: E402
import traffic  # noqa: E402
import ui  # noqa: E402

MODULES = [cars, traffic, people, road, icons, ui, rewards, screens]
OWNED = ["Car", "Obstacle", "NPC", "Road", "UI", "Rand", "FX"]
OWNED_FILES = ["Gem.svg"]


def clean():
    for d in OWNED:
        top = os.path.join(ASSETS, d)
        for dirpath, _, names in os.walk(top):
            for n in names:
                if n.endswith(".svg"):
                    os.remove(os.path.join(dirpath, n))
    for f in OWNED_FILES:
        if os.path.exists(os.path.join(ASSETS, f)):
            os.remove(os.path.join(ASSETS, f))


def main():
    clean()
    total, count = 0, 0
    for m in MODULES:
        files = m.write(ASSETS)
        size = sum(os.path.getsize(f) for f in files)
        print("%-10s %4d pictures %8.1f KB" % (m.__name__, len(files), size / 1024.0))
        total += size
        count += len(files)
    print("%-10s %4d pictures %8.1f KB" % ("total", count, total / 1024.0))
    print("index     ", os.path.relpath(index.write(ASSETS), ROOT))


if __name__ == "__main__":
    main()
