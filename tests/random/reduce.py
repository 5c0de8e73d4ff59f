"""Shrinks a failing program while it keeps failing the same way.

Candidates are edits of the program tree: drop functions, statements, declarations, switch
cases, parameters; replace a statement by one of its parts; replace an expression by one of
its operands or by a constant. A candidate counts only if it is still valid, runs without
undefined behaviour under the evaluator (which gives its new expected result), and the
compiled program still fails with the same signature."""
import copy
import time

from check import Invalid, check
from evaluate import OutOfBudget, Pending, evaluate
import printer
import steering
import toolchain
import tree as T

MAX_TESTS = 3000
MAX_SECONDS = 600


def nodes_with_paths(root):
    stack = [(root, ())]
    while stack:
        node, path = stack.pop()
        yield node, path
        kids = list(node.children())
        for field, index, kid in reversed(kids):
            stack.append((kid, path + ((field, index),)))


def resolve(root, path):
    node = root
    for field, index in path:
        node = getattr(node, field) if index is None else getattr(node, field)[index]
    return node


def replace_at(root, path, new):
    parent = resolve(root, path[:-1])
    field, index = path[-1]
    parent.replace_child(field, index, new)


class Reducer:
    def __init__(self, program, tools, work, signature, features):
        self.features = features
        self.best = program
        self.tools = tools
        self.work = work
        self.signature = signature
        self.tests = 0
        self.start = time.time()
        self.result = None

    def out_of_time(self):
        return self.tests >= MAX_TESTS or time.time() - self.start > MAX_SECONDS

    def evaluate(self, program):
        try:
            check(program)
            if steering.violations(program, self.features):
                return None
            return evaluate(program)
        except (Invalid, Pending, OutOfBudget, RecursionError, KeyError, AttributeError,
                IndexError, TypeError):
            return None

    def try_candidate(self, edit):
        """Applies edit to a copy of the best program; keeps the copy if it still fails."""
        if self.out_of_time():
            return False
        candidate = copy.deepcopy(self.best)
        try:
            if edit(candidate) is False:
                return False
        except (IndexError, KeyError, AttributeError, ValueError, TypeError):
            return False
        expected = self.evaluate(candidate)
        if expected is None:
            return False
        self.tests += 1
        source = printer.to_c(candidate)
        outcome = toolchain.compile_and_run(self.tools, self.work, source, expected[0],
                                            expected[1], name="red")
        if outcome.kind == "pass" or outcome.signature() != self.signature:
            return False
        self.best = candidate
        self.result = (source, expected, outcome)
        return True

    # ---- edit generators ----
    def lists(self):
        """Paths of every statement list, declaration list, case list, global list."""
        out = []
        for node, path in nodes_with_paths(self.best):
            for field in ("stmts", "decls", "cases", "globals", "funcs", "args", "items"):
                if field in node.CHILDREN and isinstance(getattr(node, field), list):
                    out.append((path, field))
        return out

    def shrink_lists(self):
        progress = False
        for path, field in self.lists():
            try:
                items = getattr(resolve(self.best, path), field)
            except (IndexError, AttributeError):
                continue
            n = len(items)
            if field == "funcs":
                n -= 1  # main stays
            if field == "args":
                continue
            chunk = max(1, n // 2)
            while chunk >= 1 and not self.out_of_time():
                i = 0
                while i < n:
                    if self.try_candidate(self._drop(path, field, i, chunk)):
                        progress = True
                        n -= chunk
                    else:
                        i += chunk
                    try:
                        n = len(getattr(resolve(self.best, path), field)) - (field == "funcs")
                    except (IndexError, AttributeError):
                        n = 0
                chunk //= 2
        return progress

    def _drop(self, path, field, i, chunk):
        def edit(root):
            node = resolve(root, path)
            items = getattr(node, field)
            dropped = items[i:i + chunk]
            if not dropped:
                return False
            del items[i:i + chunk]
            if field == "funcs":
                drop_calls(root, set(map(id, dropped)))
            return None
        return edit

    def hoist_statements(self):
        """Replaces if, loops, blocks and switches by one of their parts."""
        progress = False
        for node, path in list(nodes_with_paths(self.best)):
            if self.out_of_time():
                break
            if not path or not isinstance(node, T.Stmt):
                continue
            options = []
            if isinstance(node, T.If):
                options = [node.then] + ([node.els] if node.els is not None else [])
            elif isinstance(node, (T.While, T.DoWhile, T.For)):
                options = [node.body]
            elif isinstance(node, T.Switch):
                options = [T.Block([], c.stmts) for c in node.cases]
            elif isinstance(node, T.Block) and not node.decls and len(node.stmts) == 1:
                options = [node.stmts[0]]
            for k in range(len(options)):
                if self.try_candidate(self._hoist(path, k)):
                    progress = True
                    break
        return progress

    def _hoist(self, path, k):
        def edit(root):
            node = resolve(root, path)
            if isinstance(node, T.If):
                part = [node.then, node.els][k]
            elif isinstance(node, (T.While, T.DoWhile, T.For)):
                part = node.body
            elif isinstance(node, T.Switch):
                part = T.Block([], node.cases[k].stmts)
            else:
                part = node.stmts[0]
            replace_at(root, path, part)
        return edit

    def simplify_expressions(self):
        progress = False
        for node, path in list(nodes_with_paths(self.best)):
            if self.out_of_time():
                break
            if not path or not isinstance(node, T.Expr):
                continue
            if isinstance(node, T.Const) and node.value in (0, 1):
                continue
            kids = [k for _, _, k in node.children()]
            options = [("kid", i) for i in range(len(kids))] + [("const", 0), ("const", 1)]
            for option in options:
                if self.try_candidate(self._simplify(path, option)):
                    progress = True
                    break
        return progress

    def _simplify(self, path, option):
        def edit(root):
            node = resolve(root, path)
            what, k = option
            if what == "kid":
                kids = [kid for _, _, kid in node.children()]
                replace_at(root, path, kids[k])
                return None
            t = node.t
            if t is None or not t.is_arith():
                return False
            kind = "long" if t.kind == "long" else "double" if t.is_float() else "int"
            replace_at(root, path, T.Const(kind, float(k) if kind == "double" else k))
            return None
        return edit

    def drop_params(self):
        progress = False
        for fi, f in enumerate(self.best.funcs[:-1]):
            for pi in range(len(f.params) - 1, -1, -1):
                if self.try_candidate(self._drop_param(fi, pi)):
                    progress = True
        return progress

    def _drop_param(self, fi, pi):
        def edit(root):
            f = root.funcs[fi]
            if pi >= len(f.params):
                return False
            del f.params[pi]
            for node in T.walk(root):
                if isinstance(node, T.Call) and node.func is f:
                    del node.args[pi]
        return edit

    def drop_members(self):
        progress = False
        for si, sdef in enumerate(self.best.structs):
            for mi in range(len(sdef.members) - 1, -1, -1):
                if len(self.best.structs[si].members) > 1 and \
                        self.try_candidate(self._drop_member(si, mi)):
                    progress = True
        return progress

    def _drop_member(self, si, mi):
        def edit(root):
            del root.structs[si].members[mi]
        return edit

    def drop_structs(self):
        progress = False
        for si in range(len(self.best.structs) - 1, -1, -1):
            if self.try_candidate(self._drop_struct(si)):
                progress = True
        return progress

    def _drop_struct(self, si):
        def edit(root):
            sdef = root.structs[si]
            for node in T.walk(root):
                if uses_struct(getattr(node, "t", None), sdef) or \
                        uses_struct(getattr(getattr(node, "sym", None), "type", None), sdef) or \
                        uses_struct(getattr(node, "to", None), sdef) or \
                        uses_struct(getattr(node, "of", None), sdef):
                    return False
            for other in root.structs:
                if other is not sdef and any(uses_struct(mt, sdef) for _, mt in other.members):
                    return False
            for f in root.funcs:
                if any(uses_struct(p.type, sdef) for p in f.params):
                    return False
            del root.structs[si]
            return None
        return edit

    def drop_typedefs(self):
        progress = False
        for i in range(len(getattr(self.best, "typedefs", [])) - 1, -1, -1):
            if self.try_candidate(self._drop_typedef(i)):
                progress = True
        return progress

    def _drop_typedef(self, i):
        def edit(root):
            name = root.typedefs[i][0]
            holders = list(T.walk(root)) + [p for f in root.funcs for p in f.params] + \
                [n.sym for n in T.walk(root) if isinstance(n, (T.Decl, T.GlobalDecl))]
            if any(getattr(h, "tdname", None) == name for h in holders):
                return False
            del root.typedefs[i]
            return None
        return edit

    def run(self):
        passes = [self.shrink_lists, self.hoist_statements, self.drop_params,
                  self.simplify_expressions, self.drop_members, self.drop_structs,
                  self.drop_typedefs]
        progress = True
        while progress and not self.out_of_time():
            progress = False
            for p in passes:
                if p():
                    progress = True
        return self.result


def uses_struct(t, sdef):
    while t is not None and t.kind in ("ptr", "array"):
        t = t.base
    return t is not None and t.kind == "struct" and t.sdef is sdef


def drop_calls(root, func_ids):
    """Replaces calls of dropped functions by constants of their return types."""
    for node in list(T.walk(root)):
        for field, index, kid in list(node.children()):
            if isinstance(kid, T.Call) and id(kid.func) in func_ids:
                t = kid.func.ret
                kind = "long" if t.kind == "long" else "double" if t.is_float() else "int"
                node.replace_child(field, index, T.Const(kind, 1.0 if kind == "double" else 1))


def reduce(generated, features, tools, work, outcome):
    """Files describing the smallest failing program found."""
    r = Reducer(copy.deepcopy(generated.program), tools, work, outcome.signature(), features)
    result = r.run()
    if result is None:
        return {"reduced.txt": "no smaller program fails the same way (%d tries)\n" % r.tests}
    source, (output, status), actual = result
    return {
        "reduced.c": source,
        "reduced.expected": "status %d\n%s" % (status, output),
        "reduced.actual": "%s status %s\n%s\n%s" % (
            actual.kind, actual.status, actual.output.decode("latin-1"), actual.detail),
    }
