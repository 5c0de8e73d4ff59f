"""Prints a program tree as C source in the compiler's dialect.

Every operator is parenthesized, so precedence never decides anything. Lines are wrapped at
blanks (no constant that the printer writes contains a blank) to stay far below the
compiler's line length limit."""
from ktypes import spell
import tree as T

LINE_WIDTH = 100

# Print statements use these format strings, defined once at the top of the program.
FORMATS = [
    ("fmti", "%d %d\\n"),
    ("fmtu", "%d %u\\n"),
    ("fmtl", "%d %ld\\n"),
    ("fmtf", "%d %x %x\\n"),
    ("fmtd", "%d %x %x %x %x\\n"),
]
TEMP_OF = {"float": "ptf", "double": "ptd"}
FORMAT_OF = {"char": "fmti", "short": "fmti", "int": "fmti", "unsigned": "fmtu",
             "long": "fmtl", "float": "fmtf", "double": "fmtd"}


def const_text(c):
    v = c.value
    if c.kind == "double":
        text = repr(float(abs(v)) if v != 0 else 0.0)
        if "e" not in text and "." not in text:
            text += ".0"
        negative = v < 0 or (v == 0 and str(v).startswith("-"))
        return "(-" + text + ")" if negative else text
    if c.kind == "long":
        if v == -(1 << 31):
            return "0x80000000"
        spelled = getattr(c, "spelling", None)
        if v >= 0:
            # without a suffix, a decimal constant above 32767 and any constant of 65536 or
            # more is long
            if spelled == "plain" and v > 32767:
                return "%d" % v
            if spelled == "hexplain" and v >= 65536:
                return "0x%x" % v
            return "0x%xL" % v if spelled == "hex" else "%dL" % v
        return "(-%dL)" % -v
    # int
    if v == -32768:
        return "0x8000"
    spelled = getattr(c, "spelling", None)
    if spelled == "char" and -128 <= v <= 127 and not (33 <= v <= 126):
        # a character constant is the character as a signed byte: '\377' is -1
        return "'\\%o'" % (v & 255)
    if v >= 0:
        if spelled == "hex":
            return "0x%x" % v
        if spelled == "octal" and v > 0:
            return "0%o" % v
        if spelled == "char" and 33 <= v <= 126 and chr(v) not in "'\\":
            return "'%s'" % chr(v)
        return "%d" % v
    return "(-%d)" % -v


def typed(sym, name):
    """The declaration of name with sym's type, through its typedef name if it has one."""
    td = getattr(sym, "tdname", None)
    return "%s %s" % (td, name) if td else spell(sym.type, name)


class Printer:
    def __init__(self):
        self.lines = []

    def emit(self, depth, text):
        indent = "  " * depth
        line = indent + text
        while len(line) > LINE_WIDTH:
            cut = line.rfind(" ", len(indent) + 10, LINE_WIDTH)
            if cut < 0:
                cut = line.find(" ", LINE_WIDTH)
                if cut < 0:
                    break
            self.lines.append(line[:cut])
            line = indent + "    " + line[cut + 1:]
        self.lines.append(line)

    # ---- expressions ----
    def expr(self, e):
        k = type(e)
        if k is T.Const:
            return const_text(e)
        if k is T.Var:
            return e.sym.name
        if k is T.SizeOf:
            return "sizeof(%s)" % spell(e.of)
        if k is T.Cast:
            return "((%s)%s)" % (getattr(e, "tdname", None) or spell(e.to), self.expr(e.e))
        if k is T.Unary:
            return "(%s%s)" % (e.op, self.expr(e.e))
        if k is T.Binary:
            return "(%s %s %s)" % (self.expr(e.a), e.op, self.expr(e.b))
        if k is T.Cond:
            return "(%s ? %s : %s)" % (self.expr(e.c), self.expr(e.a), self.expr(e.b))
        if k is T.Assign:
            return "(%s %s %s)" % (self.expr(e.target), e.op, self.expr(e.value))
        if k is T.IncDec:
            if e.prefix:
                return "(%s%s)" % (e.op, self.expr(e.target))
            return "(%s%s)" % (self.expr(e.target), e.op)
        if k is T.Call:
            return "%s(%s)" % (e.func.name, ", ".join(self.expr(a) for a in e.args))
        if k is T.AddrOf:
            return "(&%s)" % self.expr(e.e)
        if k is T.FuncRef:
            return e.func.name
        if k is T.CallPtr:
            return "(*%s)(%s)" % (self.expr(e.e), ", ".join(self.expr(a) for a in e.args))
        if k is T.StrLit:
            return '"%s"' % e.text
        if k is T.Deref:
            return "(*%s)" % self.expr(e.e)
        if k is T.Index:
            return "%s[%s]" % (self.expr(e.a), self.expr(e.i))
        if k is T.Member:
            return "%s%s%s" % (self.expr(e.e), "->" if e.arrow else ".", e.name)
        raise AssertionError(k)

    def top_expr(self, e):
        text = self.expr(e)
        if text.startswith("(") and isinstance(e, (T.Assign, T.IncDec, T.Binary)):
            return text[1:-1]
        return text

    # ---- initializers and declarations ----
    def init(self, i):
        if isinstance(i, T.InitString):
            return '"%s"' % i.text
        if isinstance(i, T.InitList):
            return "{ " + ", ".join(self.init(x) for x in i.items) + " }"
        return self.expr(i.e)

    def declaration(self, sym, keyword, init, auto_init):
        name = sym.name
        t = sym.type
        text = typed(sym, name)
        if keyword:
            text = keyword + " " + text
        if init is not None:
            text += " = " + (self.expr(init) if auto_init else self.init(init))
        return text + ";"

    # ---- statements ----
    def block(self, b, depth, head=""):
        self.emit(depth, (head + " {").strip())
        for d in b.decls:
            sym = d.sym
            if sym.storage == "lstatic":
                kw = "static"
            elif sym.register:
                kw = "register"
            else:
                kw = "auto" if getattr(sym, "auto_keyword", False) else ""
            self.emit(depth + 1, self.declaration(sym, kw, d.init, sym.storage != "lstatic"))
        for s in b.stmts:
            self.stmt(s, depth + 1)
        self.emit(depth, "}")

    def body(self, s, depth, head):
        """A statement under if/while/for/do: blocks stay blocks, others get braces."""
        if isinstance(s, T.Block):
            self.block(s, depth, head)
        else:
            self.emit(depth, head + " {")
            self.stmt(s, depth + 1)
            self.emit(depth, "}")

    def stmt(self, s, depth):
        k = type(s)
        if k is T.ExprStmt:
            self.emit(depth, self.top_expr(s.e) + ";")
        elif k is T.Block:
            self.block(s, depth)
        elif k is T.If:
            self.body(s.then, depth, "if (%s)" % self.expr(s.c))
            if s.els is not None:
                self.body(s.els, depth, "else")
        elif k is T.While:
            self.body(s.body, depth, "while (%s)" % self.expr(s.c))
        elif k is T.DoWhile:
            self.body(s.body, depth, "do")
            self.emit(depth, "while (%s);" % self.expr(s.c))
        elif k is T.For:
            parts = [self.top_expr(x) if x is not None else "" for x in (s.init, s.c, s.step)]
            self.body(s.body, depth, "for (%s; %s; %s)" % tuple(parts))
        elif k is T.Break:
            self.emit(depth, "break;")
        elif k is T.Continue:
            self.emit(depth, "continue;")
        elif k is T.Return:
            self.emit(depth, "return %s;" % self.expr(s.e))
        elif k is T.Switch:
            self.emit(depth, "switch (%s) {" % self.expr(s.e))
            for c in s.cases:
                for label in c.labels:
                    if label is None:
                        self.emit(depth, "default:")
                    else:
                        self.emit(depth, "case %s:" % const_text(T.Const("int", label)))
                for st in c.stmts:
                    self.stmt(st, depth + 1)
                if not c.stmts:
                    self.emit(depth + 1, ";")
            self.emit(depth, "}")
        elif k is T.Print:
            self.print_stmt(s, depth)
        elif k is T.Goto:
            self.emit(depth, "goto %s;" % s.label)
        elif k is T.Label:
            self.emit(max(0, depth - 1), "%s: ;" % s.name)
        else:
            raise AssertionError(k)

    def print_stmt(self, s, depth):
        t = s.e.t
        fmt = FORMAT_OF[t.kind]
        v = self.expr(s.e)
        if t.is_float():
            if not isinstance(s.e, T.Var):
                # evaluate the object once: its bits go through a copy
                self.emit(depth, "%s = %s;" % (TEMP_OF[t.kind], v))
                v = TEMP_OF[t.kind]
            words = ["((unsigned *)(&%s))[%d]" % (v, i) for i in range(t.size // 2)]
            self.emit(depth, "printf(%s, %d, %s);" % (fmt, s.tag, ", ".join(words)))
        else:
            self.emit(depth, "printf(%s, %d, %s);" % (fmt, s.tag, v))

    # ---- program ----
    def program(self, p):
        used = {FORMAT_OF[n.e.t.kind] for n in T.walk(p) if isinstance(n, T.Print)}
        for name, text in FORMATS:
            if name in used:
                self.emit(0, 'char %s[] = "%s";' % (name, text))
        for kind, name in TEMP_OF.items():
            if FORMAT_OF[kind] in used:
                self.emit(0, "%s %s;" % (kind, name))
        for sdef in p.structs:
            self.emit(0, "%s %s {" % (sdef.keyword, sdef.tag))
            for mname, mtype in sdef.members:
                self.emit(1, spell(mtype, mname) + ";")
            self.emit(0, "};")
        for name, t in getattr(p, "typedefs", []):
            self.emit(0, "typedef %s;" % spell(t, name))
        for g in p.globals:
            kw = "static" if g.sym.storage == "static" else ""
            self.emit(0, self.declaration(g.sym, kw, g.init, False))
        for f in p.funcs:
            self.function(f)
        return "\n".join(self.lines) + "\n"

    def function(self, f):
        head = "%s(%s)" % (f.name, ", ".join(p.name for p in f.params))
        if f.ret.kind != "int" or getattr(f, "spell_int", False):
            head = spell(f.ret, head)
        if getattr(f, "static", False):
            head = "static " + head
        self.emit(0, head)
        for p in f.params:
            t = p.type
            if getattr(p, "declared_float", False):
                text = spell(t, p.name).replace("double", "float", 1)
            else:
                text = typed(p, p.name)
            self.emit(1, ("register " if p.register else "") + text + ";")
        self.block(f.body, 0)


def to_c(program):
    return Printer().program(program)
