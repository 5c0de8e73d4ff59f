/* At i = 1 continue skips n++, while break leaves only the switch. */
f()
{
	int i, n;
	for (i = 0; i < 3; i++) {
		long x;
		switch (i) {
		case 1: continue;
		case 2: break;
		}
		n++;
	}
}
