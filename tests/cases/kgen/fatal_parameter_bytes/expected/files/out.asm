	OPT	WC,E
	PSCT
f	EQU	*		f	
