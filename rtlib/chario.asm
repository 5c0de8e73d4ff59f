* Character I/O on the simulator's I/O page: $FF00 writes a byte to
* standard output, $FF02 reads the next input byte, $FF03 is 1 at the end of
* input, a write to $FF01 ends the program with that status.
* C entry: arguments pushed first to last, each 2 bytes; callee removes them.
* Each entry first checks the argument byte count in A against its
* parameter bytes, as compiled functions do; .LINK mends another count.
	NAM	chario
	GLOBAL	putchar,getchar,exit
	EXTERN	.LINK
	PSCT
* int putchar(c)
putchar	SUBA	#2
	BEQ	pch0
	JSR	.LINK
pch0	LDB	3,S
	STB	$FF00
	CLRA
	LDX	0,S
	LEAS	4,S
	CMPD	#0
	JMP	0,X
* int getchar(): the next byte, or -1 at the end of input
getchar	SUBA	#0
	BEQ	gch0
	JSR	.LINK
gch0	LDB	$FF03
	BNE	gch1
	LDB	$FF02
	CLRA
	CMPD	#0
	RTS
gch1	LDD	#-1
	RTS
* exit(status)
exit	SUBA	#2
	BEQ	ext0
	JSR	.LINK
ext0	LDB	3,S
	STB	$FF01
ext1	BRA	ext1
	END
