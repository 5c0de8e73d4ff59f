	OPT	WC,E
	GLOBAL	main
	EXTERN	printf
	NAM	hello
	TTL	'hello.c'
	DSCT
* main()
	PSCT
main	EQU	*		main	
	SUBA	#0
	BEQ	.K1
	JSR	.LINK
.K1	EQU	*	
* {
*     printf("Hello, world!\n");
romdata	PSCT
.T4	EQU	*		$S000002	
	FCC	'Hello, world!'
	FCB	10
	FCB	0
	PSCT
	LDU	#.T4+0
	PSHS	U
	LDA	#2
	JSR	printf
*     return 0;
	CLRD
	LEAX	0,S
* }
.L1	EQU	*	
	LEAU	2,X
	LBRA	.RET2
	END
