* int puts(s): the string and a newline through putchar; returns 0.
* Each entry first checks the argument byte count in A against its
* parameter bytes, as compiled functions do; .LINK mends another count.
	NAM	puts
	GLOBAL	puts
	EXTERN	putchar,.LINK
	PSCT
puts	SUBA	#2
	BEQ	pts0
	JSR	.LINK
pts0	LDU	2,S
pts1	LDB	0,U+
	BEQ	pts2
	BSR	pts3
	BRA	pts1
pts2	LDB	#10
	BSR	pts3
	LDX	0,S
	LEAS	4,S
	LDD	#0
	JMP	0,X
pts3	PSHS	U
	CLRA
	PSHS	D
	LDA	#2
	JSR	putchar
	PULS	U,PC
	END
