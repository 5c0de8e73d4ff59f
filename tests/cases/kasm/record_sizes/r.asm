	PSCT
	FCC	/0123456789012345678901234567890123456789/
	FDB	lab,lab,lab,lab,lab,lab,lab,lab,lab,lab,lab,lab
lab	EQU	*
	END
