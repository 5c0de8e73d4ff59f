* Long multiply: the low 32 bits of left * right replace the left operand.
* Work area r3..r0 at 0..3,S; b3..b0 at 6..9,S; a3..a0 at 10..13,S.
	NAM	lmul
	GLOBAL	.LMUL
	PSCT
.LMUL	LEAS	-4,S
	LDA	13,S		a0*b0 -> r1:r0
	LDB	9,S
	MUL
	STD	2,S
	LDA	11,S		a2*b0 -> r3:r2
	LDB	9,S
	MUL
	STD	0,S
	LDA	12,S		+ a1*b1
	LDB	8,S
	MUL
	ADDD	0,S
	STD	0,S
	LDA	13,S		+ a0*b2
	LDB	7,S
	MUL
	ADDD	0,S
	STD	0,S
	LDA	12,S		a1*b0 -> r2:r1, carry into r3
	LDB	9,S
	MUL
	ADDD	1,S
	STD	1,S
	BCC	lm1
	INC	0,S
lm1	LDA	13,S		a0*b1
	LDB	8,S
	MUL
	ADDD	1,S
	STD	1,S
	BCC	lm2
	INC	0,S
lm2	LDA	10,S		low bytes of a3*b0, a2*b1, a1*b2, a0*b3 -> r3
	LDB	9,S
	MUL
	ADDB	0,S
	STB	0,S
	LDA	11,S
	LDB	8,S
	MUL
	ADDB	0,S
	STB	0,S
	LDA	12,S
	LDB	7,S
	MUL
	ADDB	0,S
	STB	0,S
	LDA	13,S
	LDB	6,S
	MUL
	ADDB	0,S
	STB	10,S
	LDA	1,S
	STA	11,S
	LDD	2,S
	STD	12,S
	LDX	4,S
	LEAS	10,S
	JMP	0,X
	END
