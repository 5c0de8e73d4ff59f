#!/usr/bin/env python3
"""Writes a self-checking C program whose expressions also call functions with char, short,
int, unsigned and long parameters and read int, long and char arrays (directly and through a
pointer with a computed index).

usage: gen_call_checks.py SEED COUNT   (uses the expression generator beside it)"""
import random, sys, textwrap
src = open(__import__('os').path.join(__import__('os').path.dirname(__import__('os').path.abspath(__file__)), 'gen_expr_checks.py')).read().split("checks = []")[0]
exec(src.replace("seed = int(sys.argv[1]); random.seed(seed)", "random.seed(int(sys.argv[1]) * 104729)").replace("N = int(sys.argv[2]) if len(sys.argv) > 2 else 120", "N = int(sys.argv[2])"))
def w8s(x): x &= 0xFF; return x - 0x100 if x & 0x80 else x
ia = [random.randint(-32768, 32767) for _ in range(8)]
la = [random.randint(-2**31, 2**31 - 1) for _ in range(4)]
ca = [random.randint(0, 255) for _ in range(8)]
base_leaf = leaf
depth_left = [0]
def typed(want_long, maker):
    for _ in range(50):
        a, at, av = maker()
        if (at == 'long') == want_long:
            return a, at, av
    raise Bad()
def leaf():
    r = random.random()
    if r < 0.55 or depth_left[0] > 2:
        return base_leaf()
    depth_left[0] += 1
    try:
        if r < 0.65:
            i = random.randrange(8)
            return 'ia[%d]' % i, 'int', ia[i]
        if r < 0.7:
            i = random.randrange(4)
            return 'la[%d]' % i, 'long', la[i]
        if r < 0.75:
            # computed index through a pointer
            a, at, av = base_leaf()
            i = wrap(at, av) & 7
            return '(*(pc + ((%s) & 7)))' % a, 'int', ca[i]
        if r < 0.82:
            a, at, av = typed(False, lambda: expr(1))
            b, bt, bv = typed(False, base_leaf)
            bc = bv & 0xFF
            return 'f1(%s, %s)' % (a, b), 'int', w16s(av - bc)
        if r < 0.88:
            a, at, av = typed(True, lambda: expr(1))
            b, bt, bv = typed(False, base_leaf)
            return 'f2(%s, %s)' % (a, b), 'long', w32s(av * w16s(bv))
        if r < 0.94:
            a, at, av = typed(False, base_leaf)
            b, bt, bv = typed(False, base_leaf)
            return 'f3(%s, %s)' % (a, b), 'unsigned', w16u(w16u(av) + w8s(bv))
        a, at, av = typed(False, lambda: expr(1))
        return 'f4(%s)' % a, 'int', ((av & 0xFF) + 1) & 0xFF
    finally:
        depth_left[0] -= 1
checks = []
while len(checks) < N:
    try:
        s, t, v = expr(random.randint(1, 3))
    except Bad:
        continue
    checks.append((s, t, v))
out = ['#define CHECK(n, c) if (!(c)) return n']
for name, (t, v) in vars_.items():
    if name.startswith('g'): out.append('%s %s;' % (t, name))
out += ['int ia[8];', 'long la[4];', 'char ca[8];', 'char *pc;', 'int ri; unsigned ru; long rl;',
        'int f1(a, b) int a; char b; { return a - b; }',
        'long f2(a, b) long a; int b; { return a * b; }',
        'unsigned f3(u, s) unsigned u; short s; { return u + s; }',
        'char f4(c) char c; { return c + 1; }',
        'main()\n{']
for name, (t, v) in vars_.items():
    if name.startswith('l'): out.append('    %s %s;' % (t, name))
for name, (t, v) in vars_.items():
    out.append('    %s = %s;' % (name, const('long', v) if t == 'long' else str(v) if t == 'unsigned' else '(%d)' % v))
for i, v in enumerate(ia): out.append('    ia[%d] = %s;' % (i, const('int', v)))
for i, v in enumerate(la): out.append('    la[%d] = %s;' % (i, const('long', v)))
for i, v in enumerate(ca): out.append('    ca[%d] = %d;' % (i, v))
out.append('    pc = ca;')
for n, (s, t, v) in enumerate(checks):
    r = {'int': 'ri', 'unsigned': 'ru', 'long': 'rl'}[t]
    out.extend(textwrap.wrap('%s = %s;' % (r, s), 100, initial_indent='    ', subsequent_indent='        ', break_long_words=False, break_on_hyphens=False))
    out.append('    CHECK(%d, %s == %s);' % ((n % 250) + 1, r, const(t, v)))
out.append('    return 0;\n}')
print('\n'.join(out))
