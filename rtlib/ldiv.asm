* Long division and remainder, truncating toward zero; the remainder takes
* the sign of the dividend.  A zero divisor gives quotient 0 and the
* dividend as remainder.
* Frame (U): 0 negate flag, 1 select (0 quotient, 1 remainder), 2 count,
* 4..7 remainder, 8 ret, 10..13 divisor, 14..17 dividend / quotient.
	NAM	ldiv
	GLOBAL	.LDIV,.LMOD
	PSCT
.LDIV	LDA	2,S
	EORA	6,S
	CLRB
	BRA	lsd
.LMOD	LDA	6,S
	LDB	#1
lsd	LEAS	-8,S
	TFR	S,U
	STD	0,U
	LEAX	10,U
	BSR	labs
	LEAX	14,U
	BSR	labs
	BSR	ldv
	LEAX	14,U
	TST	1,U
	BEQ	lsd1
	LEAX	4,U
lsd1	TST	0,U
	BPL	lsd2
	BSR	lneg
lsd2	LDD	0,X
	STD	14,U
	LDD	2,X
	STD	16,U
	LDX	8,U
	LEAS	14,U
	JMP	0,X
labs	TST	0,X
	BPL	lnx
lneg	CLRA
	CLRB
	SUBD	2,X
	STD	2,X
	LDD	#0
	SBCB	1,X
	SBCA	0,X
	STD	0,X
lnx	RTS
* unsigned 32/32 restoring division on the frame
ldv	LDD	10,U
	BNE	ldv1
	LDD	12,U
	BNE	ldv1
	LDD	14,U
	STD	4,U
	LDD	16,U
	STD	6,U
	LDD	#0
	STD	14,U
	STD	16,U
	RTS
ldv1	LDD	#0
	STD	4,U
	STD	6,U
	LDA	#32
	STA	2,U
ldv6	TST	14,U		leading zero bytes of the dividend take no steps
	BNE	ldv2
	LDA	2,U
	CMPA	#8
	BEQ	ldv2
	SUBA	#8
	STA	2,U
	LDD	15,U
	STD	14,U
	LDA	17,U
	STA	16,U
	CLR	17,U
	BRA	ldv6
ldv2	ASL	17,U
	ROL	16,U
	ROL	15,U
	ROL	14,U
	ROL	7,U
	ROL	6,U
	ROL	5,U
	ROL	4,U
	BCS	ldv4		33-bit partial remainder: always subtract
	LDD	6,U
	SUBD	12,U
	TFR	D,X
	LDD	4,U
	SBCB	11,U
	SBCA	10,U
	BLO	ldv3
	BRA	ldv5
ldv4	LDD	6,U
	SUBD	12,U
	TFR	D,X
	LDD	4,U
	SBCB	11,U
	SBCA	10,U
ldv5	STD	4,U
	STX	6,U
	INC	17,U
ldv3	DEC	2,U
	BNE	ldv2
	RTS
	END
