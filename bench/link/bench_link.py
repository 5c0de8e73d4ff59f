#!/usr/bin/env python3
"""Links many generated modules with klink and reports time and peak memory.

Each user module has a PSCT and a DSCT, defines a few globals, refers to the previous module
(already defined), to the next one (completed when it is loaded), to a library routine and to a
symbol nobody defines (so the unresolved list keeps growing). The library's modules refer to
each other, some backwards, so that the library is rescanned. The run is repeated at 1x, 2x and
4x the size so that the growth can be read off: linear cost keeps the time per module flat.

usage: bench_link.py path/to/klink [modules] [library-modules]
"""
import os
import subprocess
import sys
import tempfile
import time


def record(kind, data):
    count = len(data) + 1
    checksum = (~(count + sum(data))) & 0xFF
    return "S%X%02X%s%02X\n" % (kind, count, "".join("%02X" % b for b in data), checksum)


def word(value):
    return [(value >> 8) & 0xFF, value & 0xFF]


def name(text):
    return list(text.encode())


def module(title, globals_, references, psct_bytes=8):
    """A module: a PSCT of psct_bytes holding one word item per reference and an RTS, and a
    2-byte DSCT."""
    text = record(0, word(0) + name(title))
    text += record(4, word(0) + [2] + word(psct_bytes - 1))
    text += record(4, word(0) + [1] + word(1))
    for offset, symbol in enumerate(globals_):
        text += record(8, word(offset) + [2] + word(0) + name(symbol))
    for index, (symbol, subtract) in enumerate(references):
        text += record(7, word(2 * index) + [2 | (0x20 if subtract else 0)] + name(symbol))
    items = []
    for index in range(len(references)):
        items += [0xC0] + word(index)
    items += [0x00, 0x39]
    text += record(2, word(0) + [2] + items)
    text += record(2, word(0) + [1] + [0x01, 0xAB, 0xCD])
    text += record(9, word(0) + [0])
    return text + "\n"


def generate(directory, modules, library_modules):
    files = []
    for i in range(modules):
        refs = [("u%d" % max(i - 1, 0), False), ("u%d" % (i + 1), False),
                ("lib%d" % (i % library_modules), False), ("never%d" % i, True)]
        path = os.path.join(directory, "m%d.rel" % i)
        with open(path, "w") as f:
            f.write(module("m%d" % i, ["u%d" % i, "a%d" % i, "b%d" % i], refs, 10))
        files.append(path)
    with open(os.path.join(directory, "bench.lib"), "w") as f:
        for j in range(library_modules):
            back = "lib%d" % (j - 1 if j % 2 else j + 1)  # odd modules refer backwards
            f.write(module("lib%d" % j, ["lib%d" % j, "libx%d" % j], [(back, False)], 4))
    with open(os.path.join(directory, "bench.dir"), "w") as f:
        f.write("0100-FFFF\n")
    return files


def run(klink, modules, library_modules):
    with tempfile.TemporaryDirectory(prefix="klink-bench-") as directory:
        files = generate(directory, modules, library_modules)
        command = [klink, "-nh", "-d", "bench.dir", "-map", "bench.map"] + [os.path.basename(p) for p in files] + \
                  ["-l", "bench.lib", "-o", "bench.mik"]
        # /usr/bin/time reports the peak of klink alone (the rusage of a forked child would
        # include the memory of this script from before the exec)
        start = time.perf_counter()
        result = subprocess.run(["/usr/bin/time", "-f", "%M"] + command, cwd=directory,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        elapsed = time.perf_counter() - start
        peak = int(result.stderr.strip().splitlines()[-1])
        records = 0
        for entry in os.listdir(directory):
            if entry.endswith((".rel", ".lib")):
                with open(os.path.join(directory, entry)) as f:
                    records += sum(1 for text in f if text.startswith("S"))
        # exit status 1 is expected: the "never" symbols stay unsatisfied
        return elapsed, peak, records, result.returncode


def main():
    klink = os.path.abspath(sys.argv[1])
    modules = int(sys.argv[2]) if len(sys.argv) > 2 else 1000
    library_modules = int(sys.argv[3]) if len(sys.argv) > 3 else 500
    print("%8s %8s %9s %9s %12s %9s %6s" % ("modules", "library", "records", "seconds", "us/record", "peak KiB", "exit"))
    for scale in (1, 2, 4):
        elapsed, peak, records, status = run(klink, modules * scale, library_modules * scale)
        print("%8d %8d %9d %9.3f %12.2f %9d %6d" % (modules * scale, library_modules * scale, records, elapsed,
                                                    elapsed * 1e6 / records, peak, status))


if __name__ == "__main__":
    main()
