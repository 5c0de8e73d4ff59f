	INCLUDE	"./inc.asm"
	END
