"""Types every expression of a program and rejects trees outside the dialect subset that the
evaluator models. The generator only builds valid trees; the reducer relies on this check to
throw away candidates that its edits made invalid (an undeclared name, a mismatched type)."""
from ktypes import SCALAR, array, func, promote, ptr, usual
import tree as T

INT = SCALAR["int"]


class Invalid(Exception):
    pass


def initializable(t):
    """Whether t can have a static initializer: not a union, nor anything holding one (the
    compiler initializes every member of a struct, given in the source or not)."""
    while t.kind == "array":
        t = t.base
    if t.kind != "struct":
        return True
    return not t.sdef.union and all(initializable(mt) for _, mt in t.sdef.members)


def fail(why):
    raise Invalid(why)


def rtype(e):
    """The type of e as an rvalue: arrays decay to pointers; structs have none."""
    t = e.t
    if t.kind == "array":
        return ptr(t.base)
    if t.kind == "struct":
        fail("struct used as a value")
    return t


def is_lvalue(e):
    if isinstance(e, T.Var):
        return e.sym.storage != "func"
    return isinstance(e, (T.Deref, T.Index, T.Member))


def scalar_lvalue(e):
    return is_lvalue(e) and e.t.is_scalar()


ARITH_OPS = ("+", "-", "*", "/", "%")
SHIFT_OPS = ("<<", ">>")
BIT_OPS = ("&", "|", "^")
CMP_OPS = ("<", ">", "<=", ">=", "==", "!=")


def binary_type(op, a, b):
    """Result type of a op b for rvalue types a and b (also the value of a compound op)."""
    if op in ARITH_OPS:
        if a.is_arith() and b.is_arith():
            if op == "%" and not (a.is_integral() and b.is_integral()):
                fail("% of floating")
            return usual(a, b)
        if (a.is_ptr() and a.base.kind == "func") or (b.is_ptr() and b.base.kind == "func"):
            fail("arithmetic on a function pointer")
        if op == "+" and a.is_ptr() and b.is_integral():
            return a
        if op == "+" and a.is_integral() and b.is_ptr():
            return b
        if op == "-" and a.is_ptr() and b.is_integral():
            return a
        if op == "-" and a.is_ptr() and b.is_ptr() and a == b:
            return INT
        fail("operands of " + op)
    if op in SHIFT_OPS:
        if a.is_integral() and b.is_integral():
            return promote(a)
        fail("shift operands")
    if op in BIT_OPS:
        if a.is_integral() and b.is_integral():
            return usual(a, b)
        fail("bitwise operands")
    if op in CMP_OPS:
        if a.is_arith() and b.is_arith():
            return INT
        if a.is_ptr() and b.is_ptr() and a == b:
            return INT
        fail("comparison operands")
    if op in ("&&", "||"):
        if a.is_scalar() and b.is_scalar():
            return INT
        fail("logical operands")
    if op == ",":
        return b
    fail("operator " + op)


def param_accepts(param, arg):
    """Whether an argument of rvalue type arg (promoted by the call) fits the parameter."""
    p, a = param.kind, promote(arg)
    if p in ("char", "short", "int", "unsigned"):
        return a.kind in ("int", "unsigned")
    if p == "long":
        return a.kind == "long"
    if p in ("float", "double"):
        return a.kind == "double"
    return param == arg


class Checker:
    def __init__(self, program):
        self.program = program
        self.scopes = []
        self.loops = 0
        self.switches = 0
        self.func = None
        self.funcs_seen = set()
        self.labels = []
        self.function_labels = set()

    # ---- scopes ----
    def visible(self, sym):
        return any(sym in s for s in self.scopes)

    def run(self):
        names = set()
        for sdef in self.program.structs:
            for mname, _ in sdef.members:
                if mname in names:
                    fail("member name repeated")
                names.add(mname)
        self.scopes.append(set())
        for g in self.program.globals:
            if g.init is not None:
                self.static_init(g.sym.type, g.init)
            self.scopes[0].add(g.sym)
        for f in self.program.funcs:
            self.function(f)
            self.funcs_seen.add(f)
        if not self.program.funcs or self.program.funcs[-1].name != "main":
            fail("no main")

    def function(self, f):
        self.func = f
        self.function_labels = set()
        self.scopes.append(set(f.params))
        self.block(f.body)
        self.scopes.pop()
        self.func = None

    # ---- statements ----
    def block(self, b):
        self.scopes.append(set())
        for d in b.decls:
            if d.init is not None:
                if d.sym.storage == "lstatic":
                    self.static_init(d.sym.type, d.init)
                else:
                    if not d.sym.type.is_scalar():
                        fail("initialized automatic aggregate")
                    self.assign_compat(d.sym.type, rtype(self.expr(d.init)))
            self.scopes[-1].add(d.sym)
        here = {s.name for s in b.stmts if isinstance(s, T.Label)}
        if here & self.function_labels or len(here) != sum(isinstance(s, T.Label) for s in b.stmts):
            fail("label defined twice")
        self.function_labels |= here
        self.labels.append(here)
        for s in b.stmts:
            self.stmt(s)
        self.labels.pop()
        self.scopes.pop()

    def cond(self, e):
        if not rtype(self.expr(e)).is_scalar():
            fail("condition")

    def stmt(self, s):
        if isinstance(s, T.ExprStmt):
            rtype(self.expr(s.e))
        elif isinstance(s, T.Block):
            self.block(s)
        elif isinstance(s, T.If):
            self.cond(s.c)
            self.stmt(s.then)
            if s.els is not None:
                self.stmt(s.els)
        elif isinstance(s, (T.While, T.DoWhile)):
            self.cond(s.c)
            self.loops += 1
            self.stmt(s.body)
            self.loops -= 1
        elif isinstance(s, T.For):
            for e in (s.init, s.step):
                if e is not None:
                    rtype(self.expr(e))
            if s.c is not None:
                self.cond(s.c)
            self.loops += 1
            self.stmt(s.body)
            self.loops -= 1
        elif isinstance(s, T.Break):
            if not (self.loops or self.switches):
                fail("break outside")
        elif isinstance(s, T.Continue):
            if not self.loops:
                fail("continue outside")
        elif isinstance(s, T.Return):
            t = rtype(self.expr(s.e))
            self.assign_compat(self.func.ret, t)
        elif isinstance(s, T.Switch):
            if not rtype(self.expr(s.e)).is_integral():
                fail("switch on non-integral")
            labels = [v for c in s.cases for v in c.labels]
            if len(labels) != len(set(labels)):
                fail("duplicate case")
            self.switches += 1
            for c in s.cases:
                for st in c.stmts:
                    self.stmt(st)
            self.switches -= 1
        elif isinstance(s, T.Goto):
            if not any(s.label in labels for labels in self.labels):
                fail("goto to a label outside the enclosing blocks")
        elif isinstance(s, T.Label):
            pass
        elif isinstance(s, T.Print):
            self.expr(s.e)
            if not (scalar_lvalue(s.e) and s.e.t.is_arith()):
                fail("print of a non-lvalue")
        else:
            fail("statement " + type(s).__name__)

    def assign_compat(self, target, value):
        if target.is_arith() and value.is_arith():
            return
        if target.is_ptr() and value.is_ptr() and target == value:
            return
        fail("assignment types")

    # ---- static initializers ----
    def static_init(self, t, init):
        if isinstance(init, T.InitString):
            if not (t.kind == "array" and t.base.kind == "char" and len(init.text) < t.count):
                fail("string initializer")
            return
        if isinstance(init, T.InitList):
            if t.kind == "array":
                if len(init.items) > t.count:
                    fail("too many initializers")
                for item in init.items:
                    self.static_init(t.base, item)
                return
            if t.kind == "struct":
                if not initializable(t):
                    fail("initializer of a union or of a struct holding one")
                if len(init.items) > len(t.sdef.members):
                    fail("too many initializers")
                for item, (_, mt) in zip(init.items, t.sdef.members):
                    self.static_init(mt, item)
                return
            fail("braced scalar")
        if not t.is_scalar():
            fail("scalar initializer of aggregate")
        e = init.e
        self.expr(e)
        if t.is_arith():
            if not (self.constant(e) and e.t.is_arith()):
                fail("non-constant initializer")
        else:
            if not (self.address_constant(e) and rtype(e) == t):
                fail("non-address initializer")

    def constant(self, e):
        if isinstance(e, T.Const):
            return True
        if isinstance(e, T.Unary) and e.op == "-":
            return isinstance(e.e, T.Const)
        return isinstance(e, T.Cast) and self.constant(e.e) and not isinstance(e.e, T.Cast)

    def address_constant(self, e):
        """&global-lvalue, a global array, or one of those plus or minus an int constant."""
        if isinstance(e, T.Binary) and e.op in ("+", "-"):
            return self.address_constant(e.a) and isinstance(e.b, T.Const) and e.b.kind == "int"
        if isinstance(e, T.Var):
            return e.t.kind == "array" and e.sym.storage in ("global", "static", "lstatic")
        if isinstance(e, T.StrLit):
            return True
        if isinstance(e, T.AddrOf):
            return self.static_lvalue(e.e)
        return False

    def static_lvalue(self, e):
        if isinstance(e, T.Var):
            return e.sym.storage in ("global", "static", "lstatic")
        if isinstance(e, T.Member) and not e.arrow:
            return self.static_lvalue(e.e)
        if isinstance(e, T.Index):
            return isinstance(e.i, T.Const) and e.i.kind == "int" and self.static_lvalue(e.a)
        return False

    # ---- expressions ----
    def expr(self, e):
        e.t = self.type_of(e)
        e.kse = any(getattr(k, "se", False) for _, _, k in e.children())
        e.se = e.kse or isinstance(e, (T.Assign, T.IncDec, T.Call, T.CallPtr))
        return e

    def type_of(self, e):
        if isinstance(e, T.Const):
            return SCALAR[e.kind]
        if isinstance(e, T.SizeOf):
            return INT
        if isinstance(e, T.Var):
            if not self.visible(e.sym):
                fail("name out of scope: " + e.sym.name)
            return e.sym.type
        if isinstance(e, T.Cast):
            src = rtype(self.expr(e.e))
            if e.to.is_arith() and src.is_arith():
                return e.to
            if e.to.is_ptr() and src.is_ptr():
                return e.to
            fail("cast")
        if isinstance(e, T.Unary):
            t = rtype(self.expr(e.e))
            if e.op == "-" and t.is_arith():
                return promote(t)
            if e.op == "~" and t.is_integral():
                return promote(t)
            if e.op == "!" and t.is_scalar():
                return INT
            fail("unary " + e.op)
        if isinstance(e, T.Binary):
            a = rtype(self.expr(e.a))
            b = rtype(self.expr(e.b))
            return binary_type(e.op, a, b)
        if isinstance(e, T.Cond):
            self.cond(e.c)
            a = rtype(self.expr(e.a))
            b = rtype(self.expr(e.b))
            if a.is_arith() and b.is_arith():
                return usual(a, b)
            if a.is_ptr() and a == b:
                return a
            fail("conditional operands")
        if isinstance(e, T.Assign):
            self.expr(e.target)
            v = rtype(self.expr(e.value))
            if not scalar_lvalue(e.target):
                fail("assignment to a non-lvalue")
            t = e.target.t
            if e.op == "=":
                self.assign_compat(t, v)
            else:
                r = binary_type(e.op[:-1], t, v)
                if t.is_ptr() and not r.is_ptr():
                    fail("compound pointer assignment")
                if t.is_arith() and not r.is_arith():
                    fail("compound assignment types")
            return t
        if isinstance(e, T.IncDec):
            self.expr(e.target)
            if not scalar_lvalue(e.target):
                fail("++ of a non-lvalue")
            if e.target.t.is_ptr() and e.target.t.base.kind == "func":
                fail("++ of a function pointer")
            return e.target.t
        if isinstance(e, T.Call):
            f = e.func
            if f not in self.funcs_seen and f is not self.func:
                fail("call of a later function")
            if len(e.args) != len(f.params):
                fail("argument count")
            for a, p in zip(e.args, f.params):
                if not param_accepts(p.type, rtype(self.expr(a))):
                    fail("argument type")
            return f.ret
        if isinstance(e, T.FuncRef):
            if e.func not in self.funcs_seen and e.func is not self.func:
                fail("pointer to a later function")
            return ptr(func(e.func.ret, [p.type for p in e.func.params]))
        if isinstance(e, T.StrLit):
            return array(SCALAR["char"], len(e.text) + 1)
        if isinstance(e, T.CallPtr):
            t = rtype(self.expr(e.e))
            if not (t.is_ptr() and t.base.kind == "func"):
                fail("call through a non-function pointer")
            if len(e.args) != len(t.base.sig):
                fail("argument count")
            for a, p in zip(e.args, t.base.sig):
                if not param_accepts(p, rtype(self.expr(a))):
                    fail("argument type")
            return t.base.base
        if isinstance(e, T.AddrOf):
            self.expr(e.e)
            if e.e.t.kind == "array" or not is_lvalue(e.e):
                fail("& of a non-lvalue")
            if isinstance(e.e, T.Var) and e.e.sym.register:
                fail("& of a register variable")
            return ptr(e.e.t)
        if isinstance(e, T.Deref):
            t = rtype(self.expr(e.e))
            if not t.is_ptr() or t.base.kind == "func":
                fail("* of a non-pointer")
            return t.base
        if isinstance(e, T.Index):
            a = rtype(self.expr(e.a))
            i = rtype(self.expr(e.i))
            if not (a.is_ptr() and i.is_integral()):
                fail("subscript")
            return a.base
        if isinstance(e, T.Member):
            self.expr(e.e)
            if e.arrow:
                st = rtype(e.e)
                if not (st.is_ptr() and st.base.kind == "struct"):
                    fail("-> of a non-struct pointer")
                st = st.base
            else:
                st = e.e.t
                if st.kind != "struct" or not is_lvalue(e.e):
                    fail(". of a non-struct")
            try:
                return st.sdef.offset(e.name)[1]
            except KeyError:
                fail("no such member")
        fail("expression " + type(e).__name__)


def check(program):
    Checker(program).run()
    return program
