#!/usr/bin/env python3
"""Writes a self-checking C program of random int, unsigned and long expressions.

usage: gen_expr_checks.py SEED [COUNT]

Each expression is evaluated here with the C rules for a 16-bit int, 16-bit unsigned and
32-bit long (promotions, usual conversions, wrapping, division toward zero); the program
returns the number of the first check whose value differs (0 when all hold). The generated
programs in tests/e2e/kgen/ were written with it."""
import random, sys
seed = int(sys.argv[1]); random.seed(seed)
N = int(sys.argv[2]) if len(sys.argv) > 2 else 120

def w16s(x): x &= 0xFFFF; return x - 0x10000 if x & 0x8000 else x
def w16u(x): return x & 0xFFFF
def w32s(x): x &= 0xFFFFFFFF; return x - 0x100000000 if x & 0x80000000 else x
def wrap(t, x): return {'int': w16s, 'unsigned': w16u, 'long': w32s}[t](x)
def common(a, b):
    if 'long' in (a, b): return 'long'
    if 'unsigned' in (a, b): return 'unsigned'
    return 'int'
def tdiv(a, b):
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b >= 0) else -q

vars_ = {
    'gi': ('int', random.randint(-32768, 32767)), 'gj': ('int', random.randint(-300, 300)),
    'gu': ('unsigned', random.randint(0, 65535)), 'gc': ('char', random.randint(0, 255)),
    'gs': ('short', random.randint(-128, 127)), 'gl': ('long', random.randint(-2**31, 2**31 - 1)),
    'li': ('int', random.randint(-32768, 32767)), 'lu': ('unsigned', random.randint(0, 65535)),
    'lc': ('char', random.randint(0, 255)), 'ls': ('short', random.randint(-128, 127)),
    'll': ('long', random.randint(-100000, 100000)),
}
def promote(t): return 'int' if t in ('char', 'short') else t

class Bad(Exception): pass

def leaf():
    if random.random() < 0.7:
        name = random.choice(list(vars_))
        t, v = vars_[name]
        return name, promote(t), v
    t = random.choice(['int', 'int', 'long'])
    v = random.randint(0, 1000) if t == 'int' else random.randint(0, 300000)
    return (str(v) + ('L' if t == 'long' else '')), t, v

def expr(depth):
    if depth == 0 or random.random() < 0.2:
        return leaf()
    r = random.random()
    if r < 0.1:
        op = random.choice(['-', '~', '!'])
        s, t, v = expr(depth - 1)
        if op == '-': return '(-%s)' % s, t, wrap(t, -v)
        if op == '~': return '(~%s)' % s, t, wrap(t, ~v)
        return '(!%s)' % s, 'int', int(v == 0)
    if r < 0.17:
        c, ct, cv = expr(depth - 1)
        a, at, av = expr(depth - 1)
        b, bt, bv = expr(depth - 1)
        t = common(at, bt)
        return '(%s ? %s : %s)' % (c, a, b), t, wrap(t, av if cv else bv)
    op = random.choice(['+', '-', '*', '/', '%', '&', '|', '^', '<<', '>>', '<', '>', '<=', '>=',
                        '==', '!=', '&&', '||'])
    a, at, av = expr(depth - 1)
    if op in ('<<', '>>'):
        k = random.randint(0, 15 if at != 'long' else 31)
        if op == '>>' and av < 0: raise Bad()
        v = av << k if op == '<<' else av >> k
        return '(%s %s %d)' % (a, op, k), at, wrap(at, v)
    b, bt, bv = expr(depth - 1)
    if op in ('&&', '||'):
        v = int(bool(av) and bool(bv)) if op == '&&' else int(bool(av) or bool(bv))
        return '(%s %s %s)' % (a, op, b), 'int', v
    t = common(at, bt)
    x, y = wrap(t, av), wrap(t, bv)
    if op in ('/', '%'):
        if y == 0: raise Bad()
        if t == 'int' and x == -32768 and y == -1: raise Bad()
        if t == 'long' and x == -2**31 and y == -1: raise Bad()
        q = tdiv(x, y)
        v = q if op == '/' else x - q * y
        return '(%s %s %s)' % (a, op, b), t, wrap(t, v)
    if op in ('<', '>', '<=', '>=', '==', '!='):
        v = int(eval('x %s y' % op))
        return '(%s %s %s)' % (a, op, b), 'int', v
    v = {'+': x + y, '-': x - y, '*': x * y, '&': x & y, '|': x | y, '^': x ^ y}[op]
    return '(%s %s %s)' % (a, op, b), t, wrap(t, v)

def const(t, v):
    if t == 'long': return '(%dL)' % v if v != -2**31 else '(-2147483647L-1L)'
    if t == 'unsigned': return '%d' % v if v < 32768 else '%dL' % v
    return '(%d)' % v if v != -32768 else '(-32767-1)'

checks = []
while len(checks) < N:
    try:
        s, t, v = expr(random.randint(1, 4))
    except Bad:
        continue
    checks.append((s, t, v))
out = ['#define CHECK(n, c) if (!(c)) return n']
for name, (t, v) in vars_.items():
    if name.startswith('g'): out.append('%s %s;' % (t, name))
out.append('int t%d;' % 0)
out.append('int ri; unsigned ru; long rl;')
out.append('main()\n{')
for name, (t, v) in vars_.items():
    if name.startswith('l'): out.append('    %s %s;' % (t, name))
for name, (t, v) in vars_.items():
    if t == 'long': out.append('    %s = %s;' % (name, const('long', v)))
    elif t == 'unsigned': out.append('    %s = %s;' % (name, v))
    else: out.append('    %s = %s;' % (name, const('int', v)))
for n, (s, t, v) in enumerate(checks):
    r = {'int': 'ri', 'unsigned': 'ru', 'long': 'rl'}[t]
    import textwrap
    out.extend(textwrap.wrap('%s = %s;' % (r, s), 100, initial_indent='    ', subsequent_indent='        ', break_long_words=False, break_on_hyphens=False))
    out.append('    CHECK(%d, %s == %s);' % ((n % 250) + 1, r, const(t, v)))
    out.append('    t0 = %d;' % (n + 1))
out.append('    return 0;\n}')
print('\n'.join(out))
