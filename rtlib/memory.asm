* memcpy, memset, memcmp.  Counts are unsigned.
* Each entry first checks the argument byte count in A against its
* parameter bytes, as compiled functions do; .LINK mends another count.
	NAM	memory
	GLOBAL	memcpy,memset,memcmp
	EXTERN	.LINK
	PSCT
* char *memcpy(d, s, n)
memcpy	SUBA	#6
	BEQ	mcp0
	JSR	.LINK
mcp0	LDX	6,S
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
memset	SUBA	#6
	BEQ	mst0
	JSR	.LINK
mst0	LDX	6,S
	LDU	2,S
	BEQ	mcp2
	LDB	5,S
mst1	STB	0,X+
	LEAU	-1,U
	CMPU	#0
	BNE	mst1
	BRA	mcp2
* int memcmp(a, b, n)
memcmp	SUBA	#6
	BEQ	mcm0
	JSR	.LINK
mcm0	LDX	6,S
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
