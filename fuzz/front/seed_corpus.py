#!/usr/bin/env python3
"""Builds the seed corpus of fuzz_kfront from every C source and header of the project.

usage: seed_corpus.py SOURCE_ROOT CORPUS_DIR

Writes CORPUS_DIR/fuzz_kfront/<name> from every .c and .h file under tests/, examples/ and
bench/programs/. One input is a source, a NUL byte and the header the source includes as
"inc.h" or <inc.h>. Each source is a seed alone and once with every header of its directory
tree; an include line naming that header is renamed to inc.h so that it finds it. Each header
is a seed on its own too.
"""
import hashlib
import os
import re
import sys

MAX_SEED = 64 * 1024
TREES = ("tests", "examples", os.path.join("bench", "programs"))


def read(path):
    with open(path, "rb") as f:
        return f.read()


def put(corpus, data):
    if not data or len(data) > MAX_SEED:
        return
    directory = os.path.join(corpus, "fuzz_kfront")
    os.makedirs(directory, exist_ok=True)
    with open(os.path.join(directory, hashlib.sha1(data).hexdigest()), "wb") as f:
        f.write(data)


def files_under(root, suffix):
    for directory, _, names in os.walk(root):
        for name in sorted(names):
            if name.endswith(suffix):
                yield os.path.join(directory, name)


def included_as_inc_h(source, header_name):
    """The source with include lines naming the header (by its base name) renamed to inc.h."""
    name = re.escape(header_name.encode())
    pattern = re.compile(rb'(#[ \t]*include[ \t]*["<])(?:[^">\n]*/)?' + name + rb'([">])')
    return pattern.sub(rb"\1inc.h\2", source)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    root, corpus = sys.argv[1], sys.argv[2]
    for tree in TREES:
        top = os.path.join(root, tree)
        if not os.path.isdir(top):
            continue
        for header in files_under(top, ".h"):
            put(corpus, read(header))
        for source in files_under(top, ".c"):
            text = read(source)
            put(corpus, text)
            directory = os.path.dirname(source)
            for header in files_under(directory, ".h"):
                renamed = included_as_inc_h(text, os.path.basename(header))
                put(corpus, renamed + b"\0" + read(header))


if __name__ == "__main__":
    main()
