#!/usr/bin/env python3
"""Compiles one C program with kdrive, runs it on ksim and checks the result.

usage: run_e2e.py --bin DIR --lib DIR PATH/NAME.c

In a fresh work directory holding NAME.c, crt0.rel, the run-time library's headers and every .h
beside NAME.c:
  kdrive -nh crt0.rel NAME.c NAME.mik    must succeed and make NAME.mik; its standard output
                                         must be NAME.build exactly (nothing when there is none)
  ksim NAME.mik < NAME.in                must exit with 0 (every check passed); a nonzero status
                                         names the first failed check, or counts the failures
                                         (no NAME.in: empty standard input)
  NAME.out                               the expected standard output of ksim, exactly (nothing
                                         when there is none)
"""
import argparse
import glob
import os
import shutil
import subprocess
import sys
import tempfile

TIMEOUT_SECONDS = 300


def run(command, cwd, stdin=b""):
    return subprocess.run(command, cwd=cwd, input=stdin, capture_output=True,
                          timeout=TIMEOUT_SECONDS)


def read_or_empty(path):
    if not os.path.exists(path):
        return b""
    with open(path, "rb") as f:
        return f.read()


def prepare_work(work, source, lib_dir):
    """The headers go next to the source: with source listing on, the listing title holds the
    include path, and kasm keeps only 45 characters of a title, so a long -I path would fail
    the assembly."""
    shutil.copy(source, work)
    shutil.copy(os.path.join(lib_dir, "crt0.rel"), work)
    headers = glob.glob(os.path.join(lib_dir, "include", "*.h"))
    headers += glob.glob(os.path.join(os.path.dirname(source), "*.h"))
    for header in headers:
        shutil.copy(header, work)


def same_output(label, expected, actual):
    if expected == actual:
        return True
    sys.stdout.write(f"{label} differs\n--- expected\n")
    sys.stdout.write(expected.decode("latin-1"))
    sys.stdout.write("--- actual\n")
    sys.stdout.write(actual.decode("latin-1"))
    return False


def check_program(source, bin_dir, lib_dir, work):
    name = os.path.splitext(os.path.basename(source))[0]
    base = os.path.splitext(source)[0]
    prepare_work(work, source, lib_dir)

    build = run([os.path.join(bin_dir, "kdrive"), "-nh", "crt0.rel", name + ".c",
                 name + ".mik"], work)
    if build.returncode != 0 or not os.path.exists(os.path.join(work, name + ".mik")):
        sys.stdout.write(f"kdrive failed with status {build.returncode}\n")
        sys.stdout.write(build.stdout.decode("latin-1") + build.stderr.decode("latin-1"))
        return False
    ok = same_output("kdrive's standard output", read_or_empty(base + ".build"), build.stdout)

    result = run([os.path.join(bin_dir, "ksim"), name + ".mik"], work,
                 read_or_empty(base + ".in"))
    if result.returncode != 0:
        sys.stdout.write(f"{name}: exit status {result.returncode} (a failed check, or a "
                         "ksim stop)\n")
        ok = False
    if not same_output("standard output", read_or_empty(base + ".out"), result.stdout):
        ok = False
    if not ok:
        sys.stdout.write(result.stderr.decode("latin-1"))
    return ok


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    parser.add_argument("--lib", required=True)
    parser.add_argument("source")
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="ke2e-")
    try:
        ok = check_program(os.path.abspath(args.source), os.path.abspath(args.bin),
                           os.path.abspath(args.lib), work)
        return 0 if ok else 1
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
