/* Stores a constant in a global int and returns no value. */
int x;
f()
{
	x = 5;
}
