	OPT	WC,E
	DSCT
g	EQU	*		g	
