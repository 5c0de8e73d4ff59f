/* Jumps out of an inner block; the label needs the empty statement. */
f()
{
	{
		int i;
		goto out;
	}
out:
	;
}
