#!/usr/bin/env python3
"""Writes every sprite of Idle Barrage as SVG under assets/Textures.

The output is a pure function of this code: running it twice gives the same
bytes. Usage:

    tools/artgen/artgen.py              write the sprites
    tools/artgen/artgen.py --check      exit 1 if a written sprite differs
    tools/artgen/artgen.py --doc        also refresh the art table in docs/ASSETS.md

A resource path such as "Textures/EnemyColor/3" is the file
assets/Textures/EnemyColor/3.svg.
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import blocks  # noqa: E402
import tanks  # noqa: E402
import landscapes  # noqa: E402
import effects  # noqa: E402
import items  # noqa: E402
import ui  # noqa: E402
import extras  # noqa: E402
from svgkit import UNITS_PER_WORLD, num  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
DOC_BEGIN = "<!-- art table: written by tools/artgen/artgen.py --doc -->"
DOC_END = "<!-- end of art table -->"


class Registry:
    def __init__(self):
        self.entries = []  # (path, svg, description)
        self.paths = set()

    def __call__(self, path, svg, description):
        if path in self.paths:
            raise ValueError(f"sprite written twice: {path}")
        self.paths.add(path)
        self.entries.append((path, svg, description))


def collect():
    reg = Registry()
    for module in (blocks, tanks, landscapes, effects, items, ui, extras):
        module.generate(reg)
    return reg


def size_of(svg):
    head = svg.split(">", 1)[0]
    w = float(head.split('width="', 1)[1].split('"', 1)[0])
    h = float(head.split('height="', 1)[1].split('"', 1)[0])
    return w, h


def size_text(path, svg):
    w, h = size_of(svg)
    if path.startswith("UI/"):
        return f"{num(w)} × {num(h)} px"
    return f"{num(w / UNITS_PER_WORLD)} × {num(h / UNITS_PER_WORLD)}"


def table(reg):
    lines = ["| resource path | size | what it is |", "|---|---|---|"]
    for path, svg, desc in reg.entries:
        lines.append(f"| `Textures/{path}` | {size_text(path, svg)} | {desc} |")
    return "\n".join(lines)


def write_doc(reg):
    doc = os.path.join(ROOT, "docs", "ASSETS.md")
    with open(doc, encoding="utf-8") as f:
        text = f.read()
    if DOC_BEGIN not in text or DOC_END not in text:
        raise SystemExit(f"{doc}: art table markers not found")
    head, rest = text.split(DOC_BEGIN, 1)
    _, tail = rest.split(DOC_END, 1)
    new = head + DOC_BEGIN + "\n" + table(reg) + "\n" + DOC_END + tail
    if new != text:
        with open(doc, "w", encoding="utf-8") as f:
            f.write(new)


def main():
    ap = argparse.ArgumentParser(description="Generate the game's SVG sprites.")
    ap.add_argument("--out", default=os.path.join(ROOT, "assets", "Textures"),
                    help="folder that receives the Textures tree (default: assets/Textures)")
    ap.add_argument("--check", action="store_true",
                    help="write nothing; exit 1 if any sprite on disk differs")
    ap.add_argument("--doc", action="store_true", help="refresh the art table in docs/ASSETS.md")
    args = ap.parse_args()

    reg = collect()
    stale = 0
    for path, svg, _ in reg.entries:
        file = os.path.join(args.out, path + ".svg")
        old = None
        if os.path.exists(file):
            with open(file, encoding="utf-8") as f:
                old = f.read()
        if old == svg:
            continue
        stale += 1
        if args.check:
            print(f"differs: {file}")
            continue
        os.makedirs(os.path.dirname(file), exist_ok=True)
        with open(file, "w", encoding="utf-8") as f:
            f.write(svg)
    # files under the tree that the generator does not make
    known = {os.path.normpath(os.path.join(args.out, p + ".svg")) for p in reg.paths}
    for dirpath, _, files in os.walk(args.out):
        for name in files:
            full = os.path.normpath(os.path.join(dirpath, name))
            if name.endswith(".svg") and full not in known:
                print(f"not made by the generator: {full}")
    if args.doc:
        write_doc(reg)
    if args.check:
        sys.exit(1 if stale else 0)
    print(f"{len(reg.entries)} sprites, {stale} written")


if __name__ == "__main__":
    main()
