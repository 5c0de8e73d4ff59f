	NAM	util
	GLOBAL	twice
	DSCT
scale	FCB	2
	PSCT
twice	ASLB
	ROLA
	RTS
	END
