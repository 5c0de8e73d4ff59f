"""The small C library, called with the generated-code convention."""
from harness import be, sval

CTX = {}


def learn_buffer(s):
    """the driver's memory buffer address, found with U after 'U' and a call
    that leaves U alone (abs)"""
    s.push([0, 5])
    s.set_d(0x0200)
    s.u_to_buffer()
    s.call("abs")
    s.depth -= 2

    def keep(got):
        CTX["mbuf"] = got[3] << 8 | got[4]
        return True
    s.results("buffer address", check=keep)


def c_call(s, name, args, label, result=None, result_check=None, prints=None):
    """push 2-byte args first to last, A = bytes, call; the callee removes
    them; prints is what the call itself writes to standard output"""
    total = 0
    for a in args:
        if isinstance(a, tuple):            # ("buf", offset): address in the buffer
            s.push_buffer_address(a[1])
            total += 2
        elif isinstance(a, list):           # raw bytes (a long)
            s.push(a)
            total += len(a)
        else:
            s.push(be(a, 2))
            total += 2
    s.set_d(total << 8)
    s.call(name)
    s.depth -= total
    if prints is not None:
        s.output(f"{label}: text", list(prints))
    if result_check is not None:
        s.results(label, check=lambda got: result_check(got[0] << 8 | got[1], got[2]))
    elif result is not None:
        s.results(label, check=lambda got, r=result: (got[0] << 8 | got[1]) == r(CTX) if callable(r)
                  else (got[0] << 8 | got[1]) == r & 0xFFFF)
    else:
        s.results(label)


def flags_match(value, cc):
    """the Z and N flags follow the returned value, as the call shortcut needs"""
    return bool(cc & 4) == (value == 0) and bool(cc & 8) == bool(value & 0x8000)


def cstr(text):
    return list(text.encode()) + [0]


def suite_clib(s, rng, count):
    learn_buffer(s)
    # putchar writes the byte and returns it
    for c in (65, 0, 10, 255):
        s.push([0, c])
        s.set_d(0x0200)
        s.call("putchar")
        s.depth -= 2
        s.output(f"putchar {c}", [c])
        s.results(f"putchar {c} result", check=lambda got, c=c: got[0:2] == [0, c])
    # getchar reads the next input byte
    for c in (ord("x"), 0, 200):
        s.set_d(0)
        s.call("getchar")
        s.raw([c])
        s.results(f"getchar {c}", check=lambda got, c=c: got[0:2] == [0, c] and flags_match(c, got[2]))
    # puts
    for text in ("hello", "", "a b\tc"):
        s.store(0, cstr(text))
        c_call(s, "puts", [("buf", 0)], f"puts {text!r}", result=0, prints=text.encode() + b"\n")
    # strings
    words = ["", "a", "abc", "abd", "ab", "hello world", "\xff", "z" * 40]
    for a in words:
        for b in words:
            ea, eb = a.encode("latin-1"), b.encode("latin-1")
            s.store(0, list(ea) + [0])
            s.store(100, list(eb) + [0])
            want = 0
            for x, y in zip(ea + b"\0", eb + b"\0"):
                if x != y:
                    want = x - y
                    break
            c_call(s, "strcmp", [("buf", 0), ("buf", 100)], f"strcmp {a!r} {b!r}",
                   result_check=lambda v, cc, w=want: (sval(be(v, 2)) * w > 0 or v == w == 0)
                   and flags_match(v, cc))
            if a and b:
                c_call(s, "memcmp", [("buf", 0), ("buf", 100), min(len(a), len(b))],
                       f"memcmp {a!r} {b!r}", result_check=lambda v, cc, a=ea, b=eb: _sign(v) == _sign(
                           _memcmp(a, b)) and flags_match(v, cc))
        s.store(0, list(a.encode("latin-1")) + [0])
        c_call(s, "strlen", [("buf", 0)], f"strlen {a!r}",
               result_check=lambda v, cc, n=len(a): v == n and flags_match(v, cc))
    for a, b in (("abc", "xyz"), ("", "q"), ("hello ", "world"), ("x", "")):
        s.store(0, cstr(a) + [0x55] * 12)
        s.store(100, cstr(b))
        c_call(s, "strcat", [("buf", 0), ("buf", 100)], f"strcat {a!r} {b!r}",
               result=lambda ctx: ctx["mbuf"])
        s.fetch(f"strcat {a!r} {b!r} text", 0, len(a) + len(b) + 2, cstr(a + b) + [0x55])
        s.store(0, [0x55] * 12)
        c_call(s, "strcpy", [("buf", 0), ("buf", 100)], f"strcpy {b!r}", result=lambda ctx: ctx["mbuf"])
        s.fetch(f"strcpy {b!r} text", 0, len(b) + 2, cstr(b) + [0x55])
    # memory
    data = [rng.getrandbits(8) for _ in range(40)]
    for n in (0, 1, 7, 40):
        s.store(0, [0xAA] * 42)
        s.store(100, data)
        c_call(s, "memcpy", [("buf", 0), ("buf", 100), n], f"memcpy {n}", result=lambda ctx: ctx["mbuf"])
        s.fetch(f"memcpy {n} data", 0, n + 1, data[:n] + [0xAA])
        c_call(s, "memset", [("buf", 0), 0x1C3, n], f"memset {n}", result=lambda ctx: ctx["mbuf"])
        s.fetch(f"memset {n} data", 0, n + 1, [0xC3] * n + [0xAA])
    # atoi and abs
    for text in ("0", "42", "-42", "  +17x", "\t\n-32768", "32767", "65535", "", "-", "12a3"):
        s.store(0, cstr(text))
        c_call(s, "atoi", [("buf", 0)], f"atoi {text!r}", result=_atoi(text))
    for v in (0, 1, -1, 32767, -32767, -32768, 1234):
        c_call(s, "abs", [v & 0xFFFF], f"abs {v}", result=abs(v),
               result_check=lambda r, cc, v=v: r == abs(v) & 0xFFFF and flags_match(r, cc))
    # malloc and free: first fit, reuse, failure
    heap = {}

    def remember(key, check=None):
        # block sizes are even, so every block lies an even distance from the first
        # (the heap itself starts wherever the program ends)
        def f(v, cc):
            heap[key] = v
            return v != 0 and (v - heap["p1"]) % 2 == 0 and (check is None or check(v))
        return f
    c_call(s, "malloc", [10], "malloc 10", result_check=remember("p1"))
    s.input += b"k"                     # push the pointer for free() below
    s.depth += 2
    c_call(s, "malloc", [20], "malloc 20", result_check=remember("p2", lambda v: v >= heap["p1"] + 10))
    s.set_d(0x0200)
    s.call("free")
    s.depth -= 2
    s.results("free")
    c_call(s, "malloc", [8], "malloc 8 reuses the freed block",
           result_check=lambda v, cc: v == heap["p1"])
    c_call(s, "malloc", [3], "malloc 3 above the others", result_check=lambda v, cc: v >= heap["p2"] + 20)
    c_call(s, "malloc", [60000], "malloc too much", result_check=lambda v, cc: v == 0 and cc & 4)
    c_call(s, "malloc", [0xFFFF], "malloc 65535", result_check=lambda v, cc: v == 0)
    # setjmp and longjmp
    s.push_buffer_address(0)
    s.set_d(0x0200)
    s.call("setjmp")
    s.depth -= 2
    base = s.depth
    s.results("setjmp first return", d=0)
    s.push([1, 2, 3, 4, 5])
    s.push_buffer_address(0)
    s.push([0, 7])
    s.set_d(0x0400)
    s.call("longjmp")
    s.depth = base
    s.results("setjmp second return", d=7)
    s.push_buffer_address(0)
    s.push([0, 0])
    s.set_d(0x0400)
    s.call("longjmp")
    s.depth = base
    s.results("longjmp with 0 gives 1", d=1)
    suite_printf(s, rng)
    suite_counts(s)


def suite_counts(s):
    """Calls with another argument byte count than the routine's parameters,
    which the routines check as compiled functions do: the routine sees the
    first arguments passed, a missing last one reads 0, and the caller's
    stack is as after a right call (every 'r' checks S)."""
    s.store(0, cstr("text"))
    s.store(100, cstr("tex"))
    c_call(s, "putchar", [ord("A"), ord("B")], "putchar with 4 bytes", result=ord("A"), prints=b"A")
    c_call(s, "putchar", [], "putchar with none", result=0, prints=b"\0")
    s.push(be(0x1234, 2))
    s.set_d(0x0200)
    s.call("getchar")
    s.depth -= 2
    s.raw([ord("g")])
    s.results("getchar with 2 bytes", check=lambda got: got[0:2] == [0, ord("g")])
    c_call(s, "puts", [("buf", 0), 9], "puts with 4 bytes", result=0, prints=b"text\n")
    c_call(s, "strlen", [("buf", 0), 9], "strlen with 4 bytes",
           result_check=lambda v, cc: v == 4 and flags_match(v, cc))
    c_call(s, "strlen", [("buf", 0), [7]], "strlen with 3 bytes", result=4)
    c_call(s, "strcmp", [("buf", 0), ("buf", 100), 0], "strcmp with 6 bytes",
           result_check=lambda v, cc: v == ord("t") and flags_match(v, cc))
    c_call(s, "memcmp", [("buf", 0), ("buf", 100), 4, 0], "memcmp with 8 bytes", result=ord("t"))
    c_call(s, "atoi", [("buf", 104), 7], "atoi with 4 bytes", result=0)
    c_call(s, "abs", [-5 & 0xFFFF, 9], "abs with 4 bytes", result=5)
    c_call(s, "abs", [], "abs with none", result_check=lambda v, cc: v == 0 and cc & 4)
    s.store(200, [0x55] * 8)
    c_call(s, "strcpy", [("buf", 200), ("buf", 100), 1], "strcpy with 6 bytes", result=lambda ctx: ctx["mbuf"] + 200)
    c_call(s, "strcat", [("buf", 200), ("buf", 100), 1], "strcat with 6 bytes", result=lambda ctx: ctx["mbuf"] + 200)
    s.fetch("strcpy and strcat text", 200, 8, cstr("textex") + [0x55])
    c_call(s, "memcpy", [("buf", 200), ("buf", 0), 2, 1], "memcpy with 8 bytes", result=lambda ctx: ctx["mbuf"] + 200)
    c_call(s, "memset", [("buf", 202), ord("z"), 1, 1], "memset with 8 bytes", result=lambda ctx: ctx["mbuf"] + 202)
    c_call(s, "memcpy", [("buf", 203), ("buf", 0)], "memcpy with 4 bytes copies 0", result=lambda ctx: ctx["mbuf"] + 203)
    c_call(s, "memset", [("buf", 203), ord("y")], "memset with 4 bytes sets 0", result=lambda ctx: ctx["mbuf"] + 203)
    s.fetch("memcpy and memset data", 200, 8, list(b"teztex") + [0, 0x55])
    # malloc(40000) with a long constant: malloc sees its high word, 0; the
    # first of two ints is the count, not the last
    c_call(s, "malloc", [be(40000, 4)], "malloc of a long", result_check=lambda v, cc: v != 0)
    c_call(s, "malloc", [60000, 1], "malloc with 4 bytes", result_check=lambda v, cc: v == 0 and cc & 4)
    blocks = {}

    def keep(v, cc):
        blocks["p"] = v
        return v != 0
    c_call(s, "malloc", [30], "malloc 30", result_check=keep)
    s.input += b"k"
    s.depth += 2
    s.push([0, 1])
    s.set_d(0x0400)
    s.call("free")
    s.depth -= 4
    s.results("free with 4 bytes")
    c_call(s, "malloc", [30], "malloc 30 after free", result_check=lambda v, cc: v == blocks["p"])
    s.push_buffer_address(300)
    s.push([0, 9])
    s.set_d(0x0400)
    s.call("setjmp")
    s.depth -= 4
    base = s.depth
    s.results("setjmp with 4 bytes", d=0)
    s.push([1, 2, 3])
    s.push_buffer_address(300)
    s.push([0, 7])
    s.push([0, 3])
    s.set_d(0x0600)
    s.call("longjmp")
    s.depth = base
    s.results("longjmp with 6 bytes", d=7)


def _sign(v):
    v = sval(be(v, 2))
    return (v > 0) - (v < 0)


def _memcmp(a, b):
    for x, y in zip(a, b):
        if x != y:
            return x - y
    return 0


def _atoi(text):
    i = 0
    while i < len(text) and text[i] in " \t\n\v\f\r":
        i += 1
    neg = False
    if i < len(text) and text[i] in "+-":
        neg = text[i] == "-"
        i += 1
    v = 0
    while i < len(text) and text[i].isdigit():
        v = v * 10 + int(text[i])
        i += 1
    return (-v if neg else v) & 0xFFFF


def _format(fmt, args):
    """C printf for the supported subset; args are (kind, value)"""
    out, i, k = "", 0, 0
    while i < len(fmt):
        c = fmt[i]
        if c != "%":
            out += c
            i += 1
            continue
        j = i + 1
        while fmt[j] in "-0":
            j += 1
        while fmt[j].isdigit():
            j += 1
        long_ = fmt[j] == "l"
        flags = fmt[i:j]
        conv = fmt[j + 1] if long_ else fmt[j]
        i = j + (2 if long_ else 1)
        if conv == "%":
            out += "%"
            continue
        kind, value = args[k]
        k += 1
        bits = 32 if long_ else 16
        if conv == "d":
            out += (flags + "d") % sval(be(value, bits // 8))
        elif conv in "uxXo":
            out += (flags + ("d" if conv == "u" else conv)) % (value & ((1 << bits) - 1))
        elif conv == "c":
            out += (flags + "s") % chr(value & 0xFF)
        elif conv == "s":
            out += (flags.replace("0", "") + "s") % value
    return out


def suite_printf(s, rng):
    cases = [
        ("plain text\n", []), ("%d|%d|%d", [0, 42, -42]), ("%u %u", [65535, 0x8000]),
        ("%x %X %o", [0xBEEF, 0xBEEF, 8]), ("[%5d][%-5d][%05d]", [42, 42, -42]),
        ("[%c%c]", [ord("o"), ord("k")]), ("[%s] [%8s] [%-8s]", ["abc", "abc", "abc"]),
        ("%ld %lu %lx %lX", [("l", -123456789), ("l", 0xFFFFFFFF), ("l", 0xDEADBEEF), ("l", 0xCAFE)]),
        ("%lo %lo", [("l", 0o17777777777), ("l", -1)]), ("%-3%|%5s|%c", ["", 0x141]),
        ("100%%", []), ("%d %ld %d", [1, ("l", 2), 3]), ("%08lx|%-10ld|", [("l", 0x1234), ("l", -5)]),
        ("%d", [-32768]), ("%ld", [("l", -(1 << 31))]), ("%3c|%-3c|", [ord("a"), ord("b")]),
        ("[%0d][%1d]", [7, 12345]), ("%s", [""]), ("%o", [0]), ("%x", [0]),
    ]
    for _ in range(30):
        v = rng.getrandbits(16)
        w = rng.randint(0, 12)
        flag = rng.choice(["", "-", "0"])
        conv = rng.choice("duxXo")
        cases.append((f"<%{flag}{w}{conv}>", [v]))
    for fmt, args in cases:
        offset = 0
        s.store(0, cstr(fmt))
        strings = 200
        pushes = [("buf", 0)]
        model = []
        for a in args:
            if isinstance(a, str):
                s.store(strings, cstr(a))
                pushes.append(("buf", strings))
                model.append(("s", a))
                strings += len(a) + 1
            elif isinstance(a, tuple):
                pushes.append(be(a[1], 4))
                model.append(("l", a[1]))
            else:
                pushes.append(a & 0xFFFF)
                model.append(("i", a))
        text = _format(fmt, model).encode("latin-1")
        c_call(s, "printf", pushes, f"printf {fmt!r}", result=len(text), prints=text)


SUITES = {"clib": suite_clib}
