#!/usr/bin/env python3
"""Times kgen on a large generated module.

usage: bench_kgen.py BUILD_DIR [FUNCTIONS] [STATEMENTS]

Writes a description of FUNCTIONS functions with STATEMENTS statements each (int, char, long
and double arithmetic, comparisons, conditions, calls, stores through pointers), builds the
intermediate files with BUILD_DIR/bin/icwrite and reports kgen's time, the output size and the
lines written per second. Cost should grow linearly with the size of the module.
"""
import os
import subprocess
import sys
import tempfile
import time

STATEMENTS = [
    "EXPR int sym:{a} sym:{b} ADD:int num:int:3 MUL:int sym:{c} ASSIGN:int",
    "EXPR int sym:{a} num:int:4 DIV:int sym:{b} ASSIGN:int",
    "EXPR long sym:{l} num:long:100000 ADD:long sym:{l} ASSIGN:long",
    "EXPR double sym:{d} sym:{d} MUL:double sym:{d} ASSIGN:double",
    "EXPR int sym:{a} sym:{b} LT:int sym:{c} num:int:0 NE:int ANDAND:int:int\nJUMPFALSE int {skip}\n"
    "EXPR int num:int:1 sym:{c} ASSIGN:int\nLABEL {skip}",
    "EXPR int sym:{f} sym:{a} ARG:int sym:{b} ARG:int COMMA:int:int CALL:int sym:{c} ASSIGN:int",
    "EXPR char sym:{p} INDIR:char cvt:char:int num:int:1 ADD:int cvt:int:char sym:{p} INDIR:char OPASSIGN:char",
    "EXPR int sym:{a} num:int:1 POSTINC:int",
]


def description(functions, statements):
    out = ["decl EXTREF 2 ext"]
    symbol = 3
    label = 1
    for fn in range(functions):
        f, a, b, c, l, d, p = range(symbol, symbol + 7)
        symbol += 7
        exit_label = label
        label += 1
        out += [f"decl GLOBDEF {f} fn{fn}", f"NAME {f} fn{fn}", f"NAME {a} a", f"NAME {b} b",
                f"NAME {c} c", f"NAME {l} l", f"NAME {d} d", f"NAME {p} p",
                f"DEFINE {a} 2 6", f"DEFINE {b} 2 6", "CODESECT", f"DEFINE {f} 0 1",
                "FUNCTION 4 2", f"DEFINE {c} 2 4", f"DEFINE {l} 4 4", f"DEFINE {d} 8 4",
                f"DEFINE {p} 2 4", "BLOCK 16"]
        for s in range(statements):
            out.append(STATEMENTS[s % len(STATEMENTS)].format(
                a=a, b=b, c=c, l=l, d=d, p=p, f=2, skip=label))
            label += 1
        out += [f"EXPR int sym:{c}", f"RETURN int 16 {exit_label}", "ENDBLOCK 16",
                f"LABEL {exit_label}", "ENDFUNCTION 4 2"]
        symbol = 3  # each function names its symbols anew (NAME overwrites a slot)
    return "\n".join(out) + "\n"


def main():
    build = sys.argv[1]
    functions = int(sys.argv[2]) if len(sys.argv) > 2 else 1500
    statements = int(sys.argv[3]) if len(sys.argv) > 3 else 40
    with tempfile.TemporaryDirectory() as work:
        desc = os.path.join(work, "big.ic")
        with open(desc, "w") as f:
            f.write(description(functions, statements))
        body, decl, asm = (os.path.join(work, n) for n in ("icf1.icf", "icf2.icf", "big.asm"))
        subprocess.run([os.path.join(build, "bin", "icwrite"), desc, body, decl], check=True)
        start = time.perf_counter()
        subprocess.run([os.path.join(build, "bin", "kgen"), body, decl, asm, "-nh", "-ns"], check=True)
        elapsed = time.perf_counter() - start
        with open(asm) as f:
            line_count = sum(1 for _ in f)
        print(f"{functions} functions x {statements} statements: {elapsed:.3f} s, "
              f"{os.path.getsize(body)} body bytes, {line_count} lines, "
              f"{line_count / elapsed:,.0f} lines/s")


if __name__ == "__main__":
    main()
