"""Builds the test driver against krtlib.lib and runs command streams on ksim.

A Session collects driver commands (bytes for $FF02) together with what each
command must write to $FF00: a list of Expect items, each a byte count, a
label for the report and either the expected bytes (None in a position means
"any byte") or a predicate on the bytes actually written.
"""
import os
import subprocess
import tempfile

import driver

DIRECTIVES = "0-DFFF\nSECTION * BSCT @ 0-FF\n"


class Expect:
    def __init__(self, label, size, want=None, check=None):
        self.label, self.size, self.want, self.check = label, size, want, check

    def matches(self, got):
        if self.check is not None:
            return self.check(got)
        return all(w is None or w == g for w, g in zip(self.want, got))

    def describe(self, got):
        want = "predicate" if self.want is None else " ".join("??" if w is None else f"{w:02X}" for w in self.want)
        return f"{self.label}: expected {want}, got {' '.join(f'{g:02X}' for g in got)}"


def be(value, size):
    """value as size bytes, big-endian, two's complement."""
    return list((value & ((1 << (8 * size)) - 1)).to_bytes(size, "big"))


def sval(data):
    """bytes as a signed big-endian number."""
    return int.from_bytes(bytes(data), "big", signed=True)


class Session:
    def __init__(self):
        self.input = bytearray()
        self.expects = []
        self.depth = 0          # bytes the commands have left on the stack
        self.used = set()       # routines called

    # raw driver commands
    def push(self, data):
        data = list(data)
        assert len(data) <= 255
        self.input += bytes([ord("p"), len(data)] + data)
        self.depth += len(data)

    def pop(self, label, size, want=None, check=None):
        self.input += bytes([ord("o"), size])
        self.depth -= size
        self.expects.append(Expect(label, size, want, check))

    def set_d(self, value):
        self.input += bytes([ord("d")] + be(value, 2))

    def set_u(self, value):
        self.input += bytes([ord("u")] + be(value, 2))

    def u_to_buffer(self):
        self.input += b"U"

    def store(self, offset, data):
        data = list(data)
        self.input += bytes([ord("m")] + be(offset, 2) + [len(data)] + data)

    def fetch(self, label, offset, size, want=None, check=None):
        self.input += bytes([ord("M")] + be(offset, 2) + [size])
        self.expects.append(Expect(label, size, want, check))

    def push_buffer_address(self, offset):
        self.input += bytes([ord("A")] + be(offset, 2))
        self.depth += 2

    def call(self, routine):
        self.input += bytes([ord("c"), driver.INDEX[routine]])
        self.used.add(routine)

    def output(self, label, want):
        """Expect the bytes a routine itself writes (putchar, printf)."""
        self.expects.append(Expect(label, len(want), list(want)))

    def results(self, label, d=None, cc=None, u=None, check=None):
        """'r': D, CC, U and S after the last call; S must match the depth."""
        self.input += b"r"
        want = [None] * 7
        if d is not None:
            want[0:2] = be(d, 2)
        if cc is not None:
            want[2] = cc
        if u is not None:
            want[3:5] = be(u, 2)
        want[5:7] = be(driver.STACK_TOP - self.depth, 2)
        if check is None:
            self.expects.append(Expect(label, 7, want))
        else:
            base = Expect(label, 7, want)
            self.expects.append(Expect(label, 7, want, lambda got: base.matches(got) and check(got)))

    def raw(self, data, expects=()):
        self.input += bytes(data)
        self.expects.extend(expects)


def build_driver(workdir, bindir, libdir, used):
    asm = os.path.join(workdir, "driver.asm")
    with open(asm, "w") as f:
        f.write(driver.source(used))
    rel = os.path.join(workdir, "driver.rel")
    run([os.path.join(bindir, "kasm"), "-nh", asm, "-o", rel])
    dirfile = os.path.join(workdir, "test.dir")
    with open(dirfile, "w") as f:
        f.write(DIRECTIVES)
    image = os.path.join(workdir, "driver.mik")
    run([os.path.join(bindir, "klink"), "-nh", "-d", dirfile, rel, "-l",
         os.path.join(libdir, "krtlib.lib"), "-o", image], cwd=workdir)
    return image


def run(cmd, cwd=None, stdin=None):
    done = subprocess.run(cmd, cwd=cwd, input=stdin, capture_output=True)
    if done.returncode != 0:
        raise SystemExit(f"{' '.join(cmd)} failed with status {done.returncode}:\n"
                         f"{done.stdout.decode(errors='replace')}{done.stderr.decode(errors='replace')}")
    return done.stdout


def execute(session, bindir, libdir, limit=20):
    """Run the session on ksim; return the number of mismatches (printing up to limit)."""
    with tempfile.TemporaryDirectory() as work:
        image = build_driver(work, bindir, libdir, session.used)
        data = bytes(session.input) + b"q"
        done = subprocess.run([os.path.join(bindir, "ksim"), "-c", "4000000000", image],
                              input=data, capture_output=True)
    out = done.stdout
    if done.returncode != 0:
        print(f"ksim ended with status {done.returncode}: {done.stderr.decode(errors='replace')}")
    pos, bad = 0, 0
    for e in session.expects:
        got = list(out[pos:pos + e.size])
        pos += e.size
        if len(got) < e.size or not e.matches(got):
            bad += 1
            if bad <= limit:
                print("MISMATCH " + e.describe(got))
            if len(got) < e.size:
                print("output ended early")
                bad += 1
                break
    if pos != len(out) and bad == 0:
        print(f"{len(out) - pos} unexpected trailing output bytes")
        bad += 1
    print(f"{len(session.expects)} checks, {bad} mismatches")
    return bad + (done.returncode != 0)
