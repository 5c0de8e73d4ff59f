	OPT	WC,E
	GLOBAL	count
	GLOBAL	sh
	GLOBAL	.s
	GLOBAL	buf
	NAM	chars
	TTL	'chars.c'
	DSCT
* char buf[10];
buf	EQU	*		buf	
	BSZ	10
* char *s;
.s	EQU	*		s	
	BSZ	2
* short sh;
sh	EQU	*		sh	
	BSZ	1
* int count(c) char c;
	PSCT
	DSCT
	PSCT
count	EQU	*		count	
	SUBA	#2
	BEQ	.K1
	JSR	.LINK
.K1	EQU	*	
* {
	DSCT
*     int n;
	PSCT
	LEAS	-2,S
*     n = 0;
	CLRD
	STD	0,S
*     s = buf;
	LDD	#buf+0
	STD	.s
.L2	EQU	*	
*     while (*s) {
	LDU	.s
	LDB	0,U
	BEQ	.L4
*         if (*s++ == c) n++;
	LDB	0,U+
	STU	.s
	CMPB	5,S
	BNE	.L6
	LDD	0,S
	ADDD	#1
	STD	0,S
.L6	EQU	*	
*     }
	BRA	.L2
.L4	EQU	*	
*     if (sh < 200) n = n / 2;
	LDB	sh
	SEX
	CMPD	#200
	BGE	.L9
	LDD	0,S
	TSTA
	BPL	.K2
	ADDD	#1
.K2	EQU	*	
	ASRA
	RORB
	STD	0,S
.L9	EQU	*	
*     if (c) n = n | c;
	LDB	5,S
	BEQ	.L12
	CLRA
	ORA	0,S
	ORB	1,S
	STD	0,S
.L12	EQU	*	
*     return n;
	LDD	0,S
	LEAX	2,S
* }
.L1	EQU	*	
	LEAU	4,X
	LBRA	.RET2
* static int hidden;
	DSCT
.T8	EQU	*		hidden	
	BSZ	2
* static char msg[] = "it's\310";
.T9	EQU	*		msg	
	FCC	'it'
	FCB	39
	FCC	's'
	FCB	-56
	FCB	0
	END
