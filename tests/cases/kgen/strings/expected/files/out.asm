	OPT	WC,E
romdata	PSCT
.T2	EQU	*		s1	
	FCC	'it'
	FCB	39
	FCC	's'
	FCB	0
.T3	EQU	*		s2	
	FCC	'hi'
	FCB	-56
	FCB	10
	FCB	0
	DSCT
pad	EQU	*		pad	
	FCC	'ab'
	FCB	0
	FCB	0
	FCB	0
	FCB	0
	END
