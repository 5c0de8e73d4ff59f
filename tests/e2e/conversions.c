/* casts and implicit conversions between every pair of types, typedef names, register
 * variables, sizeof of array members, unsigned and mixed comparisons */
#define CHECK(n, c) if (!(c)) return n

typedef int COUNT;
typedef struct pair { char pk[6]; long pv; } PAIR;
typedef char *STRING;

PAIR gpair;

long lid(x) long x; { return x; }
double did(x) double x; { return x; }

main()
{
    register int r;
    register char *rp;
    COUNT n;
    STRING s;
    char c;
    short sh;
    int i;
    unsigned u;
    long l;
    float f;
    double d;

    CHECK(1, sizeof(PAIR) == 10 && sizeof(gpair.pk) == 6 && sizeof gpair.pk == 6);
    CHECK(2, sizeof(COUNT) == 2 && sizeof(STRING) == 2);
    n = 3;
    r = n * 2;
    CHECK(3, r == 6);
    s = "text";
    rp = s;
    CHECK(4, *++rp == 'e');
    /* explicit casts */
    i = 300;
    CHECK(5, (char) i == 44);
    CHECK(6, (short) i == 44 && (short) 255 == -1);
    CHECK(7, (unsigned) -1 == 65535);
    CHECK(8, (long) -1 == -1 && (long) (unsigned) -1 == 65535);
    CHECK(9, (int) 65537L == 1);
    CHECK(10, (int) 2.75 == 2 && (int) -2.75 == -2);
    CHECK(11, (long) 123456.9 == 123456);
    CHECK(12, (double) 7 / 2 == 3.5);
    CHECK(13, (char) 'A' + 1 == 66);
    /* implicit conversions in assignment and arithmetic */
    c = 0xFF;
    sh = c;
    CHECK(14, sh == -1);
    sh = -1;
    c = sh;
    CHECK(15, c == 255);
    u = sh;
    CHECK(16, u == 65535);
    l = c;
    CHECK(17, l == 255);
    f = l;
    CHECK(18, f == 255.0);
    d = f;
    CHECK(19, d == 255.0);
    l = -70000;
    d = l;
    CHECK(20, d == -70000.0);
    f = 0.5;
    l = f * 7;
    CHECK(21, l == 3);
    /* without prototypes, arguments are converted by their callers' casts only */
    CHECK(22, lid(5L) == 5L && lid((long) c) == 255);
    CHECK(23, did(3.0) == 3.0 && did((double) l) == 3.0);
    /* mixed int and unsigned: unsigned wins */
    i = -1; u = 1;
    CHECK(24, i > u);
    CHECK(25, i + u == 0);
    /* mixed int and long: long wins */
    i = 30000;
    l = i + 30000L;
    CHECK(26, l == 60000);
    l = (long) i * 3;
    CHECK(27, l == 90000);
    /* pointers and integers */
    rp = (char *) 0x1234;
    CHECK(28, (unsigned) rp == 0x1234);
    CHECK(29, (int) (rp + 1) == 0x1235);
    gpair.pv = 77;
    CHECK(30, ((PAIR *) &gpair)->pv == 77);
    return 0;
}
