#!/usr/bin/env python3
"""Assembles the reference assembly of every kgen golden case with kasm.

usage: assemble_cases.py KASM CASES_DIR [ASM_FILE...]

Each case's expected/files/out.asm must assemble with exit status 0 and without any line on
kasm's output ("-nh" suppresses the banner). Cases named fatal_* end inside a fatal error and
are incomplete on purpose; they are skipped. Extra .asm files may be named after the directory.
"""
import os
import subprocess
import sys
import tempfile


def assemble(kasm, path, work):
    result = subprocess.run([kasm, "-nh", path, "-o", os.path.join(work, "out.rel")],
                            capture_output=True, text=True, errors="replace", timeout=60)
    text = (result.stdout + result.stderr).strip()
    return result.returncode == 0 and not text, text


def main():
    kasm, cases_dir = sys.argv[1], sys.argv[2]
    files = [os.path.join(cases_dir, c, "expected", "files", "out.asm")
             for c in sorted(os.listdir(cases_dir)) if not c.startswith("fatal_")]
    files = [f for f in files + sys.argv[3:] if os.path.exists(f)]
    failed = 0
    with tempfile.TemporaryDirectory() as work:
        for path in files:
            ok, text = assemble(kasm, path, work)
            if not ok:
                failed += 1
                print(f"FAILED {path}\n{text}")
    print(f"{len(files) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
