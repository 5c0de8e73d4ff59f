#!/usr/bin/env python3
"""Checks the module order of krtlib.lib: libcheck.py LIBRARY

klink takes a library module when it defines a name still needed, and reads
the library again from its front when a module it took needs a name that
only an earlier module defines.  The library keeps every module before the
modules it calls, so one pass finds everything, and the module heap last,
since malloc's heap starts at the end of its data section and must lie above
every other section of the program.  Every external name must be defined by
a later module (or by the module itself), no name may be defined twice, and
the last module must be heap."""
import sys


def modules(path):
    """[(module name, defined names, referenced names)] from the records"""
    found, current = [], None
    for line in open(path):
        line = line.strip()
        if not line.startswith("S") or len(line) < 4:
            continue
        kind, data = line[1], bytes.fromhex(line[4:-2])
        if kind == "0":
            current = (data[2:].decode(), set(), set())
        elif kind == "8":
            current[1].add(data[5:].decode())
        elif kind == "7":
            current[2].add(data[3:].decode())
        elif kind == "9":
            found.append(current)
            current = None
    return found


def main():
    mods = modules(sys.argv[1])
    where, problems = {}, []
    for i, (name, defined, _) in enumerate(mods):
        for d in defined:
            if d in where:
                problems.append(f"{d} defined by {mods[where[d]][0]} and {name}")
            where[d] = i
    for i, (name, _, refs) in enumerate(mods):
        for r in sorted(refs):
            if r not in where:
                problems.append(f"{name} needs {r}, which no module defines")
            elif where[r] < i:
                problems.append(f"{name} needs {r} from {mods[where[r]][0]}, which comes before it")
    if not mods or mods[-1][0] != "heap":
        problems.append("the last module is not heap")
    for p in problems:
        print(p)
    print(f"{len(mods)} modules, {sum(len(m[1]) for m in mods)} names, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
