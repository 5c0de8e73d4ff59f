* Increment and decrement of a long addressed by U.  The nr forms push the
* new (PR) or old (PS) value; the plain forms push nothing.
	NAM	linc
	GLOBAL	.LPRInr,.LPRDnr,.LPSInr,.LPSDnr,.LPRI,.LPRD,.LPSI,.LPSD
	EXTERN	.LD1
	PSCT
.LPRI	EQU	*
.LPSI	LDD	2,U
	ADDD	#1
	STD	2,U
	LDD	0,U
	ADCB	#0
	ADCA	#0
	STD	0,U
	RTS
.LPRD	EQU	*
.LPSD	LDD	2,U
	SUBD	#1
	STD	2,U
	LDD	0,U
	SBCB	#0
	SBCA	#0
	STD	0,U
	RTS
.LPRInr	BSR	.LPRI
	BRA	lpush
.LPRDnr	BSR	.LPRD
lpush	JMP	.LD1		push the new value
.LPSInr	PULS	X
	LDD	2,U
	PSHS	D
	LDD	0,U
	PSHS	D
	PSHS	X
	BRA	.LPRI
.LPSDnr	PULS	X
	LDD	2,U
	PSHS	D
	LDD	0,U
	PSHS	D
	PSHS	X
	BRA	.LPRD
	END
