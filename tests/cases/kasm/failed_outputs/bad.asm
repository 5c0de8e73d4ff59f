* A line with an error: the run fails.
	NOP
	FCB	256
	END
