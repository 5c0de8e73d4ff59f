/* Adds 0 to 9, which makes 45, and so returns 0. */
main()
{
	int i, s;

	s = 0;
	for (i = 0; i < 10; i++)
		s += i;
	return s - 45;
}
