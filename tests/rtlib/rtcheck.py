#!/usr/bin/env python3
"""Checks krtlib.lib on ksim: rtcheck.py --bin DIR --lib DIR --suite NAME [--count N] [--seed S]

Each suite builds a command stream for the test driver, with the results
worked out on the host from C and IEEE 754 semantics, runs it and compares.
"""
import argparse
import random
import sys

sys.dont_write_bytecode = True   # the checks run from the source tree

import harness
import suites_clib
import suites_control
import suites_float
import suites_int

SUITES = {
    "int": suites_int.suite_int,
    "long": suites_int.suite_long,
    "lconv": suites_int.suite_lconv,
    "memory": suites_int.suite_memory,
    "control": suites_control.suite_control,
    **suites_float.SUITES,
    **suites_clib.SUITES,
}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", required=True)
    ap.add_argument("--lib", required=True)
    ap.add_argument("--suite", required=True, choices=sorted(SUITES))
    ap.add_argument("--count", type=int, default=3000, help="random cases per routine")
    ap.add_argument("--seed", type=int, default=6809)
    args = ap.parse_args()
    session = harness.Session()
    SUITES[args.suite](session, random.Random(args.seed), args.count)
    return 1 if harness.execute(session, args.bin, args.lib) else 0


if __name__ == "__main__":
    sys.exit(main())
