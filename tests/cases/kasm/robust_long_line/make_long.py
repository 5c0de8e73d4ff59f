# Writes long.asm: three lines of 100,000 characters each, then two ordinary lines.
fcb = "\tFCB\t" + "1," * 62 + "1 "
fcb += "x" * (100000 - len(fcb))
comment = "*" + "y" * 99999
fcc = "\tFCC\t/" + "a" * 99993 + "/"
assert len(fcb) == len(comment) == len(fcc) == 100000
with open("long.asm", "w") as out:
    out.write("\n".join([fcb, comment, fcc, "\tFDB\t$1234", "\tEND"]) + "\n")
