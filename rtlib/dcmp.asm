* Double compare and negate.
* .DCMP removes both operands and leaves the flags for the unsigned
* branches as for left compared with right: C set for less, Z set for
* equal, both clear for greater.  +0 equals -0.  A NaN operand compares as
* greater than anything (so == is false and != true; <, <= are false).
	NAM	dcmp
	GLOBAL	.DCMP,.DMIN
	PSCT
.DCMP	LEAU	10,S		0,S ret  2,S right  10,S left
	BSR	dnan
	BNE	dcgt
	LEAU	2,S
	BSR	dnan
	BNE	dcgt
	LEAU	10,S
	BSR	dzero
	BNE	dc1
	LEAU	2,S
	BSR	dzero
	BEQ	dceq
dc1	LDA	10,S
	EORA	2,S
	BPL	dcsame
	TST	10,S
	BMI	dclt
	BRA	dcgt
dcsame	LEAU	10,S		same signs: compare the magnitudes
	LDB	#8
dc2	LDA	0,U
	CMPA	-8,U
	BNE	dc3
	LEAU	1,U
	DECB
	BNE	dc2
	BRA	dceq
dc3	BLO	dc4
	TST	10,S
	BMI	dclt
	BRA	dcgt
dc4	TST	10,S
	BMI	dcgt
dclt	CLRA
	LDB	#1
	BRA	dcx
dceq	CLRA
	CLRB
	BRA	dcx
dcgt	LDA	#1
	CLRB
dcx	LDX	0,S
	LEAS	18,S
	PSHS	B
	CMPA	0,S+
	JMP	0,X
* Z clear when the double at U is a NaN
dnan	LDD	0,U
	ANDA	#$7F
	CMPD	#$7FF0
	BLO	dnn
	BHI	dny
	LDA	2,U
	ORA	3,U
	ORA	4,U
	ORA	5,U
	ORA	6,U
	ORA	7,U
	RTS
dnn	CLRA
	RTS
dny	LDA	#1
	RTS
* Z set when the double at U is +0 or -0
dzero	LDA	0,U
	ANDA	#$7F
	ORA	1,U
	ORA	2,U
	ORA	3,U
	ORA	4,U
	ORA	5,U
	ORA	6,U
	ORA	7,U
	RTS
.DMIN	LDA	2,S
	EORA	#$80
	STA	2,S
	RTS
	END
