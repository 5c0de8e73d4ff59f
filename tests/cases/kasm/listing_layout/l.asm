	TTL	'Main program'
	STL	/Sub title/
	ORG	$100
	LDA	#1
	LDY	[$123]
	FCB	1,2,3,4,5
	OPT	G
	FCB	1,2,3,4,5
	OPT	NOG
	ERR	stop
	SPC	2
	LOF
	NOP	(not listed)
	LON
	PSCT
lab	NOP
	FDB	undef*lab
	ASCT
	NOP
	NOP
	NOP
	NOP
	NOP
	NOP
	NOP
	NOP
	NOP
	NOP
	NOP
	NOP
	NOP
	NOP
	NOP
	NOP
	NOP
	NOP
	NOP
	NOP
	NOP
	NOP
	NOP
	NOP
	NOP
	NOP
	NOP
	NOP
	NOP
	NOP
	NOP
	NOP
	NOP
	NOP
	NOP
	NOP
	NOP
	NOP
	NOP
	NOP
	NOP
	NOP
	NOP
	NOP
	NOP
	PAGE
	NOP
	SPC	5,60
	NOP
	TTL	'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx'
	END
