/* Returns 0: twice(4) gives 8, thrice(2) gives 6, less 14. */
main()
{
	return twice(4) + thrice(2) - 14;
}
