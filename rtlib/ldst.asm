* Loading and storing 4- and 8-byte objects addressed by U.
	NAM	ldst
	GLOBAL	.LD1,.LD2,.ST1,.ST2,.ST1nr,.ST2nr
	PSCT
.LD1	PULS	X
	LDD	2,U
	PSHS	D
	LDD	0,U
	PSHS	D
	JMP	0,X
.LD2	PULS	X
	LDD	6,U
	PSHS	D
	LDD	4,U
	PSHS	D
	LDD	2,U
	PSHS	D
	LDD	0,U
	PSHS	D
	JMP	0,X
.ST1nr	LDD	2,S
	STD	0,U
	LDD	4,S
	STD	2,U
	RTS
.ST1	LDD	2,S
	STD	0,U
	LDD	4,S
	STD	2,U
	LDX	0,S
	LEAS	6,S
	JMP	0,X
.ST2nr	BSR	st2
	RTS
.ST2	BSR	st2
	LDX	0,S
	LEAS	10,S
	JMP	0,X
st2	LDD	4,S		called with one more return address on top
	STD	0,U
	LDD	6,S
	STD	2,U
	LDD	8,S
	STD	4,U
	LDD	10,S
	STD	6,U
	RTS
	END
