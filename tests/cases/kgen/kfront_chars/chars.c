/* Counts a character in buf, leaving s at the terminating zero, then adjusts the count. */
char buf[10];
char *s;
short sh;
int count(c) char c;
{
    int n;
    n = 0;
    s = buf;
    while (*s) {
        if (*s++ == c) n++;
    }
    if (sh < 200) n = n / 2;
    if (c) n = n | c;
    return n;
}
static int hidden;
static char msg[] = "it's\310";
