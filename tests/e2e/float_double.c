/* float and double arithmetic, comparisons and conversions through the run-time routines. */
#define CHECK(n, c) if (!(c)) return n

/* Checks floating arithmetic, comparison, argument passing and conversion against exact or bounded
   results. main reuses a few locals, and CHECK returns the number of the first failing condition,
   or main returns 0. Most operands are exact binary fractions, so == is reliable; inexact cases
   such as 0.1 are tested for their known rounding. */
double gd = 2.5;
float gf = 0.75;

/* Defined without a prototype, so callers must pass a double, as in half(5.0). */
double half(x) double x; { return x / 2.0; }
double dsum(a, b) double a; double b; { return a + b; }

main()
{
    double a, b;
    float f, g;
    int i;
    long l;
    unsigned u;

    CHECK(1, sizeof(double) == 8 && sizeof(float) == 4);
    a = 1.5; b = 2.25;
    CHECK(2, a + b == 3.75);
    CHECK(3, b - a == 0.75);
    CHECK(4, a * b == 3.375);
    CHECK(5, b / a == 1.5);
    CHECK(6, -a == -1.5);
    CHECK(7, a < b && b > a && a <= 1.5 && b >= 2.25 && a != b);
    CHECK(8, half(5.0) == 2.5);
    CHECK(9, dsum(gd, 0.5) == 3.0);
    a = 1.0 / 3.0;
    /* 1/3 is inexact, but the product rounds back to exactly 1.0. */
    CHECK(10, a * 3.0 == 1.0);
    a = 0.1 + 0.2;
    CHECK(11, a != 0.3 && a > 0.3);  /* as in IEEE double arithmetic */
    f = 0.1;
    g = 0.2;
    CHECK(12, f + g > 0.3);
    CHECK(13, gf * 4.0 == 3.0);
    /* conversions to and from integers truncate toward zero */
    a = 3.99;
    i = a;
    CHECK(14, i == 3);
    a = -3.99;
    i = a;
    CHECK(15, i == -3);
    i = -12345;
    a = i;
    CHECK(16, a == -12345.0);
    l = 100000;
    a = l;
    CHECK(17, a == 100000.0);
    a = 1e9;
    l = a;
    CHECK(18, l == 1000000000);
    u = 50000;
    a = u;
    CHECK(19, a == 50000.0);
    a = 60000.5;
    /* 60000 exceeds a signed 16-bit int, so the conversion must use the unsigned range. */
    u = a;
    CHECK(20, u == 60000);
    f = 16777217.0;  /* rounds to even in single precision */
    a = f;
    CHECK(21, a == 16777216.0);
    a = 1e300;
    a = a * 10.0;
    CHECK(22, a > 1e300);
    a = 1e-300;
    b = a * a;
    /* The true product, 1e-600, is below the double range, so zero or a tiny value is accepted. */
    CHECK(23, b == 0.0 || b < 1e-300);
    a = 2.0;
    a += 0.5;
    a *= 4.0;
    a -= 1.0;
    a /= 3.0;
    /* The steps give 2.5, 10, 9 and 3. */
    CHECK(24, a == 3.0);
    f = 3;
    f++;
    CHECK(25, f == 4.0);
    CHECK(26, !0.0 && !!0.5);
    i = 7;
    CHECK(27, i / 2.0 == 3.5);
    return 0;
}
