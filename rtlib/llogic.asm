* Long bitwise and, or, exclusive or; long negate and complement in place.
	NAM	llogic
	GLOBAL	.LAND,.LOR,.LEOR,.LMIN,.LCOM
	PSCT
.LAND	LDD	6,S
	ANDA	2,S
	ANDB	3,S
	STD	6,S
	LDD	8,S
	ANDA	4,S
	ANDB	5,S
	BRA	lgx
.LOR	LDD	6,S
	ORA	2,S
	ORB	3,S
	STD	6,S
	LDD	8,S
	ORA	4,S
	ORB	5,S
	BRA	lgx
.LEOR	LDD	6,S
	EORA	2,S
	EORB	3,S
	STD	6,S
	LDD	8,S
	EORA	4,S
	EORB	5,S
lgx	STD	8,S
	LDX	0,S
	LEAS	6,S
	JMP	0,X
.LMIN	CLRA
	CLRB
	SUBD	4,S
	STD	4,S
	LDD	#0
	SBCB	3,S
	SBCA	2,S
	STD	2,S
	RTS
.LCOM	COM	2,S
	COM	3,S
	COM	4,S
	COM	5,S
	RTS
	END
