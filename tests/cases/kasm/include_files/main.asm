* The three name forms open the same file; a missing file is reported and assembly goes on;
* END inside an included file ends the assembly.
	INCLUDE	defs.asm
	INCL	'defs.asm'
	INCLUDE	"defs.asm"
	INCLUDE	nothere.asm
	INCLUDE
	FCB	1
	INCLUDE	last.asm
	FCB	2
