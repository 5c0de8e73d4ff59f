"""The 6809 test driver for the run-time library, as assembly text.

The driver reads commands from standard input ($FF02) and writes results to
standard output ($FF00).  It keeps no state on the stack between commands, so
the host side can lay out exactly the stack that a routine expects:

  'p' n b1..bn   push n bytes; b1 ends up on top (lowest address)
  'o' n          pull n bytes and write them, top first
  'd' hi lo      value for D at the next call
  'u' hi lo      value for U at the next call
  'U'            U := address of the memory buffer
  'm' off n b..  store n bytes into the memory buffer at off
  'M' off n      write n bytes of the memory buffer from off
  'A' off        push the address of the memory buffer plus off
  'k'            push D as kept by the last call
  'c' i          call routine i with D and U loaded; keeps D, CC, U, S
  'r'            write D (2 bytes), CC, U (2), S (2) as kept by the last call
  'w' t hi lo    LBRA .SWTCH with D = value and case table t (0 dense,
                 1 sparse, 2 default only); the case reached writes its mark
  'R' i p l v..  return test: a function with p argument bytes and l bytes
                 of locals returns value v through .RET1/.RET2/.RET4/.RET8
                 (i = 0..3); writes D, CC, S, then the result slot if any
  'L' i n b..    push n argument bytes, call a function with 0/2/4/6
                 parameter bytes (i = 0..3) and A = n; the function writes
                 the parameter bytes it sees; then S and D are written
  'q'            end with status 0
"""

# Every routine the driver can call, by index.
ROUTINES = [
    ".IMUL", ".UMUL", ".IDIV", ".UDIV", ".IMOD", ".UMOD",
    ".ISHL", ".USHL", ".ISHR", ".USHR",
    ".LADD", ".LSUB", ".LMUL", ".LDIV", ".LMOD", ".LAND", ".LOR", ".LEOR",
    ".LSHL", ".LSHR", ".LMIN", ".LCOM", ".LCMP",
    ".CTOL", ".STOL", ".ITOL", ".UTOL", ".PTOL",
    ".LTOC", ".LTOS", ".LTOI", ".LTOU", ".LTOP",
    ".LD1", ".LD2", ".ST1", ".ST2", ".ST1nr", ".ST2nr",
    ".LPRInr", ".LPRDnr", ".LPSInr", ".LPSDnr", ".LPRI", ".LPRD", ".LPSI", ".LPSD",
    ".DADD", ".DSUB", ".DMUL", ".DDIV", ".DMIN", ".DCMP",
    ".CTOF", ".CTOD", ".STOF", ".STOD", ".ITOF", ".ITOD", ".UTOF", ".UTOD",
    ".FTOC", ".FTOS", ".FTOI", ".FTOU", ".DTOC", ".DTOS", ".DTOI", ".DTOU",
    ".LTOF", ".LTOD", ".FTOL", ".FTOD", ".DTOL", ".DTOF",
    ".FPRInr", ".FPRDnr", ".FPSInr", ".FPSDnr", ".FPRI", ".FPRD", ".FPSI", ".FPSD",
    ".DPRInr", ".DPRDnr", ".DPSInr", ".DPSDnr", ".DPRI", ".DPRD", ".DPSI", ".DPSD",
    "putchar", "getchar", "puts", "strlen", "strcpy", "strcat", "strcmp",
    "memcpy", "memset", "memcmp", "atoi", "abs", "malloc", "free",
    "setjmp", "longjmp", "printf",
]
INDEX = {name: i for i, name in enumerate(ROUTINES)}

# Case tables of the 'w' command: (value, mark) pairs and the default mark.
SWITCH_TABLES = [
    ([(0, "a"), (1, "b"), (2, "c"), (3, "d"), (4, "e"), (5, "f")], "z"),
    ([(-32768, "g"), (-1, "h"), (7, "i"), (1000, "j"), (32767, "k")], "y"),
    ([], "x"),
]
LINK_PARAMS = [0, 2, 4, 6]
STACK_TOP = 0xE000
BUFFER_SIZE = 512

_HEAD = """\
	NAM	driver
	PSCT
start	LDS	#$E000
loop	LDA	$FF03
	LBNE	done
	LDB	$FF02
	LDX	#cmds
lk1	LDA	0,X+
	BEQ	loop		unknown command: ignored
	CMPB	-1,X
	BEQ	lk2
	LEAX	2,X
	BRA	lk1
lk2	JMP	[0,X]
done	CLRB
	STB	$FF01
cq	BRA	cq
cpush	LDB	$FF02
	STB	cnt
	LDX	#tbuf
cp1	TST	cnt
	BEQ	cp2
	LDA	$FF02
	STA	0,X+
	DEC	cnt
	BRA	cp1
cp2	CMPX	#tbuf
	LBEQ	loop
	LDA	0,-X
	PSHS	A
	BRA	cp2
cpop	LDB	$FF02
cpo1	LBEQ	loop
	PULS	A
	STA	$FF00
	DECB
	BRA	cpo1
cd	LDA	$FF02
	LDB	$FF02
	STD	dslot
	LBRA	loop
cu	LDA	$FF02
	LDB	$FF02
	STD	uslot
	LBRA	loop
cbu	LDX	#mbuf
	STX	uslot
	LBRA	loop
cmem	LDA	$FF02
	LDB	$FF02
	ADDD	#mbuf
	TFR	D,X
	LDB	$FF02
cm1	BEQ	cm2
	LDA	$FF02
	STA	0,X+
	DECB
	BRA	cm1
cm2	LBRA	loop
cmout	LDA	$FF02
	LDB	$FF02
	ADDD	#mbuf
	TFR	D,X
	LDB	$FF02
co1	BEQ	cm2
	LDA	0,X+
	STA	$FF00
	DECB
	BRA	co1
ckeep	LDD	dslot
	PSHS	D
	LBRA	loop
caddr	LDA	$FF02
	LDB	$FF02
	ADDD	#mbuf
	PSHS	D
	LBRA	loop
ccall	LDB	$FF02
	LDX	#rtab
	ABX
	ABX
	LDX	0,X
	LDD	dslot
	LDU	uslot
	JSR	0,X
keep	PSHS	CC
	STD	dslot
	STU	uslot
	PULS	A
	STA	ccslot
	STS	sslot
	LBRA	loop
cres	LDX	#dslot
	LDB	#7
cr1	LDA	0,X+
	STA	$FF00
	DECB
	BNE	cr1
	LBRA	loop
cswt	LDB	$FF02
	LDX	#stab
	ABX
	ABX
	LDU	0,X
	LDA	$FF02
	LDB	$FF02
	LBRA	.SWTCH
mark	STB	$FF00
	LBRA	loop
cret	LDB	$FF02
	STB	rkind
	LDX	#rsize
	LDB	B,X
	STB	rbytes
	LDX	#rettab
	LDB	rkind
	ABX
	ABX
	LDX	0,X
	STX	retp
	LDB	$FF02
	STB	rparm
	LDB	$FF02
	STB	rloc
	LDX	#vbuf
	LDB	rbytes
cr2	LDA	$FF02
	STA	0,X+
	DECB
	BNE	cr2
	LDB	rbytes
	CMPB	#4
	BLO	cr3
cr4	LDA	#$EE		the caller reserves the result slot
	PSHS	A
	DECB
	BNE	cr4
cr3	LDB	rparm
	BEQ	cr6
cr5	LDA	#$A5
	PSHS	A
	DECB
	BNE	cr5
cr6	JSR	tfun
	PSHS	CC
	STD	dslot
	PULS	A
	STA	ccslot
	STS	sslot
	LDX	#dslot
	LDB	#3
cr7	LDA	0,X+
	STA	$FF00
	DECB
	BNE	cr7
	LDD	sslot
	STA	$FF00
	STB	$FF00
	LDB	rbytes
	CMPB	#4
	BLO	cr9
cr8	PULS	A
	STA	$FF00
	DECB
	BNE	cr8
cr9	LBRA	loop
tfun	LDB	rloc
	BEQ	tf2
tf1	LDA	#$5A
	PSHS	A
	DECB
	BNE	tf1
tf2	LDB	rbytes
	CMPB	#4
	BLO	tf4
	LDX	#vbuf
	ABX
tf3	LDA	0,-X
	PSHS	A
	DECB
	BNE	tf3
	LDB	rbytes
	BRA	tf5
tf4	CLRB
tf5	ADDB	rloc
	CLRA
	LEAX	D,S		X addresses the return address
	LDB	rparm
	ADDD	#2
	LEAU	D,X		U: first byte above the arguments
	LDB	rbytes
	CMPB	#1
	BNE	tf6
	LDB	vbuf
	JMP	[retp]
tf6	LDD	vbuf
	JMP	[retp]
clink	LDB	$FF02
	LDX	#ltab
	ABX
	ABX
	LDX	0,X
	STX	retp
	LDB	$FF02
	STB	lcount
	LDX	#tbuf
	LDB	lcount
	STB	cnt
cl2	TST	cnt
	BEQ	cl3
	LDA	$FF02
	STA	0,X+
	DEC	cnt
	BRA	cl2
cl3	CMPX	#tbuf
	BEQ	cl4
	LDA	0,-X
	PSHS	A
	BRA	cl3
cl4	LDA	lcount
	JSR	[retp]
	STS	sslot
	STD	dslot
	LDD	sslot
	STA	$FF00
	STB	$FF00
	LDD	dslot
	STA	$FF00
	STB	$FF00
	LBRA	loop
"""


def _link_function(index, params):
    """A function as the code generator frames it, with params bytes."""
    name = f"lf{index}"
    lines = [f"{name}\tSUBA\t#{params}", f"\tBEQ\t{name}k", "\tJSR\t.LINK", f"{name}k\tLEAX\t2,S"]
    if params:
        lines += [f"\tLDB\t#{params}", f"{name}l\tLDA\t0,X+", "\tSTA\t$FF00", "\tDECB", f"\tBNE\t{name}l"]
    lines += ["\tLEAX\t0,S", f"\tLEAU\t{params + 2},X", "\tLDD\t#$1234", "\tLBRA\t.RET2"]
    return lines


def _switch_table(index, cases, default):
    lines = [f"sw{index}\tEQU\t*"]
    for value, mark in cases:
        lines.append(f"\tFDB\t{value},sc{mark}")
    lines.append(f"\tFDB\tsc{default},0")
    return lines


def source(used=None):
    """The driver's assembly text; only the routines in used are linked."""
    used = set(ROUTINES) if used is None else set(used)
    marks = sorted({m for cases, d in SWITCH_TABLES for _, m in cases} | {d for _, d in SWITCH_TABLES})
    externs = [r for r in ROUTINES if r in used] + [".SWTCH", ".LINK", ".RET1", ".RET2", ".RET4", ".RET8"]
    out = []
    head = _HEAD.split("\n")
    out += head[:2]
    for i in range(0, len(externs), 8):
        out.append("\tEXTERN\t" + ",".join(externs[i:i + 8]))
    out += head[2:]
    for m in marks:
        out += [f"sc{m}\tLDB\t#'{m}", "\tLBRA\tmark"]
    for i, p in enumerate(LINK_PARAMS):
        out += _link_function(i, p)
    out.append("cmds\tEQU\t*")
    for ch, label in [("p", "cpush"), ("o", "cpop"), ("d", "cd"), ("u", "cu"), ("U", "cbu"),
                      ("m", "cmem"), ("M", "cmout"), ("A", "caddr"), ("k", "ckeep"), ("c", "ccall"),
                      ("r", "cres"), ("w", "cswt"), ("R", "cret"), ("L", "clink"),
                      ("q", "done")]:
        out.append(f"\tFCB\t'{ch}")
        out.append(f"\tFDB\t{label}")
    out.append("\tFCB\t0")
    out.append("rtab\tEQU\t*")
    for r in ROUTINES:
        out.append(f"\tFDB\t{r if r in used else 0}")
    out.append("stab\tFDB\t" + ",".join(f"sw{i}" for i in range(len(SWITCH_TABLES))))
    for i, (cases, d) in enumerate(SWITCH_TABLES):
        out += _switch_table(i, cases, d)
    out.append("rettab\tFDB\t.RET1,.RET2,.RET4,.RET8")
    out.append("rsize\tFCB\t1,2,4,8")
    out.append("ltab\tFDB\t" + ",".join(f"lf{i}" for i in range(len(LINK_PARAMS))))
    out += ["\tDSCT",
            "dslot\tRMB\t2", "ccslot\tRMB\t1", "uslot\tRMB\t2", "sslot\tRMB\t2",
            "cnt\tRMB\t1", "lcount\tRMB\t1", "rkind\tRMB\t1", "rbytes\tRMB\t1", "rparm\tRMB\t1",
            "rloc\tRMB\t1", "retp\tRMB\t2", "vbuf\tRMB\t8", "tbuf\tRMB\t256",
            f"mbuf\tRMB\t{BUFFER_SIZE}", "\tEND\tstart", ""]
    return "\n".join(out)
