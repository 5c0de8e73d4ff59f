#!/usr/bin/env python3
"""Times kdrive's whole chain (kfront, kgen, kasm, klink) on a generated C program.

usage: bench_driver.py BUILD_DIR [FUNCTIONS]   prints source lines, seconds and lines per second
for FUNCTIONS and twice as many functions (default 50), and the time ratio.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

# Each function has four symbols of its own and pass 1 numbers at most 701 symbols, so the
# program grows by longer functions rather than by more of them.
STATEMENTS = 8


def generate(functions):
    lines = ["int total;", ""]
    for f in range(functions):
        lines += [f"int fn{f}(a, b) int a, b;", "{", "    int i, s;", "    s = 0;"]
        for k in range(STATEMENTS):
            lines += ["    for (i = a; i < b; i++) {",
                      f"        if (i % {(f + k) % 7 + 2} == 0) s += i * {k % 5 + 1};",
                      f"        else s -= i + {k};", "    }"]
        lines += ["    total += s;", "    return s;", "}", ""]
    lines += ["main()", "{"]
    lines += [f"    fn{f}(0, 10);" for f in range(functions)]
    lines += ["    return 0;", "}", ""]
    return "\n".join(lines)


def run_once(build, functions):
    work = tempfile.mkdtemp(prefix="kbench-drv-")
    try:
        source = generate(functions)
        with open(os.path.join(work, "big.c"), "w") as f:
            f.write(source)
        shutil.copy(os.path.join(build, "lib", "crt0.rel"), work)
        start = time.perf_counter()
        result = subprocess.run([os.path.join(build, "bin", "kdrive"), "-nh", "crt0.rel", "big.c",
                                 "big.mik"], cwd=work, capture_output=True, text=True)
        elapsed = time.perf_counter() - start
        if result.returncode != 0:
            sys.exit("kdrive failed:\n" + result.stdout[-2000:] + result.stderr[-2000:])
        return source.count("\n"), elapsed
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
    functions = int(sys.argv[2]) if len(sys.argv) > 2 else 50
    results = []
    for count in (functions, functions * 2):
        lines, seconds = min((run_once(build, count) for _ in range(3)), key=lambda r: r[1])
        results.append(seconds)
        print(f"{count} functions, {lines} lines: {seconds:.3f} s, {lines / seconds:,.0f} lines/s")
    print(f"time ratio for twice the source: {results[1] / results[0]:.2f}")


if __name__ == "__main__":
    main()
