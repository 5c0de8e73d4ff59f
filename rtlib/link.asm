* Called by a function whose caller passed a different number of argument
* bytes than it has parameters (A = passed - expected, after SUBA #p).
* The frame is mended so that the function runs and returns normally: the
* return address is moved so that the function sees exactly its p
* parameter bytes; extra arguments (the last ones passed) are dropped and
* missing ones read as 0.  The function's own return then leaves the
* caller's stack as the caller expects.  The expected count is read from the
* SUBA #p; BEQ; JSR sequence in front of the return address.
	NAM	link
	GLOBAL	.LINK
	PSCT
.LINK	LDX	0,S		return into the function
	LDB	-7,X
	CMPB	#$80		SUBA immediate
	BNE	lnk9
	LDB	-5,X
	CMPB	#$27		BEQ
	BNE	lnk9
	LDB	-6,X		p
	PSHS	B
	ADDA	0,S		bytes passed
	TFR	A,B
	CLRA
	SUBB	0,S
	SBCA	#0		D = passed - expected
	LEAS	1,S
	LDU	2,S		return into the caller
	LEAS	D,S
	STU	2,S
	STX	0,S
	TSTA
	BPL	lnk9
	NEGB			missing bytes
	LEAU	4,S
lnk1	CLR	0,U+
	DECB
	BNE	lnk1
lnk9	RTS
	END
