	OPT	WC,E
	NAM	prog
*	INFILE	prog.c
*	STMT	12
