#!/usr/bin/env python3
"""Builds the seed corpus of every fuzz target from the test inputs.

usage: seed_corpus.py SOURCE_ROOT CORPUS_DIR [EXTRA_FILE ...]

Reads tests/cases/ (inputs and expected files) and tests/unit/ (the simulator's programs and
their input) under SOURCE_ROOT and writes CORPUS_DIR/<target>/<name> for the targets
fuzz_objfmt_reader, fuzz_klink, fuzz_ksim_image, fuzz_ksim_run and fuzz_kdrive. The targets of
kasm, kfront and kgen seed themselves with the seed_corpus.py of their own subdirectory of fuzz/
(asm/, front/, codegen/). EXTRA_FILE names further
objects, libraries or images (for example a built krtlib.lib and crt0.rel). The input formats
are the ones the targets take apart (see the comment at the top of each target's source).
"""
import hashlib
import os
import shlex
import sys

USER_SEPARATOR = b"\n@@U\n"
LIBRARY_SEPARATOR = b"\n@@L\n"
MAP_SEPARATOR = b"\n@@P\n"
OBJECT_SUFFIXES = (".rel", ".lib")
MAX_SEED = 64 * 1024


def read(path):
    with open(path, "rb") as f:
        return f.read()


def put(corpus, target, data):
    if not data or len(data) > MAX_SEED:
        return
    directory = os.path.join(corpus, target)
    os.makedirs(directory, exist_ok=True)
    with open(os.path.join(directory, hashlib.sha1(data).hexdigest()), "wb") as f:
        f.write(data)


def files_under(root, suffixes):
    for directory, _, names in os.walk(root):
        for name in sorted(names):
            if name.lower().endswith(suffixes):
                yield os.path.join(directory, name)


def records(data):
    """The (type, data bytes) of every well-formed text record of an S-record file."""
    result = []
    for line in data.decode("latin-1").split("S")[1:]:
        try:
            kind = int(line[0], 16)
            count = int(line[1:3], 16)
            body = bytes.fromhex(line[3:3 + 2 * count])
        except ValueError:
            continue
        if len(body) == count:
            result.append((kind, body[:-1]))
    return result


def binary_form(data):
    """The same records in the binary form: 0x55, then type, count and data bytes."""
    out = bytearray(b"U")
    for kind, body in records(data):
        out += bytes([kind, len(body) + 1]) + body
    return bytes(out)


def image_code(data):
    """The bytes of an image's S1 records from its entry point on, and that entry point."""
    memory = {}
    entry = None
    for kind, body in records(data):
        if kind == 1 and len(body) >= 2:
            address = body[0] << 8 | body[1]
            for i, byte in enumerate(body[2:]):
                memory[(address + i) & 0xFFFF] = byte
        elif kind == 13 and len(body) >= 4 and body[3] == 8:
            entry = body[0] << 8 | body[1]
    if not memory:
        return b""
    start = entry if entry in memory else min(memory)
    code = bytearray()
    at = start
    while at in memory and len(code) < 4096:
        code.append(memory[at])
        at = (at + 1) & 0xFFFF
    return bytes(code)


def klink_seeds(case_dir):
    """One input per klink command of a case: directive file, user files, libraries."""
    cmd = os.path.join(case_dir, "cmd")
    if not os.path.exists(cmd):
        return
    for line in read(cmd).decode("utf-8", "replace").splitlines():
        try:
            words = shlex.split(line)
        except ValueError:
            continue
        if not words or words[0] != "klink":
            continue
        directive, users, libraries = b"", [], []
        target = users
        i = 1
        while i < len(words):
            word = words[i]
            if word in ("-d", "-o", "-map") and i + 1 < len(words):
                if word == "-d":
                    path = os.path.join(case_dir, words[i + 1])
                    directive = read(path) if os.path.isfile(path) else b""
                i += 2
                continue
            if word == "-l":
                target = libraries
            elif not word.startswith("-"):
                path = os.path.join(case_dir, word)
                if os.path.isfile(path):
                    target.append(read(path))
            i += 1
        data = directive
        for user in users:
            data += USER_SEPARATOR + user
        for library in libraries:
            data += LIBRARY_SEPARATOR + library
        yield data


def kdrive_seeds(case_dir):
    """The argument list of every kdrive command of a case, arguments separated by NUL bytes."""
    cmd = os.path.join(case_dir, "cmd")
    if not os.path.exists(cmd):
        return
    for line in read(cmd).decode("utf-8", "replace").splitlines():
        try:
            words = shlex.split(line)
        except ValueError:
            continue
        if words and words[0].endswith("kdrive") and len(words) < 200:
            yield b"\0".join(word.encode() for word in words[1:])


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    root, corpus = sys.argv[1], sys.argv[2]
    cases = os.path.join(root, "tests", "cases")
    objects = list(files_under(cases, OBJECT_SUFFIXES))
    images = list(files_under(cases, (".mik",)))
    maps = list(files_under(cases, (".map",)))
    directives = list(files_under(cases, (".dir",)))
    extras = [path for path in sys.argv[3:] if os.path.isfile(path)]
    objects += [path for path in extras if path.lower().endswith(OBJECT_SUFFIXES)]
    images += [path for path in extras if path.lower().endswith(".mik")]

    for path in objects + images:
        put(corpus, "fuzz_objfmt_reader", read(path))
        put(corpus, "fuzz_objfmt_reader", binary_form(read(path)))

    for case_dir in sorted(os.listdir(os.path.join(cases, "klink"))):
        for data in klink_seeds(os.path.join(cases, "klink", case_dir)):
            put(corpus, "fuzz_klink", data)
    for path in objects:
        put(corpus, "fuzz_klink", USER_SEPARATOR + read(path))
        put(corpus, "fuzz_klink", USER_SEPARATOR + binary_form(read(path)))
    for path in directives:
        put(corpus, "fuzz_klink", read(path))
    library = [p for p in extras if p.lower().endswith(".lib")]
    startup = [p for p in extras if p.lower().endswith(".rel")]
    if library and startup:
        put(corpus, "fuzz_klink", b"0-DFFF\nSECTION * BSCT @ 0-FF\n" + USER_SEPARATOR +
            read(startup[0]) + LIBRARY_SEPARATOR + read(library[0]))

    for case_dir in sorted(os.listdir(os.path.join(cases, "kdrive"))):
        for data in kdrive_seeds(os.path.join(cases, "kdrive", case_dir)):
            put(corpus, "fuzz_kdrive", data)

    for path in images:
        image = read(path)
        put(corpus, "fuzz_ksim_image", image)
        put(corpus, "fuzz_ksim_image", binary_form(image))
        map_path = os.path.splitext(path)[0] + ".map"
        if os.path.exists(map_path):
            put(corpus, "fuzz_ksim_image", image + MAP_SEPARATOR + read(map_path))
        code = image_code(image)
        if code:
            put(corpus, "fuzz_ksim_run", bytes([0, 0]) + code)
            put(corpus, "fuzz_ksim_run", bytes([1, 3]) + b"ab\n" + code)
    for path in maps:
        for image in images[:3]:
            put(corpus, "fuzz_ksim_image", read(image) + MAP_SEPARATOR + read(path))


if __name__ == "__main__":
    main()
