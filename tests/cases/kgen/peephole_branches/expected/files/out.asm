	OPT	WC,E
	DSCT
ix	EQU	*		ix	
	BSZ	2
st	EQU	*		st	
	BSZ	6
iy	EQU	*		iy	
	BSZ	2
pp	EQU	*		pp	
	BSZ	2
	PSCT
f	EQU	*		f	
.L5	EQU	*	
	LDD	ix
	BEQ	.L6
	LDD	#1
	STD	ix
	LDD	#2
	STD	ix
	LDD	#1
	STD	ix
	LDD	#2
	STD	ix
	LDD	#1
	STD	ix
	LDD	#2
	STD	ix
	LDD	#1
	STD	ix
	LDD	#2
	STD	ix
	LDD	#1
	STD	ix
	LDD	#2
	STD	ix
	LDD	#1
	STD	ix
	LDD	#2
	STD	ix
	LDD	#1
	STD	ix
	LDD	#2
	STD	ix
	LDD	#1
	STD	ix
	LDD	#2
	STD	ix
.L6	EQU	*	
	LDD	ix
	LBEQ	.L7
	LDD	#1
	STD	ix
	LDD	#2
	STD	ix
	LDD	#1
	STD	ix
	LDD	#2
	STD	ix
	LDD	#1
	STD	ix
	LDD	#2
	STD	ix
	LDD	#1
	STD	ix
	LDD	#2
	STD	ix
	LDD	#1
	STD	ix
	LDD	#2
	STD	ix
	LDD	#1
	STD	ix
	LDD	#2
	STD	ix
	LDD	#1
	STD	ix
	LDD	#2
	STD	ix
	LDD	#1
	STD	ix
	LDD	#2
	STD	ix
	LDD	#1
	STD	ix
	LDD	#2
	STD	ix
	LDD	#1
	STD	ix
	LDD	#2
	STD	ix
	LDD	#1
	STD	ix
	LDD	#2
	STD	ix
	LDD	#1
	STD	ix
	LDD	#2
	STD	ix
	LDD	#1
	STD	ix
	LDD	#2
	STD	ix
	LDD	#1
	STD	ix
	LDD	#2
	STD	ix
	LDD	#1
	STD	ix
	LDD	#2
	STD	ix
	LDD	#1
	STD	ix
	LDD	#2
	STD	ix
	LDD	#1
	STD	ix
	LDD	#2
	STD	ix
.L7	EQU	*	
	BRA	.L9
	DSCT
*	STMT	40
	PSCT
.L9	EQU	*	
	LDD	st+2
	STD	iy
	LDD	[pp]
	STD	ix
.L10	EQU	*	
	LDU	#st+0
	LDD	2,U
	STD	iy
	LDD	4,U
	STD	ix
	CLRD
	STD	ix
	CLRD
	LEAX	0,S
.L1	EQU	*	
	LEAU	2,X
	LBRA	.RET2
	END
