#!/usr/bin/env python3
"""Writes a self-checking C program of random assignments, compound assignments and
increments of char, short, int, unsigned and long variables, directly and through pointers.

usage: gen_assign_checks.py SEED [COUNT]   (uses the expression generator beside it)"""
import random, sys, textwrap
random.seed(int(sys.argv[1]) * 7919)
exec(open(__import__('os').path.join(__import__('os').path.dirname(__import__('os').path.abspath(__file__)), 'gen_expr_checks.py')).read().split("checks = []")[0].replace("seed = int(sys.argv[1]); random.seed(seed)", "").replace("N = int(sys.argv[2]) if len(sys.argv) > 2 else 120", ""))
random.seed(int(sys.argv[1]) * 7919)
N = int(sys.argv[2])
def w8s(x): x &= 0xFF; return x - 0x100 if x & 0x80 else x
def to_type(t, x):
    return {'char': lambda v: v & 0xFF, 'short': w8s, 'int': w16s, 'unsigned': w16u, 'long': w32s}[t](x)
state = {k: v for k, (t, v) in vars_.items()}
init_lines = []
for _n, (_t, _v) in vars_.items():
    init_lines.append('    %s = %s;' % (_n, const('long', _v) if _t == 'long' else str(_v) if _t == 'unsigned' else '(%d)' % _v))
types = {k: t for k, (t, v) in vars_.items()}
def cur_leaf():
    # leaves read the current values
    name = random.choice(list(vars_))
    return name, promote(types[name]), state[name]
lines = []
checks = 0
def emit(stmt, name):
    global checks
    checks += 1
    lines.extend(textwrap.wrap(stmt, 100, initial_indent='    ', subsequent_indent='        ', break_long_words=False))
    lines.append('    CHECK(%d, %s == %s);' % ((checks % 250) + 1, name, const(promote(types[name]) if types[name] != 'char' else 'int', state[name]) if types[name] not in ('char', 'short') else '(%d)' % state[name]))
while checks < N:
    # expressions use the generator of gen.py, but with current values
    for k in vars_: vars_[k] = (types[k], state[k])
    try:
        e, et, ev = expr(random.randint(0, 2))
    except Bad:
        continue
    name = random.choice(list(vars_))
    t = types[name]
    through = random.random() < 0.4
    target = ('(*p%s)' % name) if through else name
    r = random.random()
    if r < 0.15:
        op = random.choice(['++', '--'])
        pre = random.random() < 0.5
        old = state[name]
        new = to_type(t, old + (1 if op == '++' else -1))
        res = new if pre else old
        state[name] = new
        expr_s = (op + target) if pre else (target + op)
        rv = 'rl' if t == 'long' else 'ru' if t == 'unsigned' else 'ri'
        rt = 'long' if t == 'long' else 'unsigned' if t == 'unsigned' else 'int'
        checks += 1
        lines.append('    %s = %s;' % (rv, expr_s))
        lines.append('    CHECK(%d, %s == %s);' % ((checks % 250) + 1, rv, const(rt, to_type(rt, res))))
        emit('t0 = 0;', name)
        continue
    op = random.choice(['+', '-', '*', '/', '%', '&', '|', '^', '<<', '>>', '='])
    pt = promote(t)
    if op in ('<<', '>>'):
        k = random.randint(0, 15 if pt != 'long' else 31)
        if op == '>>' and state[name] < 0: continue
        v = state[name] << k if op == '<<' else state[name] >> k
        state[name] = to_type(t, wrap(pt, v))
        emit('%s %s= %d;' % (target, op, k), name)
        continue
    if op == '=':
        state[name] = to_type(t, ev)
        emit('%s = %s;' % (target, e), name)
        continue
    ct = common(pt, et)
    x, y = wrap(ct, state[name]), wrap(ct, ev)
    if op in ('/', '%'):
        if y == 0 or (ct == 'int' and x == -32768 and y == -1) or (ct == 'long' and x == -2**31 and y == -1): continue
        q = tdiv(x, y); v = q if op == '/' else x - q * y
    else:
        v = {'+': x + y, '-': x - y, '*': x * y, '&': x & y, '|': x | y, '^': x ^ y}[op]
    state[name] = to_type(t, wrap(ct, v))
    emit('%s %s= %s;' % (target, op, e), name)
out = ['#define CHECK(n, c) if (!(c)) return n']
for name, t in types.items():
    if name.startswith('g'): out.append('%s %s;' % (t, name))
out.append('int t0; int ri; unsigned ru; long rl;')
out.append('main()\n{')
for name, t in types.items():
    if name.startswith('l'): out.append('    %s %s;' % (t, name))
for name, t in types.items():
    out.append('    %s *p%s;' % (t, name))
init = {k: v for k, (t, v) in [(k, (types[k], None)) for k in types]}
out.extend(init_lines)
for name in types: out.append('    p%s = &%s;' % (name, name))
out.extend(lines)
out.append('    return 0;\n}')
print('\n'.join(out))
