"""The expression half of the generator: types, constants, lvalues, pointers, arithmetic
expressions, assignments and calls, all drawn from what is in scope at that point."""
from check import Checker, Invalid
from ktypes import SCALAR, StructDef, array, func, ptr
from steering import constant
import tree as T

INT = SCALAR["int"]
INTEGRAL_KINDS = ("char", "short", "int", "unsigned", "long")
INT_CONSTANTS = [0, 1, 2, 3, 4, 5, 7, 8, 10, 15, 16, 31, 64, 100, 127, 128, 200, 255, 256,
                 1000, 4096, 12345, 32767, -1, -2, -4, -7, -8, -100, -128, -129, -255, -1000,
                 -32768]
LONG_CONSTANTS = [0, 1, 2, 100, 255, 256, 32767, 32768, 65535, 65536, 100000, 1 << 20,
                  123456789, (1 << 31) - 1, -1, -2, -1000, -65536, -40000, -(1 << 31)]
DOUBLE_CONSTANTS = [0.0, 1.0, 0.5, 2.0, -1.0, 0.25, 1.5, -2.75, 3.0, 10.0, 100.0, 0.1, 1e-3,
                    -0.0, 255.0, 32767.0, 65536.0, 1e6, 3.14159, -123.456, 1e10, 2.5e-5]
CALL_BUDGET = 4000  # estimated statements one call may execute, loops included



# The compiler keeps at most 40 derived types (pointers made by &, decay, casts) per
# statement; expressions stay well below that.
TYPE_POOL_SHARE = 24


def derived_types(e):
    n = 0
    for node in T.walk(e):
        if isinstance(node, (T.AddrOf, T.Index, T.Member)):
            n += 1
        elif isinstance(node, T.Cast) and node.to.is_ptr():
            n += 1
        elif isinstance(node, T.Var) and node.sym.type.kind == "array":
            n += 1
        elif isinstance(node, T.SizeOf):
            n += 2
    return n


class ExprGen:
    def __init__(self, rng, features, size=1.0):
        self.rng = rng
        self.f = features
        self.size = size
        self.n = 0
        self.tag = 0
        self.structs = []
        self.globals = []
        self.funcs = []
        self.cost = {}
        self.scopes = []
        self.level = 0
        self.loops = 0
        self.in_switch = 0
        self.mult = 1
        self.fcost = 0
        self.func = None
        self.counters = []
        self.active = []
        self.label_stack = []

    def on(self, feature):
        return feature in self.f

    def chance(self, p):
        return self.rng.random() < p

    def pick(self, items, weights=None):
        return self.rng.choices(items, weights)[0] if weights else self.rng.choice(items)

    def name(self, prefix):
        self.n += 1
        return "%s%d" % (prefix, self.n)

    # ---- types ----
    def scalar_kind(self, integral=False):
        kinds = ["char", "short", "int", "unsigned"]
        weights = [2, 2, 4, 2]
        if self.on("longs"):
            kinds.append("long")
            weights.append(2)
        if self.on("floats") and not integral:
            kinds += ["float", "double"]
            weights += [1, 2]
        return self.pick(kinds, weights)

    def scalar(self, integral=False):
        return SCALAR[self.scalar_kind(integral)]

    def element_type(self):
        if self.on("structs") and self.structs and self.chance(0.2):
            return self.pick(self.structs).type
        return self.scalar()

    def object_type(self, level):
        r = self.rng.random()
        if self.on("arrays") and r < 0.18:
            n = self.pick([1, 2, 3, 4, 4, 5, 8, 8, 30, 70])
            base = self.element_type()
            if self.chance(0.15) and base.kind != "struct":
                return array(array(base, self.pick([2, 3])), self.pick([2, 3]))
            return array(base, n)
        if self.on("structs") and self.structs and r < 0.3:
            return self.pick(self.structs).type
        if self.on("pointers") and r < 0.42:
            if self.on("ptrptr") and self.chance(0.15):
                ps = [s for s in self.visible() if s.type.is_ptr() and not s.register
                      and s.type.base.kind not in ("func", "ptr") and not s.counter]
                if ps:
                    return ptr(self.pick(ps).type)
            return ptr(self.element_type())
        return self.scalar()

    def make_structs(self):
        if not self.on("structs"):
            return
        for _ in range(self.rng.randint(1, 3)):
            union = self.on("unions") and self.chance(0.25)
            tag = self.name("u" if union else "s")
            members = []
            for j in range(self.rng.randint(1, 5)):
                mname = "%s%s" % (tag, "abcdefgh"[j])
                r = self.rng.random()
                if self.structs and r < 0.15:
                    mt = self.pick(self.structs).type
                elif self.on("arrays") and r < 0.3:
                    mt = array(self.scalar(), self.pick([2, 3, 4]))
                else:
                    mt = self.scalar()
                    if j == 0 and mt.kind in ("long", "float", "double") and \
                            not self.on("widefirst"):
                        mt = INT
                members.append((mname, mt))
            self.structs.append(StructDef(tag, members, union))

    # ---- scopes and symbols ----
    def visible(self):
        for scope in reversed(self.scopes):
            for s in scope:
                if getattr(s, "ready", True):
                    yield s
        for c in self.active:
            yield c

    def add_sym(self, sym, life):
        sym.life = life
        self.scopes[-1].append(sym)
        return sym

    # ---- constants ----
    def const(self, kind):
        if kind == "long":
            v = self.pick(LONG_CONSTANTS) if self.chance(0.6) else self.rng.randint(-(1 << 31), (1 << 31) - 1)
            c = T.Const("long", v)
            c.spelling = self.pick([None, None, "hex", "plain", "hexplain"])
            return c
        if kind == "double":
            if self.chance(0.6):
                return T.Const("double", self.pick(DOUBLE_CONSTANTS))
            v = round(self.rng.uniform(-1000, 1000), self.rng.randint(0, 4))
            return T.Const("double", v)
        v = self.pick(INT_CONSTANTS) if self.chance(0.7) else self.rng.randint(-32768, 32767)
        c = T.Const("int", v)
        c.spelling = self.pick([None, None, None, "hex", "octal", "char"])
        return c

    def const_of(self, t):
        """A constant expression of arithmetic type t."""
        if t.kind in ("long", "double"):
            if t.kind == "long" or self.on("floats"):
                return self.const(t.kind)
        if t.kind == "float":
            return self.const("double")
        c = self.const("int")
        if t.kind == "unsigned" and self.on("casts") and self.chance(0.3):
            return T.Cast(t, c)
        return c

    # ---- lvalues ----
    def reach(self, t, derefs=2):
        """Scalar kinds reachable from an object of type t by subscripts, members and at most
        derefs times *."""
        if t.kind == "array":
            return self.reach(t.base, derefs) if self.on("arrays") else set()
        if t.kind == "struct":
            out = set()
            for _, mt in t.sdef.members:
                out |= self.reach(mt, derefs)
            return out
        if t.kind == "ptr":
            out = {"ptr"}
            if derefs > 0 and t.base.kind != "func":
                out |= self.reach(t.base, derefs - 1)
            return out
        return {t.kind}

    def index_for(self, n):
        """A subscript for an array of n elements, mostly in range."""
        r = self.rng.random()
        counters = [c for c in self.active if c.hi < n and c.lo >= 0]
        if counters and r < 0.35:
            return T.Var(self.pick(counters))
        if r < 0.75 or n == 1:
            return T.Const("int", self.rng.randrange(n))
        e = self.expr(1, integral=True)
        if n & (n - 1) == 0:
            return T.Binary("&", e, T.Const("int", n - 1))
        return T.Binary("%", T.Cast(SCALAR["unsigned"], e) if self.on("casts") else e,
                        T.Const("int", n))

    def path(self, e, t, want):
        """Extends e (of type t) by subscripts, members and * to a scalar lvalue in want."""
        if t.kind == "array":
            return self.path(T.Index(e, self.index_for(t.count)), t.base, want)
        if t.kind == "struct":
            options = [(m, mt) for m, mt in t.sdef.members if self.reach(mt, 0) & want]
            m, mt = self.pick(options)
            return self.path(T.Member(e, m, False), mt, want)
        if t.kind == "ptr" and t.base.kind != "func" and (
                "ptr" not in want or (self.chance(0.6) and self.reach(t.base, 1) & want)):
            base = t.base
            if base.kind == "struct":
                options = [(m, mt) for m, mt in base.sdef.members if self.reach(mt, 0) & want]
                m, mt = self.pick(options)
                return self.path(T.Member(e, m, True), mt, want)
            r = self.rng.random()
            if r < 0.6:
                return self.path(T.Deref(e), base, want)
            if r < 0.8:
                return self.path(T.Index(e, T.Const("int", 0)), base, want)
            return self.path(T.Deref(T.Binary("+", e, T.Const("int", self.rng.randint(0, 2)))),
                             base, want)
        return e

    def lvalue(self, want, writable=False, addressable=False, max_life=None):
        """A scalar lvalue whose type kind is in want (a set of kinds, "ptr" for pointers)."""
        if "char" in want and not addressable and self.on("punning") and self.on("pointers") \
                and self.on("casts") and self.chance(0.05):
            whole = self.lvalue({"int", "unsigned", "long", "float", "double"}, writable,
                                addressable=True)
            t = self.lvalue_type(whole) if whole is not None else None
            if t is not None:
                k = self.rng.randrange(t.size)
                return T.Index(T.Cast(ptr(SCALAR["char"]), T.AddrOf(whole)), T.Const("int", k))
        cands = []
        for s in self.visible():
            if s.storage == "func":
                continue
            if writable and (s.counter or getattr(s, "readonly", False)):
                continue
            if s.counter and not (s in self.active) and not writable:
                continue
            if addressable and (s.register or s.counter or getattr(s, "readonly", False)):
                continue
            if max_life is not None and s.life > max_life:
                continue
            reach = self.reach(s.type, 0 if addressable else 2)
            if reach & want:
                cands.append(s)
        if not cands:
            return None
        s = self.pick(cands)
        e = self.path(T.Var(s), s.type, want)
        return e

    def scratch_lvalue(self, t):
        """A global of type t that nothing else uses: always a valid target."""
        key = repr(t)
        sym = self.scratch.get(key)
        if sym is None:
            init = None
            if t.is_ptr() and t.base.kind != "func":
                # a spare pointer points at a spare object, so reading through it is fine
                init = T.InitScalar(T.AddrOf(self.scratch_lvalue(t.base)))
            sym = T.Sym(self.name("z"), t, "global")
            sym.life = 0
            self.scratch[key] = sym
            self.globals.append(T.GlobalDecl(sym, init))
        return T.Var(sym)

    # ---- pointer expressions ----
    def pointer(self, base, max_life, depth=1):
        """An expression of type pointer to base, pointing into an object that lives at least
        as long as max_life says."""
        if base.kind == "func":
            return self.function_pointer(base)
        if base.kind == "char" and self.on("strings") and self.chance(0.15):
            s = T.StrLit(self.text())
            k = self.rng.randint(0, len(s.text))
            return T.Binary("+", s, T.Const("int", k)) if k else s
        if base.kind == "ptr":
            ps = [s for s in self.visible() if s.type == base and s.life <= max_life
                  and not s.register and not s.counter]
            if ps:
                return T.AddrOf(T.Var(self.pick(ps)))
            return T.AddrOf(self.scratch_lvalue(base))
        r = self.rng.random()
        if r < 0.3:
            ps = [s for s in self.visible() if s.type == ptr(base) and s.life <= max_life
                  and not s.counter]
            if ps:
                e = T.Var(self.pick(ps))
                if self.chance(0.2):
                    e = T.Binary(self.pick(["+", "-"]), e, T.Const("int", self.rng.randint(0, 1)))
                return e
        if r < 0.55 and self.on("arrays"):
            arrs = [s for s in self.visible() if s.type.kind == "array" and s.type.base == base
                    and s.life <= max_life]
            if arrs:
                s = self.pick(arrs)
                k = self.rng.randrange(s.type.count)
                if self.chance(0.4):
                    return T.Var(s) if k == 0 else T.Binary("+", T.Var(s), T.Const("int", k))
                return T.AddrOf(T.Index(T.Var(s), T.Const("int", k)))
        if depth > 0 and self.on("cond") and self.chance(0.1):
            return T.Cond(self.cond_expr(1), self.pointer(base, max_life, depth - 1),
                          self.pointer(base, max_life, depth - 1))
        if base.kind == "struct":
            want_type = base
            cands = [s for s in self.visible() if s.life <= max_life and s.type == base
                     and not s.register]
            if cands:
                return T.AddrOf(T.Var(self.pick(cands)))
            return T.AddrOf(self.scratch_lvalue(want_type))
        lv = self.lvalue({base.kind}, addressable=True, max_life=max_life)
        if lv is not None and self.lvalue_type(lv) == base:
            return T.AddrOf(lv)
        return T.AddrOf(self.scratch_lvalue(base))

    def text(self):
        return "".join(self.pick("abcdefxyz0123") for _ in range(self.rng.randint(0, 6)))

    def same_signature(self, ftype):
        return [f for f in self.funcs if f.ret == ftype.base
                and [p.type for p in f.params] == list(ftype.sig)]

    def function_pointer(self, ftype):
        ps = [s for s in self.visible() if s.type == ptr(ftype) and not s.counter]
        if ps and self.chance(0.3):
            return T.Var(self.pick(ps))
        return T.FuncRef(self.pick(self.same_signature(ftype)))

    def fptr_type(self):
        """The type of a pointer to one of the functions defined so far, or None."""
        funcs = [f for f in self.callable() if f is not self.func]
        if not funcs:
            return None
        f = self.pick(funcs)
        return ptr(func(f.ret, [p.type for p in f.params]))

    def small(self, make, fallback, share=TYPE_POOL_SHARE - 8):
        """make() again until its expression fits the compiler's type pool, else fallback()."""
        for _ in range(6):
            e = make()
            if derived_types(e) <= share:
                return e
        return fallback()

    def lvalue_type(self, e):
        """The type of a freshly built expression, or None if it is not valid here."""
        c = Checker(None)
        c.scopes = [set(self.visible_all())]
        c.funcs_seen = set(self.funcs)
        c.func = self.func
        try:
            c.expr(e)
        except Invalid:
            return None
        return e.t

    def visible_all(self):
        for scope in self.scopes:
            for s in scope:
                yield s
        for s in self.scratch.values():
            yield s
        for c in self.active:
            yield c

    # ---- arithmetic expressions ----
    def leaf(self, integral=False):
        want = set(INTEGRAL_KINDS if integral else INTEGRAL_KINDS + ("float", "double"))
        if self.on("strings") and self.chance(0.03):
            s = T.StrLit(self.text())
            return T.Index(s, self.index_for(len(s.text) + 1))
        if self.chance(0.65):
            lv = self.lvalue(want)
            if lv is not None:
                return lv
        return self.const(self.pick(["int", "int", "int"] + (["long"] if self.on("longs") else [])
                                    + ([] if integral or not self.on("floats") else ["double"])))

    def cond_expr(self, depth):
        r = self.rng.random()
        if r < 0.5:
            return self.compare(depth)
        if r < 0.6 and self.on("pointers"):
            lv = self.lvalue({"ptr"})
            if lv is not None:
                return lv
        return self.expr(depth)

    def compare(self, depth):
        op = self.pick(["<", ">", "<=", ">=", "==", "!="])
        a = self.expr(depth - 1)
        b = self.expr(depth - 1) if self.chance(0.6) else self.const(self.pick(["int", "int"] + (["long"] if self.on("longs") else [])))
        return T.Binary(op, a, b)

    def divisor(self, depth, integral):
        r = self.rng.random()
        if r < 0.45:
            c = self.const("int")
            if c.value == 0:
                c.value = 3
            return c
        if r < 0.7:
            return T.Binary("|", self.expr(depth, True), T.Const("int", 1))
        return self.expr(depth, integral)

    def shift_count(self, depth):
        r = self.rng.random()
        if r < 0.5:
            return T.Const("int", self.rng.randint(0, 15))
        if r < 0.8:
            return T.Binary("&", self.expr(depth, True), T.Const("int", 7))
        return self.expr(depth, True)

    def expr(self, depth, integral=False):
        if depth <= 0 or self.chance(0.2):
            return self.leaf(integral)
        kinds = ["bin", "bin", "bin", "bin", "bin", "unary", "cmp", "logic", "sizeof"]
        if self.on("casts"):
            kinds += ["cast", "cast"]
        if self.on("cond"):
            kinds.append("cond")
        if self.on("sideexpr"):
            kinds += ["assign", "assign"]
            if self.on("incdec"):
                kinds.append("incdec")
            if self.on("calls") and self.callable():
                kinds += ["call", "call"]
            if self.on("comma"):
                kinds.append("comma")
        if self.on("pointers") and self.on("arrays"):
            kinds.append("ptrop")
        k = self.pick(kinds)
        d = depth - 1
        if k == "bin":
            ops = ["+", "-", "*", "/", "%", "&", "|", "^", "<<", ">>"]
            op = self.pick(ops, [5, 5, 3, 2, 2, 2, 2, 2, 2, 2])
            if op in ("%", "&", "|", "^"):
                a = self.expr(d, True)
                b = self.divisor(d, True) if op == "%" else self.expr(d, True)
            elif op in ("<<", ">>"):
                a = self.expr(d, True)
                b = self.shift_count(d)
            elif op == "/":
                a = self.expr(d, integral)
                b = self.divisor(d, integral)
            else:
                a = self.expr(d, integral)
                b = self.expr(d, integral)
            return T.Binary(op, a, b)
        if k == "unary":
            op = self.pick(["-", "~", "!"])
            return T.Unary(op, self.expr(d, integral or op == "~"))
        if k == "cmp":
            return self.compare(depth)
        if k == "logic":
            return T.Binary(self.pick(["&&", "||"]), self.cond_expr(d), self.cond_expr(d))
        if k == "sizeof":
            return T.SizeOf(self.object_type(2))
        if k == "cast":
            to = self.scalar(integral)
            e = self.expr(d)
            if not self.on("ushort") and to.kind in ("unsigned", "long"):
                e = self.avoid_short(e)
            if not self.on("constconv") and to.kind in ("long", "float", "double") and \
                    constant(e):
                return T.Const("int", 3) if integral else e
            return T.Cast(to, e)
        if k == "cond":
            return T.Cond(self.cond_expr(d), self.expr(d, integral), self.expr(d, integral))
        if k == "assign":
            e = self.assignment(d, value_used=True, arith=True)
            return self.integral_of(e) if integral else e
        if k == "incdec":
            lv = self.lvalue(set(INTEGRAL_KINDS if integral else INTEGRAL_KINDS + ("float", "double")),
                             writable=True)
            if lv is None:
                return self.leaf(integral)
            return T.IncDec(self.pick(["++", "--"]), self.chance(0.5), lv)
        if k == "call":
            e = self.call(d)
            return self.integral_of(e) if integral else e
        if k == "comma":
            first = self.assignment(d, value_used=True)
            second = self.expr(d, integral)
            if not self.on("bareobj") and not isinstance(second, T.Const):
                t = self.lvalue_type(second)
                second = T.Binary("^" if t is not None and t.is_integral() else "+", second,
                                  T.Const("int", 1))
            return T.Binary(",", first, second)
        if k == "ptrop":
            return self.pointer_arith(integral)
        raise AssertionError(k)

    def avoid_short(self, e):
        e2 = e
        while isinstance(e2, T.Cast):
            e2 = e2.e
        t = self.lvalue_type(e2) if not isinstance(e2, T.Const) else None
        if t is not None and t.kind == "short":
            return T.Cast(INT, e)
        return e

    def integral_of(self, e):
        t = self.lvalue_type(e)
        if t is not None and t.is_float():
            return T.Cast(self.scalar(True), e)
        return e

    def pointer_arith(self, integral):
        """The difference or comparison of two pointers into one array."""
        arrs = [s for s in self.visible() if s.type.kind == "array" and s.type.base.kind != "array"]
        if not arrs:
            return self.leaf(integral)
        s = self.pick(arrs)
        n = s.type.count

        def into():
            k = self.rng.randrange(n + 1)
            if self.chance(0.5) and k < n:
                return T.AddrOf(T.Index(T.Var(s), T.Const("int", k)))
            return T.Binary("+", T.Var(s), T.Const("int", k))
        op = self.pick(["-", "-", "<", "<=", "==", "!=", ">", ">="])
        return T.Binary(op, into(), into())

    # ---- assignments ----
    def assignment(self, depth, value_used, arith=False):
        r = self.rng.random()
        if r < 0.15 and self.on("pointers") and not arith:
            lv = self.lvalue({"ptr"}, writable=True)
            if lv is not None:
                t = self.lvalue_type(lv)
                if t is not None and t.is_ptr():
                    life = lv.sym.life if isinstance(lv, T.Var) else 0
                    if not isinstance(lv, T.Var):
                        life = 0
                    if self.on("compound") and self.chance(0.25) and t.base.kind != "func":
                        return T.Assign(self.pick(["+=", "-="]), lv, T.Const("int", 1))
                    return T.Assign("=", lv, self.pointer(t.base, life))
        if r < 0.45 and self.on("compound"):
            return self.compound(depth, value_used)
        lv = self.lvalue(set(INTEGRAL_KINDS + ("float", "double")), writable=True)
        if lv is None:
            lv = self.scratch_lvalue(INT)
        t = self.lvalue_type(lv)
        value = self.expr(depth)
        if not self.on("constconv") and t is not None and t.kind in ("char", "short") and \
                isinstance(value, T.Const) and value.kind != "int":
            value = T.Const("int", 7)
        return T.Assign("=", lv, value)

    def compound(self, depth, value_used):
        op = self.pick(["+=", "-=", "*=", "/=", "%=", "&=", "|=", "^=", "<<=", ">>="],
                       [4, 4, 2, 2, 1, 1, 1, 1, 1, 1])
        integral = op not in ("+=", "-=", "*=", "/=")
        want = set(INTEGRAL_KINDS if integral else INTEGRAL_KINDS + ("float", "double"))
        lv = self.lvalue(want, writable=True)
        if lv is None:
            lv = self.scratch_lvalue(INT)
        t = self.lvalue_type(lv)
        wide = t is not None and t.size >= 4
        if not isinstance(lv, T.Var) and wide and value_used and not self.on("wideop"):
            op = "="
        if op in ("<<=", ">>="):
            value = self.shift_count(depth)
        elif op in ("/=", "%="):
            value = self.divisor(depth, integral)
        else:
            value = self.expr(depth, integral)
        if not self.on("nestedop") and not isinstance(lv, T.Var):
            value = self.strip_compound(value)
        return T.Assign(op, lv, value)

    def strip_compound(self, e):
        """e with each compound assignment a op= b made a = a op b."""
        for node in T.walk(e):
            if isinstance(node, T.Assign) and node.op != "=":
                node.value = T.Binary(node.op[:-1], T.clone(node.target), node.value)
                node.op = "="
        return e

    # ---- calls ----
    def callable(self):
        limit = CALL_BUDGET // max(1, self.mult)
        return [f for f in self.funcs if self.cost[f] <= limit]

    def call(self, depth):
        funcs = self.callable()
        f = self.func
        if getattr(f, "self_calls", 2) < 2 and self.chance(0.4):
            f.self_calls += 1
            args = [T.Binary("-", T.Var(f.params[0]), T.Const("int", 1))]
            return T.Call(f, args + [self.argument(p, depth) for p in f.params[1:]])
        fptrs = [s for s in self.visible() if s.type.is_ptr() and s.type.base.kind == "func"
                 and not s.counter]
        if fptrs and self.chance(0.4):
            s = self.pick(fptrs)
            targets = self.same_signature(s.type.base)
            cost = max(self.cost[f] for f in targets)
            if cost * self.mult <= CALL_BUDGET:
                self.fcost += cost * self.mult
                args = [self.argument(T.Sym("", t, "param"), depth) for t in s.type.base.sig]
                return T.CallPtr(T.Var(s), args)
        if not funcs:
            return self.leaf()
        f = self.pick(funcs)
        self.fcost += self.cost[f] * self.mult
        return T.Call(f, [self.argument(p, depth) for p in f.params])

    def argument(self, p, depth):
        t = p.type
        if getattr(p, "depth", False):
            return T.Const("int", self.rng.randint(0, 3))
        if t.is_ptr():
            return self.pointer(t.base, 99)
        e = self.expr(depth, integral=t.is_integral())
        et = self.lvalue_type(e)
        if et is None:
            return T.Cast(t, e) if self.on("casts") else self.const_of(t)
        need_long = t.kind == "long"
        need_float = t.is_float()
        have_long = et.kind == "long"
        have_float = et.is_float()
        if need_long != have_long or need_float != have_float:
            if self.on("casts"):
                if not self.on("ushort") and t.kind == "long":
                    e = self.avoid_short(e)
                return T.Cast(SCALAR["double"] if need_float else t if need_long else INT, e)
            return self.const_of(SCALAR["double"] if need_float else t)
        return e
