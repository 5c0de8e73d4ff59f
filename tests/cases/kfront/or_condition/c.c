/* Sets x when either operand is nonzero; b is read only if a is zero. */
int a, b, x;
f()
{
	if (a || b) x = 1;
}
