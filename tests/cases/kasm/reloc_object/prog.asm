* Header records in pass 1, data records in pass 2.
	NAM	prog
	GLOBAL	main,count
	EXTERN	putc,bsct:zp
	PSCT
main	LDX	#msg
	LDD	putc+2
	LDA	zp
	JSR	putc
	LBSR	helper
	BRA	main
helper	RTS
	DSCT
count	FDB	main-2
msg	FCC	/hi/
	FCB	0
	PSCT
	NOP
	END	main
