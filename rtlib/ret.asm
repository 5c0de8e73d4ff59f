* Function return, entered with LBRA: X addresses the return address, U the
* first byte above the arguments.  S becomes U; a 4- or 8-byte value on top
* of the stack is copied to the slot the caller reserved at U; B or D keep
* the value and the flags are set by it.
	NAM	ret
	GLOBAL	.RET1,.RET2,.RET4,.RET8
	PSCT
.RET1	LDX	0,X
	LEAS	0,U
	TSTB
	JMP	0,X
.RET2	LDX	0,X
	LEAS	0,U
	CMPD	#0
	JMP	0,X
.RET8	LDD	4,S
	STD	4,U
	LDD	6,S
	STD	6,U
.RET4	LDD	0,S
	STD	0,U
	LDD	2,S
	STD	2,U
	LDX	0,X
	LEAS	0,U
	JMP	0,X
	END
