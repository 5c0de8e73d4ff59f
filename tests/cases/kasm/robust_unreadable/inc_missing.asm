	INCLUDE	missing.asm
	NOP
	END
