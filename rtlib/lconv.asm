* Conversions between the 1- and 2-byte types and long.
* char is unsigned, short signed; int signed, unsigned and pointers not.
	NAM	lconv
	GLOBAL	.CTOL,.STOL,.ITOL,.UTOL,.PTOL
	GLOBAL	.LTOC,.LTOS,.LTOI,.LTOU,.LTOP
	PSCT
.STOL	SEX
.ITOL	PULS	X
	PSHS	D
	TSTA
	BMI	itl1
	LDD	#0
	PSHS	D
	JMP	0,X
itl1	LDD	#-1
	PSHS	D
	JMP	0,X
.CTOL	CLRA
.UTOL	EQU	*
.PTOL	PULS	X
	PSHS	D
	LDD	#0
	PSHS	D
	JMP	0,X
.LTOC	EQU	*
.LTOS	EQU	*
.LTOI	EQU	*
.LTOU	EQU	*
.LTOP	LDD	4,S
	LDX	0,S
	LEAS	6,S
	JMP	0,X
	END
