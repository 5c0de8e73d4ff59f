/* the C library through compiled code: strings, memory, numbers, the heap, setjmp and longjmp */
#define CHECK(n, c) if (!(c)) return n

/* Without these declarations the calls would be taken to return int instead of a pointer. */
char *malloc();
char *strcpy();
char *strcat();

int jbuf[4];
int depth;

int dive(n) int n;
{
    depth = n;
    /* This jump is the only way out of the recursion. It abandons the frames of dive(0) to dive(5)
       and resumes in main. */
    if (n == 5) longjmp(jbuf, 42);
    return dive(n + 1);
}

main()
{
    char buf[32];
    char *p, *q;
    int i, r;

    strcpy(buf, "abc");
    CHECK(1, strlen(buf) == 3 && buf[3] == 0);
    strcat(buf, "def");
    CHECK(2, strlen(buf) == 6 && buf[5] == 'f');
    CHECK(3, strcmp(buf, "abcdef") == 0);
    CHECK(4, strcmp("abc", "abd") < 0 && strcmp("b", "a") > 0);
    memset(buf, 'x', 4);
    /* Only four bytes were filled, so the 'd' is overwritten while 'e' stays. */
    CHECK(5, buf[0] == 'x' && buf[3] == 'x' && buf[4] == 'e');
    memcpy(buf + 10, "12345", 6);
    CHECK(6, memcmp(buf + 10, "12345", 6) == 0 && memcmp(buf, "xxxy", 4) < 0);
    CHECK(7, atoi("1234") == 1234 && atoi("-77") == -77 && atoi("  8x") == 8);
    CHECK(8, abs(-5) == 5 && abs(7) == 7);
    p = malloc(100);
    q = malloc(50);
    CHECK(9, p != 0 && q != 0 && p != q);
    CHECK(10, q >= p + 100 || p >= q + 50);
    for (i = 0; i < 100; i++) p[i] = i;
    /* Filling q after p exposes any overlap, because p is compared with its own pattern
       afterwards. */
    for (i = 0; i < 50; i++) q[i] = 200;
    for (i = 0; i < 100; i++)
        if (p[i] != i) return 11;
    free(p);
    p = malloc(60);
    CHECK(12, p != 0);
    free(p);
    free(q);
    depth = 0;
    /* setjmp returns twice: 0 at first, then 42 from longjmp. main's frame must still be live for
       the second return. */
    r = setjmp(jbuf);
    if (r == 0) {
        dive(0);
        /* Reached only if dive came back normally instead of jumping. */
        return 13;
    }
    CHECK(14, r == 42 && depth == 5);
    return 0;
}
