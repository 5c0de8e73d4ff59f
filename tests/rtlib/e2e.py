#!/usr/bin/env python3
"""Compiles a C program with kdrive (crt0.rel first, krtlib.lib found by
kdrive itself, the library's header beside the source), runs it on ksim and compares its output and exit status:
e2e.py --bin DIR --lib DIR source.c expected.txt"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", required=True)
    ap.add_argument("--lib", required=True)
    ap.add_argument("source")
    ap.add_argument("expected")
    args = ap.parse_args()
    with tempfile.TemporaryDirectory() as work:
        name = os.path.basename(args.source)
        shutil.copy(args.source, os.path.join(work, name))
        image = os.path.splitext(name)[0] + ".mik"
        # the header goes next to the source: with source listing on, the
        # listing title holds the include path, and kasm keeps only 45
        # characters of a title, so a long -I path would fail the assembly
        shutil.copy(os.path.join(args.lib, "include", "krtlib.h"), work)
        build = subprocess.run([os.path.join(args.bin, "kdrive"), "-nh",
                                os.path.join(args.lib, "crt0.rel"), name, image],
                               cwd=work, capture_output=True, text=True)
        if build.returncode != 0 or not os.path.exists(os.path.join(work, image)):
            print(f"kdrive failed ({build.returncode}):\n{build.stdout}{build.stderr}")
            return 1
        run = subprocess.run([os.path.join(args.bin, "ksim"), image], cwd=work, capture_output=True)
    with open(args.expected, "rb") as f:
        expected = f.read()
    ok = True
    if run.stdout != expected:
        print("output differs:\n--- expected\n" + expected.decode(errors="replace") +
              "--- got\n" + run.stdout.decode(errors="replace"))
        ok = False
    if run.returncode != 0:
        print(f"exit status {run.returncode} (the number of failed checks, or a ksim stop): "
              f"{run.stderr.decode(errors='replace')}")
        ok = False
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
