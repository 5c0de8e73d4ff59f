	OPT	WC,E
	GLOBAL	count
	GLOBAL	table
	GLOBAL	where
	EXTERN	other
	DSCT
count	EQU	*		count	
	BSZ	2
.T3	EQU	*		hidden	
	BSZ	4
table	EQU	*		table	
	FDB	-3
	FCB	<200
	FDB	-1
where	EQU	*		where	
	FDB	table+2
	FDB	other
.T8	EQU	*		big	
	FLC	-70000
	FDC	1.5e3
	PSCT
local	EQU	*		local	
	END
