"""Host model of the library's IEEE 754 arithmetic.

Exact rational arithmetic with one rounding to nearest, ties to even, as the
library does it: denormals are exact values, results below the smallest
normal number are rounded to the denormal grid (gradual underflow), overflow
gives infinity, invalid operations and NaN operands give the quiet NaN
7FF8000000000000 (float 7FC00000).
"""
from fractions import Fraction


class Format:
    def __init__(self, size, exp_bits, frac_bits, nan):
        self.size, self.exp_bits, self.frac_bits, self.nan = size, exp_bits, frac_bits, nan
        self.bias = (1 << (exp_bits - 1)) - 1
        self.emax = (1 << exp_bits) - 1

    def decode(self, bits):
        """('nan',), ('inf', sign) or ('num', sign, Fraction)"""
        sign = bits >> (8 * self.size - 1) & 1
        e = bits >> self.frac_bits & self.emax
        f = bits & ((1 << self.frac_bits) - 1)
        if e == self.emax:
            return ("nan",) if f else ("inf", sign)
        v = Fraction(f if e == 0 else (1 << self.frac_bits) | f) * \
            Fraction(2) ** (max(e, 1) - self.bias - self.frac_bits)
        return ("num", sign, -v if sign else v)

    def zero(self, sign):
        return sign << (8 * self.size - 1)

    def inf(self, sign):
        return self.zero(sign) | (self.emax << self.frac_bits)

    def encode(self, value, zero_sign=0):
        """round an exact value; zero_sign is the sign of a zero result"""
        if value == 0:
            return self.zero(zero_sign)
        sign = 1 if value < 0 else 0
        a = -value if sign else value
        e = a.numerator.bit_length() - a.denominator.bit_length()
        if Fraction(2) ** e > a:
            e -= 1
        if Fraction(2) ** (e + 1) <= a:
            e += 1
        e = max(e, 1 - self.bias)               # denormals share the lowest exponent
        m = a / Fraction(2) ** (e - self.frac_bits)
        q = m.numerator // m.denominator
        r = m - q
        if r > Fraction(1, 2) or (r == Fraction(1, 2) and q & 1):
            q += 1
        if q == 1 << (self.frac_bits + 1):
            q >>= 1
            e += 1
        biased = e + self.bias
        if biased >= self.emax:
            return self.inf(sign)
        if q < 1 << self.frac_bits:
            biased = 0                          # a denormal (or zero) result
        return self.zero(sign) | biased << self.frac_bits | (q & ((1 << self.frac_bits) - 1))


DOUBLE = Format(8, 11, 52, 0x7FF8000000000000)
FLOAT = Format(4, 8, 23, 0x7FC00000)


def add(a, b, fmt=DOUBLE):
    x, y = fmt.decode(a), fmt.decode(b)
    if x[0] == "nan" or y[0] == "nan":
        return fmt.nan
    if x[0] == "inf":
        if y[0] == "inf" and y[1] != x[1]:
            return fmt.nan
        return a
    if y[0] == "inf":
        return b
    if x[2] == 0 and y[2] == 0:
        return fmt.zero(x[1] & y[1])
    if y[2] == 0:
        return a
    if x[2] == 0:
        return b
    return fmt.encode(x[2] + y[2], 0)


def neg(a, fmt=DOUBLE):
    return a ^ (1 << (8 * fmt.size - 1))


def mul(a, b, fmt=DOUBLE):
    x, y = fmt.decode(a), fmt.decode(b)
    if x[0] == "nan" or y[0] == "nan":
        return fmt.nan
    sign = (x[1] ^ y[1])
    if x[0] == "inf" or y[0] == "inf":
        other = y if x[0] == "inf" else x
        if other[0] == "num" and other[2] == 0:
            return fmt.nan
        return fmt.inf(sign)
    return fmt.encode(x[2] * y[2], sign)


def div(a, b, fmt=DOUBLE):
    x, y = fmt.decode(a), fmt.decode(b)
    if x[0] == "nan" or y[0] == "nan":
        return fmt.nan
    sign = (x[1] ^ y[1])
    if x[0] == "inf":
        return fmt.nan if y[0] == "inf" else fmt.inf(sign)
    if y[0] == "inf":
        return fmt.zero(sign)
    if y[2] == 0:
        return fmt.nan if x[2] == 0 else fmt.inf(sign)
    return fmt.encode(x[2] / y[2], sign)


def exact(bits, fmt=DOUBLE):
    """the value of the bits including denormals (comparisons look at the bits)"""
    sign = bits >> (8 * fmt.size - 1) & 1
    e = bits >> fmt.frac_bits & fmt.emax
    f = bits & ((1 << fmt.frac_bits) - 1)
    if e == fmt.emax:
        return None if f else (float("-inf") if sign else float("inf"))
    v = Fraction(f if e == 0 else (1 << fmt.frac_bits) | f) * Fraction(2) ** (max(e, 1) - fmt.bias - fmt.frac_bits)
    return -v if sign else v


def compare(a, b):
    """-1, 0, 1; NaN compares as greater"""
    x, y = exact(a), exact(b)
    if x is None or y is None:
        return 1
    return (x > y) - (x < y)


def to_integer(bits, fmt, lo, hi):
    """truncate toward zero into the long range, NaN 0, then clamp to lo..hi"""
    x = fmt.decode(bits)
    if x[0] == "nan":
        v = 0
    elif x[0] == "inf":
        v = -(1 << 31) if x[1] else (1 << 31) - 1
    else:
        t = abs(x[2].numerator) // x[2].denominator
        v = -t if x[2] < 0 else t
        v = max(-(1 << 31), min((1 << 31) - 1, v))
    return max(lo, min(hi, v))


def convert(bits, src, dst):
    """float <-> double"""
    x = src.decode(bits)
    if x[0] == "nan":
        return dst.nan
    if x[0] == "inf":
        return dst.inf(x[1])
    return dst.encode(x[2], x[1])
