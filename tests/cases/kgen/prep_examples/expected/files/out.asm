	OPT	WC,E
	DSCT
ix	EQU	*		ix	
	BSZ	2
iu	EQU	*		iu	
	BSZ	2
ch	EQU	*		ch	
	BSZ	1
sh	EQU	*		sh	
	BSZ	1
	PSCT
f	EQU	*		f	
	SUBA	#0
	BEQ	.K1
	JSR	.LINK
.K1	EQU	*	
	LDD	ix
	ADDD	#1
	STD	iu
	LDD	#1
	SUBD	ix
	STD	iu
	LDD	ix
	STD	iu
	LDD	ix
	STD	iu
	LDB	ch
	BEQ	.L2
	LDD	#1
	STD	ix
.L2	EQU	*	
	LDB	ch
	CMPB	#200
	BHS	.L3
	LDD	#2
	STD	ix
.L3	EQU	*	
	LDB	sh
	SEX
	CMPD	#200
	BGE	.L4
	LDD	#3
	STD	ix
.L4	EQU	*	
	LDB	sh
	CMPB	#100
	BGE	.L5
	LDD	#4
	STD	ix
.L5	EQU	*	
	LDD	ix
	CMPD	#5
	BGE	.L6
	LDD	#5
	STD	ix
.L6	EQU	*	
romdata	PSCT
.K2	EQU	*	
	FLC	100000
	PSCT
	LDD	ix
	JSR	.ITOL
	LDU	#.K2+0
	JSR	.LD1
	JSR	.LCMP
	BGE	.L7
	LDD	#6
	STD	ix
.L7	EQU	*	
	LDD	ix
	CMPD	#-1
	BGE	.L8
	LDD	#7
	STD	ix
.L8	EQU	*	
romdata	PSCT
.K3	EQU	*	
	FLC	-40000
	PSCT
	LDD	ix
	JSR	.ITOL
	LDU	#.K3+0
	JSR	.LD1
	JSR	.LCMP
	BGE	.L9
	LDD	#8
	STD	ix
.L9	EQU	*	
romdata	PSCT
.K4	EQU	*	
	FLC	40000
	PSCT
	LDD	ix
	JSR	.ITOL
	LDU	#.K4+0
	JSR	.LD1
	JSR	.LCMP
	BGE	.L10
	LDD	#9
	STD	ix
.L10	EQU	*	
	LDD	iu
	CMPD	#40000
	BHS	.L11
	LDD	#10
	STD	ix
.L11	EQU	*	
	LDD	ix
	TSTA
	BPL	.K5
	ADDD	#3
.K5	EQU	*	
	ASRA
	RORB
	ASRA
	RORB
	STD	ix
	LDD	iu
	LSRA
	RORB
	LSRA
	RORB
	STD	iu
	LDD	ix
	PSHS	D
	LDD	#3
	JSR	.IDIV
	STD	ix
	CLRD
	LEAX	0,S
.L1	EQU	*	
	LEAU	2,X
	LBRA	.RET2
	END
