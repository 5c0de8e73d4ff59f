/* Combines global updates, mixed int and long arithmetic, a string walk, a switch and a call. */
int g;
char c;
long l;
int add(a, b) int a, b; { return a + b; }
main()
{
    int i, j;
    char *p;
    i = 5;
    j = i / 4;
    if (c) g = 1;
    if (i < 40000L) g = 2;
    l = l + 100000L;
    p = "it's";
    while (*p++) i++;
    switch (i) { case 1: g = 3; break; case 7: g = 4; break; default: g = 5; }
    return add(i, j) == 0;
}
