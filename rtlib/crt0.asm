* Startup: stack at $E000, call main with no arguments, end the program
* through the simulator's exit port with main's int result (low byte).
	NAM	crt0
	EXTERN	main
	PSCT
start	LDS	#$E000
	CLRA
	JSR	main
	STB	$FF01
stop	BRA	stop
	END	start
