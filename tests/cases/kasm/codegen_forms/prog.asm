	OPT	WC,E
	NAM	prog
	TTL	'prog.c'
*	INFILE	prog.c
	GLOBAL	main
	GLOBAL	.x
	EXTERN	putc
	DSCT
.x	EQU	*		x	
	FDB	0
.T7	EQU	*		buf	
	BSZ	4
romdata	PSCT
.L12	EQU	*	
	FCC	'it'
	FCB	39
	FCC	's'
	FCB	-56
	FCB	0
	FCB	<5
	FCB	<-1
	FDB	.L12
	FDB	.x+2
	FLC	-100000
	FLC	-2147483648
	FFC	3.5
	FDC	-1.25e-3
	PSCT
* int main() {
*	STMT	3
main	EQU	*		main	
	PSHS	U
	TFR	S,U
	LEAS	-4,S
	LDU	#.L12+0
	LDD	#-1
	LDB	#<5
	LDD	4,S
	STD	-2,U
	LDD	0,S++
	STD	0,--U
	LDB	0,S+
	STB	0,-U
	LDD	[.x]
	LDD	[4,S]
	LDD	D,U
	LDB	B,U
	LEAX	D,S
	CLRD
	TFR	D,X
	PSHS	X,D
	PULS	X,D
	LDX	.T7-1
	LDD	.x+2
	STD	.x
	JSR	.SWTCH
	LBSR	.LADD
	LBSR	putc
	CMPD	#10
	LBEQ	.L3
	LBRA	.L3
	ASLB
	ROLA
	SEX
	INC	.x
	CLR	0,X
.L3	EQU	*	
	LEAS	4,S
	PULS	U,PC
*	END	prog.c
	END
