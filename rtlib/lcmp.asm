* Long compare: both operands removed, the flags as for a signed compare of
* left with right (N xor V for less, Z for equal; C set for less as well).
	NAM	lcmp
	GLOBAL	.LCMP
	PSCT
.LCMP	LDX	0,S		0,S ret  2,S right  6,S left
	LDD	6,S
	CMPD	2,S
	BNE	lcx
	LDD	8,S
	CMPD	4,S
	BEQ	lcx
	BLO	lcm1
	LDB	#1		greater: N=0 V=0 Z=0, C clear from the compare
	BRA	lcx
lcm1	LDB	#-1		less: N=1 V=0 Z=0, C set from the compare
lcx	LEAS	10,S
	JMP	0,X
	END
