* Switch dispatch: D holds the value, U the case table of (value, address)
* word pairs closed by (default address, 0).  Entered with LBRA.
	NAM	swtch
	GLOBAL	.SWTCH
	PSCT
.SWTCH	LDX	2,U
	BEQ	swt2
	CMPD	0,U
	BEQ	swt1
	LEAU	4,U
	BRA	.SWTCH
swt1	JMP	0,X
swt2	JMP	[0,U]
	END
