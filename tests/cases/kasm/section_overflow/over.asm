* The byte after $FFFF would wrap to the start of the section.
	ORG	$FFFF
	FCB	1,2
* A full section stays full when it is left and taken up again.
	PSCT
	RMB	$FFFF
	FCB	3
	DSCT
	PSCT
	NOP
* A 16-bit field whose second byte lies beyond; a reservation beyond the end.
	DSCT
	RMB	$FFFF
	FDB	4
	CSCT
	RMB	$FFFF
	RMB	2
	END
