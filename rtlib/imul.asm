* 16-bit multiply: left operand on the stack, right operand in D.
* The low 16 bits of the product are the same for signed and unsigned
* operands, so one body serves both names.  U is left alone.
	NAM	imul
	GLOBAL	.IMUL,.UMUL
	PSCT
.IMUL	EQU	*
.UMUL	PSHS	D		0,S bh  1,S bl  2,S ret  4,S ah  5,S al
	LDA	5,S
	MUL			al*bl
	PSHS	D		product low half at 0,S; b now at 2,S, a at 6,S
	LDA	6,S
	LDB	3,S
	MUL			ah*bl
	ADDB	0,S
	STB	0,S
	LDA	7,S
	LDB	2,S
	MUL			al*bh
	ADDB	0,S
	TFR	B,A
	LDB	1,S
	LDX	4,S
	LEAS	8,S
	JMP	0,X
	END
