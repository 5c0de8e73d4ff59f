* The benchmark loop: 1000 passes of an inner loop that runs 65535 times through a load, an
* add, a store, an index increment, a compare and a branch (6 instructions, 22 cycles).
	psct
start	ldy	#1000
outer	ldx	#0
	ldu	#count
inner	leax	1,x
	lda	,u
	adda	#3
	sta	,u
	cmpx	#$FFFF
	bne	inner
	leay	-1,y
	bne	outer
	clr	$FF01
count	fcb	0
	end	start
