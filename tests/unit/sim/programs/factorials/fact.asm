* Prints n! for n = 1 to 8 in decimal (16-bit products built from MUL), then two BCD sums
* adjusted with DAA: 19 + 28 and 58 + 67.
OUT	equ	$FF00
	psct
start	lds	#$E000
	ldd	#1
	std	fact
	ldb	#1
	stb	n
floop	ldb	n
	jsr	mul16
	ldd	fact
	jsr	putdec
	jsr	newline
	inc	n
	lda	n
	cmpa	#9
	bne	floop
	lda	#$19
	adda	#$28
	daa
	jsr	puthex2
	jsr	newline
	lda	#$58
	adda	#$67
	daa
	pshs	a
	bcc	nocarry
	ldb	#'1
	stb	OUT
nocarry	puls	a
	jsr	puthex2
	jsr	newline
	clr	$FF01

* fact = fact * B, the low 16 bits of the product
mul16	pshs	b
	lda	fact+1
	mul
	std	tmp
	lda	fact
	ldb	,s
	mul
	tfr	b,a
	clrb
	addd	tmp
	std	fact
	puls	b,pc

* D in unsigned decimal without leading zeros
putdec	ldx	#powers
	clr	shown
pnext	clr	digit
pcount	cmpd	,x
	blo	pdigit
	subd	,x
	inc	digit
	bra	pcount
pdigit	pshs	d
	lda	digit
	bne	pshow
	tst	shown
	bne	pshow
	cmpx	#powers+8
	bne	pskip
pshow	adda	#'0
	sta	OUT
	sta	shown
pskip	puls	d
	leax	2,x
	cmpx	#powers+10
	bne	pnext
	rts

* A as two decimal digits (a BCD byte)
puthex2	tfr	a,b
	lsra
	lsra
	lsra
	lsra
	adda	#'0
	sta	OUT
	andb	#$0F
	addb	#'0
	stb	OUT
	rts

newline	lda	#10
	sta	OUT
	rts

powers	fdb	10000,1000,100,10,1
fact	fdb	0
tmp	fdb	0
n	fcb	0
digit	fcb	0
shown	fcb	0
	end	start
