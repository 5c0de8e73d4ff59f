	FCB	1
	INCLUDE	/proc/self/mem
	FCB	2
	END
