	OPT	WC,E
	NAM	missing
