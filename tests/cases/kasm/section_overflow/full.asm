* A section may hold 64K: the last byte at $FFFF is fine, also when the section is
* left and taken up again.
	PSCT
	RMB	$FFFF
	DSCT
	FCB	2
	PSCT
	FCB	1
	END
