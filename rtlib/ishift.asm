* 16-bit shifts: value on the stack, count in D.  The count is taken as an
* unsigned number; 16 or more shifts every bit out (0, or the sign for the
* arithmetic right shift).  U is left alone.
	NAM	ishift
	GLOBAL	.ISHL,.USHL,.ISHR,.USHR
	PSCT
.ISHL	EQU	*
.USHL	TSTA
	BNE	shl0
	CMPB	#16
	BHS	shl0
	PSHS	B		0,S count  1,S ret  3,S value
	LDD	3,S
	TST	0,S
	BEQ	shx
shl1	ASLB
	ROLA
	DEC	0,S
	BNE	shl1
	BRA	shx
shl0	CLRA
	CLRB
shz	PULS	X
	LEAS	2,S
	JMP	0,X
shx	LDX	1,S
	LEAS	5,S
	JMP	0,X
.USHR	TSTA
	BNE	shl0
	CMPB	#16
	BHS	shl0
	PSHS	B
	LDD	3,S
	TST	0,S
	BEQ	shx
shr1	LSRA
	RORB
	DEC	0,S
	BNE	shr1
	BRA	shx
.ISHR	TSTA
	BNE	sar0
	CMPB	#16
	BHS	sar0
	PSHS	B
	LDD	3,S
	TST	0,S
	BEQ	shx
sar1	ASRA
	RORB
	DEC	0,S
	BNE	sar1
	BRA	shx
sar0	LDD	#0
	TST	2,S
	BPL	shz
	LDD	#-1
	BRA	shz
	END
