"""Builds random programs in the compiler's dialect.

The generator aims at valid, terminating programs: loops count dedicated counters that
nothing else writes, functions call only functions defined before them, pointers are given
only targets that outlive them. What it cannot rule out cheaply (a zero divisor, an index out
of range, a float too large for an int, two unsequenced writes) the evaluator reports, and
mend.py replaces the offending part until the program runs clean.

Feature groups can be left out (FEATURES); with everything on, every construct is used.
"""
import random

from check import initializable
from exprgen import CALL_BUDGET, INT, INTEGRAL_KINDS, TYPE_POOL_SHARE, ExprGen, derived_types
from ktypes import SCALAR, ptr
import tree as T

FEATURES = {
    "floats": "float and double types",
    "longs": "the long type",
    "structs": "struct types, members, ->",
    "pointers": "pointer types, &, *, pointer arithmetic",
    "arrays": "arrays and subscripts",
    "calls": "functions besides main, parameters, calls",
    "recursion": "functions that call themselves, bounded by a depth parameter",
    "funcptr": "pointers to functions and calls through them",
    "goto": "goto forward to labels of enclosing blocks",
    "strings": "string literals as pointers and arrays",
    "ptrptr": "pointers to pointers",
    "unions": "union types",
    "typedef": "typedef names in declarations and casts",
    "punning": "bytes of objects read and written through char pointers",
    "loops": "for, while, do, break, continue",
    "switch": "switch, case, default",
    "statics": "static globals and static locals",
    "autoinit": "initialized automatic and register variables",
    "compound": "compound assignments",
    "incdec": "++ and --",
    "cond": "the ?: operator",
    "comma": "the comma operator",
    "casts": "casts",
    "sideexpr": "assignments, ++/-- and calls inside larger expressions",
    "bareobj": "return and switch of a bare object (no operator above it)",
    "constconv": "constants converted to long, float or double (explicitly or by assignment)",
    "wideop": "compound assignments to 4- and 8-byte objects through addresses, value used",
    "ushort": "short operands converted to unsigned or long",
    "widefirst": "structs whose first member is a long, float or double",
    "switchcont": "continue inside a switch",
    "nestedop": "compound assignments nested in compound assignments",
    "warn": "constructs that draw a warning (degenerate unsigned comparisons)",
    "floatinit": "floating constants initializing static integral objects",
    "roundinit": "long constants initializing static float and double objects",
}

def full_expressions(s):
    """The expressions of statement s itself (not of statements inside it)."""
    if isinstance(s, T.ExprStmt):
        return [s.e]
    if isinstance(s, (T.If, T.While, T.DoWhile)):
        return [s.c]
    if isinstance(s, (T.Return, T.Switch, T.Print)):
        return [s.e]
    if isinstance(s, T.For):
        return [x for x in (s.init, s.c, s.step) if x is not None]
    return []


class Gen(ExprGen):
    # ---- statements ----
    def stmt(self, depth):
        kinds = ["assign", "assign", "assign", "assign", "print"]
        weights = None
        if self.on("compound"):
            kinds += ["compound", "compound"]
        if self.on("incdec"):
            kinds.append("incdec")
        if self.on("calls") and self.callable():
            kinds += ["call", "call"]
        if depth > 0:
            kinds += ["if", "if", "block"]
            if self.on("loops"):
                kinds += ["loop", "loop"]
                if self.on("pointers") and self.on("arrays"):
                    kinds.append("walk")
            if self.on("switch"):
                kinds.append("switch")
        if self.loops and self.on("loops"):
            kinds += ["jump"]
        if self.func.name != "main" and depth > 0:
            kinds.append("return")
        if self.on("goto") and len(self.label_stack) > 1:
            kinds.append("goto")
        k = self.pick(kinds, weights)
        self.fcost += self.mult
        for _ in range(8):
            s = self.stmt_of(k, depth)
            if all(derived_types(e) <= TYPE_POOL_SHARE for e in full_expressions(s)):
                return s
        return T.ExprStmt(T.Assign("=", self.scratch_lvalue(INT), T.Const("int", 1)))

    def stmt_of(self, k, depth):
        d = depth - 1
        edepth = self.rng.randint(1, 3 if self.size <= 1 else 4)
        if k == "assign":
            return T.ExprStmt(self.assignment(edepth, value_used=False))
        if k == "compound":
            return T.ExprStmt(self.compound(edepth, value_used=False))
        if k == "incdec":
            lv = self.lvalue(set(INTEGRAL_KINDS + ("float", "double", "ptr")), writable=True)
            t = self.lvalue_type(lv) if lv is not None else None
            if t is None or (t.is_ptr() and t.base.kind == "func"):
                return T.ExprStmt(self.assignment(edepth, False))
            return T.ExprStmt(T.IncDec(self.pick(["++", "--"]), self.chance(0.5), lv))
        if k == "call":
            return T.ExprStmt(self.call(edepth))
        if k == "print":
            return self.print_stmt()
        if k == "if":
            c = self.cond_expr(edepth)
            then = self.body(d)
            els = self.body(d) if self.chance(0.5) else None
            return T.If(c, then, els)
        if k == "block":
            return self.block(d, self.rng.randint(1, 3))
        if k == "loop":
            return self.loop(d)
        if k == "walk":
            return self.walk()
        if k == "switch":
            return self.switch(d)
        if k == "jump":
            if self.in_switch and not self.on("switchcont"):
                jump = T.Break()
            else:
                jump = self.pick([T.Break(), T.Continue()])
            return T.If(self.cond_expr(1), jump) if self.chance(0.85) else jump
        if k == "return":
            return T.If(self.cond_expr(1), T.Return(self.return_value()))
        if k == "goto":
            name = self.name("lab")
            self.pick(self.label_stack).append(name)
            jump = T.Goto(name)
            return T.If(self.cond_expr(1), jump) if self.chance(0.8) else jump
        raise AssertionError(k)

    def body(self, depth):
        if self.chance(0.6):
            return self.block(depth, self.rng.randint(1, 3))
        return self.stmt(depth)

    def print_stmt(self):
        lv = self.lvalue(set(INTEGRAL_KINDS + ("float", "double")))
        if lv is None:
            lv = self.scratch_lvalue(INT)
        if isinstance(lv, T.Var) and lv.sym.register:
            t = lv.sym.type
            if t.is_float():
                lv = self.scratch_lvalue(INT)
        self.tag += 1
        return T.Print(self.tag, lv)

    def new_local(self, level):
        t = self.object_type(level)
        if self.on("funcptr") and self.on("calls") and self.chance(0.1):
            t = self.fptr_type() or t
        r = self.rng.random()
        if self.on("statics") and r < 0.12 and not (t.is_ptr() and t.base.kind == "func"):
            sym = T.Sym(self.name("l"), t, "lstatic")
            init = self.static_init(t) if self.chance(0.6) or t.is_ptr() else None
            self.add_sym(sym, 0)
            return T.Decl(sym, init), []
        register = t.is_scalar() and r < 0.25
        sym = T.Sym(self.name("l"), t, "local", register=register)
        sym.auto_keyword = not register and self.chance(0.2)
        if t.is_scalar() and self.on("autoinit") and self.chance(0.5):
            init = self.pointer(t.base, level) if t.is_ptr() else self.small(
                lambda: self.expr(self.rng.randint(0, 2)), lambda: T.Const("int", 6))
            self.add_sym(sym, level)
            return T.Decl(sym, init), []
        sym.ready = False
        self.add_sym(sym, level)
        return T.Decl(sym), [sym]

    def fill(self, sym):
        """Statements that give every scalar of an uninitialized local a value."""
        out = []
        self.fill_object(T.Var(sym), sym.type, out, sym.life)
        sym.ready = True
        return out

    def fill_object(self, e, t, out, life):
        if t.kind == "array":
            if t.count > 2 and self.on("loops") and t.base.is_scalar():
                c = self.counter(t.count - 1)
                body = T.ExprStmt(T.Assign("=", T.Index(e, T.Var(c)), self.fill_value(t.base, life, c)))
                self.release(c)
                out.append(T.For(T.Assign("=", T.Var(c), T.Const("int", 0)),
                                 T.Binary("<", T.Var(c), T.Const("int", t.count)),
                                 T.IncDec("++", False, T.Var(c)), body))
                return
            for i in range(t.count):
                self.fill_object(T.Index(e, T.Const("int", i)), t.base, out, life)
            return
        if t.kind == "struct":
            members = t.sdef.members
            if t.sdef.union:
                # the largest member covers every byte
                members = [max(members, key=lambda m: m[1].size)]
            for m, mt in members:
                self.fill_object(T.Member(e, m, False), mt, out, life)
            return
        out.append(T.ExprStmt(T.Assign("=", e, self.fill_value(t, life))))

    def fill_value(self, t, life, counter=None):
        if t.is_ptr():
            return self.pointer(t.base, life)
        if counter is not None and self.chance(0.5):
            return T.Binary(self.pick(["+", "*", "-"]), T.Var(counter),
                            self.small(lambda: self.expr(1), lambda: T.Const("int", 1)))
        return self.small(lambda: self.expr(self.rng.randint(0, 2)), lambda: T.Const("int", 2))

    def block(self, depth, nstmts, extra_decls=0, prologue=None):
        self.level += 1
        self.scopes.append([])
        decls, fills = [], []
        for _ in range(self.rng.randint(0, 2) + extra_decls):
            d, uninit = self.new_local(self.level)
            decls.append(d)
            fills += uninit
        stmts = []
        for sym in fills:
            stmts += self.fill(sym)
        if prologue is not None:
            stmts += prologue()
        self.label_stack.append([])
        for _ in range(nstmts):
            stmts.append(self.stmt(depth))
        for name in self.label_stack.pop():
            stmts.append(T.Label(name))
            if self.chance(0.5):
                stmts.append(self.stmt(0))
        self.scopes.pop()
        self.level -= 1
        return T.Block(decls, stmts)

    # ---- loops ----
    def counter(self, hi, lo=0):
        """A loop counter that takes values from lo to hi inside the loop."""
        free = [c for c in self.counters if c not in self.active]
        if free and self.chance(0.7):
            c = self.pick(free)
        else:
            kind = self.pick(["int", "int", "int", "char", "short", "unsigned"]
                             + (["long"] if self.on("longs") else []))
            c = T.Sym(self.name("i"), SCALAR[kind], "local", register=self.chance(0.3))
            c.counter = True
            c.life = 2
            self.counters.append(c)
        c.lo, c.hi = lo, hi
        self.active.append(c)
        return c

    def release(self, c):
        self.active.remove(c)

    def loop(self, depth):
        trip = self.rng.randint(1, 5)
        form = self.pick(["up", "up", "down", "step", "while", "do"])
        lo, hi = {"up": (0, trip - 1), "down": (1, trip), "step": (0, 2 * trip - 2),
                  "while": (0, trip - 1), "do": (0, trip - 1)}[form]
        c = self.counter(hi, lo)
        if c.type.kind == "unsigned" and form in ("down", "while") and not self.on("warn"):
            form, lo, hi = "up", 0, trip - 1
            c.lo, c.hi = lo, hi
        v = T.Var
        saved_mult, saved_switch = self.mult, self.in_switch
        self.mult *= trip + 1
        self.loops += 1
        self.in_switch = 0
        body = self.body(depth)
        self.loops -= 1
        self.mult, self.in_switch = saved_mult, saved_switch
        self.release(c)
        k = lambda n: T.Const("int", n)
        if form == "up":
            return T.For(T.Assign("=", v(c), k(0)), T.Binary("<", v(c), k(trip)),
                         T.IncDec("++", self.chance(0.5), v(c)), body)
        if form == "down":
            return T.For(T.Assign("=", v(c), k(trip)), T.Binary(">", v(c), k(0)),
                         T.IncDec("--", self.chance(0.5), v(c)), body)
        if form == "step":
            return T.For(T.Assign("=", v(c), k(0)), T.Binary("<", v(c), k(2 * trip)),
                         T.Assign("+=", v(c), k(2)), body)
        if form == "while":
            return T.Block([], [T.ExprStmt(T.Assign("=", v(c), k(trip))),
                                T.While(T.Binary(">", T.IncDec("--", False, v(c)), k(0)), body)])
        return T.Block([], [T.ExprStmt(T.Assign("=", v(c), k(0))),
                            T.DoWhile(body, T.Binary("<", T.IncDec("++", True, v(c)), k(trip)))])

    def walk(self):
        """A pointer running over an array: for (p = a; p < a + n; p++) ..."""
        arrs = [s for s in self.visible() if s.type.kind == "array" and s.type.base.is_arith()]
        if not arrs:
            return self.print_stmt()
        a = self.pick(arrs)
        n = a.type.count
        ps = [s for s in self.visible() if s.type == ptr(a.type.base) and s.life >= a.life
              and not s.counter]
        if ps:
            p = self.pick(ps)
        else:
            p = self.scratch_lvalue(ptr(a.type.base)).sym
        saved = self.mult
        self.mult *= n + 1
        self.loops += 1
        saved_switch, self.in_switch = self.in_switch, 0
        lv = self.lvalue(set(INTEGRAL_KINDS + ("float", "double")), writable=True)
        self.loops -= 1
        self.mult = saved
        self.in_switch = saved_switch
        if lv is None:
            lv = self.scratch_lvalue(INT)
        op = self.pick(["+=", "-=", "^=", "="]) if self.on("compound") else "="
        if op == "^=" and self.lvalue_type(lv) is not None and \
                (self.lvalue_type(lv).is_float() or a.type.base.is_float()):
            op = "+="
        body = T.ExprStmt(T.Assign(op, lv, T.Deref(T.Var(p))))
        return T.For(T.Assign("=", T.Var(p), T.Var(a)),
                     T.Binary("<", T.Var(p), T.Binary("+", T.Var(a), T.Const("int", n))),
                     T.IncDec("++", False, T.Var(p)), body)

    def switch(self, depth):
        e = self.expr(self.rng.randint(0, 2), integral=True)
        if self.chance(0.5):
            e = T.Binary("&", e, T.Const("int", 7))
        if not self.on("bareobj"):
            e = T.Binary("^", e, T.Const("int", 2))
        labels = self.rng.sample(range(-2, 9), self.rng.randint(1, 5))
        if self.chance(0.3):
            labels.append(self.pick([255, -128, 1000, -32768, 32767]))
        groups = []
        i = 0
        while i < len(labels):
            n = self.rng.randint(1, 2)
            groups.append([labels[i:i + n], []])
            i += n
        if self.chance(0.6):
            g = self.pick(groups + [[[], []]])
            if g not in groups:
                groups.insert(self.rng.randint(0, len(groups)), g)
            g[0].append(None)
        self.in_switch += 1
        cases = []
        for labs, _ in groups:
            stmts = [self.stmt(depth) for _ in range(self.rng.randint(0, 2))]
            if self.chance(0.7):
                stmts.append(T.Break())
            cases.append(T.Case(labs, stmts))
        self.in_switch -= 1
        return T.Switch(e, cases)

    # ---- functions ----
    def return_value(self):
        e = self.small(lambda: self.expr(self.rng.randint(1, 3)), lambda: T.Const("int", 4))
        if not self.on("bareobj"):
            t = self.lvalue_type(e)
            e = T.Binary("^" if t is not None and t.is_integral() else "+", e, T.Const("int", 5))
        return e

    def param(self):
        t = self.object_type(1) if self.on("pointers") else self.scalar()
        if t.kind in ("array", "struct"):
            t = ptr(t.base if t.kind == "array" else t)
            if t.base.kind == "array":
                t = ptr(INT)
        p = T.Sym(self.name("p"), t, "param", register=t.is_scalar() and self.chance(0.1))
        if t.kind == "float":
            p.type = SCALAR["double"]
            p.declared_float = True
        return p

    def function(self, name, ret, params, main=False, recursive=False):
        self.func = T.Func(name, ret, params, None)
        self.counters, self.active = [], []
        self.fcost = 0
        self.mult = 1
        self.level = 1
        self.scopes.append([])
        for p in params:
            self.add_sym(p, 1)
        size = self.size
        prologue = None
        if recursive:
            params[0].depth = True
            params[0].readonly = True

            def prologue():
                # the depth bound comes first; only then may the body call itself
                guard = T.If(T.Binary("<=", T.Var(params[0]), T.Const("int", 0)),
                             T.Return(self.return_value()))
                self.func.self_calls = 0
                return [guard]
        body = self.block(self.rng.randint(1, 3), max(1, int(self.rng.randint(2, 7) * size)),
                          extra_decls=self.rng.randint(1, 3), prologue=prologue)
        if main:
            body.stmts += self.main_calls()
            body.stmts += self.print_globals()
        self.level = 2
        self.scopes.append(list(self.visible_top(body)))
        if not main:
            body.stmts += self.print_locals(body)
        body.stmts.append(T.Return(self.return_value()))
        self.scopes.pop()
        self.scopes.pop()
        self.level = 0
        body.decls += [T.Decl(c) for c in self.counters]
        self.func.body = body
        self.cost[self.func] = (self.fcost + 1) * (15 if recursive else 1)
        self.func.self_calls = 2
        return self.func

    def visible_top(self, body):
        for d in body.decls:
            d.sym.ready = True
            yield d.sym

    def print_locals(self, body):
        out = []
        syms = [d.sym for d in body.decls if d.sym.type.is_arith()
                and not (d.sym.register and d.sym.type.is_float())]
        for s in self.rng.sample(syms, min(len(syms), 2)):
            self.tag += 1
            out.append(T.Print(self.tag, T.Var(s)))
        return out

    def main_calls(self):
        out = []
        self.mult = 1
        for f in self.funcs:
            if self.chance(0.8) and self.cost[f] <= CALL_BUDGET:
                tmp = self.scratch_lvalue(f.ret)
                out.append(T.ExprStmt(T.Assign("=", tmp, self.call_of(f))))
                self.tag += 1
                out.append(T.Print(self.tag, T.Var(tmp.sym)))
        return out

    def call_of(self, f):
        self.fcost += self.cost[f]
        return self.small(lambda: T.Call(f, [self.argument(p, 2) for p in f.params]),
                          lambda: T.Call(f, [self.argument(p, 0) for p in f.params]),
                          TYPE_POOL_SHARE)

    def print_globals(self):
        out = []
        for g in self.globals:
            if g.sym.name.startswith("z"):
                continue
            self.leaves(T.Var(g.sym), g.sym.type, out)
        return out

    def leaves(self, e, t, out):
        if t.kind == "array":
            for i in range(t.count):
                self.leaves(T.Index(e, T.Const("int", i)), t.base, out)
        elif t.kind == "struct":
            for m, mt in t.sdef.members:
                self.leaves(T.Member(e, m, False), mt, out)
        elif t.kind == "ptr":
            if t.base.is_arith():
                self.tag += 1
                out.append(T.Print(self.tag, T.Deref(e)))
        else:
            self.tag += 1
            out.append(T.Print(self.tag, e))

    # ---- globals ----
    def static_init(self, t):
        """A static initializer for type t, or None (unions cannot be initialized)."""
        if not initializable(t):
            return None
        if t.kind == "array":
            if t.base.kind == "char" and self.chance(0.3) and t.count > 1:
                n = self.rng.randint(0, t.count - 1)
                return T.InitString("".join(self.pick("abcxyz019") for _ in range(n)))
            n = self.rng.randint(1, t.count)
            return T.InitList([self.static_init(t.base) for _ in range(n)])
        if t.kind == "struct":
            ok = 0
            while ok < len(t.sdef.members) and initializable(t.sdef.members[ok][1]):
                ok += 1
            if ok == 0:
                return None
            n = self.rng.randint(1, ok)
            return T.InitList([self.static_init(mt) for _, mt in t.sdef.members[:n]])
        if t.is_ptr():
            return T.InitScalar(self.address_constant(t.base))
        c = self.const_of(t) if self.chance(0.95) else self.const(self.pick(
            ["int"] + (["long"] if self.on("longs") else []) +
            (["double"] if self.on("floats") else [])))
        if not self.on("constconv") and t.kind in ("char", "short") and c.kind != "int":
            c = self.const("int")
        if not self.on("floatinit") and t.is_integral() and isinstance(c, T.Const) and \
                c.kind == "double":
            c = self.const("int")
        if not self.on("roundinit") and t.is_float() and isinstance(c, T.Const) and \
                c.kind == "long":
            c = self.const("double")
        if isinstance(c, T.Const) and c.value < 0 and self.chance(0.5):
            c = T.Unary("-", T.Const(c.kind, -c.value)) if c.value != -32768 and \
                c.value != -(1 << 31) else c
        return T.InitScalar(c)

    def address_constant(self, base):
        cands = [g.sym for g in self.globals if not g.sym.name.startswith("z")]
        arrs = [s for s in cands if s.type.kind == "array" and s.type.base == base]
        if arrs and self.chance(0.5):
            s = self.pick(arrs)
            k = self.rng.randrange(s.type.count)
            if self.chance(0.5):
                return T.Var(s) if k == 0 else T.Binary("+", T.Var(s), T.Const("int", k))
            return T.AddrOf(T.Index(T.Var(s), T.Const("int", k)))
        objs = [s for s in cands if s.type == base]
        if objs:
            return T.AddrOf(T.Var(self.pick(objs)))
        for s in cands:
            if s.type.kind == "struct":
                for m, mt in s.type.sdef.members:
                    if mt == base:
                        return T.AddrOf(T.Member(T.Var(s), m, False))
        return T.AddrOf(self.scratch_lvalue(base))

    def make_globals(self):
        for _ in range(max(1, int(self.rng.randint(3, 9) * self.size))):
            t = self.object_type(0)
            storage = "static" if self.on("statics") and self.chance(0.2) else "global"
            sym = T.Sym(self.name("g"), t, storage)
            init = self.static_init(t) if self.chance(0.6) or t.is_ptr() else None
            sym.life = 0
            self.globals.append(T.GlobalDecl(sym, init))
            self.scopes[0].append(sym)

    def program(self):
        self.scratch = {}
        self.scopes = [[]]
        self.make_structs()
        self.typedefs = []
        if self.on("typedef"):
            for _ in range(self.rng.randint(1, 3)):
                self.typedefs.append((self.name("t"), self.object_type(0)))
        self.make_globals()
        nfuncs = self.rng.randint(1, 5) if self.on("calls") else 0
        for _ in range(int(nfuncs * self.size + 0.5)):
            ret = self.scalar()
            params = [self.param() for _ in range(self.rng.choice([0, 1, 2, 2, 3, 3, 4, 6]))]
            recursive = self.on("recursion") and self.chance(0.3)
            if recursive:
                params.insert(0, T.Sym(self.name("p"), INT, "param"))
            f = self.function(self.name("f"), ret, params, recursive=recursive)
            f.spell_int = self.chance(0.5)
            f.static = self.on("statics") and self.chance(0.2)
            self.funcs.append(f)
        main = self.function("main", INT, [], main=True)
        self.funcs.append(main)
        program = T.Program(self.structs, self.globals, self.funcs)
        program.typedefs = self.typedefs
        for node in T.walk(program):
            if isinstance(node, (T.Decl, T.GlobalDecl)):
                self.maybe_typedef(node.sym)
            elif isinstance(node, T.Func):
                for p in node.params:
                    if not getattr(p, "declared_float", False):
                        self.maybe_typedef(p)
            elif isinstance(node, T.Cast):
                self.maybe_typedef(node, node.to)
        return program

    def maybe_typedef(self, holder, t=None):
        t = holder.type if t is None else t
        names = [name for name, tt in self.typedefs if tt == t]
        if names and self.chance(0.6):
            holder.tdname = self.pick(names)


def build(seed, features, size=1.0):
    rng = random.Random(seed)
    return Gen(rng, set(features), size).program()
