* Double multiply: the exact product of the mantissas (53 x 53 bits, done
* as 7 x 7 bytes with MUL), then one rounding.
* Frame (U): 0 left unpacked, 12 right unpacked, 24 product (14 bytes),
* 38 i, 39 j, 40 saved Y, 42 ret, 44 right, 52 left.
	NAM	dmul
	GLOBAL	.DMUL
	EXTERN	.FUPD,.FPKD
	PSCT
.DMUL	PSHS	Y
	LEAS	-40,S
	TFR	S,U
	LEAY	0,U
	LEAX	52,U
	JSR	.FUPD
	LEAY	12,U
	LEAX	44,U
	JSR	.FUPD
	LDA	0,U
	EORA	12,U
	STA	0,U
	LDA	1,U
	LDB	13,U
	CMPA	#3
	BEQ	dmnan
	CMPB	#3
	BEQ	dmnan
	CMPA	#2
	BEQ	dminf
	CMPB	#2
	BEQ	dminf2
	TSTA
	BEQ	dmpk
	TSTB
	BEQ	dmzero
	BRA	dmfin
dminf	TSTB			infinity times zero
	BEQ	dmnan
	BRA	dmpk
dminf2	TSTA
	BEQ	dmnan
	LDA	#2
	STA	1,U
	BRA	dmpk
dmzero	CLR	1,U
	BRA	dmpk
dmnan	LDA	#3
	STA	1,U
dmpk	LEAY	0,U
	LEAX	52,U
	JSR	.FPKD
	LDY	40,U
	LDX	42,U
	LEAS	52,U
	JMP	0,X
dmfin	LDD	2,U
	ADDD	14,U
	SUBD	#1022
	STD	2,U
	LEAX	24,U
	LDB	#14
dmc	CLR	0,X+
	DECB
	BNE	dmc
	LDB	#6
	STB	38,U
dmi	LEAX	4,U		a zero byte of the left mantissa adds nothing
	LDB	38,U
	TST	B,X
	BEQ	dmj2i
	LDB	#6
	STB	39,U
dmj	LEAX	4,U
	LDB	38,U
	LDA	B,X
	LEAX	16,U
	LDB	39,U
	LDB	B,X
	MUL
	PSHS	D
	LEAX	24,U
	LDB	38,U
	ADDB	39,U
	ABX
	PULS	D
	ADDD	0,X
	STD	0,X
	BCC	dmj2
dmcy	LEAX	-1,X		carry into the higher bytes
	INC	0,X
	BEQ	dmcy
dmj2	DEC	39,U
	BPL	dmj
dmj2i	DEC	38,U
	BPL	dmi
	TST	24,U
	BMI	dmn
	ASL	37,U
	ROL	36,U
	ROL	35,U
	ROL	34,U
	ROL	33,U
	ROL	32,U
	ROL	31,U
	ROL	30,U
	ROL	29,U
	ROL	28,U
	ROL	27,U
	ROL	26,U
	ROL	25,U
	ROL	24,U
	LDD	2,U
	SUBD	#1
	STD	2,U
dmn	LDD	24,U
	STD	4,U
	LDD	26,U
	STD	6,U
	LDD	28,U
	STD	8,U
	LDD	30,U
	STD	10,U
	LDA	32,U		what lies below the kept 64 bits is a sticky bit
	ORA	33,U
	ORA	34,U
	ORA	35,U
	ORA	36,U
	ORA	37,U
	LBEQ	dmpk
	LDA	11,U
	ORA	#1
	STA	11,U
	LBRA	dmpk
	END
