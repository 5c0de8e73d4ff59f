/* Conversions, increments and stores through pointers from compiled C,
   reaching the routines that ops.c does not; prints one line per group. */
int fails;

/* Counts a failure and lets the run go on, so a single run reports all the checks that fail; main
   returns the count. */
check(ok, n)
int ok, n;
{
	if (!ok) {
		printf("check %d failed\n", n);
		fails++;
	}
}

long table[3];
double dv[2];

main()
{
	char c;
	short s;
	int i;
	unsigned u;
	long a, *lp;
	float f, *fp;
	double d, *dp;
	char *p;

	/* Char is unsigned here, so 250 widens to 250 and not to -6. */
	c = 250; s = -100; i = -3000; u = 40000;
	a = c; check(a == 250, 1);
	a = s; check(a == -100, 2);
	a = u; check(a == 40000, 3);
	f = c; check(f == 250.0, 4);
	f = s; check(f == -100.0, 5);
	f = i; check(f == -3000.0, 6);
	f = u; check(f == 40000.0, 7);
	d = c; check(d == 250.0, 8);
	d = s; check(d == -100.0, 9);
	d = i; check(d == -3000.0, 10);
	d = u; check(d == 40000.0, 11);
	a = 70000;
	/* 70000 is $11170: char and the 8-bit short both keep the low byte $70, which is 112, while
	   the 16-bit unsigned keeps $1170, which is 4464. */
	c = a; check(c == 112, 12);
	s = a; check(s == 112, 13);
	u = a; check(u == 4464, 14);
	f = a; check(f == 70000.0, 15);
	d = a; check(d == 70000.0, 16);
	f = 1234.75;
	a = f; check(a == 1234, 17);
	i = f; check(i == 1234, 18);
	u = f; check(u == 1234, 19);
	c = f; check(c == 255, 20);		/* beyond char: the nearest end */
	s = f; check(s == 127, 21);
	f = -2.5;
	/* Conversion to an integer drops the fraction towards zero, so -2.5 gives -2 and not -3; in an
	   unsigned type a negative value becomes 0. */
	i = f; check(i == -2, 22);
	u = f; check(u == 0, 23);
	d = -7.99;
	a = d; check(a == -7, 24);
	s = d; check(s == -7, 25);
	c = d; check(c == 0, 26);
	u = d; check(u == 0, 27);
	d = 1e10;
	i = d; check(i == 32767, 28);
	a = d; check(a == 2147483647, 29);
	/* 1e10 is 9765625 times 2 to the 10th, and 9765625 fits the 24-bit significand of a float, so
	   narrowing loses nothing. */
	f = d; d = f; check(d == 1e10, 30);
	p = "x";
	a = p; check(a != 0, 31);
	p = a; check(*p == 'x', 32);
	lp = table;
	*lp = 5;
	lp[1] = *lp + 1;
	(*lp)++;
	check(table[0] == 6 && table[1] == 6, 33);
	a = lp[1]++;
	check(a == 6 && table[1] == 7, 34);
	a = --lp[1];
	check(a == 6 && table[1] == 6, 35);
	dp = dv;
	*dp = 2.5;
	dp[1] = *dp * 2.0;
	d = dp[1]--;
	check(d == 5.0 && dv[1] == 4.0, 36);
	d = ++dv[0];
	check(d == 3.5, 37);
	fp = &f;
	*fp = 0.25;
	f--;
	check(f == -0.75, 38);
	d = f;
	check(d == -0.75, 39);
	a = 1;
	a = a << 20;
	check(a == 1048576, 40);
	u = 3;
	u = u << 14;
	check(u == 49152, 41);
	/* 3 * 49152 is 147456, which leaves 16384 modulo 65536. */
	u = u * 3;
	check(u == 16384, 42);
	check(-dv[0] < 0.0 && dv[0] >= 3.5 && dv[0] <= 3.5 && dv[0] != 3.0, 43);
	check(table[0] >= 6 && table[0] <= 6 && table[0] != 5 && !(table[0] < 6), 44);
	printf("conversions done\n");
	return fails;
}
