/* Static initializers that convert between floating and integer constants, or between float
 * and double: each must hold what the same conversion of a variable gives at run time
 * (truncation toward zero, out-of-range values held to the target's range, rounding to
 * nearest with ties to even), compared value for value or bit for bit. */
#define CHECK(n, c) if (!(c)) return n

/* Compares globals initialized by constant conversions with the same conversions done on variables
   in main. For each group main loads a source value into a local, assigns it through the same
   chain of types, and tests the global against the result. Integer results use ==, while floating
   ones mostly go through same, which looks at their bytes. CHECK returns its number at the first
   mismatch, so 0 means that they all agreed. */
int g = 7.5;
char c = 0.5;
long l = 2.5;
unsigned u[3] = { 0.0, 1.9, 65535.0 };
short s = -3.7;
int h = (int)7.5;
unsigned g10[30] = { 0.0 };
char cbig = 300.7;
char cneg = -5.5;
short sbig = 200.0;
int ibig = 40000.0;
int ineg = -1e10;
unsigned uneg = -1.5;
unsigned ubig = 70000.9;
long lbig = 1e10;
long lneg = -3e9;
char cfloat = (float)65.9;
/* Passing through int first matters: 300.5 becomes 300, whose low byte is 44, whereas cbig
   converts straight from floating. */
char cint = (int)300.5;
double dlong = (long)2.5;
double dchain = (double)(float)(long)7.9;

double d3 = 3;
float fa = 'a';
/* 2^24 + 1 needs 25 significant bits and a float holds 24, so it rounds to 16777216. */
float fhalf = 16777217L;
float fchar = (char)300;
double dunsigned = (unsigned)-1;
float fneg = -5;

float f01 = 0.1;
double d01 = (float)0.1;
/* The literal lies slightly above 1 + 2^-24, but as a double it is exactly that halfway value, so
   ties-to-even gives 1.0. */
float ftie = 1.00000005960464480539;
float finf = 1e39;
float ftiny = 1e-40;

/* Compares n bytes and returns 1 if they all match, also when n is zero; unlike ==, it tells 0.0
   from -0.0. */
same(a, b, n)
char *a, *b;
int n;
{
    while (n-- > 0)
        if (*a++ != *b++) return 0;
    return 1;
}

main()
{
    double v;
    float x;
    double y;
    long m;
    char rc;
    short rs;
    int ri;
    unsigned ru;
    long rl;

    /* The value goes through v so that the conversion starts from a variable rather than a
       constant. */
    v = 7.5; ri = v;
    CHECK(1, g == 7 && g == ri && h == ri);
    v = 0.5; rc = v;
    CHECK(2, c == 0 && c == rc);
    v = 2.5; rl = v;
    CHECK(3, l == 2 && l == rl);
    CHECK(4, u[0] == 0 && u[1] == 1 && u[2] == 65535);
    v = -3.7; rs = v;
    CHECK(5, s == -3 && s == rs);
    CHECK(6, g10[0] == 0 && g10[29] == 0);
    v = 300.7; rc = v;
    CHECK(7, cbig == rc);
    v = -5.5; rc = v;
    CHECK(8, cneg == rc);
    v = 200.0; rs = v;
    CHECK(9, sbig == rs);
    v = 40000.0; ri = v;
    CHECK(10, ibig == ri);
    v = -1e10; ri = v;
    CHECK(11, ineg == ri);
    v = -1.5; ru = v;
    CHECK(12, uneg == ru);
    v = 70000.9; ru = v;
    CHECK(13, ubig == ru);
    v = 1e10; rl = v;
    CHECK(14, lbig == rl);
    v = -3e9; rl = v;
    CHECK(15, lneg == rl);
    v = 65.9; x = v; rc = x;
    CHECK(16, cfloat == 65 && cfloat == rc);
    v = 300.5; ri = v; rc = ri;
    CHECK(17, cint == 44 && cint == rc);
    v = 2.5; rl = v; y = rl;
    CHECK(18, dlong == 2.0 && same((char *)&dlong, (char *)&y, 8));
    /* Repeats dchain's casts in order, long, float, double; the first step already drops the
       fraction, giving 7. */
    v = 7.9; rl = v; x = rl; y = x;
    CHECK(19, dchain == 7.0 && same((char *)&dchain, (char *)&y, 8));

    ri = 3; y = ri;
    CHECK(20, same((char *)&d3, (char *)&y, 8));
    rc = 'a'; x = rc;
    CHECK(21, same((char *)&fa, (char *)&x, 4));
    m = 16777217L; x = m;
    CHECK(22, same((char *)&fhalf, (char *)&x, 4) && fhalf == 16777216.0);
    ri = 300; rc = ri; x = rc;
    CHECK(23, same((char *)&fchar, (char *)&x, 4) && fchar == 44.0);
    ru = -1; y = ru;
    CHECK(24, same((char *)&dunsigned, (char *)&y, 8) && dunsigned == 65535.0);
    ri = -5; x = ri;
    CHECK(25, same((char *)&fneg, (char *)&x, 4));

    v = 0.1; x = v;
    CHECK(26, same((char *)&f01, (char *)&x, 4));
    /* x still holds 0.1 rounded to float, so widening it reproduces d01, not the double 0.1. */
    y = x;
    CHECK(27, same((char *)&d01, (char *)&y, 8));
    v = 1.00000005960464480539; x = v;
    CHECK(28, same((char *)&ftie, (char *)&x, 4) && ftie == 1.0);
    v = 1e39; x = v;
    CHECK(29, same((char *)&finf, (char *)&x, 4));
    v = 1e-40; x = v;
    /* 1e-40 is below the smallest normal float, so a nonzero result must be subnormal. */
    CHECK(30, same((char *)&ftiny, (char *)&x, 4) && ftiny != 0.0);
    return 0;
}
