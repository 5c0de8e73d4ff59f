* int printf(fmt, ...): %d %u %x %X %o %c %s, with l for long (%ld %lu
* %lx %lX %lo), %%, a field width and the flags - (left-justify) and 0
* (pad with zeros).  Output goes through putchar; the result is the number
* of characters written.
* The caller passes the argument byte count in A, so the format, pushed
* first, lies A bytes above the return address slot, and the further
* arguments follow it downwards; printf removes A bytes of arguments.
	NAM	printf
	GLOBAL	printf
	EXTERN	putchar
FARGP	EQU	0		the last argument taken
FFMT	EQU	2		next format character
FCNT	EQU	4		characters written
FLEFT	EQU	6
FZERO	EQU	7
FWID	EQU	8		field width, then padding still to write
FLONG	EQU	10
FNARG	EQU	11		argument bytes
FSGN	EQU	12		sign character or 0
FBASE	EQU	13
FNUM	EQU	14		number being converted, 4 bytes
FTXT	EQU	18		text of the field
FLEN	EQU	20
FUPR	EQU	22		upper-case hexadecimal digits
FTMP	EQU	23
FBUF	EQU	24		12 bytes of digits
FEND	EQU	36
FSIZE	EQU	36
	PSCT
printf	LEAS	-FSIZE,S
	TFR	S,U
	STA	FNARG,U
	TFR	A,B
	CLRA
	LEAX	D,U
	LEAX	FSIZE,X		the format argument
	STX	FARGP,U
	LDX	0,X
	STX	FFMT,U
	LDD	#0
	STD	FCNT,U
ploop	LDX	FFMT,U
	LDB	0,X+
	STX	FFMT,U
	TSTB
	LBEQ	pdone
	CMPB	#'%
	BEQ	pconv
pout	LBSR	pch
	BRA	ploop
pconv	CLR	FLEFT,U
	CLR	FZERO,U
	CLR	FLONG,U
	CLR	FSGN,U
	CLR	FUPR,U
	LDD	#0
	STD	FWID,U
pflag	LDB	0,X+
	CMPB	#'-
	BNE	pf1
	INC	FLEFT,U
	BRA	pflag
pf1	CMPB	#'0
	BNE	pwid
	INC	FZERO,U
	BRA	pflag
pwid	CMPB	#'0
	BLO	pw2
	CMPB	#'9
	BHI	pw2
	SUBB	#'0
	PSHS	B
	LDD	FWID,U
	ASLB
	ROLA
	PSHS	D
	ASLB
	ROLA
	ASLB
	ROLA
	ADDD	0,S++
	ADDB	0,S+
	ADCA	#0
	STD	FWID,U
	LDB	0,X+
	BRA	pwid
pw2	CMPB	#'l
	BNE	pw3
	INC	FLONG,U
	LDB	0,X+
pw3	STX	FFMT,U
	CMPB	#'d
	BEQ	pdec
	CMPB	#'u
	BEQ	puns
	CMPB	#'x
	BEQ	phex
	CMPB	#'X
	BEQ	phexu
	CMPB	#'o
	BEQ	poct
	CMPB	#'c
	LBEQ	pchr
	CMPB	#'s
	LBEQ	pstr
	TSTB
	BNE	pout		%% and unknown conversions write the character
	LEAX	-1,X		the format ended after the %
	STX	FFMT,U
	LBRA	ploop
pdec	LDB	#10
	STB	FBASE,U
	BSR	pgetn
	TST	FNUM,U
	BPL	pnum
	LDB	#'-
	STB	FSGN,U
	CLRA
	CLRB
	SUBD	FNUM+2,U
	STD	FNUM+2,U
	LDD	#0
	SBCB	FNUM+1,U
	SBCA	FNUM,U
	STD	FNUM,U
	BRA	pnum
puns	LDB	#10
	BRA	pbase
poct	LDB	#8
	BRA	pbase
phexu	INC	FUPR,U
phex	LDB	#16
pbase	STB	FBASE,U
	BSR	pgetu
	BRA	pnum
* fetch the next argument into FNUM: int or long by the l flag
pgetn	TST	FLONG,U
	BNE	pgetl
	BSR	pgeti
	STD	FNUM+2,U
	LDD	#0
	TST	FNUM+2,U
	BPL	pgn1
	LDD	#-1
pgn1	STD	FNUM,U
	RTS
pgetu	TST	FLONG,U
	BNE	pgetl
	BSR	pgeti
	STD	FNUM+2,U
	LDD	#0
	STD	FNUM,U
	RTS
pgetl	LDX	FARGP,U
	LEAX	-4,X
	STX	FARGP,U
	LDD	0,X
	STD	FNUM,U
	LDD	2,X
	STD	FNUM+2,U
	RTS
pgeti	LDX	FARGP,U
	LDD	0,--X
	STX	FARGP,U
	RTS
* digits of FNUM in FBASE, written backwards from the end of the buffer
pnum	LEAX	FEND,U
	STX	FTXT,U
pnm1	CLRA			FNUM := FNUM / base, remainder in A
	LDB	#32
	STB	FTMP,U
pnm2	ASL	FNUM+3,U
	ROL	FNUM+2,U
	ROL	FNUM+1,U
	ROL	FNUM,U
	ROLA
	CMPA	FBASE,U
	BLO	pnm3
	SUBA	FBASE,U
	INC	FNUM+3,U
pnm3	DEC	FTMP,U
	BNE	pnm2
	ADDA	#'0
	CMPA	#'9
	BLS	pnm4
	ADDA	#'a-'9-1
	TST	FUPR,U
	BEQ	pnm4
	SUBA	#'a-'A
pnm4	LDX	FTXT,U
	STA	0,-X
	STX	FTXT,U
	LDD	FNUM,U
	BNE	pnm1
	LDD	FNUM+2,U
	BNE	pnm1
	LEAX	FEND,U
	TFR	X,D
	SUBD	FTXT,U
	STD	FLEN,U
	BRA	pfield
pchr	BSR	pgeti
	STB	FBUF,U
	LEAX	FBUF,U
	STX	FTXT,U
	LDD	#1
	STD	FLEN,U
	CLR	FZERO,U
	BRA	pfield
pstr	BSR	pgeti
	CMPD	#0
	BNE	pst1
	LDD	#pnull
pst1	STD	FTXT,U
	TFR	D,X
	LDD	#0
pst2	TST	0,X+
	BEQ	pst3
	ADDD	#1
	BRA	pst2
pst3	STD	FLEN,U
	CLR	FZERO,U
* write the field: padding, sign and text as the flags say
pfield	LDD	FLEN,U
	TST	FSGN,U
	BEQ	pfd1
	ADDD	#1
pfd1	PSHS	D
	LDD	FWID,U
	SUBD	0,S++
	BPL	pfd2
	LDD	#0
pfd2	STD	FWID,U
	TST	FLEFT,U
	BNE	pfleft
	TST	FZERO,U
	BNE	pfzero
	BSR	ppad
	BSR	psgn
	BSR	ptext
	LBRA	ploop
pfzero	BSR	psgn
	LDB	#'0
	BSR	ppadc
	BSR	ptext
	LBRA	ploop
pfleft	BSR	psgn
	BSR	ptext
	BSR	ppad
	LBRA	ploop
ppad	LDB	#32
ppadc	STB	FTMP,U
pp1	LDD	FWID,U
	BEQ	pp2
	SUBD	#1
	STD	FWID,U
	LDB	FTMP,U
	BSR	pch
	BRA	pp1
pp2	RTS
psgn	LDB	FSGN,U
	BEQ	ps1
	BSR	pch
ps1	RTS
ptext	LDD	FLEN,U
	BEQ	pt2
	SUBD	#1
	STD	FLEN,U
	LDX	FTXT,U
	LDB	0,X+
	STX	FTXT,U
	BSR	pch
	BRA	ptext
pt2	RTS
* one character in B through putchar, counted
pch	PSHS	U
	CLRA
	PSHS	D
	LDA	#2
	JSR	putchar
	PULS	U
	LDD	FCNT,U
	ADDD	#1
	STD	FCNT,U
	RTS
pdone	LDX	FSIZE,U		return address
	LDB	FNARG,U
	CLRA
	LEAS	D,U
	LEAS	FSIZE+2,S
	LDD	FCNT,U
	JMP	0,X
pnull	FCC	'(null)'
	FCB	0
	END
