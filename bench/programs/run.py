#!/usr/bin/env python3
"""Compiles each benchmark C program here with kdrive, runs it on ksim and reports its code
and data size (from the linker map) and the instructions and cycles it takes (ksim -v).

usage: run.py BUILD_DIR   prints a Markdown table on standard output
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile


def section_sizes(map_text):
    sizes = {}
    for kind, value in re.findall(r"^ (ASCT|BSCT|DSCT|PSCT) = ([0-9A-F]{4})$", map_text, re.M):
        sizes[kind] = int(value, 16)
    return sizes


def measure(build, source, work):
    name = os.path.splitext(os.path.basename(source))[0]
    shutil.copy(source, work)
    shutil.copy(os.path.join(build, "lib", "crt0.rel"), work)
    compile_run = subprocess.run(
        [os.path.join(build, "bin", "kdrive"), "-nh", "crt0.rel", name + ".c", name + ".mik",
         name + ".map"], cwd=work, capture_output=True, text=True)
    if compile_run.returncode != 0:
        return name, None, "compile failed: " + (compile_run.stdout + compile_run.stderr)[-300:]
    with open(os.path.join(work, name + ".map")) as f:
        sizes = section_sizes(f.read())
    sim = subprocess.run([os.path.join(build, "bin", "ksim"), "-v", name + ".mik"], cwd=work,
                         capture_output=True, text=True)
    counts = re.search(r"instructions (\d+) cycles (\d+)", sim.stderr)
    if counts is None:
        return name, None, "no counts: " + sim.stderr[-300:]
    return name, (sizes.get("PSCT", 0), sizes.get("DSCT", 0), int(counts.group(1)),
                  int(counts.group(2)), sim.returncode), ""


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
    here = os.path.dirname(os.path.abspath(__file__))
    print("| program | code bytes (PSCT) | data bytes (DSCT) | instructions | cycles | status |")
    print("|---|---|---|---|---|---|")
    failed = False
    for source in sorted(f for f in os.listdir(here) if f.endswith(".c")):
        work = tempfile.mkdtemp(prefix="kbench-")
        try:
            name, result, problem = measure(build, os.path.join(here, source), work)
        finally:
            shutil.rmtree(work, ignore_errors=True)
        if result is None:
            print(f"| {name} | - | - | - | - | {problem.strip().splitlines()[-1] if problem.strip() else 'failed'} |")
            failed = True
            continue
        code, data, instructions, cycles, status = result
        print(f"| {name} | {code} | {data} | {instructions} | {cycles} | {status} |")
        failed = failed or status != 0
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
