/* f turns x from 1 into 5 and leaves other values unchanged. */
int x;
f()
{
	switch (x) {
	case 1:
		x = 5;
	case 7:
		break;
	}
}
