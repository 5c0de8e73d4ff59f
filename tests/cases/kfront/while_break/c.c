/* Enters a loop block with its own local, then breaks at once. */
f()
{
	while (1) {
		int i;
		break;
	}
}
