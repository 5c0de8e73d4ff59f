/* Places strings, numbers and keywords where C's grammar expects other tokens. */
int a "a long string";
int b 042;
int c while;
int verylongname 1.5e3;
struct s { 5; int m; };
int f()
{
	int count
	count = 1;
	undefd = count;
	undefd = 2;
	count = 1 +;
	5 = count;
	break;
}
