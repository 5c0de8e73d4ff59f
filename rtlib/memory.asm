* memcpy, memset, memcmp.  Counts are unsigned.
	NAM	memory
	GLOBAL	memcpy,memset,memcmp
	PSCT
* char *memcpy(d, s, n)
memcpy	LDX	6,S
	LDU	4,S
	LDD	2,S
	BEQ	mcp2
mcp1	PSHS	D
	LDB	0,U+
	STB	0,X+
	PULS	D
	SUBD	#1
	BNE	mcp1
mcp2	LDD	6,S
mret	LDX	0,S
	LEAS	8,S
	CMPD	#0
	JMP	0,X
* char *memset(d, c, n)
memset	LDX	6,S
	LDU	2,S
	BEQ	mcp2
	LDB	5,S
mst1	STB	0,X+
	LEAU	-1,U
	CMPU	#0
	BNE	mst1
	BRA	mcp2
* int memcmp(a, b, n)
memcmp	LDX	6,S
	LDU	4,S
	LDD	2,S
	BEQ	mcm3
mcm1	PSHS	D
	LDB	0,X+
	CMPB	0,U+
	BNE	mcm2
	PULS	D
	SUBD	#1
	BNE	mcm1
	BRA	mret
mcm2	LEAS	2,S
	CLRA
	SUBB	-1,U
	SBCA	#0
	BRA	mret
mcm3	BRA	mret
	END
