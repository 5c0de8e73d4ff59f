# Writes descriptions of intermediate files whose records carry 100,000-byte texts.
LONG = 100000

def write(name, lines):
    with open(name, "w") as f:
        f.write("\n".join(lines) + "\n")

# A NAME of a global whose name text is "counter" and 99,993 more letters.
write("name.ic", ["RAW 0x20 1 0", 'RAW "counter' + "x" * (LONG - 7) + '"',
                  "DATASECT", "DEFINE 1 2 1"])
# A FILE record (and its ENDFILE) whose path is 100,000 characters long.
write("file.ic", ["FILE " + "p" * LONG, "LINE 1", "ENDFILE"])
# A STRING record announcing 65,535 bytes (100,000 follow).
write("string.ic", ["ROMSECT", "RAW 0x27 0xff 0xff", 'RAW "' + "s" * LONG + '"'])
