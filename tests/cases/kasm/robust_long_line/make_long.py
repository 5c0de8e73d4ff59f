# Writes long.asm (a long FCB line and a long comment line, then two ordinary lines) and
# string.asm (a long FCC line whose closing delimiter lies beyond its first piece, then FAIL,
# whose error line shows where the string ended); every long line has 100,000 characters.
fcb = "\tFCB\t" + "1," * 62 + "1 "
fcb += "x" * (100000 - len(fcb))
comment = "*" + "y" * 99999
fcc = "\tFCC\t/" + "a" * 99993 + "/"
assert len(fcb) == len(comment) == len(fcc) == 100000
with open("long.asm", "w") as out:
    out.write("\n".join([fcb, comment, "\tFDB\t$1234", "\tEND"]) + "\n")
with open("string.asm", "w") as out:
    out.write("\n".join([fcc, "\tFAIL", "\tEND"]) + "\n")
