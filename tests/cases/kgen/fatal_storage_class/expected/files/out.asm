	OPT	WC,E
	NAM	prog
*	INFILE	prog.c
*	STMT	4
	DSCT
n	EQU	*		n	
	BSZ	2
*	STMT	5
