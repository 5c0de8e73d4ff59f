"""Integer and long routines against the host's C semantics."""

from harness import be

U_MARK = 0x5AC3


def s16(v):
    v &= 0xFFFF
    return v - 0x10000 if v & 0x8000 else v


def s32(v):
    v &= 0xFFFFFFFF
    return v - 0x100000000 if v & 0x80000000 else v


def trunc_div(a, b):
    """C division truncating toward zero; a zero divisor gives quotient 0."""
    if b == 0:
        return 0, a
    q = abs(a) // abs(b)
    if (a < 0) != (b < 0):
        q = -q
    return q, a - q * b


def int_model(name, a, b):
    ua, ub = a & 0xFFFF, b & 0xFFFF
    sa, sb = s16(a), s16(b)
    if name in (".IMUL", ".UMUL"):
        return ua * ub
    if name == ".IDIV":
        return trunc_div(sa, sb)[0]
    if name == ".IMOD":
        return trunc_div(sa, sb)[1]
    if name == ".UDIV":
        return trunc_div(ua, ub)[0]
    if name == ".UMOD":
        return trunc_div(ua, ub)[1]
    if name in (".ISHL", ".USHL"):
        return 0 if ub >= 16 else ua << ub
    if name == ".USHR":
        return 0 if ub >= 16 else ua >> ub
    if name == ".ISHR":
        return (-1 if sa < 0 else 0) if ub >= 16 else sa >> ub
    raise KeyError(name)


def long_model(name, a, b):
    ua, ub = a & 0xFFFFFFFF, b & 0xFFFFFFFF
    sa, sb = s32(a), s32(b)
    return {
        ".LADD": lambda: ua + ub,
        ".LSUB": lambda: ua - ub,
        ".LMUL": lambda: ua * ub,
        ".LDIV": lambda: trunc_div(sa, sb)[0],
        ".LMOD": lambda: trunc_div(sa, sb)[1],
        ".LAND": lambda: ua & ub,
        ".LOR": lambda: ua | ub,
        ".LEOR": lambda: ua ^ ub,
    }[name]()


def edge16():
    vals = {0, 1, 2, 3, 7, 10, 0x7FFF, 0x8000, 0x8001, 0x7FFE, 0xFFFF, 0xFFFE, 0xFFF6, 255, 256}
    for k in range(16):
        vals |= {1 << k, (1 << k) - 1, (-(1 << k)) & 0xFFFF}
    return sorted(vals)


def edge32():
    vals = {0, 1, 2, 3, 10, 0xFFFFFFFF, 0xFFFFFFFE, 0x7FFFFFFF, 0x80000000, 0x80000001,
            0xFFFF, 0x10000, 0x12345678, 0xFFFF0000}
    for k in range(0, 32, 3):
        vals |= {1 << k, (1 << k) - 1, (-(1 << k)) & 0xFFFFFFFF}
    return sorted(vals)


def r16(rng):
    return rng.choice([rng.getrandbits(16), rng.getrandbits(rng.randint(1, 16))])


def r32(rng):
    return rng.choice([rng.getrandbits(32), rng.getrandbits(rng.randint(1, 32)),
                       (-rng.getrandbits(rng.randint(1, 31))) & 0xFFFFFFFF])


def int_binary(s, name, a, b):
    """left pushed, right in D; result in D, operand removed, U unchanged."""
    s.push(be(a, 2))
    s.set_d(b)
    s.set_u(U_MARK)
    s.call(name)
    s.depth -= 2
    s.results(f"{name} {a:04X},{b:04X}", d=int_model(name, a, b), u=U_MARK)


def long_binary(s, name, a, b):
    s.push(be(a, 4))
    s.push(be(b, 4))
    s.call(name)
    s.depth -= 4
    s.results(f"{name} stack {a:08X},{b:08X}")
    s.pop(f"{name} {a:08X},{b:08X}", 4, be(long_model(name, a, b), 4))


def cc_relation(cc):
    """what the signed branches conclude from a CC byte: -1, 0 or 1."""
    n, z, v = cc >> 3 & 1, cc >> 2 & 1, cc >> 1 & 1
    if z:
        return 0 if not (n ^ v) else None
    return -1 if n ^ v else 1


def long_compare(s, a, b):
    s.push(be(a, 4))
    s.push(be(b, 4))
    s.call(".LCMP")
    s.depth -= 8
    sa, sb = s32(a), s32(b)
    want = (sa > sb) - (sa < sb)
    s.results(f".LCMP {a:08X},{b:08X} -> {want}", check=lambda got, w=want: cc_relation(got[2]) == w)


def long_shift(s, name, a, count):
    s.push(be(a, 4))
    s.set_d(count)
    s.call(name)
    s.results(f"{name} stack")
    if name == ".LSHL":
        want = 0 if count >= 32 else a << count
    else:
        want = (-1 if s32(a) < 0 else 0) if count >= 32 else s32(a) >> count
    s.pop(f"{name} {a:08X} by {count}", 4, be(want, 4))


def long_unary(s, name, a):
    s.push(be(a, 4))
    s.call(name)
    s.results(f"{name} stack")
    s.pop(f"{name} {a:08X}", 4, be(-a if name == ".LMIN" else ~a, 4))


def suite_int(s, rng, count):
    names = [".IMUL", ".UMUL", ".IDIV", ".UDIV", ".IMOD", ".UMOD", ".ISHL", ".USHL", ".ISHR", ".USHR"]
    edges = edge16()
    counts = list(range(18)) + [31, 255, 256, 0x8000, 0xFFFF]
    for name in names:
        rights = counts if "SH" in name else edges
        for a in edges:
            for b in rights:
                int_binary(s, name, a, b)
        for _ in range(count):
            b = rng.randint(0, 17) if "SH" in name else r16(rng)
            int_binary(s, name, r16(rng), b)


def suite_long(s, rng, count):
    names = [".LADD", ".LSUB", ".LMUL", ".LDIV", ".LMOD", ".LAND", ".LOR", ".LEOR"]
    edges = edge32()
    for name in names:
        for a in edges:
            for b in edges:
                long_binary(s, name, a, b)
        for _ in range(count):
            long_binary(s, name, r32(rng), r32(rng))
    for a in edges:
        for b in edges:
            long_compare(s, a, b)
    for _ in range(count):
        a = r32(rng)
        long_compare(s, a, rng.choice([a, r32(rng), a ^ 1, a ^ 0x10000]))
    counts = list(range(34)) + [255, 256, 0x8000, 0xFFFF]
    for name in (".LSHL", ".LSHR"):
        for a in edges:
            for c in counts:
                long_shift(s, name, a, c)
        for _ in range(count):
            long_shift(s, name, r32(rng), rng.randint(0, 33))
    for name in (".LMIN", ".LCOM"):
        for a in edges:
            long_unary(s, name, a)


def suite_lconv(s, rng, count):
    """the 1- and 2-byte types to long and back"""
    values = edge16() + [r16(rng) for _ in range(count // 10)]
    for v in values:
        for name, want in ((".CTOL", v & 0xFF), (".STOL", s16((v & 0xFF) << 8) >> 8),
                           (".ITOL", s16(v)), (".UTOL", v), (".PTOL", v)):
            s.set_d(v)
            s.call(name)
            s.depth += 4
            s.results(f"{name} stack")
            s.pop(f"{name} {v:04X}", 4, be(want, 4))
    for v in edge32() + [r32(rng) for _ in range(count // 10)]:
        for name in (".LTOC", ".LTOS", ".LTOI", ".LTOU", ".LTOP"):
            s.push(be(v, 4))
            s.call(name)
            s.depth -= 4
            want = [None, v & 0xFF] if name in (".LTOC", ".LTOS") else be(v, 2)
            s.results(f"{name} {v:08X}", check=lambda got, w=want: all(a is None or a == b for a, b in zip(w, got)))


def suite_memory(s, rng, count):
    """.LDn, .STn and their nr forms, long increments and decrements"""
    for size, load, store, store_nr in ((4, ".LD1", ".ST1", ".ST1nr"), (8, ".LD2", ".ST2", ".ST2nr")):
        for _ in range(20):
            data = [rng.getrandbits(8) for _ in range(size)]
            s.store(0, data + [0x77, 0x77])
            s.u_to_buffer()
            s.call(load)
            s.depth += size
            s.results(f"{load} stack")
            s.pop(f"{load}", size, data)
            s.fetch(f"{load} object intact", 0, size + 2, data + [0x77, 0x77])
            for routine in (store, store_nr):
                new = [rng.getrandbits(8) for _ in range(size)]
                s.push(new)
                s.u_to_buffer()
                s.call(routine)
                if routine == store:
                    s.depth -= size
                s.results(f"{routine} stack")
                s.fetch(f"{routine} stored", 0, size + 2, new + [0x77, 0x77])
                if routine == store_nr:
                    s.pop(f"{routine} value kept", size, new)
    values = [0, 1, 0xFFFFFFFF, 0x7FFFFFFF, 0x80000000, 0xFFFF, 0x10000, 0x0000FFFF, 0xFFFF0000]
    values += [r32(rng) for _ in range(20)]
    for v in values:
        for name in (".LPRInr", ".LPRDnr", ".LPSInr", ".LPSDnr", ".LPRI", ".LPRD", ".LPSI", ".LPSD"):
            step = 1 if "I" in name[4:] else -1
            new = (v + step) & 0xFFFFFFFF
            s.store(0, be(v, 4))
            s.u_to_buffer()
            s.call(name)
            pushes = name.endswith("nr")
            if pushes:
                s.depth += 4
            s.results(f"{name} stack")
            s.fetch(f"{name} {v:08X} object", 0, 4, be(new, 4))
            if pushes:
                s.pop(f"{name} {v:08X} pushed", 4, be(new if name[2:4] == "PR" else v, 4))
