#!/usr/bin/env python3
"""Compiles generated C sources of 50,000 and 100,000 lines with kfront and reports the run time
and the peak memory (maximum resident set size) of each. Pass 1 streams its records and frees
each statement's expression trees, so doubling the source must not double the peak memory.

Then the same statements once on one physical line of about 2.5 MB and once one to a line: the
long line is read in pieces of the line buffer's size, so it must take about as long as the
short lines, not time growing with the square of the line's length.

usage: bench.py [path/to/kfront] [lines] [long line bytes]
"""
import os
import subprocess
import sys
import tempfile
import time

FUNCTIONS = 40  # fixed, so the number of symbols stays below the 701 symbol numbers

HEADER = """\
#define LIMIT 100
#define TWICE(a) ((a) + (a))
struct item { int key; char tag; long weight; struct item *next; };
int table[LIMIT];
struct item pool[16];
long total;
int count;
"""


# Control statements take labels (four for a for loop, five for this switch); label numbers
# are words, at most 65,535 in one file. One control statement in ten lines keeps 100,000
# lines at about 44,000 labels.
CONTROL = [
    "\tfor (i = 0; i < LIMIT; i++) table[i] = TWICE(i) * 3 + n;",
    "\tif (p != 0 && p->key > n) acc += p->weight; else acc -= n;",
    "\twhile (j < n) { j = j + 1; c = j & 0177; }",
    "\tswitch (n % 4) { case 0: count++; break; case 1: count--; break; default: acc <<= 1; }",
    "\tdo { i--; } while (i > 0 && table[i] != j);",
]
PLAIN = [
    "\tp = p->next ? p->next : &pool[n & 15];",
    "\ttotal = total + acc * (long)table[n % LIMIT];",
    "\tj = (i << 2) ^ (j >> 1) | ~n;",
    "\tacc = p != 0 && p->key > n ? acc + p->weight : acc - n;",
    "\tc = (char)(j & 0177) + TWICE(c);",
    "\tcount += n % 4 == 0 || j < 0 ? 1 : -1;",
    "\tpool[n & 15].weight = (long)TWICE(n) << 3;",
    "\ti = table[j & 15] - TWICE(n) * (int)c;",
    "\tp->tag = p->key > 0 ? 'a' : 'b';",
]


def function(index, lines):
    out = [f"int work{index}(n, p)", "int n;", "struct item *p;", "{",
           "\tint i, j;", "\tlong acc;", "\tchar c;", "\tacc = 0;"]
    k = 0
    while len(out) < lines - 2:
        if k % 10 == 0:
            out.append(CONTROL[(k // 10) % len(CONTROL)])
        else:
            out.append(PLAIN[k % len(PLAIN)])
        k += 1
    out += ["\treturn (int)acc;", "}"]
    return out


def generate(path, lines):
    text = HEADER.splitlines()
    per_function = max(20, (lines - len(text)) // FUNCTIONS)
    for i in range(FUNCTIONS):
        text += function(i, per_function)
    with open(path, "w") as f:
        f.write("\n".join(text) + "\n")
    return len(text)


def build_helper(work):
    here = os.path.dirname(os.path.abspath(__file__))
    helper = os.path.join(work, "peak_rss")
    subprocess.run(["c++", "-O1", "-o", helper, os.path.join(here, "peak_rss.cpp")], check=True)
    return helper


def measure(helper, kfront, source, work):
    start = time.perf_counter()
    result = subprocess.run([helper, kfront, "i1", "i2", source, "-nh"], cwd=work,
                            capture_output=True)
    elapsed = time.perf_counter() - start
    if result.returncode != 0:
        sys.exit(f"kfront failed on {source}:\n{result.stdout.decode()[:2000]}")
    peak_kib = int(result.stderr.decode().split()[-1])
    return elapsed, peak_kib, os.path.getsize(os.path.join(work, "i1"))


# Statements of one-character tokens only, so that the splits of the long line (every 137
# characters, each with its warning) never cut a token and both forms compile alike.
STATEMENT = "x=x+1;"
LONG_LINE_TIME_RATIO_MAX = 2.0


def long_line(helper, kfront, work, size):
    count = size // (len(STATEMENT) + 1)
    one = os.path.join(work, "oneline.c")
    many = os.path.join(work, "manylines.c")
    with open(one, "w") as f:
        f.write("int x; f() { " + " ".join([STATEMENT] * count) + " }\n")
    with open(many, "w") as f:
        f.write("int x;\nf()\n{\n" + "\n".join([STATEMENT] * count) + "\n}\n")
    rows = []
    for label, source in (("one line", one), (f"{count} lines", many)):
        elapsed, peak_kib, _ = measure(helper, kfront, source, work)
        rows.append(elapsed)
        print(f"{os.path.getsize(source) / 1e6:4.1f} MB on {label:>13}: {elapsed:6.2f} s, "
              f"peak memory {peak_kib / 1024:6.1f} MiB")
    ratio = rows[0] / rows[1]
    print(f"time ratio (one line / many lines): {ratio:.2f}")
    if ratio > LONG_LINE_TIME_RATIO_MAX:
        sys.exit("the time for a long line grows faster than its length")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    kfront = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "../../build/bin/kfront"))
    lines = int(sys.argv[2]) if len(sys.argv) > 2 else 50000
    long_line_bytes = int(sys.argv[3]) if len(sys.argv) > 3 else 2500000
    with tempfile.TemporaryDirectory() as work:
        helper = build_helper(work)
        rows = []
        for n in (lines, 2 * lines):
            source = os.path.join(work, f"gen{n}.c")
            written = generate(source, n)
            elapsed, peak_kib, body = measure(helper, kfront, source, work)
            rows.append((written, elapsed, peak_kib, body))
            print(f"{written:7d} lines: {elapsed:6.2f} s, peak memory {peak_kib / 1024:6.1f} MiB, "
                  f"body file {body / 1024:8.0f} KiB")
        ratio = rows[1][2] / rows[0][2]
        print(f"peak memory ratio (double source / source): {ratio:.2f}")
        if ratio >= 2.0:
            sys.exit("peak memory grows with the source length")
        long_line(helper, kfront, work, long_line_bytes)


if __name__ == "__main__":
    main()
