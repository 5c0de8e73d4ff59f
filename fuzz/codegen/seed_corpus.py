#!/usr/bin/env python3
"""Builds the seed corpus of fuzz_kgen from real intermediate code files.

usage: seed_corpus.py SOURCE_ROOT CORPUS_DIR [BIN_DIR]

Compiles every .c file under tests/e2e/, examples/ and bench/programs/ with kfront, and turns
the code generator's golden cases (tests/cases/kgen/: their icf1.icf and icf2.icf, or the .ic
descriptions through icwrite) into intermediate files. Each pair becomes one input of the
target's form: the declaration file's length as two bytes (low byte first), an option byte,
the declaration file, the body file. The C files are compiled as "x.c" in a work directory,
so their FILE records name the source file that the target provides. BIN_DIR (default: the
environment's KFUZZ_BIN_DIR, else SOURCE_ROOT/build/bin) holds kfront and icwrite; seeds that
need a missing program are skipped with a note.
"""
import hashlib
import os
import shutil
import struct
import subprocess
import sys
import tempfile

TARGET = "fuzz_kgen"
MAX_SEED = 64 * 1024
C_DIRECTORIES = ("tests/e2e", "examples", "bench/programs")
# Option bytes the seeds carry: source listing on and off (-ns), the parameter check off (-np).
OPTION_BYTES = (0x00, 0x01, 0x05)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def put(corpus, body, decl, options):
    data = struct.pack("<HB", len(decl), options) + decl + body
    if len(data) > MAX_SEED:
        return
    directory = os.path.join(corpus, TARGET)
    os.makedirs(directory, exist_ok=True)
    with open(os.path.join(directory, hashlib.sha1(data).hexdigest()), "wb") as f:
        f.write(data)


def put_all_options(corpus, body, decl):
    for options in OPTION_BYTES:
        put(corpus, body, decl, options)


def compile_c(kfront, c_file, corpus):
    with tempfile.TemporaryDirectory() as work:
        shutil.copy(c_file, os.path.join(work, "x.c"))
        for header in os.listdir(os.path.dirname(c_file)):
            if header.endswith(".h"):
                shutil.copy(os.path.join(os.path.dirname(c_file), header), work)
        result = subprocess.run([kfront, "icf1.icf", "icf2.icf", "x.c"], cwd=work,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        body, decl = os.path.join(work, "icf1.icf"), os.path.join(work, "icf2.icf")
        if result.returncode == 0 and os.path.exists(body) and os.path.exists(decl):
            put_all_options(corpus, read(body), read(decl))


def write_description(icwrite, description, corpus):
    with tempfile.TemporaryDirectory() as work:
        body, decl = os.path.join(work, "icf1.icf"), os.path.join(work, "icf2.icf")
        result = subprocess.run([icwrite, description, body, decl],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if result.returncode == 0:
            put_all_options(corpus, read(body), read(decl))


def seed_golden_cases(root, icwrite, corpus):
    cases = os.path.join(root, "tests", "cases", "kgen")
    for case in sorted(os.listdir(cases)) if os.path.isdir(cases) else []:
        case_dir = os.path.join(cases, case)
        body, decl = os.path.join(case_dir, "icf1.icf"), os.path.join(case_dir, "icf2.icf")
        if os.path.exists(body) and os.path.exists(decl):
            put_all_options(corpus, read(body), read(decl))
        for name in sorted(os.listdir(case_dir)):
            if name.endswith(".ic") and icwrite:
                write_description(icwrite, os.path.join(case_dir, name), corpus)


def find_program(bin_dir, name):
    path = os.path.abspath(os.path.join(bin_dir, name))
    if os.access(path, os.X_OK):
        return path
    print(f"seed_corpus.py: no {path}; its seeds are skipped", file=sys.stderr)
    return None


def main():
    if len(sys.argv) not in (3, 4):
        print(__doc__, file=sys.stderr)
        return 2
    root, corpus = sys.argv[1], sys.argv[2]
    bin_dir = sys.argv[3] if len(sys.argv) == 4 else os.environ.get(
        "KFUZZ_BIN_DIR", os.path.join(root, "build", "bin"))
    kfront = find_program(bin_dir, "kfront")
    icwrite = find_program(bin_dir, "icwrite")
    if kfront:
        for directory in C_DIRECTORIES:
            base = os.path.join(root, directory)
            for dirpath, _, names in os.walk(base):
                for name in sorted(names):
                    if name.endswith(".c"):
                        compile_c(kfront, os.path.join(dirpath, name), corpus)
    seed_golden_cases(root, icwrite, corpus)
    return 0


if __name__ == "__main__":
    sys.exit(main())
