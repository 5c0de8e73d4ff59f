	OPT	WC,E
	NAM	prog
	TTL	'prog.c'
* int total;
	DSCT
total	EQU	*		total	
	BSZ	2
	END
