* Unpacked floating-point values for the IEEE routines.
* An unpacked value (12 bytes, addressed by Y):
*   0 sign ($00 or $80)   1 class (0 zero, 1 finite, 2 infinity, 3 NaN)
*   2 exponent, 16 bits signed, biased as in a double
*   4 mantissa, 64 bits, bit 63 set when normalised
* The value of a finite one is mantissa / 2^63 * 2^(exponent - 1023).
* Denormal operands are unpacked exactly (normalised, with an exponent
* below 1); results below the smallest normal number are rounded to the
* denormal grid (gradual underflow).  NaN results are the quiet NaN
* $7FF8000000000000 ($7FC00000 for float).
	NAM	fpcore
	GLOBAL	.FUPD,.FUPF,.FPKD,.FPKF,.FNRM,.FUPL,.FTLG,.FSHR
	PSCT
* unpack the double at X into Y
.FUPD	LDA	0,X
	ANDA	#$80
	STA	0,Y
	LDD	0,X
	ANDA	#$7F
	LSRA
	RORB
	LSRA
	RORB
	LSRA
	RORB
	LSRA
	RORB
	STD	2,Y		biased exponent
	LDD	1,X
	STD	4,Y
	LDD	3,X
	STD	6,Y
	LDD	5,X
	STD	8,Y
	LDA	7,X
	STA	10,Y
	CLR	11,Y
	LDA	4,Y
	ANDA	#$0F
	STA	4,Y
	LDB	#3
fud1	ASL	10,Y
	ROL	9,Y
	ROL	8,Y
	ROL	7,Y
	ROL	6,Y
	ROL	5,Y
	ROL	4,Y
	DECB
	BNE	fud1
	LDD	2,Y
	BEQ	fuzero
	CMPD	#2047
	BEQ	fuinf
fufin	LDA	4,Y
	ORA	#$80
	STA	4,Y
	LDA	#1
	STA	1,Y
	RTS
fuzero	LDA	4,Y		a denormal has no hidden bit and exponent 1
	ORA	5,Y
	ORA	6,Y
	ORA	7,Y
	ORA	8,Y
	ORA	9,Y
	ORA	10,Y
	BEQ	fuz1
	LDD	#1
fuden	STD	2,Y
	LDA	#1
	STA	1,Y
	LBRA	.FNRM
fuz1	CLR	1,Y
	RTS
fufz	LDA	4,Y
	ORA	5,Y
	ORA	6,Y
	BEQ	fuz1
	LDD	#897
	BRA	fuden
* exponent all ones: infinity when the fraction is 0, else NaN
fuinf	LDA	4,Y
	ORA	5,Y
	ORA	6,Y
	ORA	7,Y
	ORA	8,Y
	ORA	9,Y
	ORA	10,Y
	BNE	fusp1
	LDA	#2
	STA	1,Y
	RTS
fusp1	LDA	#3
	STA	1,Y
	RTS
* unpack the float at X into Y
.FUPF	LDA	0,X
	ANDA	#$80
	STA	0,Y
	LDD	0,X
	ASLB
	ROLA
	TFR	A,B
	CLRA
	STD	2,Y		float exponent for now
	LDA	1,X
	STA	4,Y
	LDD	2,X
	STD	5,Y
	CLR	7,Y
	LDD	#0
	STD	8,Y
	STD	10,Y
	LDA	4,Y
	ANDA	#$7F
	STA	4,Y
	LDD	2,Y
	BEQ	fufz
	CMPD	#255
	BEQ	fuinf
	ADDD	#896		rebias for double
	STD	2,Y
	LBRA	fufin
* normalise Y: shift the mantissa up until bit 63 is set; a zero mantissa
* makes the value zero.  Only finite values are touched.
.FNRM	LDB	1,Y
	CMPB	#1
	BNE	nrx
	LDA	4,Y
	ORA	5,Y
	ORA	6,Y
	ORA	7,Y
	ORA	8,Y
	ORA	9,Y
	ORA	10,Y
	ORA	11,Y
	BNE	nr1
	CLR	1,Y
	RTS
nr1	TST	4,Y
	BNE	nr3
	LDD	5,Y
	STD	4,Y
	LDD	7,Y
	STD	6,Y
	LDD	9,Y
	STD	8,Y
	LDA	11,Y
	STA	10,Y
	CLR	11,Y
	LDD	2,Y
	SUBD	#8
	STD	2,Y
	BRA	nr1
nr3	BMI	nrx
nr4	ASL	11,Y
	ROL	10,Y
	ROL	9,Y
	ROL	8,Y
	ROL	7,Y
	ROL	6,Y
	ROL	5,Y
	ROL	4,Y
	LDD	2,Y
	SUBD	#1
	STD	2,Y
	TST	4,Y
	BPL	nr4
nrx	RTS
* pack Y into the double at X, rounding to nearest, ties to even
.FPKD	LDB	1,Y
	LBEQ	pkz
	CMPB	#2
	LBEQ	pki
	LBHI	pkn
	LDD	2,Y
	CMPD	#1
	BGE	pkd0
	LDD	#1		below the normal range: denormalise
	SUBD	2,Y
	LBSR	.FSHR
	LDD	#1
	STD	2,Y
pkd0	LDD	#3		the last fraction bit moves to bit 0 of byte 10
	LBSR	.FSHR
	LDA	11,Y
	BPL	pkd4		below one half: truncate
	ANDA	#$7F
	BNE	pkd3		above one half: round up
	LDA	10,Y
	BITA	#1
	BEQ	pkd4		a tie with an even last bit stays
pkd3	INC	10,Y
	BNE	pkd4
	INC	9,Y
	BNE	pkd4
	INC	8,Y
	BNE	pkd4
	INC	7,Y
	BNE	pkd4
	INC	6,Y
	BNE	pkd4
	INC	5,Y
	BNE	pkd4
	INC	4,Y
pkd4	LDA	4,Y
	BITA	#$20		rounding carried into the next power of two
	BEQ	pkd5
	LDA	#$10
	STA	4,Y
	LDD	2,Y
	ADDD	#1
	STD	2,Y
pkd5	LDD	2,Y
	CMPD	#2047
	BGE	pki
	LDA	4,Y
	BITA	#$10		no hidden bit: a denormal, exponent field 0
	BNE	pkd6
	CLRA
	CLRB
	BRA	pkd7
pkd6	LDD	2,Y
pkd7	ASLB
	ROLA
	ASLB
	ROLA
	ASLB
	ROLA
	ASLB
	ROLA
	ORA	0,Y
	STA	0,X
	LDA	4,Y
	ANDA	#$0F
	PSHS	B
	ORA	0,S+
	STA	1,X
	LDD	5,Y
	STD	2,X
	LDD	7,Y
	STD	4,X
	LDD	9,Y
	STD	6,X
	RTS
pkz	LDA	0,Y
	CLRB
	BRA	pkw
pki	LDA	0,Y
	ORA	#$7F
	LDB	#$F0
	BRA	pkw
pkn	LDD	#$7FF8
pkw	STD	0,X
	LDD	#0
	STD	2,X
	STD	4,X
	STD	6,X
	RTS
* pack Y into the float at X, rounding to nearest, ties to even
.FPKF	LDB	1,Y
	BEQ	fkz
	CMPB	#2
	BEQ	fki
	BHI	fkn
	LDD	2,Y
	SUBD	#896
	BGT	fk0
	SUBD	#1		below the normal range: denormalise by 1 - e
	COMA
	NEGB
	SBCA	#-1
	LBSR	.FSHR
	LDD	#897
	STD	2,Y
fk0	LDA	7,Y
	BPL	fk4
	ANDA	#$7F
	ORA	8,Y
	ORA	9,Y
	ORA	10,Y
	ORA	11,Y
	BNE	fk3
	LDA	6,Y
	BITA	#1
	BEQ	fk4
fk3	INC	6,Y
	BNE	fk4
	INC	5,Y
	BNE	fk4
	INC	4,Y
	BNE	fk4
	LDA	#$80
	STA	4,Y
	LDD	2,Y
	ADDD	#1
	STD	2,Y
fk4	LDD	2,Y
	SUBD	#896
	CMPD	#255
	BGE	fki
	TST	4,Y
	BMI	fk5
	CLRB			no hidden bit: a denormal, exponent field 0
fk5	TFR	B,A
	LSRA
	ORA	0,Y
	STA	0,X
	LSRB
	RORB			low exponent bit to bit 7
	ANDB	#$80
	LDA	4,Y
	ANDA	#$7F
	PSHS	B
	ORA	0,S+
	STA	1,X
	LDD	5,Y
	STD	2,X
	RTS
fkz	LDA	0,Y
	CLRB
	BRA	fkw
fki	LDA	0,Y
	ORA	#$7F
	LDB	#$80
	BRA	fkw
fkn	LDD	#$7FC0
fkw	STD	0,X
	LDD	#0
	STD	2,X
	RTS
* unpack the long at X into Y (exact)
.FUPL	LDA	0,X
	ANDA	#$80
	STA	0,Y
	LDD	0,X
	STD	4,Y
	LDD	2,X
	STD	6,Y
	LDD	#0
	STD	8,Y
	STD	10,Y
	TST	0,Y
	BPL	ful1
	CLRA
	CLRB
	SUBD	6,Y
	STD	6,Y
	LDD	#0
	SBCB	5,Y
	SBCA	4,Y
	STD	4,Y
ful1	LDD	#1054
	STD	2,Y
	LDA	#1
	STA	1,Y
	LBRA	.FNRM
* Y to the long at X, truncating toward zero; values beyond the long range
* give the nearest extreme, NaN gives 0
.FTLG	LDD	#0
	STD	0,X
	STD	2,X
	LDB	1,Y
	BEQ	ftx
	CMPB	#3
	BEQ	ftx
	CMPB	#2
	BEQ	ftsat
	LDD	2,Y
	CMPD	#1023
	BLT	ftx		below 1 in magnitude
	CMPD	#1054
	BGE	ftsat
	LDD	#1086		shift right by 1086 - exponent (33..63)
	SUBD	2,Y
	SUBB	#32
	LDA	4,Y
	STA	0,X
	LDA	5,Y
	STA	1,X
	LDA	6,Y
	STA	2,X
	LDA	7,Y
	STA	3,X
ftl1	LSR	0,X
	ROR	1,X
	ROR	2,X
	ROR	3,X
	DECB
	BNE	ftl1
	TST	0,Y
	BPL	ftx
	CLRA
	CLRB
	SUBD	2,X
	STD	2,X
	LDD	#0
	SBCB	1,X
	SBCA	0,X
	STD	0,X
ftx	RTS
ftsat	LDD	#$7FFF
	TST	0,Y
	BPL	fts1
	LDD	#$8000
	STD	0,X
	RTS
fts1	STD	0,X
	LDD	#-1
	STD	2,X
	RTS
* shift the mantissa of Y right by D bits; what drops out is kept as a
* sticky bit in bit 0
.FSHR	CMPD	#64
	BLO	fsh2
	LDA	4,Y
	ORA	5,Y
	ORA	6,Y
	ORA	7,Y
	ORA	8,Y
	ORA	9,Y
	ORA	10,Y
	ORA	11,Y
	PSHS	A
	LDD	#0
	STD	4,Y
	STD	6,Y
	STD	8,Y
	STD	10,Y
	TST	0,S+
	BEQ	fsh6
	INC	11,Y
	RTS
fsh2	CMPB	#8
	BLO	fsh4
	SUBB	#8
	PSHS	B
	LDA	11,Y		the byte that drops out
	LDB	10,Y
	STB	11,Y
	LDB	9,Y
	STB	10,Y
	LDB	8,Y
	STB	9,Y
	LDB	7,Y
	STB	8,Y
	LDB	6,Y
	STB	7,Y
	LDB	5,Y
	STB	6,Y
	LDB	4,Y
	STB	5,Y
	CLR	4,Y
	TSTA
	BEQ	fsh3
	LDA	11,Y
	ORA	#1
	STA	11,Y
fsh3	PULS	B
	BRA	fsh2
fsh4	TSTB
	BEQ	fsh6
fsh5	LSR	4,Y
	ROR	5,Y
	ROR	6,Y
	ROR	7,Y
	ROR	8,Y
	ROR	9,Y
	ROR	10,Y
	ROR	11,Y
	BCC	fsh7
	LDA	11,Y
	ORA	#1
	STA	11,Y
fsh7	DECB
	BNE	fsh5
fsh6	RTS
	END
