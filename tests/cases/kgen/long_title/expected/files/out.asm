	OPT	WC,E
	NAM	main
	TTL	'main.c'
* #include "include_files_of_this_project/at_a_deeper_level/shared_defs.h"
	TTL	'_this_project/at_a_deeper_level/shared_defs.h'
* int shared;
	DSCT
shared	EQU	*		shared	
	BSZ	2
	TTL	'main.c'
* #include "include_files_of_this_project/exactly_fit_1.h"
	TTL	'include_files_of_this_project/exactly_fit_1.h'
* int exactly_fit_1;
exactly	EQU	*		exactly	
	BSZ	2
	TTL	'main.c'
* #include "include_files_of_this_project/one_too_long_12.h"
	TTL	'clude_files_of_this_project/one_too_long_12.h'
* int one_too_long_12;
one_too	EQU	*		one_too	
	BSZ	2
	TTL	'main.c'
* int total;
total	EQU	*		total	
	BSZ	2
	END
