* strlen, strcpy, strcat, strcmp.  Results in D with the flags set by it.
	NAM	string
	GLOBAL	strlen,strcpy,strcat,strcmp
	PSCT
* int strlen(s)
strlen	LDX	2,S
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
strcpy	LDX	4,S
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
strcat	LDX	4,S
sct1	TST	0,X+
	BNE	sct1
	LEAX	-1,X
	BRA	scp0
* int strcmp(a, b): difference of the first differing unsigned chars
strcmp	LDX	4,S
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
