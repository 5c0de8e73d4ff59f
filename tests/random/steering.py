"""Static checks for the feature groups that steer around known compiler faults.

The generator avoids these constructs when their group is left out; the reducer uses the same
checks so that shrinking a program cannot wander from the fault it started with into one of
the faults being steered around."""
import tree as T

NARROW = ("char", "short")
WIDE = ("long", "float", "double")


FOLDED = ("*", "/", "%", "+", "-", "<<", ">>", "&", "|", "^") + \
    ("<", ">", "<=", ">=", "==", "!=")


def constant(e):
    """Whether the compiler's first pass leaves e as a constant, perhaps under conversions:
    it folds int operations on int constants and ?: with a constant condition."""
    if isinstance(e, (T.Const, T.SizeOf)):
        return True
    if isinstance(e, T.Cast):
        return constant(e.e)
    if isinstance(e, T.Unary):
        return e.op in ("-", "~") and constant(e.e)
    if isinstance(e, T.Binary) and e.op in FOLDED:
        return all(constant(x) and x.t is not None and x.t.kind == "int" for x in (e.a, e.b))
    if isinstance(e, T.Cond):
        return constant(e.c) and e.c.t is not None and e.c.t.kind == "int" and \
            (constant(e.a) or constant(e.b))
    return False


def value_unused(parent, field):
    """Whether an expression in this position has its value thrown away."""
    if isinstance(parent, T.ExprStmt):
        return True
    if isinstance(parent, T.For) and field in ("init", "step"):
        return True
    return isinstance(parent, T.Binary) and parent.op == "," and field == "a"


def statement_root(parent, field):
    """Whether an expression is the whole expression of a statement, its value unused."""
    return isinstance(parent, T.ExprStmt) or \
        (isinstance(parent, T.For) and field in ("init", "step"))


def bare(e):
    """An operand that the compiler reduces to a plain object (no operator left above it)."""
    while isinstance(e, T.Cast):
        e = e.e
    if isinstance(e, (T.Var, T.Deref, T.Index, T.Member)):
        return True
    if isinstance(e, T.Binary) and e.op == "*" and isinstance(e.b, T.Const) and e.b.value == 1:
        return True
    return isinstance(e, T.Binary) and e.op == "," and bare(e.b)


def violations(program, features):
    """Names of left-out feature groups whose constructs occur in the program."""
    found = set()
    parents = {}
    for node in T.walk(program):
        for field, _, kid in node.children():
            parents[id(kid)] = (node, field)
    parent_func = {}
    for f in program.funcs:
        for node in T.walk(f.body):
            parent_func[id(node)] = f

    def inside(node, kinds, stop):
        p = parents.get(id(node))
        while p is not None:
            if isinstance(p[0], stop):
                return False
            if isinstance(p[0], kinds):
                return True
            p = parents.get(id(p[0]))
        return False

    for node in T.walk(program):
        parent, field = parents.get(id(node), (None, None))
        if isinstance(node, T.Decl) and node.init is not None and node.sym.storage != "lstatic":
            found.add("autoinit")
        if isinstance(node, (T.Return, T.Switch)) and bare(node.e):
            found.add("bareobj")
        if isinstance(node, T.Binary) and node.op == "," and bare(node.b) and \
                not value_unused(parent, field):
            found.add("bareobj")
        narrowed = narrowing_operand(node, parent_func.get(id(node)))
        if narrowed is not None and constant(narrowed) and narrowed.t is not None and \
                narrowed.t.kind in WIDE:
            found.add("constconv")
        if isinstance(node, T.Assign) and node.op != "=" and node.t is not None:
            wide = node.target.t.size >= 4
            if wide and not isinstance(node.target, T.Var) and not statement_root(parent, field):
                found.add("wideop")
            if not isinstance(node.target, T.Var) and any(
                    isinstance(k, T.Assign) and k.op != "=" for k in T.walk(node.value)):
                found.add("nestedop")
        if isinstance(node, T.Binary) and node.op in CMP and short_widened(node) is not None:
            found.add("ushort")
        if isinstance(node, T.Continue) and inside(node, T.Switch, (T.While, T.DoWhile, T.For)):
            found.add("switchcont")
    for sdef in program.structs:
        if sdef.members and sdef.members[0][1].kind in WIDE:
            found.add("widefirst")
    statics = [(g.sym, g.init) for g in program.globals] + [
        (n.sym, n.init) for n in T.walk(program)
        if isinstance(n, T.Decl) and n.sym.storage == "lstatic"]
    for sym, init in statics:
        for item, t in scalar_inits(init, sym.type):
            if t.is_integral() and item.e.t is not None and item.e.t.is_float():
                found.add("floatinit")
            if t.is_float() and item.e.t is not None and item.e.t.kind == "long":
                found.add("roundinit")
    return found - set(features)


CMP = ("<", ">", "<=", ">=", "==", "!=")


def scalar_inits(init, t):
    """(InitScalar, its object type) for every scalar of a static initializer."""
    if isinstance(init, T.InitScalar):
        yield init, t
    elif isinstance(init, T.InitList):
        if t.kind == "array":
            types = [t.base] * len(init.items)
        elif t.kind == "struct":
            types = [mt for _, mt in t.sdef.members]
        else:
            types = []
        for item, it in zip(init.items, types):
            yield from scalar_inits(item, it)


def narrowing_operand(node, func):
    """The operand that node converts to char or short, if it does."""
    if isinstance(node, T.Cast) and node.to.kind in NARROW:
        return node.e
    if isinstance(node, T.Assign) and node.op == "=" and node.target.t is not None and \
            node.target.t.kind in NARROW:
        return node.value
    if isinstance(node, T.Decl) and node.sym.type.kind in NARROW and isinstance(node.init, T.Expr):
        return node.init
    if isinstance(node, T.Return) and func is not None and func.ret.kind in NARROW:
        return node.e
    return None


def short_widened(node):
    """The operand of a comparison done as unsigned or long that is a short underneath."""
    from ktypes import usual
    a, b = node.a.t, node.b.t
    if a is None or b is None or not (a.is_arith() and b.is_arith()):
        return None
    if usual(a, b).kind not in ("unsigned", "long"):
        return None
    for side in ("a", "b"):
        e = getattr(node, side)
        while isinstance(e, T.Cast) and e.to.kind in ("int", "unsigned", "long"):
            e = e.e
        if e.t is not None and e.t.kind == "short":
            return side
    return None
