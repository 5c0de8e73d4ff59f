* The top of malloc's heap, and its start: the end of this module's data
* section.  This module must stay the last one of the library: klink places
* sections in load order, so its data section is then the highest part of
* the program, and the heap grows from there towards the stack.
	NAM	heap
	GLOBAL	.HTOP,.HEAP
	DSCT
.HTOP	FDB	.HEAP		the first byte above the heap
.HEAP	EQU	*
	END
