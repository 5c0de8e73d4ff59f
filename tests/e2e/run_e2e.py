#!/usr/bin/env python3
"""Compiles one C program with kdrive, runs it on ksim and checks the result.

For a program NAME.c beside this script:
  kdrive -nh crt0.rel NAME.c NAME.mik    must succeed (in a fresh work directory)
  ksim NAME.mik < NAME.in                must exit with 0 (the program's checks all passed);
                                         a nonzero status names the first failed check
  NAME.out                               if present, the expected standard output, exactly
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

TIMEOUT_SECONDS = 300


def run(command, cwd, stdin=b""):
    return subprocess.run(command, cwd=cwd, input=stdin, capture_output=True,
                          timeout=TIMEOUT_SECONDS)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    parser.add_argument("--lib", required=True)
    parser.add_argument("source")
    args = parser.parse_args()
    source = os.path.abspath(args.source)
    name = os.path.splitext(os.path.basename(source))[0]
    base = os.path.splitext(source)[0]
    bin_dir = os.path.abspath(args.bin)

    work = tempfile.mkdtemp(prefix="ke2e-")
    try:
        shutil.copy(source, work)
        shutil.copy(os.path.join(args.lib, "crt0.rel"), work)
        for header in os.listdir(os.path.dirname(source)):
            if header.endswith(".h"):
                shutil.copy(os.path.join(os.path.dirname(source), header), work)
        build = run([os.path.join(bin_dir, "kdrive"), "-nh", "crt0.rel", name + ".c",
                     name + ".mik"], work)
        if build.returncode != 0:
            sys.stdout.write(f"kdrive failed with status {build.returncode}\n")
            sys.stdout.write(build.stdout.decode("latin-1") + build.stderr.decode("latin-1"))
            return 1
        stdin = b""
        if os.path.exists(base + ".in"):
            with open(base + ".in", "rb") as f:
                stdin = f.read()
        result = run([os.path.join(bin_dir, "ksim"), name + ".mik"], work, stdin)
        ok = True
        if result.returncode != 0:
            sys.stdout.write(f"{name}: check {result.returncode} failed\n")
            ok = False
        if os.path.exists(base + ".out"):
            with open(base + ".out", "rb") as f:
                expected = f.read()
            if expected != result.stdout:
                sys.stdout.write("standard output differs\n--- expected\n")
                sys.stdout.write(expected.decode("latin-1"))
                sys.stdout.write("--- actual\n")
                sys.stdout.write(result.stdout.decode("latin-1"))
                ok = False
        if not ok:
            sys.stdout.write(result.stderr.decode("latin-1"))
        return 0 if ok else 1
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
