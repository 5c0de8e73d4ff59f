/* Calls every kind of run-time operation from compiled C and checks the
   results; main returns the number of failed checks. */
#include "krtlib.h"

int fails;
jmp_buf jb;

/* The number n identifies a check in the output but does not follow program order: 57 to 60 run
   before 49. */
check(ok, n)
int ok, n;
{
	if (!ok) {
		printf("check %d failed\n", n);
		fails++;
	}
}

long lsq(x)
long x;
{
	return x * x;
}

double dhalf(x)
double x;
{
	return x / 2.0;
}

char cnext(c)
char c;
{
	return c + 1;
}

float fsum(a, b)
float a, b;
{
	return a + b;
}

/* Mixes adjacent case values with distant and negative ones; a value without a case, such as 4,
   leaves the switch and gives 0. */
kind(v)
int v;
{
	switch (v) {
	case 1: return 10;
	case 2: return 20;
	case 3: return 30;
	case 1000: return 40;
	case -7: return 50;
	}
	return 0;
}

/* Does not return: longjmp resumes main at its setjmp, which then yields n. */
jumper(n)
int n;
{
	longjmp(jb, n);
}

/* The weight of 10 shows which argument reached which parameter: two(3, 4) gives 34, and swapped
   arguments would give 43. */
two(a, b)
int a, b;
{
	return a * 10 + b;
}

main()
{
	int i, j, k;
	unsigned u, w;
	long a, b;
	double x, y;
	float f;
	char c;
	char *p;
	char buf[40];

	i = 1000; j = -7;
	check(i * j == -7000, 1);
	/* Division truncates towards zero and the remainder takes the sign of the dividend: -142 * -7
	   is 994, which leaves 6. */
	check(i / j == -142, 2);
	check(i % j == 6, 3);
	check(-i / 3 == -333, 4);
	/* The right shift keeps the sign and rounds down, so -7 gives -4 where a division by 2 would
	   give -3. */
	check((j >> 1) == -4, 5);
	k = 3;
	check((i << k) == 8000, 6);
	check((j >> k) == -1, 7);
	u = 60000; w = 7;
	check(u / w == 8571, 8);
	check(u % w == 3, 9);
	check((u >> k) == 7500, 10);
	check(u * w == 26784, 11);
	a = 100000; b = -3;
	check(a * b == -300000, 12);
	check(a / b == -33333, 13);
	check(a % b == 1, 14);
	check(a + b == 99997, 15);
	check(a - b == 100003, 16);
	check((a & 65535) == 34464, 17);
	check((a | 1) == 100001, 18);
	check((a ^ a) == 0, 19);
	check((a << k) == 800000, 20);
	check((b >> 1) == -2, 21);
	check(-a == -100000, 22);
	check(~a == -100001, 23);
	check(a > b, 24);
	check(b < 0, 25);
	/* 10000000000 modulo 2 to the 32nd is 1410065408: the product keeps its low 32 bits. */
	check(lsq(a) == 1410065408, 26);
	a++;
	check(a == 100001, 27);
	--a;
	check(a == 100000, 28);
	i = a;
	/* The low 16 bits of 100000 are 34464, which read as signed is 34464 - 65536. */
	check(i == -31072, 29);
	c = 200;
	a = c;
	check(a == 200, 30);
	x = 3.5; y = -1.25;
	check(x + y == 2.25, 31);
	check(x - y == 4.75, 32);
	check(x * y == -4.375, 33);
	check(x / y == -2.8, 34);
	check(-x == -3.5, 35);
	check(x > y, 36);
	check(dhalf(x) == 1.75, 37);
	x = a;
	check(x == 200.0, 38);
	i = y;
	check(i == -1, 39);
	f = 0.5;
	f = fsum(f, f);
	check(f == 1.0, 40);
	f++;
	check(f == 2.0, 41);
	x++;
	check(x == 201.0, 42);
	a = x;
	check(a == 201, 43);
	u = 50000;
	x = u;
	check(x == 50000.0, 44);
	check(cnext('a') == 'b', 45);
	check(kind(1) == 10 && kind(3) == 30 && kind(1000) == 40, 46);
	check(kind(-7) == 50 && kind(4) == 0, 47);
	check(two(3, 4) == 34, 48);
	check(two(3) == 30, 57);		/* a missing argument reads 0 */
	check(two(1, 2, 3) == 12, 58);		/* an extra one is dropped */
	check(lsq() == 0, 59);			/* the same with a result slot */
	check(lsq(3L, 5) == 9, 60);
	k = setjmp(jb);
	if (k == 0)
		jumper(5);
	check(k == 5, 49);
	strcpy(buf, "abc");
	strcat(buf, "de");
	check(strlen(buf) == 5, 50);
	check(strcmp(buf, "abcde") == 0, 51);
	check(strcmp(buf, "abd") < 0, 52);
	check(atoi("-123") == -123, 53);
	check(abs(-9) == 9, 54);
	p = malloc(100);
	check(p != 0, 55);
	memset(p, 'x', 3);
	/* memset writes no terminator, and strcmp needs one. */
	p[3] = 0;
	check(strcmp(p, "xxx") == 0, 56);
	free(p);
	u = 65535;
	/* The conversions from %d to %ld give -5 65535 ff FF 10 q str 123456789, and the three widths
	   pad 42 on the left, on the right and with zeros. The text does not count in fails. */
	printf("%d %u %x %X %o %c %s %ld|%5d|%-5d|%05d|%%\n",
	       -5, u, 255, 255, 8, 'q', "str", 123456789, 42, 42, 42);
	if (fails == 0)
		puts("all passed");
	return fails;
}
