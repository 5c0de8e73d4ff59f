#!/usr/bin/env python3
"""Code sizes of the run-time library: sizes.py --bin DIR SOURCE.asm...
For each module the program section's size (from its section extent
records), and for each exported name the bytes from it to the next exported
name or the end of the section (names that share code count it once)."""
import argparse
import os
import re
import subprocess
import tempfile


def extents(rel):
    """program-section bytes from the S4 records"""
    total = 0
    for line in open(rel):
        if line.startswith("S4"):
            data = bytes.fromhex(line[4:-3])
            first, section, last = data[0] << 8 | data[1], data[2], data[3] << 8 | data[4]
            if section == 2:
                total += last - first + 1
    return total


def entries(listing):
    """(address, name) of exported labels defined in the program section"""
    exported, found, section = set(), [], None
    for line in open(listing, errors="replace"):
        source = line[24:].rstrip("\n")
        fields = source.split("\t")
        if len(fields) > 1 and fields[1].upper() in ("GLOBAL", "GLOB", "XDEF"):
            exported |= set(fields[2].split(","))
        if len(fields) > 1 and fields[1].upper() in ("PSCT", "DSCT", "BSCT", "ASCT"):
            section = fields[1].upper()
        if fields and fields[0] in exported and section == "PSCT" and re.match(r"[0-9A-F]{4}", line[5:9]):
            found.append((int(line[5:9], 16), fields[0]))
    return found


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", required=True)
    ap.add_argument("sources", nargs="+")
    args = ap.parse_args()
    grand = 0
    with tempfile.TemporaryDirectory() as work:
        for src in args.sources:
            name = os.path.splitext(os.path.basename(src))[0]
            rel, lst = os.path.join(work, name + ".rel"), os.path.join(work, name + ".lst")
            subprocess.run([os.path.join(args.bin, "kasm"), "-nh", src, "-o", rel, "-l", lst], check=True,
                           capture_output=True)
            size = extents(rel)
            grand += size
            points = sorted(entries(lst))
            parts = []
            for i, (addr, label) in enumerate(points):
                end = points[i + 1][0] if i + 1 < len(points) else size
                parts.append(f"{label} {end - addr}")
            print(f"{name:8} {size:5} bytes: " + ", ".join(parts))
    print(f"total    {grand:5} bytes")


if __name__ == "__main__":
    main()
