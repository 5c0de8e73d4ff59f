* Conversions among long, float and double, and from float and double to
* the 1- and 2-byte types.  Conversions to integers truncate toward zero; a
* value outside the target's range gives the nearest end of the range
* (char 0..255, short -128..127, int -32768..32767, unsigned 0..65535,
* long -2^31..2^31-1) and NaN gives 0.  long to float rounds to nearest.
*
* Each entry point is JSR cvt followed by its parameter block: the unpack
* routine, the pack routine, the source and target sizes on the stack, and
* a range for an integer result that returns in D instead of on the stack.
	NAM	fconv
	GLOBAL	.LTOF,.LTOD,.FTOL,.FTOD,.DTOL,.DTOF
	GLOBAL	.FTOC,.FTOS,.FTOI,.FTOU,.DTOC,.DTOS,.DTOI,.DTOU
	GLOBAL	.CTOF,.STOF,.ITOF,.UTOF,.CTOD,.STOD,.ITOD,.UTOD
	EXTERN	.FUPD,.FUPF,.FUPL,.FPKD,.FPKF,.FTLG
	PSCT
.LTOF	JSR	cvt
	FDB	.FUPL,.FPKF
	FCB	4,4,0
.LTOD	JSR	cvt
	FDB	.FUPL,.FPKD
	FCB	4,8,0
.FTOL	JSR	cvt
	FDB	.FUPF,.FTLG
	FCB	4,4,0
.FTOD	JSR	cvt
	FDB	.FUPF,.FPKD
	FCB	4,8,0
.DTOL	JSR	cvt
	FDB	.FUPD,.FTLG
	FCB	8,4,0
.DTOF	JSR	cvt
	FDB	.FUPD,.FPKF
	FCB	8,4,0
.FTOC	JSR	cvt
	FDB	.FUPF,.FTLG
	FCB	4,4,1
.FTOS	JSR	cvt
	FDB	.FUPF,.FTLG
	FCB	4,4,2
.FTOI	JSR	cvt
	FDB	.FUPF,.FTLG
	FCB	4,4,3
.FTOU	JSR	cvt
	FDB	.FUPF,.FTLG
	FCB	4,4,4
.DTOC	JSR	cvt
	FDB	.FUPD,.FTLG
	FCB	8,4,1
.DTOS	JSR	cvt
	FDB	.FUPD,.FTLG
	FCB	8,4,2
.DTOI	JSR	cvt
	FDB	.FUPD,.FTLG
	FCB	8,4,3
.DTOU	JSR	cvt
	FDB	.FUPD,.FTLG
	FCB	8,4,4
* 1- and 2-byte values go through a long pushed under the return address
.CTOF	CLRA
.UTOF	BSR	zext
	LBRA	.LTOF
.STOF	SEX
.ITOF	BSR	sext
	LBRA	.LTOF
.CTOD	CLRA
.UTOD	BSR	zext
	LBRA	.LTOD
.STOD	SEX
.ITOD	BSR	sext
	LBRA	.LTOD
zext	PULS	U		own return
	PULS	X		caller's return
	PSHS	D
	LDD	#0
	BRA	ext1
sext	PULS	U
	PULS	X
	PSHS	D
	LDD	#0
	TST	0,S
	BPL	ext1
	LDD	#-1
ext1	PSHS	D
	PSHS	X
	JMP	0,U
* Frame (U): 0 unpacked value, 12 saved Y, 14 return address, 16 parameter
* block, 18 routine, 20 target, 22 Y as pushed, 24 ret as pushed, 26 source.
cvt	PULS	X
	PSHS	Y
	LEAS	-22,S
	TFR	S,U
	STX	16,U
	LDD	22,U
	STD	12,U
	LDD	24,U
	STD	14,U
	LDD	0,X
	STD	18,U
	LDB	4,X		target := source + its size - the target's size
	SUBB	5,X
	SEX
	ADDD	#26
	LEAX	D,U
	STX	20,U
	LEAY	0,U
	LEAX	26,U
	JSR	[18,U]
	LDX	16,U
	LDD	2,X
	STD	18,U
	LDX	20,U
	LEAY	0,U
	JSR	[18,U]
	LDX	16,U
	LDB	6,X
	BNE	cvint
	LDX	20,U
	LDY	12,U
	LEAS	0,X
	JMP	[14,U]
* integer result: bring the long into the range, return its low word in D
cvint	DECB
	LDA	#8
	MUL
	LDY	#ranges
	LEAY	B,Y
	LDX	20,U
	BSR	lless
	BCC	cvi1
	LDD	0,Y
	STD	0,X
	LDD	2,Y
	STD	2,X
cvi1	LEAY	4,Y
	EXG	X,Y
	BSR	lless		high end < value?
	EXG	X,Y
	BCC	cvi2
	LDD	0,Y
	STD	0,X
	LDD	2,Y
	STD	2,X
cvi2	LEAS	4,X
	LDY	12,U
	LDD	2,X
	JMP	[14,U]
* C set when the long at X is less than the long at Y (signed)
lless	LDD	0,X
	CMPD	0,Y
	BLT	lls1
	BGT	lls0
	LDD	2,X
	CMPD	2,Y
	BLO	lls1
lls0	ANDCC	#$FE
	RTS
lls1	ORCC	#1
	RTS
ranges	FDB	0,0,0,255
	FDB	-1,-128,0,127
	FDB	-1,-32768,0,32767
	FDB	0,0,0,65535
	END
