"""C types of the target and the arithmetic of its scalars.

char is 8 bits unsigned, short 8 bits signed, int 16 bits, unsigned 16 bits, long 32 bits,
float IEEE single, double IEEE double, pointers 2 bytes; all big-endian, structs unpadded.
"""
import math
import struct

INTEGRAL = ("char", "short", "int", "unsigned", "long")
FLOATING = ("float", "double")
ARITH = INTEGRAL + FLOATING

# name: (size, signed, bits)
_SCALARS = {
    "char": (1, False, 8),
    "short": (1, True, 8),
    "int": (2, True, 16),
    "unsigned": (2, False, 16),
    "long": (4, True, 32),
    "float": (4, True, 0),
    "double": (8, True, 0),
}


class CType:
    """kind is a scalar name, "ptr", "array", "struct" or "func" (base: the result type;
    sig: the parameter types, which C does not check but calls through pointers must match)."""

    __slots__ = ("kind", "base", "count", "sdef", "sig")

    def __init__(self, kind, base=None, count=1, sdef=None, sig=()):
        self.kind = kind
        self.base = base
        self.count = count
        self.sdef = sdef
        self.sig = sig

    def __eq__(self, other):
        if not isinstance(other, CType) or self.kind != other.kind:
            return False
        if self.kind == "ptr":
            return self.base == other.base
        if self.kind == "array":
            return self.count == other.count and self.base == other.base
        if self.kind == "struct":
            return self.sdef is other.sdef
        if self.kind == "func":
            return self.base == other.base and list(self.sig) == list(other.sig)
        return True

    def __hash__(self):
        return hash(self.kind)

    def __repr__(self):
        return spell(self)

    @property
    def size(self):
        if self.kind in _SCALARS:
            return _SCALARS[self.kind][0]
        if self.kind == "ptr":
            return 2
        if self.kind == "array":
            return self.count * self.base.size
        if self.kind == "func":
            return self.base.size
        return self.sdef.size

    def is_arith(self):
        return self.kind in ARITH

    def is_integral(self):
        return self.kind in INTEGRAL

    def is_float(self):
        return self.kind in FLOATING

    def is_ptr(self):
        return self.kind == "ptr"

    def is_scalar(self):
        return self.kind in ARITH or self.kind == "ptr"


SCALAR = {name: CType(name) for name in _SCALARS}


def ptr(base):
    return CType("ptr", base)


def array(base, count):
    return CType("array", base, count)


def func(ret, sig):
    return CType("func", ret, sig=tuple(sig))


class StructDef:
    """A struct or union with unique member names (members of all structs and unions share one
    name space)."""

    def __init__(self, tag, members, union=False):
        self.tag = tag
        self.members = members  # list of (name, CType)
        self.union = union
        self.type = CType("struct", sdef=self)

    @property
    def keyword(self):
        return "union" if self.union else "struct"

    @property
    def size(self):
        sizes = [t.size for _, t in self.members]
        if self.union:
            return max(sizes, default=0)
        return sum(sizes)

    def offset(self, name):
        off = 0
        for mname, mtype in self.members:
            if mname == name:
                return off, mtype
            if not self.union:
                off += mtype.size
        raise KeyError(name)


def spell(t, inner=""):
    """The C declaration of `inner` with type t (inner "" gives an abstract type name)."""
    if t.kind in _SCALARS:
        return (t.kind + " " + inner).rstrip()
    if t.kind == "struct":
        return (t.sdef.keyword + " " + t.sdef.tag + " " + inner).rstrip()
    if t.kind == "ptr":
        if t.base.kind in ("array", "func"):
            return spell(t.base, "(*" + inner + ")")
        return spell(t.base, "*" + inner)
    if t.kind == "func":
        return spell(t.base, inner + "()")
    return spell(t.base, inner + "[%d]" % t.count)


# ---- conversions between scalar values -------------------------------------------------

class Undefined(Exception):
    """An operation whose result the target does not define (or that we do not model)."""


def wrap(kind, v):
    """An integer reduced to the range of an integral kind (two's complement wrap)."""
    size, signed, bits = _SCALARS[kind]
    v &= (1 << bits) - 1
    if signed and v >= 1 << (bits - 1):
        v -= 1 << bits
    return v


def to_single(x):
    """x rounded to IEEE single (nearest, ties to even); overflow is undefined here."""
    try:
        return struct.unpack(">f", struct.pack(">f", x))[0]
    except OverflowError:
        raise Undefined("float overflow")


def int_range(kind):
    size, signed, bits = _SCALARS[kind]
    if signed:
        return -(1 << (bits - 1)), (1 << (bits - 1)) - 1
    return 0, (1 << bits) - 1


def convert(v, src, dst):
    """Value v of scalar type src converted to scalar type dst (pointers pass unchanged)."""
    if dst.kind == "ptr" or src.kind == "ptr":
        return v
    if dst.is_integral():
        if src.is_float():
            t = math.trunc(v)
            lo, hi = int_range(dst.kind)
            if t < lo or t > hi:
                raise Undefined("floating value out of range of " + dst.kind)
            return t
        return wrap(dst.kind, v)
    if dst.kind == "double":
        return float(v)
    # float: integers and doubles round to single precision
    # every 32-bit integer is exact in a double, so single precision rounds only once
    return to_single(float(v))


def promote(t):
    if t.kind in ("char", "short"):
        return SCALAR["int"]
    if t.kind == "float":
        return SCALAR["double"]
    return t


def usual(a, b):
    """The common type of two arithmetic operands: promotion, then double, long, unsigned."""
    a, b = promote(a), promote(b)
    if a.kind == b.kind:
        return a
    for kind in ("double", "long", "unsigned"):
        if kind in (a.kind, b.kind):
            return SCALAR[kind]
    return a


# ---- byte images ------------------------------------------------------------------------

def encode(t, v):
    if t.kind == "float":
        return struct.pack(">f", v)
    if t.kind == "double":
        return struct.pack(">d", v)
    size = t.size
    return (v & ((1 << (8 * size)) - 1)).to_bytes(size, "big")


def decode(t, data):
    if t.kind == "float":
        return struct.unpack(">f", data)[0]
    if t.kind == "double":
        return struct.unpack(">d", data)[0]
    return wrap(t.kind, int.from_bytes(data, "big"))
