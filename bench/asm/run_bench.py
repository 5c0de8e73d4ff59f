#!/usr/bin/env python3
"""Assembles a large generated source with kasm and reports lines per second and peak memory,
then does the same with twice the input to show that the time grows linearly.

usage: run_bench.py [--kasm PATH] [--lines N]
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time


# A section holds at most 64 KiB: a code block takes 37 bytes and a data block 11, so the blocks
# move to a new named section of each kind every so often (27 named sections are possible).
CODE_BLOCKS_PER_SECTION = 1500
DATA_BLOCKS_PER_SECTION = 5000


def generate(path, lines):
    """Instructions, data and forward references in program, data and named sections."""
    blocks = lines // 20
    with open(path, "w") as f:
        f.write("\tNAM\tbench\n\tOPT\tE\n\tGLOBAL\tmain\n\tEXTERN\tputc\n")
        f.write("\tDSCT\ntable\tRMB\t16\ncode0\tPSCT\nmain\tEQU\t*\n")
        for i in range(blocks):
            code = f"code{i // CODE_BLOCKS_PER_SECTION}"
            data = f"rom{i // DATA_BLOCKS_PER_SECTION}"
            f.write(f"* block {i}\n{code}\tPSCT\n")
            f.write(f".L{i}\tLDX\t#.K{i}+0\n")           # forward reference
            f.write(f"\tLDD\t4,S\n\tSTD\t-2,U\n\tLDB\t#<{i % 256}\n")
            f.write(f"\tADDD\t.K{i}\n\tCMPD\t#{i}\n\tLBEQ\t.L{i + 1}\n")
            f.write(f"\tLDA\t[table]\n\tJSR\tputc\n\tLBSR\t.LADD\n")
            f.write(f"\tBNE\t.L{i}\n\tPSHS\tX,D\n\tPULS\tX,D\n\tLEAS\t-4,S\n")
            f.write(f"{data}\tPSCT\n.K{i}\tFDB\t{i},.L{i}\n\tFCC\t'block'\n\tFCB\t{i % 100},0\n")
        f.write(f".L{blocks}\tRTS\n\tEND\tmain\n")
    with open(path) as f:
        return sum(1 for _ in f)


def run(kasm, source, obj):
    start = time.perf_counter()
    proc = subprocess.run([kasm, source, "-nh", "-o", obj], capture_output=True)
    elapsed = time.perf_counter() - start
    if proc.returncode != 0:
        sys.exit(f"kasm failed:\n{proc.stdout.decode()[:2000]}")
    return elapsed


def peak_kib(kasm, source, obj):
    """Peak resident set of one run of kasm, in KiB, as /usr/bin/time reports it (the rusage of
    a child forked from Python would count the interpreter's pages before the exec)."""
    proc = subprocess.run(["/usr/bin/time", "-f", "%M", kasm, source, "-nh", "-o", obj],
                          capture_output=True, text=True)
    return int(proc.stderr.strip().splitlines()[-1])


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_kasm = os.path.join(here, "..", "..", "build-asm", "bin", "kasm")
    parser = argparse.ArgumentParser()
    parser.add_argument("--kasm", default=default_kasm)
    parser.add_argument("--lines", type=int, default=200000)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as work:
        results = []
        for factor in (1, 2):
            source = os.path.join(work, f"bench{factor}.asm")
            obj = os.path.join(work, f"bench{factor}.rel")
            lines = generate(source, args.lines * factor)
            best = min(run(args.kasm, source, obj) for _ in range(3))
            memory = peak_kib(args.kasm, source, obj)
            results.append((lines, best, memory))
            print(f"{lines} lines: {best:.3f} s, {lines / best:,.0f} lines/s, peak {memory / 1024:.1f} MiB")
        ratio = results[1][1] / results[0][1]
        print(f"time ratio for twice the input: {ratio:.2f}")
        return 0 if ratio <= 2.2 else 1


if __name__ == "__main__":
    sys.exit(main())
