* int setjmp(jb), longjmp(jb, v).  jb holds 4 words: the stack pointer to
* resume with, the return address, U and Y.  Declare it as int jb[4].
* Each entry first checks the argument byte count in A against its
* parameter bytes, as compiled functions do; .LINK mends another count.
	NAM	setjmp
	GLOBAL	setjmp,longjmp
	EXTERN	.LINK
	PSCT
setjmp	SUBA	#2
	BEQ	sjp0
	JSR	.LINK
sjp0	LDX	2,S
	STU	4,X
	STY	6,X
	LDD	0,S
	STD	2,X
	TFR	S,D
	ADDD	#4		the stack as the caller sees it after the call
	STD	0,X
	LDX	0,S
	LEAS	4,S
	LDD	#0
	JMP	0,X
* longjmp: setjmp returns again, with v (1 when v is 0)
longjmp	SUBA	#4
	BEQ	lj0
	JSR	.LINK
lj0	LDX	4,S
	LDD	2,S
	BNE	lj1
	LDD	#1
lj1	LDU	4,X
	LDY	6,X
	LDS	0,X
	CMPD	#0
	JMP	[2,X]
	END
