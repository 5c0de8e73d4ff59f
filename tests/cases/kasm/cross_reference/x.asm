	OPT	CR
	EXTERN	ext
	FDB	sym
	PSCT
sym	FDB	ext
eq	EQU	5
st	SET	1
regs	REG	A,B
	FDB	sym,eq,st
data	DSCT
dup	NOP
dup	NOP
	FDB	never
start
	PSHS	#regs
	FDB	many
	FDB	many
	FDB	many
	FDB	many
	FDB	many
	FDB	many
	FDB	many
	FDB	many
	FDB	many
	FDB	many
	FDB	many
	FDB	many
	FDB	many
	FDB	many
	FDB	many
	FDB	many
	FDB	many
	FDB	many
	FDB	many
	FDB	many
many	EQU	1
	END
