	PSCT
start	BSZ	10000
	END	start
