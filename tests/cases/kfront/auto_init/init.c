/* Mixes automatic, register, static and inner-block initializers, then returns 3. */
f()
{
	int x = 3;
	register char c = 1;
	static int s = 4;
	{
		long l = 2;
	}
	return x;
}
