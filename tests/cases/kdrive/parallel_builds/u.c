/* Doubles by addition; callers without a declaration assume the int result. */
twice(n)
int n;
{
	return n + n;
}
