* strlen, strcpy, strcat, strcmp.  Results in D with the flags set by it.
* Each entry first checks the argument byte count in A against its
* parameter bytes, as compiled functions do; .LINK mends another count.
	NAM	string
	GLOBAL	strlen,strcpy,strcat,strcmp
	EXTERN	.LINK
	PSCT
* int strlen(s)
strlen	SUBA	#2
	BEQ	sln0
	JSR	.LINK
sln0	LDX	2,S
	LDD	#0
sln1	TST	0,X+
	BEQ	sln2
	ADDD	#1
	BRA	sln1
sln2	LDX	0,S
	LEAS	4,S
	CMPD	#0
	JMP	0,X
* char *strcpy(d, s)
strcpy	SUBA	#4
	BEQ	scp9
	JSR	.LINK
scp9	LDX	4,S
scp0	LDU	2,S
scp1	LDB	0,U+
	STB	0,X+
	BNE	scp1
	LDD	4,S
	LDX	0,S
	LEAS	6,S
	CMPD	#0
	JMP	0,X
* char *strcat(d, s)
strcat	SUBA	#4
	BEQ	sct0
	JSR	.LINK
sct0	LDX	4,S
sct1	TST	0,X+
	BNE	sct1
	LEAX	-1,X
	BRA	scp0
* int strcmp(a, b): difference of the first differing unsigned chars
strcmp	SUBA	#4
	BEQ	scm0
	JSR	.LINK
scm0	LDX	4,S
	LDU	2,S
scm1	LDB	0,X+
	CMPB	0,U+
	BNE	scm2
	TSTB
	BNE	scm1
	CLRA
	BRA	scm3
scm2	CLRA
	SUBB	-1,U
	SBCA	#0
scm3	LDX	0,S
	LEAS	6,S
	CMPD	#0
	JMP	0,X
	END
