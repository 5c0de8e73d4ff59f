/* Initialized automatic and register variables of every type, in the function body and in
 * nested blocks: each one has its own slot, so the values do not overlap and the stack is
 * balanced when the blocks and the function end. */
#define CHECK(n, c) if (!(c)) return n

int global = 40;

int body_locals()
{
    char c = 'A';
    short s = -5;
    int i = 3;
    unsigned u = 60000;
    long l = 100000L;
    float f = 1.5;
    double d = 2.25;
    int *p = &global;
    register int r = 7;
    register char rc = 9;

    CHECK(1, c == 'A' && s == -5 && i == 3 && u == 60000);
    CHECK(2, l == 100000L && f == 1.5 && d == 2.25);
    CHECK(3, *p == 40 && r == 7 && rc == 9);
    return 0;
}

/* The initializer may use parameters and earlier locals. */
int from_earlier(a) int a;
{
    int b = a + 1;
    long c = b * 1000L;
    int e = b * 2;

    CHECK(11, b == 6 && c == 6000L && e == 12);
    {
        int b = 100;
        long x = c + b;

        CHECK(12, b == 100 && x == 6100L);
        {
            char y = 'z';
            double z = 0.5;

            CHECK(13, y == 'z' && z == 0.5 && x == 6100L);
        }
    }
    CHECK(14, b == 6 && e == 12);
    return 0;
}

/* A block with initialized locals inside a loop is entered and left on every round. */
int in_loop()
{
    int i, sum;

    sum = 0;
    for (i = 0; i < 5; i++) {
        int twice = i * 2;
        long big = twice;

        sum += twice + (int)big;
    }
    CHECK(21, sum == 40);
    return 0;
}

int only_one() { int x = 3; return x; }

main()
{
    int status = 0;

    CHECK(30, only_one() == 3);
    if ((status = body_locals()) != 0) return status;
    if ((status = from_earlier(5)) != 0) return status;
    if ((status = in_loop()) != 0) return status;
    return 0;
}
