* malloc and free: a first-fit heap from the end of the program up towards
* the stack.  Each block starts with a word holding its size in bytes
* (header included, always even) plus 1 while it is in use.  Free
* neighbours are merged while malloc walks the heap; a free block at the top
* goes back to the top.  malloc keeps 256 bytes between the heap and the
* stack pointer and returns 0 when the request does not fit.
* The heap starts at .HEAP, the end of the module heap, which stays the
* last one of the library: klink places sections in load order, so its data
* section is then the highest part of the program.  This module comes
* before .LINK's, so that one pass over the library finds .LINK too.
* Each entry first checks the argument byte count in A against its
* parameter bytes, as compiled functions do; .LINK mends another count.
	NAM	malloc
	GLOBAL	malloc,free
	EXTERN	.LINK,.HTOP,.HEAP
	PSCT
* char *malloc(n)
malloc	SUBA	#2
	BEQ	mal0
	JSR	.LINK
mal0	LDD	2,S
	ADDD	#3		header and rounding to even
	ANDB	#$FE
	PSHS	D		0,S need  2,S ret  4,S n
	LBCS	mfail
	LDX	#.HEAP
mwalk	CMPX	.HTOP
	BHS	mext
	LDD	0,X
	BITB	#1
	BNE	mskip
mmerge	LDD	0,X
	LEAU	D,X
	CMPU	.HTOP
	BHS	mlast
	LDD	0,U
	BITB	#1
	BNE	mfit
	ADDD	0,X
	STD	0,X
	BRA	mmerge
mlast	STX	.HTOP		a free block at the top goes back to the top
	BRA	mext
mfit	LDD	0,X
	CMPD	0,S
	BLO	mskip
	SUBD	0,S
	CMPD	#4
	BLO	mwhole
	PSHS	D		split off the rest as a free block
	LDD	2,S
	LEAU	D,X
	PULS	D
	STD	0,U
	LDD	0,S
	STD	0,X
mwhole	INC	1,X
	LEAX	2,X
	TFR	X,D
	BRA	mret
mskip	LDD	0,X
	ANDB	#$FE
	LEAX	D,X
	BRA	mwalk
mext	LDD	0,S
	LEAU	D,X
	PSHS	X
	CMPU	0,S++
	BLS	mfail		wrapped around the address space
	TFR	S,D
	SUBD	#256
	PSHS	D
	CMPU	0,S++
	BHI	mfail
	STU	.HTOP
	LDD	0,S
	STD	0,X
	BRA	mwhole
mfail	LDD	#0
mret	LDX	2,S
	LEAS	6,S
	CMPD	#0
	JMP	0,X
* free(p)
free	SUBA	#2
	BEQ	fre0
	JSR	.LINK
fre0	LDX	2,S
	BEQ	fre1
	LDB	-1,X
	ANDB	#$FE
	STB	-1,X
fre1	LDX	0,S
	LEAS	4,S
	JMP	0,X
	END
