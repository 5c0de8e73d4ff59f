m	MACRO
	FCC	/\0/
	ENDM
	m	(a,b