#!/usr/bin/env python3
"""Times ksim on a long loop and reports simulated instructions and cycles per host second.

usage: run_bench.py BIN_DIR   (the directory holding kasm, klink and ksim)

loop.asm is assembled and linked into a temporary directory, then run with ksim -v -c 0; the
counts come from ksim's own "instructions N cycles M" line, the time from the host clock
(the best of three runs).
"""
import os
import re
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
RUNS = 3


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip().splitlines()[2])
    bin_dir = sys.argv[1]
    tool = lambda name: os.path.join(bin_dir, name)
    with tempfile.TemporaryDirectory() as work:
        rel = os.path.join(work, "loop.rel")
        image = os.path.join(work, "loop.mik")
        subprocess.run([tool("kasm"), os.path.join(HERE, "loop.asm"), "-o", rel, "-nh"], check=True)
        subprocess.run([tool("klink"), "-nh", rel, "-o", image], check=True, stdout=subprocess.DEVNULL)
        best = None
        for _ in range(RUNS):
            start = time.perf_counter()
            run = subprocess.run([tool("ksim"), "-v", "-c", "0", image], capture_output=True, text=True)
            elapsed = time.perf_counter() - start
            if run.returncode != 0:
                sys.exit("ksim failed: status %d\n%s" % (run.returncode, run.stderr))
            best = elapsed if best is None else min(best, elapsed)
        counts = re.search(r"instructions (\d+) cycles (\d+)", run.stderr)
        instructions, cycles = int(counts.group(1)), int(counts.group(2))
    print("instructions %d cycles %d in %.3f s" % (instructions, cycles, best))
    print("%.1f million instructions per second, %.1f million cycles per second"
          % (instructions / best / 1e6, cycles / best / 1e6))


if __name__ == "__main__":
    main()
