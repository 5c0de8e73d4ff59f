* Long addition and subtraction: left operand deeper, right operand on top;
* the result replaces the left operand.
	NAM	laddsub
	GLOBAL	.LADD,.LSUB
	PSCT
.LADD	LDD	8,S		0,S ret  2,S right  6,S left
	ADDD	4,S
	STD	8,S
	LDD	6,S
	ADCB	3,S
	ADCA	2,S
	STD	6,S
	LDX	0,S
	LEAS	6,S
	JMP	0,X
.LSUB	LDD	8,S
	SUBD	4,S
	STD	8,S
	LDD	6,S
	SBCB	3,S
	SBCA	2,S
	STD	6,S
	LDX	0,S
	LEAS	6,S
	JMP	0,X
	END
