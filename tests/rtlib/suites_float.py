"""The IEEE double routines and every floating conversion, bit for bit."""
import ctypes
import struct

import ieee
from harness import be, sval
from suites_int import edge16, edge32, r16, r32


def dbits(x):
    return struct.unpack(">Q", struct.pack(">d", x))[0]


def fbits(x):
    return struct.unpack(">I", struct.pack(">f", x))[0]


EDGE_DOUBLES = [dbits(x) for x in (0.0, -0.0, 1.0, -1.0, 0.5, 2.0, 3.0, 10.0, 0.1, -0.1, 1e300, -1e300,
                                   1e-300, 2.0 ** 53, 2.0 ** 53 + 2, 1.0 + 2.0 ** -52, 1.0 - 2.0 ** -53,
                                   2.0 ** -1022, 2.0 ** -1021, 1.7976931348623157e308, 123456.789,
                                   float("inf"), float("-inf"), 2.0 ** -53, 3 * 2.0 ** -54)]
EDGE_DOUBLES += [0x7FF8000000000000, 0x7FF0000000000001, 0x0000000000000001, 0x800FFFFFFFFFFFFF,
                 0x3FF0000000000001, 0x3FEFFFFFFFFFFFFF]


def random_double(rng):
    pick = rng.random()
    if pick < 0.15:
        return rng.getrandbits(64)
    if pick < 0.3:
        return rng.choice(EDGE_DOUBLES)
    sign = rng.getrandbits(1) << 63
    exp = rng.choice([rng.randint(1, 2046), rng.randint(1000, 1050), rng.randint(1020, 1026)])
    return sign | exp << 52 | rng.getrandbits(52)


def related_pair(rng):
    """operands close in exponent or value, for cancellation and ties"""
    a = random_double(rng)
    kind = rng.random()
    if kind < 0.15:                         # results near or below the smallest normal
        a = rng.getrandbits(1) << 63 | rng.randint(0, 60) << 52 | rng.getrandbits(52)
        b = rng.getrandbits(1) << 63 | rng.randint(960, 1060) << 52 | rng.getrandbits(52)
        return (a, b) if rng.random() < 0.5 else (a, a ^ (1 << 63) ^ rng.getrandbits(20))
    if kind < 0.3:
        b = a ^ (1 << 63) ^ rng.getrandbits(rng.randint(0, 12))
    elif kind < 0.6:
        e = (a >> 52 & 0x7FF) - rng.randint(0, 60)
        b = rng.getrandbits(1) << 63 | max(1, min(2046, e)) << 52 | rng.getrandbits(52)
    else:
        b = random_double(rng)
    return a, b


def random_float(rng):
    pick = rng.random()
    if pick < 0.1:
        return rng.getrandbits(1) << 31 | rng.randint(0, 2) << 23 | rng.getrandbits(23)
    if pick < 0.2:
        return rng.getrandbits(32)
    sign = rng.getrandbits(1) << 31
    return sign | rng.choice([rng.randint(1, 254), rng.randint(120, 160)]) << 23 | rng.getrandbits(23)


def host_result(name, a, b):
    """the host's own IEEE double result (None for a NaN, whose payload the
    library does not keep)"""
    x, y = struct.unpack(">d", bytes(be(a, 8)))[0], struct.unpack(">d", bytes(be(b, 8)))[0]
    try:
        r = {".DADD": lambda: x + y, ".DSUB": lambda: x - y, ".DMUL": lambda: x * y, ".DDIV": lambda: x / y}[name]()
    except ZeroDivisionError:
        return None
    return None if r != r else dbits(r)


def double_binary(s, name, a, b):
    s.push(be(a, 8))
    s.push(be(b, 8))
    s.call(name)
    s.depth -= 8
    s.results(f"{name} stack")
    want = {".DADD": lambda: ieee.add(a, b), ".DSUB": lambda: ieee.add(a, ieee.neg(b)),
            ".DMUL": lambda: ieee.mul(a, b), ".DDIV": lambda: ieee.div(a, b)}[name]()
    host = host_result(name, a, b)
    if host is not None and host != want:
        raise SystemExit(f"host model disagrees with the host for {name} {a:016X} {b:016X}: "
                         f"{want:016X} against {host:016X}")
    s.pop(f"{name} {a:016X} {b:016X}", 8, be(want, 8))


def double_compare(s, a, b):
    s.push(be(a, 8))
    s.push(be(b, 8))
    s.call(".DCMP")
    s.depth -= 16
    want = ieee.compare(a, b)

    def check(got, want=want):
        c, z = got[2] & 1, got[2] >> 2 & 1
        return (c, z) == {-1: (1, 0), 0: (0, 1), 1: (0, 0)}[want]
    s.results(f".DCMP {a:016X} {b:016X} -> {want}", check=check)


def suite_double(s, rng, count):
    for name in (".DADD", ".DSUB", ".DMUL", ".DDIV"):
        for a in EDGE_DOUBLES:
            for b in EDGE_DOUBLES:
                double_binary(s, name, a, b)
        for _ in range(count):
            double_binary(s, name, *related_pair(rng))
    for a in EDGE_DOUBLES:
        for b in EDGE_DOUBLES:
            double_compare(s, a, b)
    for _ in range(count):
        a, b = related_pair(rng)
        double_compare(s, a, rng.choice([a, b, a ^ 1]))
    for a in EDGE_DOUBLES + [random_double(rng) for _ in range(50)]:
        s.push(be(a, 8))
        s.call(".DMIN")
        s.results(".DMIN stack")
        s.pop(f".DMIN {a:016X}", 8, be(ieee.neg(a), 8))


RANGES = {"C": (0, 255, 1), "S": (-128, 127, 1), "I": (-32768, 32767, 2), "U": (0, 65535, 2)}


def host_conversion(name, value):
    """the host's float <-> double conversion, or None for a NaN"""
    if name == ".DTOF":
        x = struct.unpack(">d", bytes(be(value, 8)))[0]
        return None if x != x else fbits(ctypes.c_float(x).value)
    if name == ".FTOD":
        x = struct.unpack(">f", bytes(be(value, 4)))[0]
        return None if x != x else dbits(x)
    return None


def in_place(s, name, value, size_in, size_out, want):
    host = host_conversion(name, value)
    if host is not None and host != want:
        raise SystemExit(f"host model disagrees with the host for {name} {value:X}: {want:X} against {host:X}")
    s.push(be(value, size_in))
    s.call(name)
    s.depth += size_out - size_in
    s.results(f"{name} stack")
    s.pop(f"{name} {value:0{2 * size_in}X}", size_out, be(want, size_out))


def to_register(s, name, value, size_in, fmt):
    lo, hi, width = RANGES[name[-1]]
    s.push(be(value, size_in))
    s.call(name)
    s.depth -= size_in
    want = ieee.to_integer(value, fmt, lo, hi)
    mask = [None, want & 0xFF] if width == 1 else be(want, 2)
    s.results(f"{name} {value:0{2 * size_in}X} -> {want}",
              check=lambda got, m=mask: all(a is None or a == b for a, b in zip(m, got)))


def suite_fconv(s, rng, count):
    D, F = ieee.DOUBLE, ieee.FLOAT
    small = edge16() + [r16(rng) for _ in range(count // 5)]
    for v in small:
        for name, value in ((".CTO", v & 0xFF), (".STO", sval([v & 0xFF])), (".ITO", sval(be(v, 2))),
                            (".UTO", v)):
            for suffix, fmt, size in (("F", F, 4), ("D", D, 8)):
                s.set_d(v)
                s.call(name + suffix)
                s.depth += size
                s.results(f"{name}{suffix} stack")
                s.pop(f"{name}{suffix} {v:04X}", size, be(fmt.encode(ieee.Fraction(value)), size))
    longs = edge32() + [r32(rng) for _ in range(count)] + [0x7FFFFFC0, 0x7FFFFF80, 0x01000001, 0x01000003]
    for v in longs:
        value = ieee.Fraction(sval(be(v, 4)))
        in_place(s, ".LTOF", v, 4, 4, F.encode(value))
        in_place(s, ".LTOD", v, 4, 8, D.encode(value))
    edge_floats = [fbits(x) for x in (0.0, -0.0, 1.0, -1.0, 0.5, 1.5, -1.5, 2.5, 255.0, 255.9, 256.0, -128.0,
                                      -128.9, -129.0, 127.9, 128.0, 32767.0, 32767.5, 32768.0, -32768.0,
                                      -32769.0, 65535.0, 65536.0, 2147483520.0, 2147483648.0, -2147483648.0,
                                      -2147483904.0, 1e10, -1e10, float("inf"), float("-inf"), 1e-3)]
    edge_floats += [0x7FC00000, 0x7F800001, 0x00000001, 0x80400000]
    floats = edge_floats + [random_float(rng) for _ in range(count)]
    doubles = EDGE_DOUBLES + [dbits(ieee.exact(f, F)) if ieee.exact(f, F) not in (None,) and
                              isinstance(ieee.exact(f, F), ieee.Fraction) else f << 32 for f in edge_floats]
    doubles += [random_double(rng) for _ in range(count)]
    doubles += [dbits(rng.uniform(-70000, 70000)) for _ in range(count // 2)]
    doubles += [rng.getrandbits(1) << 63 | rng.randint(1023 - 152, 1023 - 124) << 52 | rng.getrandbits(52)
                for _ in range(count // 2)]         # around the float's denormal range
    for f in floats:
        in_place(s, ".FTOD", f, 4, 8, ieee.convert(f, F, D))
        in_place(s, ".FTOL", f, 4, 4, ieee.to_integer(f, F, -(1 << 31), (1 << 31) - 1))
        for name in (".FTOC", ".FTOS", ".FTOI", ".FTOU"):
            to_register(s, name, f, 4, F)
    for d in doubles:
        in_place(s, ".DTOF", d, 8, 4, ieee.convert(d, D, F))
        in_place(s, ".DTOL", d, 8, 4, ieee.to_integer(d, D, -(1 << 31), (1 << 31) - 1))
        for name in (".DTOC", ".DTOS", ".DTOI", ".DTOU"):
            to_register(s, name, d, 8, D)


def suite_finc(s, rng, count):
    D, F = ieee.DOUBLE, ieee.FLOAT
    one = dbits(1.0)
    doubles = EDGE_DOUBLES + [random_double(rng) for _ in range(count // 5)] + [dbits(2.0 ** 53), dbits(-0.5)]
    floats = [fbits(x) for x in (0.0, -0.0, 1.0, -1.0, 0.5, 16777216.0, 16777215.0, -16777216.0, 1e30)]
    floats += [random_float(rng) for _ in range(count // 5)]
    for kind, size, values in (("D", 8, doubles), ("F", 4, floats)):
        for v in values:
            for op in ("PRI", "PRD", "PSI", "PSD"):
                for nr in ("nr", ""):
                    name = f".{kind}{op}{nr}"
                    step = one if op[2] == "I" else ieee.neg(one)
                    if kind == "D":
                        new = ieee.add(v, step)
                    else:
                        new = ieee.convert(ieee.add(ieee.convert(v, F, D), step), D, F)
                    s.store(0, be(v, size))
                    s.u_to_buffer()
                    s.call(name)
                    if nr:
                        s.depth += size
                    s.results(f"{name} stack")
                    s.fetch(f"{name} {v:0{2 * size}X} object", 0, size, be(new, size))
                    if nr:
                        s.pop(f"{name} {v:0{2 * size}X} pushed", size, be(new if op[1] == "R" else v, size))


SUITES = {"double": suite_double, "fconv": suite_fconv, "finc": suite_finc}
