	INCLUDE	/proc/self/mem
	INCLUDE	inc.asm
	END
