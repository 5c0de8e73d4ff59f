# Writes descriptions of expressions and blocks nested 10,000 deep (and one chain that fits).
DEEP = 10000
GLOBAL_X = ["NAME 1 total", "DATASECT", "DEFINE 1 2 1", "CODESECT"]

def write(name, lines):
    with open(name, "w") as f:
        f.write("\n".join(lines) + "\n")

# -(-(-(...total...))): 10,000 unary operators over one leaf.
write("unary.ic", GLOBAL_X + ["EXPR int sym:1" + " NEG:int" * DEEP])
# total+(total+(...)): the operands wait on the expression stack.
write("right.ic", GLOBAL_X + ["EXPR int" + " sym:1" * (DEEP + 1) + " ADD:int" * DEEP])
# ((total+total)+total)+...: the stack never holds more than two entries.
write("left.ic", GLOBAL_X + ["EXPR int sym:1" + " sym:1 ADD:int" * DEEP])
# The same chain with 1,999 operators (3,999 nodes) is compiled.
write("left_fits.ic", GLOBAL_X + ["EXPR int sym:1" + " sym:1 ADD:int" * 1999])
# 10,000 nested blocks, each with a 2-byte auto variable (the same symbol, defined again), and
# a return from the innermost one.
write("blocks.ic", ["NAME 1 f", "NAME 2 v", "CODESECT", "DEFINE 1 0 1", "FUNCTION 0 2"]
      + ["DEFINE 2 2 4", "BLOCK 2"] * DEEP
      + ["EXPR int sym:2", "RETURN int %d 1" % (2 * DEEP)] + ["ENDBLOCK 2"] * DEEP
      + ["LABEL 1", "ENDFUNCTION 0 2"])
# 1,000,000 source files, each included by the one before (none is closed).
write("files.ic", ["FILE a.c"] * 1000000)
