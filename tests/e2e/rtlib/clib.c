/* The small C library from compiled C: formatted output with every
   conversion and flag, the heap until it is full, end of input, exit. */
#include "krtlib.h"

char *blocks[200];

main()
{
	int i, n, m;
	long big;
	char text[20];

	printf("[%d][%5d][%-5d][%05d][%-05d]\n", -12, -12, -12, -12, -12);
	printf("[%u][%x][%X][%o][%4x][%04X]\n", -1, 0xBEEF, 0xBEEF, 511, 10, 10);
	big = -2147483647;
	big = big - 1;
	printf("[%ld][%lu][%lx][%12ld][%-12ld][%012lX]\n", big, big, big, 99999L, -99999L, 703710L);
	printf("[%c][%3c][%-3c][%s][%6s][%-6s][%%]\n", 'k', 'k', 'k', "abc", "abc", "abc");
	n = printf("%s", "");
	m = printf("12345\n");
	printf("%d %d\n", n, m);
	strcpy(text, "left");
	puts(text);
	n = 0;
	while ((blocks[n] = malloc(1000)) != NULL && n < 199)
		n++;
	for (i = 0; i < n; i++)
		free(blocks[i]);
	m = 0;
	while ((blocks[m] = malloc(1000)) != NULL && m < 199)
		m++;
	printf("heap %s\n", n == m && n > 10 ? "reused" : "lost");
	printf("eof %d\n", getchar() == EOF ? -1 : 0);
	exit(0);
	return 7;
}
