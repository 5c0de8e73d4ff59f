* Macro expansion lines are listed under option M only; conditional directives under CL,
* skipped lines under U.
load	MACRO
	LDA	#\0
\.a	DECA
	BNE	\.a
	ENDM
	ORG	$100
first	load	5
	OPT	M
	load	(7),x
	IF	0
	NOP
	ELSE
	NOP
	ENDIF
	OPT	CL,U,NOM
	IFEQ	1
	SWI
	ENDIF
	load
	END
