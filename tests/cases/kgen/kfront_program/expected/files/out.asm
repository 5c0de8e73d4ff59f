	OPT	WC,E
	GLOBAL	main
	GLOBAL	add
	GLOBAL	l
	GLOBAL	c
	GLOBAL	g
	NAM	prog
	TTL	'prog.c'
	DSCT
* int g;
g	EQU	*		g	
	BSZ	2
* char c;
c	EQU	*		c	
	BSZ	1
* long l;
l	EQU	*		l	
	BSZ	4
* int add(a, b) int a, b; { return a + b; }
	PSCT
	DSCT
	PSCT
add	EQU	*		add	
	SUBA	#4
	BEQ	.K1
	JSR	.LINK
.K1	EQU	*	
	LDD	4,S
	ADDD	2,S
	LEAX	0,S
.L1	EQU	*	
	LEAU	6,X
	LBRA	.RET2
* main()
main	EQU	*		main	
	SUBA	#0
	BEQ	.K2
	JSR	.LINK
.K2	EQU	*	
* {
	DSCT
*     int i, j;
*     char *p;
	PSCT
	LEAS	-6,S
*     i = 5;
	LDD	#5
	STD	4,S
*     j = i / 4;
	TSTA
	BPL	.K3
	ADDD	#3
.K3	EQU	*	
	ASRA
	RORB
	ASRA
	RORB
	STD	2,S
*     if (c) g = 1;
	LDB	c
	BEQ	.L4
	LDD	#1
	STD	g
.L4	EQU	*	
*     if (i < 40000L) g = 2;
romdata	PSCT
.K4	EQU	*	
	FLC	40000
	PSCT
	LDD	4,S
	JSR	.ITOL
	LDU	#.K4+0
	JSR	.LD1
	JSR	.LCMP
	BGE	.L7
	LDD	#2
	STD	g
.L7	EQU	*	
*     l = l + 100000L;
romdata	PSCT
.K5	EQU	*	
	FLC	100000
	PSCT
	LDU	#l+0
	JSR	.LD1
	LDU	#.K5+0
	JSR	.LD1
	JSR	.LADD
	LDU	#l+0
	JSR	.ST1
romdata	PSCT
.T12	EQU	*		$S000009	
	FCC	'it'
	FCB	39
	FCC	's'
	FCB	0
	PSCT
*     p = "it's";
	LDD	#.T12+0
	STD	0,S
.L10	EQU	*	
*     while (*p++) i++;
	LDU	0,S
	LDB	0,U+
	STU	0,S
	TSTB
	BEQ	.L12
	LDD	4,S
	ADDD	#1
	STD	4,S
	BRA	.L10
.L12	EQU	*	
*     switch (i) { case 1: g = 3; break; case 7: g = 4; break; default: g = 5; }
	LDD	4,S
	LDU	#.L14+0
	LBRA	.SWTCH
.L15	EQU	*	
	LDD	#3
	STD	g
	BRA	.L13
.L16	EQU	*	
	LDD	#4
	STD	g
	BRA	.L13
.L17	EQU	*	
	LDD	#5
	STD	g
romdata	PSCT
.L14	EQU	*	
	FDB	7
	FDB	.L16
	FDB	1
	FDB	.L15
	FDB	.L17
	FDB	0
	PSCT
.L13	EQU	*	
*     return add(i, j) == 0;
	LDD	4,S
	PSHS	D
	LDD	4,S
	PSHS	D
	LDA	#4
	JSR	add
	BEQ	.K6
	CLRB
	BRA	.K7
.K6	EQU	*	
	LDB	#1
.K7	EQU	*	
	CLRA
	LEAX	6,S
* }
.L2	EQU	*	
	LEAU	2,X
	LBRA	.RET2
	END
