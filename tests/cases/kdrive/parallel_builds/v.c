/* Triples by multiplication; the result type is int by default. */
thrice(n)
int n;
{
	return n * 3;
}
