* Double addition and subtraction: left operand deeper, right on top; the
* result replaces the left operand.  Exact sum, then one rounding.
* Frame (U): 0 left unpacked, 12 right unpacked, 24 saved Y, 26 ret,
* 28 right, 36 left.
	NAM	dadd
	GLOBAL	.DADD,.DSUB
	EXTERN	.FUPD,.FPKD,.FNRM,.FSHR
	PSCT
.DSUB	CLRA
	LDB	#$80
	BRA	dad0
.DADD	CLRA
	CLRB
dad0	PSHS	Y
	LEAS	-24,S
	TFR	S,U
	PSHS	B
	LEAY	0,U
	LEAX	36,U
	JSR	.FUPD
	LEAY	12,U
	LEAX	28,U
	JSR	.FUPD
	PULS	B
	EORB	12,U		subtraction adds the negated right operand
	STB	12,U
	BSR	fadd
	LEAY	0,U
	LEAX	36,U
	JSR	.FPKD
	LDY	24,U
	LDX	26,U
	LEAS	36,U
	JMP	0,X
* unpacked 0,U := 0,U + 12,U
fadd	LDA	1,U
	LDB	13,U
	CMPA	#3
	LBEQ	fanan
	CMPB	#3
	LBEQ	fanan
	CMPA	#2
	BNE	fa1
	CMPB	#2		infinity plus infinity
	BNE	fax
	LDA	0,U
	CMPA	12,U
	LBNE	fanan		of opposite signs
fax	RTS
fa1	CMPB	#2
	LBEQ	facpy
	TSTB
	BNE	fa2
	TSTA			right operand zero
	BNE	fax
	LDA	0,U		0 + 0: negative only when both are
	ANDA	12,U
	STA	0,U
	RTS
fa2	TSTA
	LBEQ	facpy
* both finite: make the left one the one with the larger exponent
	LDD	2,U
	CMPD	14,U
	BGE	fa3
	LBSR	fswap
* align the right mantissa, keeping a sticky bit for what drops out
fa3	LDD	2,U
	SUBD	14,U
	LEAY	12,U
	JSR	.FSHR
fa6	LDA	0,U
	CMPA	12,U
	BNE	fsub
	LDD	10,U
	ADDD	22,U
	STD	10,U
	LDD	8,U
	ADCB	21,U
	ADCA	20,U
	STD	8,U
	LDD	6,U
	ADCB	19,U
	ADCA	18,U
	STD	6,U
	LDD	4,U
	ADCB	17,U
	ADCA	16,U
	STD	4,U
	BCC	fa7
	ROR	4,U		the carry becomes the top bit
	ROR	5,U
	ROR	6,U
	ROR	7,U
	ROR	8,U
	ROR	9,U
	ROR	10,U
	ROR	11,U
	BCC	fa61
	LDA	11,U
	ORA	#1
	STA	11,U
fa61	LDD	2,U
	ADDD	#1
	STD	2,U
fa7	RTS
* opposite signs: subtract the smaller magnitude from the larger
fsub	LEAX	4,U
	LDB	#8
fs1	LDA	0,X
	CMPA	12,X
	BNE	fs2
	LEAX	1,X
	DECB
	BNE	fs1
	CLR	0,U		exact cancellation gives +0
	CLR	1,U
	RTS
fs2	BHS	fs3
	BSR	fswap		equal exponents here, so the whole values swap
fs3	LDD	10,U
	SUBD	22,U
	STD	10,U
	LDD	8,U
	SBCB	21,U
	SBCA	20,U
	STD	8,U
	LDD	6,U
	SBCB	19,U
	SBCA	18,U
	STD	6,U
	LDD	4,U
	SBCB	17,U
	SBCA	16,U
	STD	4,U
	LEAY	0,U
	JMP	.FNRM
fanan	LDA	#3
	STA	1,U
	RTS
facpy	LEAX	0,U
	LDB	#12
fcp1	LDA	12,X
	STA	0,X+
	DECB
	BNE	fcp1
	RTS
fswap	LEAX	0,U
	LDB	#12
fsw1	LDA	0,X
	PSHS	A
	LDA	12,X
	STA	0,X+
	PULS	A
	STA	11,X
	DECB
	BNE	fsw1
	RTS
	END
