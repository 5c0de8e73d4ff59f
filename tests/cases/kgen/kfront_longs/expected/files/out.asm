	OPT	WC,E
	GLOBAL	pick
	GLOBAL	mean
	GLOBAL	scale
	GLOBAL	ratio
	GLOBAL	total
	NAM	longs
	TTL	'longs.c'
	DSCT
* long total;
total	EQU	*		total	
	BSZ	4
* double ratio;
ratio	EQU	*		ratio	
	BSZ	8
* long scale(v, n) long v; int n;
	PSCT
	DSCT
	PSCT
scale	EQU	*		scale	
	SUBA	#6
	BEQ	.K1
	JSR	.LINK
.K1	EQU	*	
* {
	DSCT
*     long r;
	PSCT
	LEAS	-4,S
*     r = v * n + 100000L;
romdata	PSCT
.K2	EQU	*	
	FLC	100000
	PSCT
	LDD	6,S
	JSR	.ITOL
	LEAU	12,S
	JSR	.LD1
	JSR	.LMUL
	LDU	#.K2+0
	JSR	.LD1
	JSR	.LADD
	LEAU	4,S
	JSR	.ST1
*     if (r > 70000L || n < 0)
romdata	PSCT
.K3	EQU	*	
	FLC	70000
	PSCT
	LEAU	0,S
	JSR	.LD1
	LDU	#.K3+0
	JSR	.LD1
	JSR	.LCMP
	BGT	.L2
	LDD	6,S
	BMI	.L2
	BRA	.L3
.L2	EQU	*	
*         r = -r;
	LEAU	0,S
	JSR	.LD1
	JSR	.LMIN
	LEAU	4,S
	JSR	.ST1
.L3	EQU	*	
*     return r;
	LEAU	0,S
	JSR	.LD1
	LEAX	8,S
* }
.L1	EQU	*	
	LEAU	8,X
	LBRA	.RET4
* double mean(a, b) double a, b;
	DSCT
	PSCT
mean	EQU	*		mean	
	SUBA	#16
	BEQ	.K4
	JSR	.LINK
.K4	EQU	*	
* {
*     ratio = (a + b) / 2.0;
romdata	PSCT
.K5	EQU	*	
	FDC	 2.0
	PSCT
	LEAU	10,S
	JSR	.LD2
	LEAU	10,S
	JSR	.LD2
	JSR	.DADD
	LDU	#.K5+0
	JSR	.LD2
	JSR	.DDIV
	LDU	#ratio+0
	JSR	.ST2
*     return ratio;
	LDU	#ratio+0
	JSR	.LD2
	LEAX	8,S
* }
.L6	EQU	*	
	LEAU	18,X
	LBRA	.RET8
* int pick(i, l) int i; long l;
	DSCT
	PSCT
pick	EQU	*		pick	
	SUBA	#6
	BEQ	.K6
	JSR	.LINK
.K6	EQU	*	
* {
*     total = i ? l : 5L;
romdata	PSCT
.K7	EQU	*	
	FLC	5
	PSCT
	LDD	6,S
	BEQ	.K9
.K8	EQU	*	
	LEAU	2,S
	JSR	.LD1
	BRA	.K10
.K9	EQU	*	
	LDU	#.K7+0
	JSR	.LD1
.K10	EQU	*	
	LDU	#total+0
	JSR	.ST1
*     total++;
	LDU	#total+0
	JSR	.LPSI
*     return (long)i < 40000L;
romdata	PSCT
.K11	EQU	*	
	FLC	40000
	PSCT
	LDD	6,S
	JSR	.ITOL
	LDU	#.K11+0
	JSR	.LD1
	JSR	.LCMP
	BLT	.K12
	CLRB
	BRA	.K13
.K12	EQU	*	
	LDB	#1
.K13	EQU	*	
	CLRA
	LEAX	0,S
* }
.L7	EQU	*	
	LEAU	8,X
	LBRA	.RET2
	END
