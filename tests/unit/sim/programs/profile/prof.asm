* Calls spin three times; spin counts A down from 10.
	global	start,spin
	psct
start	lds	#$E000
	ldb	#3
again	bsr	spin
	decb
	bne	again
	clr	$FF01
spin	lda	#10
wait	deca
	bne	wait
	rts
	end	start
