#!/usr/bin/env python3
"""The characters the Japanese face must hold: every one in the translation table and in the game's
own texts (the sources' string literals), plus printable ASCII. Writes them as one UTF-8 line."""
import pathlib
import sys

out, table, *sources = sys.argv[1:]
chars = {chr(c) for c in range(0x20, 0x7F)}
chars.update(pathlib.Path(table).read_text(encoding="utf-8", errors="replace"))
for root in sources:
    for path in sorted(pathlib.Path(root).rglob("*")):
        if path.suffix in (".cpp", ".h"):
            chars.update(path.read_text(encoding="utf-8", errors="replace"))
chars = sorted(c for c in chars if c >= " " and c != "\ufffd")
pathlib.Path(out).write_text("".join(chars) + "\n", encoding="utf-8")
