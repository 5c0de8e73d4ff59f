/* The C library called with other argument byte counts than its
   parameters, as C without prototypes allows: each routine checks the
   count in A as a compiled function does, so it sees what a compiled
   function with the same parameters would see (the first arguments passed;
   a missing last one reads 0), and the caller's stack stays right. */
#include "krtlib.h"

/* A compiled function with the parameter of malloc. */
unsigned seen(n)
unsigned n;
{
	return n;
}

/* Where the stack is: the address of a local of a fresh frame. */
int depth()
{
	char c;

	return &c;
}

main()
{
	char *p, *q, text[8];
	int fails, before, v;
	jmp_buf jb;

	fails = 0;
	before = depth();
	/* 40000 is a long constant here, 4 bytes: malloc sees 0, as seen()
	   does, so the block comes back for malloc(seen(40000)) */
	p = malloc(40000);
	free(p);
	q = malloc(seen(40000));
	if (p == 0 || q != p)
		fails++;
	if (strlen("abc", 99) != 3)
		fails++;
	if (abs(-7, 1) != 7 || abs() != 0)
		fails++;
	if (strcmp("b", "a", 1) <= 0)
		fails++;
	if (strcpy(text, "ok", 5) != text)
		fails++;
	memset(text, 'x');
	if (strcmp(text, "ok") != 0)
		fails++;
	putchar('A', 'B');
	puts("", 1);
	v = setjmp(jb, 1);
	if (v == 0)
		longjmp(jb, 5, 6);
	if (v != 5)
		fails++;
	if (depth() != before)
		fails++;
	printf("%d failed\n", fails);
	exit(fails, 99);
}
