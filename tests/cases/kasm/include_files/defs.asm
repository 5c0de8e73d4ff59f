seven	EQU	7
	FCB	seven
