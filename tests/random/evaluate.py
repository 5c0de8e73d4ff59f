"""Runs a checked program tree with the target's semantics and returns what the compiled
program must print and its exit status.

Memory is modelled byte for byte per object (big-endian, unpadded), so struct layout, unions
of views and reading a float's bytes through an unsigned pointer all follow the target.
Pointers are (object, offset) pairs and never turn into numbers. Whatever the target leaves
undefined, or whose result depends on choices the compiler may make (evaluation order of
unsequenced side effects, addresses of distinct objects), is recorded with the node to mend,
and the run goes on with a stand-in value where one makes sense; Pending lists them all.
"""
import math

from ktypes import SCALAR, Undefined, convert, decode, encode, promote, usual, wrap
from check import rtype
import tree as T

INT = SCALAR["int"]
OUT_KEY = -1  # the program's output, as one pseudo location for the ordering checks


class Pending(Exception):
    """Every undefined operation met in one run (the run went on with stand-in values)."""

    def __init__(self, found):
        super().__init__("%d undefined operations" % len(found))
        self.found = found


class OutOfBudget(Exception):
    pass


class Obj:
    __slots__ = ("id", "name", "data", "init", "ptrs", "alive", "readonly")

    def __init__(self, oid, name, size):
        self.id = oid
        self.name = name
        self.data = bytearray(size)
        self.init = bytearray(size)
        self.ptrs = {}
        self.alive = True
        self.readonly = False


class Ptr:
    __slots__ = ("obj", "off")

    def __init__(self, obj, off):
        self.obj = obj
        self.off = off


class FuncVal:
    """A pointer to a function."""
    __slots__ = ("func",)

    def __init__(self, f):
        self.func = f


class Acc:
    """Bytes read and written by one unsequenced part of an expression."""
    __slots__ = ("r", "w")

    def __init__(self):
        self.r = set()
        self.w = set()


class _Break(Exception):
    pass


class _Continue(Exception):
    pass


class _Goto(Exception):
    def __init__(self, label):
        self.label = label


class _Return(Exception):
    def __init__(self, value):
        self.value = value


def _fmt_hex_words(data):
    return " ".join("%x" % int.from_bytes(data[i:i + 2], "big") for i in range(0, len(data), 2))


class Evaluator:
    def __init__(self, program, step_limit=300000, output_limit=200000):
        self.program = program
        self.steps = 0
        self.step_limit = step_limit
        self.output_limit = output_limit
        self.out = []
        self.out_len = 0
        self.next_id = 1
        self.globals = {}
        self.frames = []  # dicts sym -> Obj for the running functions
        self.acc = Acc()
        self.depth = 0
        self.found = []
        self.track = 0
        self.strings = {}

    def undefined(self, node, why, stand_in):
        """Records an undefined operation; goes on with stand_in, or stops when there is none."""
        if all(n is not node for n, _ in self.found):
            self.found.append((node, why))
        if stand_in is None:
            raise Pending(self.found)
        return stand_in

    # ---- objects and memory ----
    def new_obj(self, name, size):
        o = Obj(self.next_id, name, size)
        self.next_id += 1
        return o

    def obj_of(self, sym):
        if self.frames:
            o = self.frames[-1].get(sym)
            if o is not None:
                return o
        return self.globals[sym]

    def tick(self, n=1):
        self.steps += n
        if self.steps > self.step_limit:
            raise OutOfBudget()

    def load(self, node, obj, off, t):
        size = t.size
        stand_in = None if t.kind == "ptr" else (1.0 if t.is_float() else 1)
        if not obj.alive:
            return self.undefined(node, "object used after its lifetime", stand_in)
        if off < 0 or off + size > len(obj.data):
            return self.undefined(node, "access out of bounds", stand_in)
        init = obj.init
        for k in range(off, off + size):
            if not init[k]:
                return self.undefined(node, "uninitialized read", stand_in)
        if self.track:
            base = obj.id << 16
            self.acc.r.update(range(base + off, base + off + size))
        if t.kind == "ptr":
            p = obj.ptrs.get(off)
            if p is None:
                return self.undefined(node, "pointer read from non-pointer bytes", None)
            return p
        v = decode(t, bytes(obj.data[off:off + size]))
        if t.is_float() and (math.isinf(v) or math.isnan(v)):
            return self.undefined(node, "non-finite value read", 1.0)
        return v

    def store(self, node, obj, off, t, v):
        size = t.size
        if not obj.alive:
            return self.undefined(node, "object used after its lifetime", 0)
        if off < 0 or off + size > len(obj.data):
            return self.undefined(node, "access out of bounds", 0)
        if obj.readonly:
            return self.undefined(node, "write to a string literal", 0)
        obj.init[off:off + size] = b"\x01" * size
        if self.track:
            base = obj.id << 16
            self.acc.w.update(range(base + off, base + off + size))
        if obj.ptrs:
            for k in range(off - 1, off + size):
                obj.ptrs.pop(k, None)
        if t.kind == "ptr":
            obj.ptrs[off] = v
            obj.data[off:off + size] = b"\xa5\xa5"
        else:
            obj.data[off:off + size] = encode(t, v)

    # ---- program ----
    def run(self):
        for g in self.program.globals:
            self.define_static(g.sym, g.init)
        for f in self.program.funcs:
            self.collect_statics(f.body)
        main = self.program.funcs[-1]
        value = self.call_function(main, [], None)
        if self.found:
            raise Pending(self.found)
        return "".join(self.out), value & 0xFF

    def define_static(self, sym, init):
        obj = self.new_obj(sym.name, sym.type.size)
        obj.init[:] = b"\x01" * len(obj.data)  # static storage starts as zero bytes
        self.globals[sym] = obj
        if init is not None:
            self.static_init(obj, 0, sym.type, init)

    def collect_statics(self, node):
        for n in T.walk(node):
            if isinstance(n, T.Decl) and n.sym.storage == "lstatic":
                self.define_static(n.sym, n.init)

    def static_init(self, obj, off, t, init):
        if isinstance(init, T.InitString):
            data = init.text.encode("latin-1") + b"\0"
            obj.data[off:off + len(data)] = data
            return
        if isinstance(init, T.InitList):
            if t.kind == "array":
                for i, item in enumerate(init.items):
                    self.static_init(obj, off + i * t.base.size, t.base, item)
            else:
                moff = off
                for item, (_, mt) in zip(init.items, t.sdef.members):
                    self.static_init(obj, moff, mt, item)
                    moff += mt.size
            return
        e = init.e
        if t.is_ptr():
            v = self.address_constant(e)
        else:
            v = self.convert_node(e, self.rvalue(e), rtype(e), t)
        self.store(init, obj, off, t, v)

    def address_constant(self, e):
        # global objects exist before any code runs, in declaration order
        return self.rvalue(e)

    # ---- statements ----
    def call_function(self, f, args, node):
        self.depth += 1
        if self.depth > 60:
            raise OutOfBudget()
        frame = {}
        for p, v in zip(f.params, args):
            o = self.new_obj(p.name, p.type.size)
            frame[p] = o
        self.frames.append(frame)
        try:
            for p, v in zip(f.params, args):
                self.store(node, frame[p], 0, p.type, v)
            try:
                self.block(f.body)
                value = 0
                vt = INT
            except _Return as r:
                value, vt, where = r.value
            else:
                where = None
            result = self.convert_node(where, value, vt, f.ret)
        finally:
            for o in frame.values():
                o.alive = False
            self.frames.pop()
            self.depth -= 1
        return result

    def full(self, e):
        """A full expression (within a call inside a checked part, its accesses count there)."""
        return self.rvalue(e)

    def truth(self, e):
        v = self.full(e)
        return self.is_true(v)

    @staticmethod
    def is_true(v):
        if isinstance(v, Ptr):
            return True
        return v != 0

    def block(self, b):
        frame = self.frames[-1]
        made = []
        for d in b.decls:
            if d.sym.storage == "lstatic":
                continue
            o = self.new_obj(d.sym.name, d.sym.type.size)
            frame[d.sym] = o
            made.append(o)
        try:
            for d in b.decls:
                if d.init is not None and d.sym.storage != "lstatic":
                    self.tick()
                    v = self.full(d.init)
                    v = self.convert_node(d.init, v, rtype(d.init), d.sym.type)
                    self.store(d, frame[d.sym], 0, d.sym.type, v)
            i = 0
            stmts = b.stmts
            while i < len(stmts):
                try:
                    self.stmt(stmts[i])
                    i += 1
                except _Goto as g:
                    for j, s in enumerate(stmts):
                        if type(s) is T.Label and s.name == g.label:
                            i = j
                            break
                    else:
                        raise
        finally:
            for d in b.decls:
                if d.sym.storage != "lstatic":
                    frame[d.sym].alive = False
                    del frame[d.sym]

    def stmt(self, s):
        self.tick()
        k = type(s)
        if k is T.ExprStmt:
            self.full(s.e)
        elif k is T.Block:
            self.block(s)
        elif k is T.If:
            if self.truth(s.c):
                self.stmt(s.then)
            elif s.els is not None:
                self.stmt(s.els)
        elif k is T.While:
            while self.truth(s.c):
                if not self.loop_body(s.body):
                    break
        elif k is T.DoWhile:
            while True:
                if not self.loop_body(s.body):
                    break
                if not self.truth(s.c):
                    break
        elif k is T.For:
            if s.init is not None:
                self.full(s.init)
            while s.c is None or self.truth(s.c):
                if not self.loop_body(s.body):
                    break
                if s.step is not None:
                    self.full(s.step)
        elif k is T.Break:
            raise _Break()
        elif k is T.Continue:
            raise _Continue()
        elif k is T.Return:
            v = self.full(s.e)
            raise _Return((v, rtype(s.e), s.e))
        elif k is T.Switch:
            self.switch(s)
        elif k is T.Print:
            self.print_value(s)
        elif k is T.Goto:
            raise _Goto(s.label)
        elif k is T.Label:
            pass
        else:
            raise AssertionError(k)

    def switch(self, s):
        v = self.full(s.e)
        v = convert(v, rtype(s.e), INT)
        start = None
        for i, c in enumerate(s.cases):
            if v in c.labels:
                start = i
                break
        if start is None:
            for i, c in enumerate(s.cases):
                if None in c.labels:
                    start = i
                    break
        if start is None:
            return
        try:
            for c in s.cases[start:]:
                for st in c.stmts:
                    self.stmt(st)
        except _Break:
            pass

    def loop_body(self, body):
        """One pass of a loop's body; False when a break ends the loop (continue ends only
        this pass)."""
        self.tick()
        try:
            self.stmt(body)
        except _Break:
            return False
        except _Continue:
            pass
        return True

    def print_value(self, s):
        obj, off = self.lvalue(s.e)
        t = s.e.t
        if t.is_float():
            self.load(s.e, obj, off, t)
            text = _fmt_hex_words(obj.data[off:off + t.size])
        else:
            text = "%d" % self.load(s.e, obj, off, t)
        if self.track:
            self.acc.w.add(OUT_KEY)
        line = "%d %s\n" % (s.tag, text)
        self.out.append(line)
        self.out_len += len(line)
        if self.out_len > self.output_limit:
            raise OutOfBudget()

    # ---- sequencing ----
    def parts(self, node, thunks):
        """Evaluates thunks as unsequenced parts of node; conflicting accesses are UB."""
        outer = self.acc
        accs = []
        vals = []
        self.track += 1
        try:
            for th in thunks:
                self.acc = Acc()
                vals.append(th())
                accs.append(self.acc)
        finally:
            done = accs + ([self.acc] if len(accs) < len(thunks) else [])
            self.acc = outer
            self.track -= 1
            if self.track:
                for a in done:
                    outer.r |= a.r
                    outer.w |= a.w
        for i, a in enumerate(accs):
            if not a.w:
                continue
            for j, b in enumerate(accs):
                if i != j and (a.w & b.r or a.w & b.w):
                    self.undefined(self._writer(node, i), "unsequenced side effects", 0)
        return vals

    @staticmethod
    def _writer(node, i):
        kids = [k for _, _, k in node.children()]
        return kids[i] if i < len(kids) else node

    # ---- expressions ----
    def rvalue(self, e):
        self.steps += 1
        k = type(e)
        if k is T.Const:
            return e.value if e.value or e.kind != "double" else 0.0
        if k is T.Var or k is T.Deref or k is T.Index or k is T.Member:
            if e.t.kind == "array":
                obj, off = self.lvalue(e)
                return Ptr(obj, off)
            obj, off = self.lvalue(e)
            return self.load(e, obj, off, e.t)
        return self.DISPATCH[k](self, e)

    def convert_node(self, node, v, src, dst):
        try:
            return convert(v, src, dst)
        except Undefined as u:
            return self.undefined(node, str(u), convert(1, INT, dst))

    def lvalue(self, e):
        k = type(e)
        if k is T.Var:
            return self.obj_of(e.sym), 0
        if k is T.Deref:
            p = self.rvalue(e.e)
            return p.obj, p.off
        if k is T.Index:
            if e.kse:
                p, i = self.parts(e, [lambda: self.rvalue(e.a), lambda: self.rvalue(e.i)])
            else:
                p, i = self.rvalue(e.a), self.rvalue(e.i)
            p = self.ptr_add(e.i, p, i, e.t.size)
            return p.obj, p.off
        if k is T.Member:
            if e.arrow:
                p = self.rvalue(e.e)
                obj, off = p.obj, p.off
                st = rtype(e.e).base
            else:
                obj, off = self.lvalue(e.e)
                st = e.e.t
            moff, _ = st.sdef.offset(e.name)
            return obj, off + moff
        raise AssertionError(k)

    def ptr_add(self, node, p, n, size):
        off = p.off + n * size
        if off < 0 or off > len(p.obj.data):
            return self.undefined(node, "pointer out of its object", None)
        return Ptr(p.obj, off)

    def e_sizeof(self, e):
        return e.of.size

    def e_cast(self, e):
        v = self.rvalue(e.e)
        if e.to.is_ptr():
            return v
        return self.convert_node(e.e, v, rtype(e.e), e.to)

    def e_unary(self, e):
        v = self.rvalue(e.e)
        src = rtype(e.e)
        if e.op == "!":
            return 0 if self.is_true(v) else 1
        if e.op == "-" and type(e.e) is T.Const and e.e.kind == "double" and v == 0:
            # the compiler folds the sign into the constant's text, and a floating
            # constant whose digits are all zero assembles to +0
            return 0.0
        t = e.t
        v = convert(v, src, t)
        if e.op == "-":
            return -v if t.is_float() else self.wrap_int(t, -v)
        return self.wrap_int(t, ~v)

    @staticmethod
    def wrap_int(t, v):
        return wrap(t.kind, v)

    def e_binary(self, e):
        op = e.op
        if op == "&&":
            if not self.is_true(self.rvalue(e.a)):
                return 0
            return 1 if self.is_true(self.rvalue(e.b)) else 0
        if op == "||":
            if self.is_true(self.rvalue(e.a)):
                return 1
            return 1 if self.is_true(self.rvalue(e.b)) else 0
        if op == ",":
            self.rvalue(e.a)
            return self.rvalue(e.b)
        if e.kse:
            a, b = self.parts(e, [lambda: self.rvalue(e.a), lambda: self.rvalue(e.b)])
        else:
            a, b = self.rvalue(e.a), self.rvalue(e.b)
        return self.arith(e, op, a, rtype(e.a), b, rtype(e.b))

    def arith(self, node, op, a, at, b, bt):
        """a op b with the dialect's conversions; node.b is the right operand for mending."""
        right = getattr(node, "b", None) or getattr(node, "value", None)
        if at.is_ptr() or bt.is_ptr():
            return self.ptr_arith(node, op, a, at, b, bt)
        if op in ("<<", ">>"):
            t = promote(at)
            a = convert(a, at, t)
            n = convert(b, bt, INT)
            if n < 0 or n >= 8 * t.size:
                n = self.undefined(right, "shift count out of range", 1)
            return self.wrap_int(t, a << n) if op == "<<" else self.wrap_int(t, a >> n)
        t = usual(at, bt)
        a = convert(a, at, t)
        b = convert(b, bt, t)
        if op in ("<", ">", "<=", ">=", "==", "!="):
            return int({"<": a < b, ">": a > b, "<=": a <= b, ">=": a >= b,
                        "==": a == b, "!=": a != b}[op])
        if t.is_float():
            if op == "/" and b == 0:
                return self.undefined(right, "floating division by zero", 1.5)
            r = {"+": lambda: a + b, "-": lambda: a - b, "*": lambda: a * b,
                 "/": lambda: a / b}[op]()
            if math.isinf(r) or math.isnan(r) or (r != 0 and abs(r) < 1e-300):
                return self.undefined(node, "floating result out of range", 1.5)
            return r
        if op in ("/", "%"):
            if b == 0:
                return self.undefined(right, "division by zero", 1)
            lo = -(1 << (8 * t.size - 1))
            if t.kind != "unsigned" and a == lo and b == -1:
                return self.undefined(right, "division overflow", 1)
            q = abs(a) // abs(b)
            if (a < 0) != (b < 0):
                q = -q
            return self.wrap_int(t, q if op == "/" else a - q * b)
        r = {"+": a + b, "-": a - b, "*": a * b, "&": a & b, "|": a | b, "^": a ^ b}[op]
        return self.wrap_int(t, r)

    def ptr_arith(self, node, op, a, at, b, bt):
        if op in ("+", "-") and at.is_ptr() and bt.is_integral():
            n = convert(b, bt, SCALAR["long"])
            return self.ptr_add(node, a, n if op == "+" else -n, at.base.size)
        if op == "+" and bt.is_ptr():
            return self.ptr_add(node, b, convert(a, at, SCALAR["long"]), bt.base.size)
        # two pointers of one type: difference or comparison within one object
        if a.obj is not b.obj:
            return self.undefined(node, "pointers into different objects", 0)
        if op == "-":
            return (a.off - b.off) // at.base.size
        x, y = a.off, b.off
        return int({"<": x < y, ">": x > y, "<=": x <= y, ">=": x >= y,
                    "==": x == y, "!=": x != y}[op])

    def e_cond(self, e):
        if self.is_true(self.rvalue(e.c)):
            v, src = self.rvalue(e.a), rtype(e.a)
        else:
            v, src = self.rvalue(e.b), rtype(e.b)
        if e.t.is_ptr():
            return v
        return self.convert_node(e, v, src, e.t)

    def e_assign(self, e):
        target = e.target
        t = target.t
        vt = rtype(e.value)
        if e.kse:
            outer = self.acc
            a, b = Acc(), Acc()
            self.track += 1
            try:
                self.acc = a
                obj, off = self.lvalue(target)
                self.acc = b
                v = self.rvalue(e.value)
            finally:
                self.acc = outer
                self.track -= 1
                if self.track:
                    for x in (a, b):
                        outer.r |= x.r
                        outer.w |= x.w
            base = obj.id << 16
            stored = {base + k for k in range(off, off + t.size)}
            if b.w & (a.r | a.w | stored):
                self.undefined(e.value, "unsequenced side effects", 0)
            if a.w & (b.r | b.w):
                self.undefined(target, "unsequenced side effects", 0)
        else:
            obj, off = self.lvalue(target)
            v = self.rvalue(e.value)
        if e.op == "=":
            new = v if t.is_ptr() else self.convert_node(e.value, v, vt, t)
        else:
            op = e.op[:-1]
            old = self.load(target, obj, off, t)
            r = self.arith(e, op, old, t, v, vt)
            new = r if t.is_ptr() else self.convert_node(
                e.value, r, self.compound_type(op, t, vt), t)
        self.store(target, obj, off, t, new)
        return new

    @staticmethod
    def compound_type(op, t, vt):
        if op in ("<<", ">>"):
            return promote(t)
        return usual(t, vt)

    def e_incdec(self, e):
        target = e.target
        t = target.t
        obj, off = self.lvalue(target)
        old = self.load(target, obj, off, t)
        step = 1 if e.op == "++" else -1
        if t.is_ptr():
            new = self.ptr_add(e, old, step, t.base.size)
        elif t.is_float():
            new = self.convert_node(e, old + step, SCALAR["double"], t)
        else:
            new = self.wrap_int(t, old + step)
        self.store(target, obj, off, t, new)
        return new if e.prefix else old

    def e_call(self, e):
        if e.kse:
            vals = self.parts(e, [(lambda a=a: self.rvalue(a)) for a in e.args])
        else:
            vals = [self.rvalue(a) for a in e.args]
        return self.call_function(e.func, self.arguments(e.args, vals, e.func), e)

    def e_funcref(self, e):
        return FuncVal(e.func)

    def e_strlit(self, e):
        obj = self.strings.get(id(e))
        if obj is None:
            data = e.text.encode("latin-1") + b"\0"
            obj = self.new_obj("string", len(data))
            obj.data[:] = data
            obj.init[:] = b"\x01" * len(data)
            obj.readonly = True
            self.strings[id(e)] = obj
        return Ptr(obj, 0)

    def e_callptr(self, e):
        parts = [lambda: self.rvalue(e.e)] + [(lambda a=a: self.rvalue(a)) for a in e.args]
        vals = self.parts(e, parts) if e.kse else [th() for th in parts]
        fv = vals[0]
        if not isinstance(fv, FuncVal):
            return self.undefined(e, "call through a bad pointer", None)
        return self.call_function(fv.func, self.arguments(e.args, vals[1:], fv.func), e)

    def arguments(self, exprs, vals, f):
        args = []
        for a, v, p in zip(exprs, vals, f.params):
            at = promote(rtype(a))
            v = v if at.is_ptr() else convert(v, rtype(a), at)
            args.append(v if p.type.is_ptr() else self.convert_node(a, v, at, p.type))
        return args

    def e_addrof(self, e):
        obj, off = self.lvalue(e.e)
        return Ptr(obj, off)

    DISPATCH = {
        T.SizeOf: e_sizeof,
        T.Cast: e_cast,
        T.Unary: e_unary,
        T.Binary: e_binary,
        T.Cond: e_cond,
        T.Assign: e_assign,
        T.IncDec: e_incdec,
        T.Call: e_call,
        T.AddrOf: e_addrof,
        T.FuncRef: e_funcref,
        T.StrLit: e_strlit,
        T.CallPtr: e_callptr,
    }


def evaluate(program, step_limit=300000):
    """(stdout text, exit status) of a checked program; raises Pending or OutOfBudget."""
    return Evaluator(program, step_limit).run()
