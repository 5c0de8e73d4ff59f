* Increment and decrement by 1 of a float or double addressed by U, done as
* in C: in double (float widened first), then stored back rounded.  The nr
* forms push the new (PR) or old (PS) value; the plain forms push nothing.
	NAM	finc
	GLOBAL	.FPRInr,.FPRDnr,.FPSInr,.FPSDnr,.FPRI,.FPRD,.FPSI,.FPSD
	GLOBAL	.DPRInr,.DPRDnr,.DPSInr,.DPSDnr,.DPRI,.DPRD,.DPSI,.DPSD
	EXTERN	.DADD,.FTOD,.DTOF,.LD1,.LD2
	PSCT
.DPRI	EQU	*
.DPSI	LDA	#$3F		high byte of +1.0
	BRA	dinc
.DPRD	EQU	*
.DPSD	LDA	#$BF		high byte of -1.0
dinc	PSHS	U,A
	LDD	6,U
	PSHS	D
	LDD	4,U
	PSHS	D
	LDD	2,U
	PSHS	D
	LDD	0,U
	PSHS	D
	BSR	one
	LDU	9,S
	PULS	D
	STD	0,U
	PULS	D
	STD	2,U
	PULS	D
	STD	4,U
	PULS	D
	STD	6,U
	LEAS	1,S
	PULS	U,PC
* push +1.0 or -1.0 (high byte at 8,S before the call) and add
one	PULS	X
	LDD	#0
	PSHS	D
	PSHS	D
	PSHS	D
	LDA	14,S
	LDB	#$F0
	PSHS	D
	PSHS	X
	JMP	.DADD
.DPRInr	BSR	.DPRI
	BRA	dpush
.DPRDnr	BSR	.DPRD
dpush	JMP	.LD2		push the new value
.DPSInr	PULS	X
	LDD	6,U
	PSHS	D
	LDD	4,U
	PSHS	D
	LDD	2,U
	PSHS	D
	LDD	0,U
	PSHS	D
	PSHS	X
	LBRA	.DPRI
.DPSDnr	PULS	X
	LDD	6,U
	PSHS	D
	LDD	4,U
	PSHS	D
	LDD	2,U
	PSHS	D
	LDD	0,U
	PSHS	D
	PSHS	X
	LBRA	.DPRD
.FPRI	EQU	*
.FPSI	LDA	#$3F
	BRA	fincr
.FPRD	EQU	*
.FPSD	LDA	#$BF
fincr	PSHS	U,A
	LDD	2,U
	PSHS	D
	LDD	0,U
	PSHS	D
	JSR	.FTOD
	BSR	one
	JSR	.DTOF
	LDU	5,S
	PULS	D
	STD	0,U
	PULS	D
	STD	2,U
	LEAS	1,S
	PULS	U,PC
.FPRInr	BSR	.FPRI
	BRA	fpush
.FPRDnr	BSR	.FPRD
fpush	JMP	.LD1
.FPSInr	PULS	X
	LDD	2,U
	PSHS	D
	LDD	0,U
	PSHS	D
	PSHS	X
	LBRA	.FPRI
.FPSDnr	PULS	X
	LDD	2,U
	PSHS	D
	LDD	0,U
	PSHS	D
	PSHS	X
	LBRA	.FPRD
	END
