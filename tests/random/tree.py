"""The program tree shared by the generator, the checker, the evaluator, the printer and the
reducer. Nodes are plain mutable objects; `CHILDREN` names the fields that hold sub-nodes so
that the reducer can walk and rewrite any tree without knowing its node kinds."""
import copy


class Node:
    CHILDREN = ()
    t = None  # the C type, set by check.py

    def children(self):
        """(field, index or None, node) for every sub-node."""
        for field in self.CHILDREN:
            value = getattr(self, field)
            if isinstance(value, list):
                for i, item in enumerate(value):
                    if isinstance(item, Node):
                        yield field, i, item
            elif isinstance(value, Node):
                yield field, None, value

    def replace_child(self, field, index, new):
        if index is None:
            setattr(self, field, new)
        else:
            getattr(self, field)[index] = new


# ---- symbols ------------------------------------------------------------------------------

class Sym:
    """A named object or function. storage: global, static (file-level static), lstatic
    (static inside a function), local, param, func."""

    def __init__(self, name, ctype, storage, register=False):
        self.name = name
        self.type = ctype
        self.storage = storage
        self.register = register
        self.counter = False  # a loop counter: the generator never writes it elsewhere

    def __repr__(self):
        return "Sym(%s)" % self.name


# ---- expressions --------------------------------------------------------------------------

class Expr(Node):
    pass


class Const(Expr):
    """An int, long or double constant (the only constant types the lexer makes)."""

    def __init__(self, kind, value):
        self.kind = kind
        self.value = value


class Var(Expr):
    def __init__(self, sym):
        self.sym = sym


class SizeOf(Expr):
    """sizeof(type): an int constant."""

    def __init__(self, ctype):
        self.of = ctype


class Cast(Expr):
    CHILDREN = ("e",)

    def __init__(self, to, e):
        self.to = to
        self.e = e


class Unary(Expr):
    """op: "-", "~", "!"."""
    CHILDREN = ("e",)

    def __init__(self, op, e):
        self.op = op
        self.e = e


class Binary(Expr):
    """Arithmetic, bitwise, shift, comparison, "&&", "||" and ","."""
    CHILDREN = ("a", "b")

    def __init__(self, op, a, b):
        self.op = op
        self.a = a
        self.b = b


class Cond(Expr):
    CHILDREN = ("c", "a", "b")

    def __init__(self, c, a, b):
        self.c = c
        self.a = a
        self.b = b


class Assign(Expr):
    """op "=" or a compound operator such as "+="."""
    CHILDREN = ("target", "value")

    def __init__(self, op, target, value):
        self.op = op
        self.target = target
        self.value = value


class IncDec(Expr):
    CHILDREN = ("target",)

    def __init__(self, op, prefix, target):
        self.op = op  # "++" or "--"
        self.prefix = prefix
        self.target = target


class Call(Expr):
    CHILDREN = ("args",)

    def __init__(self, func, args):
        self.func = func  # a Func
        self.args = args


class FuncRef(Expr):
    """A function's name used as a value: a pointer to it."""

    def __init__(self, func):
        self.func = func


class CallPtr(Expr):
    """(*e)(args): a call through a pointer to a function."""
    CHILDREN = ("e", "args")

    def __init__(self, e, args):
        self.e = e
        self.args = args


class StrLit(Expr):
    """A string literal: an array of char that must not be written."""

    def __init__(self, text):
        self.text = text


class AddrOf(Expr):
    CHILDREN = ("e",)

    def __init__(self, e):
        self.e = e


class Deref(Expr):
    CHILDREN = ("e",)

    def __init__(self, e):
        self.e = e


class Index(Expr):
    CHILDREN = ("a", "i")

    def __init__(self, a, i):
        self.a = a
        self.i = i


class Member(Expr):
    """e.name, or e->name when arrow."""
    CHILDREN = ("e",)

    def __init__(self, e, name, arrow):
        self.e = e
        self.name = name
        self.arrow = arrow


# ---- statements ---------------------------------------------------------------------------

class Stmt(Node):
    pass


class ExprStmt(Stmt):
    CHILDREN = ("e",)

    def __init__(self, e):
        self.e = e


class Decl(Node):
    """A block-level declaration; init is an expression (automatic) or a static initializer."""
    CHILDREN = ("init",)

    def __init__(self, sym, init=None):
        self.sym = sym
        self.init = init


class Block(Stmt):
    CHILDREN = ("decls", "stmts")

    def __init__(self, decls, stmts):
        self.decls = decls
        self.stmts = stmts


class If(Stmt):
    CHILDREN = ("c", "then", "els")

    def __init__(self, c, then, els=None):
        self.c = c
        self.then = then
        self.els = els


class While(Stmt):
    CHILDREN = ("c", "body")

    def __init__(self, c, body):
        self.c = c
        self.body = body


class DoWhile(Stmt):
    CHILDREN = ("body", "c")

    def __init__(self, body, c):
        self.body = body
        self.c = c


class For(Stmt):
    CHILDREN = ("init", "c", "step", "body")

    def __init__(self, init, c, step, body):
        self.init = init
        self.c = c
        self.step = step
        self.body = body


class Break(Stmt):
    pass


class Continue(Stmt):
    pass


class Return(Stmt):
    CHILDREN = ("e",)

    def __init__(self, e):
        self.e = e


class Case(Node):
    """One group of a switch body: its labels (ints, or None for default) and statements."""
    CHILDREN = ("stmts",)

    def __init__(self, labels, stmts):
        self.labels = labels
        self.stmts = stmts


class Switch(Stmt):
    CHILDREN = ("e", "cases")

    def __init__(self, e, cases):
        self.e = e
        self.cases = cases


class Goto(Stmt):
    """A jump forward to a label of an enclosing statement list."""

    def __init__(self, label):
        self.label = label


class Label(Stmt):
    def __init__(self, name):
        self.name = name


class Print(Stmt):
    """Prints tag and the value of a scalar lvalue (floating values as their bit patterns)."""
    CHILDREN = ("e",)

    def __init__(self, tag, e):
        self.tag = tag
        self.e = e


# ---- static initializers (globals and static locals) --------------------------------------

class Init(Node):
    pass


class InitScalar(Init):
    """A constant expression: Const, Cast of a Const, Unary "-" of one, or an address."""
    CHILDREN = ("e",)

    def __init__(self, e):
        self.e = e


class InitList(Init):
    CHILDREN = ("items",)

    def __init__(self, items):
        self.items = items


class InitString(Init):
    def __init__(self, text):
        self.text = text


# ---- program ------------------------------------------------------------------------------

class Func(Node):
    CHILDREN = ("body",)

    def __init__(self, name, ret, params, body):
        self.name = name
        self.ret = ret  # a scalar CType
        self.params = params  # list of Sym
        self.body = body


class GlobalDecl(Node):
    CHILDREN = ("init",)

    def __init__(self, sym, init=None):
        self.sym = sym
        self.init = init


class Program(Node):
    CHILDREN = ("globals", "funcs")

    def __init__(self, structs, globals_, funcs):
        self.structs = structs  # StructDefs in definition order
        self.globals = globals_  # GlobalDecls
        self.funcs = funcs  # Funcs, callees before callers, main last


def walk(node):
    """Every node of a tree, parents before children."""
    stack = [node]
    while stack:
        n = stack.pop()
        yield n
        kids = [k for _, _, k in n.children()]
        stack.extend(reversed(kids))


def clone(node):
    """A copy of the tree below node that shares symbols, functions and types."""
    new = copy.copy(node)
    for field in node.CHILDREN:
        value = getattr(node, field)
        if isinstance(value, list):
            setattr(new, field, [clone(x) if isinstance(x, Node) else x for x in value])
        elif isinstance(value, Node):
            setattr(new, field, clone(value))
    return new
