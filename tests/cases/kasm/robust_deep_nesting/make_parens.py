# Writes parens.asm: FDB of a constant in 10,000 parentheses, then in 60.
deep = "\tFDB\t" + "(" * 10000 + "1" + ")" * 10000
fits = "\tFDB\t" + "(" * 60 + "2" + ")" * 60
with open("parens.asm", "w") as out:
    out.write("\n".join([deep, fits, "\tFCB\t3", "\tEND"]) + "\n")
