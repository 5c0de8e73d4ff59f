	FCB	$AA
	INCLUDE	self.asm
