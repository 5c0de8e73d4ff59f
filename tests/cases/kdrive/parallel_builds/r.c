/* Returns 0: thrice(3) gives 9, less 10, plus 1. */
main()
{
	return thrice(3) - twice(5) + 1;
}
