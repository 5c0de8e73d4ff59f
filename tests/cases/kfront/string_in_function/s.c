/* f points the global p at a string literal. */
char *p;
f()
{
	p = "ab";
}
