#!/usr/bin/env python3
"""The characters the Japanese face must hold: every one in the translation table and in the game's
own texts (the sources, their string literals' escapes decoded: "\\xE2\\x80\\xB9" is one character),
plus printable ASCII. Writes them as one UTF-8 line."""
import pathlib
import re
import sys

LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
ESCAPE = re.compile(r'\\(x[0-9A-Fa-f]{1,2}|u[0-9A-Fa-f]{4}|U[0-9A-Fa-f]{8}|[0-7]{1,3}|.)')


def decoded(literal):
    """The literal's text: escapes of bytes become those bytes, read as UTF-8 at the end."""
    out = bytearray()
    pos = 0
    for m in ESCAPE.finditer(literal):
        out += literal[pos:m.start()].encode("utf-8")
        e = m.group(1)
        if e[0] == "x":
            out.append(int(e[1:], 16))
        elif e[0] in "uU":
            out += chr(int(e[1:], 16)).encode("utf-8")
        elif e[0].isdigit():
            out.append(int(e, 8) & 0xFF)
        pos = m.end()
    out += literal[pos:].encode("utf-8")
    return out.decode("utf-8", errors="ignore")


out, table, *sources = sys.argv[1:]
chars = {chr(c) for c in range(0x20, 0x7F)}
chars.update(pathlib.Path(table).read_text(encoding="utf-8", errors="replace"))
for root in sources:
    for path in sorted(pathlib.Path(root).rglob("*")):
        if path.suffix in (".cpp", ".h"):
            text = path.read_text(encoding="utf-8", errors="replace")
            chars.update(text)
            for m in LITERAL.finditer(text):
                chars.update(decoded(m.group(1)))
chars = sorted(c for c in chars if c >= " " and c != "\ufffd")
pathlib.Path(out).write_text("".join(chars) + "\n", encoding="utf-8")
