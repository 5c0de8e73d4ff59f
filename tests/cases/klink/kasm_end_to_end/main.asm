	NAM	main
	GLOBAL	start
	EXTERN	twice
	DSCT
count	FDB	$0102
	PSCT
start	LDD	count
	JSR	twice
	STD	count
	BRA	start
	END	start
