#!/usr/bin/env python3
"""Builds the seed corpus of fuzz_kasm from the assembler's test sources.

usage: seed_corpus.py SOURCE_ROOT CORPUS_DIR

Writes CORPUS_DIR/fuzz_kasm/<name> from every .asm file of tests/cases/kasm/ (a case's other
.asm files follow its main source as "@@F name" parts, so that its INCLUDE lines find them),
every .asm file of rtlib/, and the source texts written as string literals in the assembler's
unit tests (tests/unit/asm/*.cpp; any .asm files there too).
"""
import hashlib
import os
import re
import sys

FILE_SEPARATOR = b"\n@@F "
MAX_SEED = 64 * 1024
STRING_LITERAL = re.compile(rb'"((?:[^"\\\n]|\\.)*)"')
ESCAPES = {b"n": b"\n", b"t": b"\t", b"r": b"\r", b"0": b"\0", b"\\": b"\\", b'"': b'"', b"'": b"'"}


def read(path):
    with open(path, "rb") as f:
        return f.read()


def put(corpus, data):
    if not data or len(data) > MAX_SEED:
        return
    directory = os.path.join(corpus, "fuzz_kasm")
    os.makedirs(directory, exist_ok=True)
    with open(os.path.join(directory, hashlib.sha1(data).hexdigest()), "wb") as f:
        f.write(data)


def with_files(main, others):
    """The main source followed by the other files of its directory as named parts."""
    data = main
    for name, text in others:
        data += FILE_SEPARATOR + name.encode() + b"\n" + text
    return data


def unescape(literal):
    out = bytearray()
    i = 0
    while i < len(literal):
        if literal[i:i + 1] == b"\\" and i + 1 < len(literal):
            out += ESCAPES.get(literal[i + 1:i + 2], literal[i:i + 2])
            i += 2
        else:
            out += literal[i:i + 1]
            i += 1
    return bytes(out)


def unit_test_sources(path):
    """Adjacent string literals joined; those that look like source lines become seeds."""
    text = read(path)
    for statement in re.split(rb";\s*\n|\{|\}", text):
        literals = [unescape(m.group(1)) for m in STRING_LITERAL.finditer(statement)]
        source = b"".join(literals)
        if b"\n" in source and b"\t" in source:
            yield source + b"\tEND\n"


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    root, corpus = sys.argv[1], sys.argv[2]
    cases = os.path.join(root, "tests", "cases", "kasm")
    for case in sorted(os.listdir(cases)):
        directory = os.path.join(cases, case)
        if not os.path.isdir(directory):
            continue
        sources = [n for n in sorted(os.listdir(directory)) if n.lower().endswith(".asm")
                   and os.path.isfile(os.path.join(directory, n))]
        for name in sources:
            others = [(o, read(os.path.join(directory, o))) for o in sources if o != name]
            put(corpus, with_files(read(os.path.join(directory, name)), others))
    rtlib = os.path.join(root, "rtlib")
    for name in sorted(os.listdir(rtlib)):
        if name.lower().endswith(".asm"):
            put(corpus, read(os.path.join(rtlib, name)))
    unit = os.path.join(root, "tests", "unit", "asm")
    for name in sorted(os.listdir(unit)):
        path = os.path.join(unit, name)
        if name.lower().endswith(".asm"):
            put(corpus, read(path))
        elif name.endswith(".cpp"):
            for source in unit_test_sources(path):
                put(corpus, source)


if __name__ == "__main__":
    main()
