/* Stores to x or y, depending on whether a is nonzero. */
int a, x, y;
f()
{
	if (a) x = 1; else y = 2;
}
