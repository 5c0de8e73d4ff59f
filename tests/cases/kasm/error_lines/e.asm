	ORG	$100
	LDA	#256
	LDA	undef
	BRA	$300
dup	NOP
dup	NOP
	FCB	1,,2
	LDB	undef*2
	ERR	stop here
	bogus
	FCC	'ab
