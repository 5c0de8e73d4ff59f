* SWI, SWI2 and SWI3 through their vectors: each handler prints a letter, changes the stacked
* A (the entire state is on S) and returns with RTI. The program prints the returned values.
OUT	equ	$FF00
	psct
start	lds	#$E000
	lda	#'0
	swi
	sta	OUT
	lda	#'0
	swi2
	sta	OUT
	lda	#'0
	swi3
	sta	OUT
	lda	#10
	sta	OUT
	clr	$FF01
* S+1 is the stacked A: CC is at S+0
hswi	ldb	#'S
	stb	OUT
	inc	1,s
	rti
hswi2	ldb	#'T
	stb	OUT
	inc	1,s
	inc	1,s
	rti
hswi3	ldb	#'U
	stb	OUT
	lda	#'9
	sta	1,s
	rti
	asct
	org	$FFF2
	fdb	hswi3,hswi2
	org	$FFFA
	fdb	hswi
	end	start
