* Double division: 64 quotient bits by shift-and-subtract division of the
* mantissas, a sticky bit for a nonzero remainder, then one rounding.
* Frame (U): 0 left unpacked (the quotient is built in its mantissa),
* 12 right unpacked, 24 partial remainder (9 bytes), 33 count, 36 saved Y,
* 38 ret, 40 right, 48 left.
	NAM	ddiv
	GLOBAL	.DDIV
	EXTERN	.FUPD,.FPKD
	PSCT
.DDIV	PSHS	Y
	LEAS	-36,S
	TFR	S,U
	LEAY	0,U
	LEAX	48,U
	JSR	.FUPD
	LEAY	12,U
	LEAX	40,U
	JSR	.FUPD
	LDA	0,U
	EORA	12,U
	STA	0,U
	LDA	1,U
	LDB	13,U
	CMPA	#3
	BEQ	ddnan
	CMPB	#3
	BEQ	ddnan
	CMPA	#2
	BEQ	ddinf
	CMPB	#2
	BEQ	ddzero		finite / infinity
	TSTB
	BEQ	dddz
	TSTA
	BEQ	ddpk		0 / finite
	BRA	ddfin
ddinf	CMPB	#2
	BEQ	ddnan		infinity / infinity
	BRA	ddpk
dddz	TSTA
	BEQ	ddnan		0 / 0
	LDA	#2		finite / 0
	STA	1,U
	BRA	ddpk
ddzero	CLR	1,U
	BRA	ddpk
ddnan	LDA	#3
	STA	1,U
ddpk	LEAY	0,U
	LEAX	48,U
	JSR	.FPKD
	LDY	36,U
	LDX	38,U
	LEAS	48,U
	JMP	0,X
ddfin	LDD	2,U
	SUBD	14,U
	ADDD	#1023
	STD	2,U
	CLR	24,U		remainder := left mantissa
	LDD	4,U
	STD	25,U
	LDD	6,U
	STD	27,U
	LDD	8,U
	STD	29,U
	LDD	10,U
	STD	31,U
	LEAX	4,U		a smaller left mantissa is doubled first
	LDB	#8
ddc1	LDA	0,X
	CMPA	12,X
	BNE	ddc2
	LEAX	1,X
	DECB
	BNE	ddc1
ddc2	BHS	ddc3
	LBSR	ddshl
	LDD	2,U
	SUBD	#1
	STD	2,U
ddc3	LDA	#64
	STA	33,U
ddlp	TST	24,U		a ninth byte means the remainder is larger
	BNE	ddsub
	LDD	25,U		compare from the top; usually settled at once
	CMPD	16,U
	BNE	ddcmp
	LDD	27,U
	CMPD	18,U
	BNE	ddcmp
	LDD	29,U
	CMPD	20,U
	BNE	ddcmp
	LDD	31,U
	CMPD	22,U
ddcmp	BLO	ddbit0
ddsub	LDD	31,U
	SUBD	22,U
	STD	31,U
	LDD	29,U
	SBCB	21,U
	SBCA	20,U
	STD	29,U
	LDD	27,U
	SBCB	19,U
	SBCA	18,U
	STD	27,U
	LDD	25,U
	SBCB	17,U
	SBCA	16,U
	STD	25,U
	LDA	24,U
	SBCA	#0
	STA	24,U
	ORCC	#1		quotient bit 1
	BRA	ddsh
ddbit0	ANDCC	#$FE		quotient bit 0
ddsh	EQU	*
	ROL	11,U
	ROL	10,U
	ROL	9,U
	ROL	8,U
	ROL	7,U
	ROL	6,U
	ROL	5,U
	ROL	4,U
	BSR	ddshl
	DEC	33,U
	LBNE	ddlp
	LDA	24,U
	ORA	25,U
	ORA	26,U
	ORA	27,U
	ORA	28,U
	ORA	29,U
	ORA	30,U
	ORA	31,U
	ORA	32,U
	LBEQ	ddpk
	LDA	11,U
	ORA	#1
	STA	11,U
	LBRA	ddpk
* partial remainder times 2
ddshl	EQU	*
	ASL	32,U
	ROL	31,U
	ROL	30,U
	ROL	29,U
	ROL	28,U
	ROL	27,U
	ROL	26,U
	ROL	25,U
	ROL	24,U
	RTS
	END
