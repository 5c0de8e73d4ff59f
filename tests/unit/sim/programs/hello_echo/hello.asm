* Prints a greeting through the output port, then echoes standard input
* in upper case, and ends with the number of bytes read as status.
OUTPUT	equ	$FF00
EXIT	equ	$FF01
INPUT	equ	$FF02
ATEND	equ	$FF03
	psct
start	lds	#$E000
	ldx	#greet
next	lda	,x+
	beq	echo
	sta	OUTPUT
	bra	next
echo	clrb
loop	tst	ATEND
	bne	done
	lda	INPUT
	cmpa	#'a
	blo	put
	cmpa	#'z
	bhi	put
	suba	#$20
put	sta	OUTPUT
	incb
	bra	loop
done	stb	EXIT
greet	fcc	'hello, '
	fcb	0
	end	start
