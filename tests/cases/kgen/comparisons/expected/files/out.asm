	OPT	WC,E
	EXTERN	f
	DSCT
ix	EQU	*		ix	
	BSZ	2
iy	EQU	*		iy	
	BSZ	2
lv	EQU	*		lv	
	BSZ	4
	PSCT
g	EQU	*		g	
	SUBA	#0
	BEQ	.K1
	JSR	.LINK
.K1	EQU	*	
	CLRA
	JSR	f
	BNE	.L2
	LDD	#1
	STD	ix
.L2	EQU	*	
	LDD	ix
	CMPD	iy
	BLT	.K2
	CLRB
	BRA	.K3
.K2	EQU	*	
	LDB	#1
.K3	EQU	*	
	CLRA
	STD	ix
	BEQ	.L3
	LDD	iy
	BEQ	.L3
.K4	EQU	*	
	LDD	#2
	STD	ix
.L3	EQU	*	
	LDD	ix
	BMI	.L4
	LDD	iy
	CMPD	#5
	BGT	.L4
.K6	EQU	*	
	LDD	#3
	STD	ix
.L4	EQU	*	
	LDD	ix
	BEQ	.K9
.K8	EQU	*	
	CLRB
	BRA	.K10
.K9	EQU	*	
	LDB	#1
.K10	EQU	*	
	CLRA
	STD	iy
romdata	PSCT
.K11	EQU	*	
	FLC	5
	PSCT
	LDD	ix
	BEQ	.K13
.K12	EQU	*	
	LDU	#lv+0
	JSR	.LD1
	BRA	.K14
.K13	EQU	*	
	LDU	#.K11+0
	JSR	.LD1
.K14	EQU	*	
	LDU	#lv+0
	JSR	.ST1
	CLRD
	LEAX	0,S
.L1	EQU	*	
	LEAU	2,X
	LBRA	.RET2
	END
