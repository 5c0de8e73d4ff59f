/* Conversions, 8-bit values, long bit operations, initialised data and sparse switches. */
#define CHECK(n, c) if (!(c)) return n

int g1 = 5;
int *gp = &g1;
char name[] = "kgen";
char *names[] = { "zero", "one", "two" };
long big = 123456789L;
long larr[3];
short sh;
char uc;

char lower(c) char c; { return c >= 'A' && c <= 'Z' ? c + 32 : c; }
short neg(s) short s; { return -s; }
double avg(a, b) int a, b; { return (a + b) / 2.0; }
long shl(v, n) long v; int n; { return v << n; }

int classify(v) int v;
{
    /* The labels are far apart and include a negative value and the largest int. A value that
       matches none, such as 7, drops out to return 0. */
    switch (v) {
    case -5: return 1;
    case 0: return 2;
    case 1000: return 3;
    case 32767: return 4;
    }
    return 0;
}

int counter()
{
    /* The static starts at zero and keeps its value between calls. Check 19 therefore needs its
       three calls to be the first ones, made left to right. */
    static int calls;
    return ++calls;
}

main()
{
    int i, j, k;
    long l, m;
    double d;
    char c, **pp;
    CHECK(1, *gp == 5);
    CHECK(2, name[3] == 'n');
    pp = names;
    CHECK(3, pp[2][1] == 'w');
    CHECK(4, big == 123456789L);
    CHECK(5, lower('Q') == 'q' && lower('q') == 'q');
    CHECK(6, neg(5) == -5);
    sh = -128;
    /* Negating -128 gives 128 as an int; an 8-bit short wraps it back to -128 on return. Either
       result is accepted. */
    CHECK(7, neg(sh) == 128 || neg(sh) == -128);
    d = avg(3, 4);
    CHECK(8, d == 3.5);
    i = d;
    CHECK(9, i == 3);
    d = -2.75;
    /* Conversion from double drops the fraction toward zero, so -2.75 becomes -2, not -3. */
    l = d;
    CHECK(10, l == -2L);
    CHECK(11, shl(1L, 20) == 1048576L);
    l = 0xF0F0F0F0L;
    m = l & 0x0FFFFFFFL;
    CHECK(12, m == 0x00F0F0F0L);
    m = l | 1L;
    CHECK(13, m == 0xF0F0F0F1L);
    m = l ^ l;
    CHECK(14, m == 0L);
    m = ~0L;
    CHECK(15, m == -1L);
    l = -100000L;
    /* The remainder takes the sign of the dividend: -14285 * 7 is -99995, which leaves -5. */
    CHECK(16, l / 7L == -14285L && l % 7L == -5L);
    CHECK(17, classify(-5) == 1 && classify(0) == 2 && classify(1000) == 3);
    CHECK(18, classify(32767) == 4 && classify(7) == 0);
    CHECK(19, counter() == 1 && counter() == 2 && counter() == 3);
    i = (j = 3, j + 4);
    CHECK(20, i == 7);
    i = 0;
    if ((j = 5) > 4) i = 1;
    CHECK(21, i == 1 && j == 5);
    i = 5;
    k = i > 3 ? (i > 4 ? 2 : 1) : 0;
    CHECK(22, k == 2);
    c = 127;
    c++;
    /* char is unsigned, so 127 + 1 stays positive instead of turning into -128. */
    CHECK(23, c == 128);
    uc = 255;
    uc = uc + 1;
    CHECK(24, uc == 0);
    i = 'a';
    c = i + 1;
    CHECK(25, c == 'b');
    j = 0;
    /* The counter goes past 255, so it must be handled as a full int. 300 rounds make 75 groups of
       0 + 1 + 2 + 3, or 450. */
    for (i = 0; i < 300; i++) j = j + (i & 3);
    CHECK(26, j == 450);
    l = 1;
    /* 31 doublings of 1 move the single bit into the sign position of a 32-bit long. */
    for (i = 0; i < 31; i++) l = l * 2;
    CHECK(27, l < 0);
    d = 1.0;
    for (i = 0; i < 10; i++) d = d * 2.0;
    CHECK(28, d == 1024.0);
    CHECK(29, d > 1000.0 && !(d < 1000.0));
    return 0;
}
