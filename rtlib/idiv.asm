* 16-bit division and remainder: dividend on the stack, divisor in D.
* Signed forms truncate toward zero; the remainder takes the sign of the
* dividend.  A zero divisor gives quotient 0 and the dividend as remainder,
* so that (a/b)*b + a%b == a still holds.  U is left alone.
	NAM	idiv
	GLOBAL	.IDIV,.IMOD,.UDIV,.UMOD
	PSCT
.UDIV	PSHS	D		0,S divisor  2,S ret  4,S dividend
	TFR	S,X
	BSR	udv
	LDD	4,S
	LDX	2,S
	LEAS	6,S
	JMP	0,X
.UMOD	PSHS	D
	TFR	S,X
	BSR	udv
	LDX	2,S
	LEAS	6,S
	JMP	0,X
* signed: 0,S negate flag, 1,S 0 quotient / 1 remainder
.IDIV	PSHS	D
	EORA	4,S		sign of the quotient
	CLRB
	BRA	sdv
.IMOD	PSHS	D
	LDA	4,S		sign of the remainder is that of the dividend
	LDB	#1
sdv	PSHS	D		2,S divisor  4,S ret  6,S dividend
	LDD	2,S
	BPL	sdv1
	COMA
	NEGB
	SBCA	#-1
	STD	2,S
sdv1	LDD	6,S
	BPL	sdv2
	COMA
	NEGB
	SBCA	#-1
	STD	6,S
sdv2	LEAX	2,S
	BSR	udv
	TST	1,S
	BNE	sdv3
	LDD	6,S
sdv3	TST	0,S
	BPL	sdv4
	COMA
	NEGB
	SBCA	#-1
sdv4	LDX	4,S
	LEAS	8,S
	JMP	0,X
* unsigned core: X points at the divisor, 4,X holds the dividend which is
* replaced by the quotient; the remainder is returned in D.
udv	LDD	0,X
	BNE	udv0
	LDD	4,X
	CLR	4,X
	CLR	5,X
	RTS
udv0	LDB	#16
	TST	4,X
	BNE	udv00
	LDA	5,X		a dividend below 256 needs only 8 steps
	STA	4,X
	CLR	5,X
	LDB	#8
udv00	PSHS	B
	CLRA
	CLRB
udv1	ASL	5,X
	ROL	4,X
	ROLB
	ROLA
	BCS	udv3		17-bit partial remainder always exceeds the divisor
	CMPD	0,X
	BLO	udv2
udv3	SUBD	0,X
	INC	5,X
udv2	DEC	0,S
	BNE	udv1
	LEAS	1,S
	RTS
	END
