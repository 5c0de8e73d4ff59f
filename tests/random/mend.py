"""Turns a generated tree into a program without undefined behaviour.

The evaluator names the node whose evaluation was undefined; mend() replaces it by something
harmless of a fitting type (a small constant, the same expression without its side effects,
or a global that nothing else uses) and the program is evaluated again from the start."""
import random

from check import check, Invalid
from evaluate import OutOfBudget, Pending, evaluate
from ktypes import SCALAR, usual
import generate
import steering
import tree as T

MAX_ROUNDS = 25
# About three bytes of code per node: larger programs would leave too little room for the
# stack below $E000.
MAX_NODES = 10000
MAX_ATTEMPTS = 12


class GenerationFailed(Exception):
    pass


def parent_map(program):
    parents = {}
    for node in T.walk(program):
        for field, index, kid in node.children():
            parents[id(kid)] = (node, field, index)
    return parents


def lvalue_position(parent, field):
    if isinstance(parent, (T.Assign, T.IncDec)) and field == "target":
        return True
    if isinstance(parent, T.AddrOf) or isinstance(parent, T.Print):
        return True
    return isinstance(parent, T.Member) and not parent.arrow


class Mender:
    def __init__(self, program, rng):
        self.program = program
        self.rng = rng
        self.count = 0

    def scratch(self, t):
        for g in self.program.globals:
            if g.sym.name.startswith("z") and g.sym.type == t and g.init is None:
                return T.Var(g.sym)
        names = {g.sym.name for g in self.program.globals}
        n = 1
        while "zm%d" % n in names:
            n += 1
        sym = T.Sym("zm%d" % n, t, "global")
        self.program.globals.append(T.GlobalDecl(sym))
        return T.Var(sym)

    def constant(self, t):
        v = self.rng.choice([1, 2, 3, 5, 6, 7, 9, 11])
        if t.kind == "long":
            return T.Const("long", v)
        if t.is_float():
            return T.Const("double", v + 0.5)
        if t.kind == "unsigned":
            return T.Cast(SCALAR["unsigned"], T.Const("int", v))
        return T.Const("int", v)

    def strip(self, e):
        """e without side effects, of the same type where possible."""
        if isinstance(e, (T.Assign, T.IncDec)):
            return self.strip(e.target)
        if isinstance(e, (T.Call, T.CallPtr)):
            return self.constant(e.t)
        if isinstance(e, T.Binary) and e.op == ",":
            return self.strip(e.b)
        for field, index, kid in list(e.children()):
            if getattr(kid, "se", False):
                e.replace_child(field, index, self.strip(kid))
        return e

    def harmless(self, node, lvalue_pos, why):
        if why == "unsequenced side effects" and node.se:
            return self.strip(node)
        t = node.t
        if lvalue_pos or t.kind in ("array", "struct"):
            return self.scratch(t)
        if t.is_arith():
            return self.constant(t)
        # a pointer: keep its pointer operand, or point at a spare object
        if isinstance(node, (T.Assign, T.IncDec)):
            return self.strip(node.target)
        if isinstance(node, T.Binary) and node.op in ("+", "-"):
            side = node.a if node.a.t.kind in ("ptr", "array") else node.b
            return self.strip(side)
        return T.AddrOf(self.scratch(t.base))

    def mend(self, found):
        """Mends every (node, why) found in one run; nodes inside an earlier mend are gone."""
        parents = parent_map(self.program)
        for node, why in found:
            self.count += 1
            if node is None:
                raise GenerationFailed("cannot mend: " + why)
            if id(node) not in parents:
                continue
            parent, field, index = parents[id(node)]
            if not isinstance(node, T.Expr):
                raise GenerationFailed("cannot mend statement: " + why)
            new = self.harmless(node, lvalue_position(parent, field), why)
            if new is node and why != "unsequenced side effects":
                raise GenerationFailed("no progress: " + why)
            parent.replace_child(field, index, new)


def steer(program, features):
    """Keeps out constructs that a left-out feature names, where mending may have made them."""
    if "warn" not in features:
        no_degenerate_comparisons(program)
    if "constconv" not in features:
        no_narrowed_constants(program)
    if "ushort" not in features:
        no_widened_shorts(program)


def no_widened_shorts(program):
    """A short compared as unsigned or long: compare (short ^ 0), an int, instead."""
    for node in list(T.walk(program)):
        if isinstance(node, T.Binary) and node.op in steering.CMP:
            side = steering.short_widened(node)
            if side is not None:
                e = getattr(node, side)
                setattr(node, side, T.Binary("^", T.Cast(SCALAR["int"], e), T.Const("int", 0)))


def no_degenerate_comparisons(program):
    """u < 0 and the like draw a warning: compare with 1 instead."""
    for node in T.walk(program):
        if isinstance(node, T.Binary) and node.op in ("<", ">", "<=", ">="):
            if usual(_rt(node.a), _rt(node.b)).kind != "unsigned":
                continue
            for side in ("a", "b"):
                c = getattr(node, side)
                inner = c.e if isinstance(c, T.Cast) else c
                if isinstance(inner, T.Const) and inner.kind == "int" and inner.value == 0:
                    inner.value = 1


def _rt(e):
    t = e.t
    return t if t.is_arith() else SCALAR["unsigned"]


def no_narrowed_constants(program):
    """A constant of type long, float or double converted to char or short: use an int."""
    funcs = {}
    for f in program.funcs:
        for node in T.walk(f.body):
            funcs[id(node)] = f
    for node in list(T.walk(program)):
        e = steering.narrowing_operand(node, funcs.get(id(node)))
        if e is None or not (steering.constant(e) and e.t is not None and e.t.kind in steering.WIDE):
            continue
        for field, index, kid in node.children():
            if kid is e:
                node.replace_child(field, index, T.Const("int", 3))


class Generated:
    def __init__(self, program, output, status, seed, attempt, mends):
        self.program = program
        self.output = output
        self.status = status
        self.seed = seed
        self.attempt = attempt
        self.mends = mends


def make(seed, features, size=1.0):
    """A checked, mended program for the seed with its expected output and exit status."""
    for attempt in range(MAX_ATTEMPTS):
        key = "%s/%d" % (seed, attempt)
        rounds = 0
        try:
            program = generate.build(key, features, size)
            if sum(1 for _ in T.walk(program)) > MAX_NODES:
                continue
            check(program)
            steer(program, features)
            check(program)
            mender = Mender(program, random.Random(key + "/mend"))
            while True:
                try:
                    output, status = evaluate(program)
                    if steering.violations(program, features):
                        raise GenerationFailed("steering: %s" % steering.violations(
                            program, features))
                    return Generated(program, output, status, seed, attempt, mender.count)
                except Pending as p:
                    rounds += 1
                    if rounds > MAX_ROUNDS:
                        raise GenerationFailed("too many mends")
                    mender.mend(p.found)
                    check(program)
                    steer(program, features)
                    check(program)
        except (OutOfBudget, GenerationFailed, Invalid, RecursionError):
            continue
    raise GenerationFailed("no program for seed %s" % seed)
