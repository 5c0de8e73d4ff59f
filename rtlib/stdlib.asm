* atoi and abs.
* Each entry first checks the argument byte count in A against its
* parameter bytes, as compiled functions do; .LINK mends another count.
	NAM	stdlib
	GLOBAL	atoi,abs
	EXTERN	.LINK
	PSCT
* int atoi(s): blanks, an optional sign, decimal digits
atoi	SUBA	#2
	BEQ	ato0
	JSR	.LINK
ato0	LDX	2,S
	LDD	#0
	PSHS	D		0,S value  2,S sign  (pushed next)
	PSHS	A
ato1	LDB	0,X+
	CMPB	#32
	BEQ	ato1
	CMPB	#9
	BLO	ato2
	CMPB	#13
	BLS	ato1
ato2	CMPB	#'-
	BNE	ato3
	INC	0,S
	BRA	ato4
ato3	CMPB	#'+
	BNE	ato5
ato4	LDB	0,X+
ato5	SUBB	#'0
	CMPB	#9
	BHI	ato6
	PSHS	B
	LDD	2,S		value * 10 + digit
	ASLB
	ROLA
	PSHS	D
	ASLB
	ROLA
	ASLB
	ROLA
	ADDD	0,S++
	ADDB	0,S+
	ADCA	#0
	STD	1,S
	BRA	ato4
ato6	TST	0,S
	LEAS	1,S
	PULS	D
	BEQ	ato7
	COMA
	NEGB
	SBCA	#-1
ato7	BRA	abx
* int abs(n)
abs	SUBA	#2
	BEQ	abs0
	JSR	.LINK
abs0	LDD	2,S
	BPL	abx
	COMA
	NEGB
	SBCA	#-1
abx	LDX	0,S
	LEAS	4,S
	CMPD	#0
	JMP	0,X
	END
