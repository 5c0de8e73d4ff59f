#!/usr/bin/env python3
"""Cycles of run-time routines for typical operands, measured on ksim -v:
cycles.py --bin DIR --lib DIR.  Each figure is the cycles of one program
that pushes the operands and calls the routine, minus those of the same
program without the call (the operands removed with LEAS instead), so it
counts the JSR, the routine and its return."""
import argparse
import os
import sys

sys.dont_write_bytecode = True
import re
import struct
import subprocess
import tempfile

from harness import DIRECTIVES, be


def pushes(data):
    """push data so that its first byte ends on top of the stack (the right
    operand first, then the left one below it)"""
    lines = []
    for i in range(len(data) - 2, -1, -2):
        lines += [f"\tLDD\t#${data[i] << 8 | data[i + 1]:04X}", "\tPSHS\tD"]
    return lines


def dbl(x):
    return list(struct.pack(">d", x))


CASES = [
    (".IMUL", "1234 * 567", be(1234, 2), 567, 2),
    (".IDIV", "30000 / 7", be(30000, 2), 7, 2),
    (".IDIV", "-30000 / 7", be(-30000, 2), 7, 2),
    (".IDIV", "100 / 7", be(100, 2), 7, 2),
    (".LMUL", "123456 * 789", be(789, 4) + be(123456, 4), None, 4),
    (".LMUL", "-5 * 7", be(7, 4) + be(-5, 4), None, 4),
    (".LDIV", "1000000000 / 12345", be(12345, 4) + be(1000000000, 4), None, 4),
    (".LDIV", "100000 / 7", be(7, 4) + be(100000, 4), None, 4),
    (".DADD", "1.5 + 2.25", dbl(2.25) + dbl(1.5), None, 8),
    (".DADD", "3.14159 + 1e-10", dbl(1e-10) + dbl(3.14159), None, 8),
    (".DSUB", "1.0 - 0.999", dbl(0.999) + dbl(1.0), None, 8),
    (".DMUL", "3.14159 * 2.71828", dbl(2.71828) + dbl(3.14159), None, 8),
    (".DMUL", "2.5 * 10.0", dbl(10.0) + dbl(2.5), None, 8),
    (".DDIV", "1.0 / 3.0", dbl(3.0) + dbl(1.0), None, 8),
    (".DDIV", "22.0 / 7.0", dbl(7.0) + dbl(22.0), None, 8),
    (".ITOD", "12345", [], 12345, -8),
    (".DTOI", "12345.678", dbl(12345.678), None, 8),
]


def program(routine, stack, d, removed, call):
    lines = ["\tNAM\tcyc", f"\tEXTERN\t{routine}", "\tPSCT", "start\tLDS\t#$E000"]
    lines += pushes(stack)
    if d is not None:
        lines.append(f"\tLDD\t#{d}")
    if call:
        lines.append(f"\tJSR\t{routine}")
    elif removed > 0:
        lines.append(f"\tLEAS\t{removed},S")
    else:
        lines.append(f"\tLEAS\t{removed},S")
    lines += ["\tSTB\t$FF01", "\tEND\tstart", ""]
    return "\n".join(lines)


def cycles(bindir, libdir, text):
    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, "c.asm"), "w") as f:
            f.write(text)
        with open(os.path.join(work, "c.dir"), "w") as f:
            f.write(DIRECTIVES)
        subprocess.run([os.path.join(bindir, "kasm"), "-nh", "c.asm", "-o", "c.rel"], cwd=work, check=True,
                       capture_output=True)
        subprocess.run([os.path.join(bindir, "klink"), "-nh", "-d", "c.dir", "c.rel", "-l",
                        os.path.join(libdir, "krtlib.lib"), "-o", "c.mik"], cwd=work, check=True,
                       capture_output=True)
        run = subprocess.run([os.path.join(bindir, "ksim"), "-v", "c.mik"], cwd=work, capture_output=True,
                             text=True)
    return int(re.search(r"cycles (\d+)", run.stderr).group(1))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", required=True)
    ap.add_argument("--lib", required=True)
    args = ap.parse_args()
    for routine, what, stack, d, removed in CASES:
        with_call = cycles(args.bin, args.lib, program(routine, stack, d, removed, True))
        without = cycles(args.bin, args.lib, program(routine, stack, d, removed, False))
        print(f"{routine:7} {what:22} {with_call - without:6} cycles")


if __name__ == "__main__":
    main()
