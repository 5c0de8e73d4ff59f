* Long shifts: long on the stack, count in D; the result stays in place.
* The count is unsigned; 32 or more shifts every bit out (0, or the sign
* for the right shift, which is arithmetic since long is signed).
	NAM	lshift
	GLOBAL	.LSHL,.LSHR
	PSCT
.LSHL	TSTA
	BNE	lsl0
	CMPB	#32
	BHS	lsl0
lsl8	CMPB	#8
	BLO	lsl2
	SUBB	#8
	LDA	3,S
	STA	2,S
	LDA	4,S
	STA	3,S
	LDA	5,S
	STA	4,S
	CLR	5,S
	BRA	lsl8
lsl1	ASL	5,S
	ROL	4,S
	ROL	3,S
	ROL	2,S
	DECB
lsl2	TSTB
	BNE	lsl1
	RTS
lsl0	LDD	#0
	STD	2,S
	STD	4,S
	RTS
.LSHR	TSTA
	BNE	lsr0
	CMPB	#32
	BHS	lsr0
lsr8	CMPB	#8
	BLO	lsr2
	SUBB	#8
	LDA	4,S
	STA	5,S
	LDA	3,S
	STA	4,S
	LDA	2,S
	STA	3,S
	LDA	#0
	TST	3,S
	BPL	lsr9
	LDA	#-1
lsr9	STA	2,S
	BRA	lsr8
lsr1	ASR	2,S
	ROR	3,S
	ROR	4,S
	ROR	5,S
	DECB
lsr2	TSTB
	BNE	lsr1
	RTS
lsr0	LDD	#0
	TST	2,S
	BPL	lsr3
	LDD	#-1
lsr3	STD	2,S
	STD	4,S
	RTS
	END
