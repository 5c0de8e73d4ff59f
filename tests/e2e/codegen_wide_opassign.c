/* A compound assignment to a long, float or double reached through an address, whose value is
 * used (a condition, an argument, a comma, ?:, a return, a switch): only the value is left on
 * the stack, so the stack offsets after it stay right. */
#define CHECK(n, c) if (!(c)) return n

long a[2];
float fa[2];
double da[2];

g(x, y) int x, y; { return x * 10 + y; }
long lg(v, k) long v; int k; { return v * 10 + k; }
double dg(v) double v; { return v + 1; }
long times3(p) long *p; { return *p *= 3; }

main()
{
    int i, n, j;
    long l, *p, *q;

    n = 0;
    a[1] = 1;
    for (i = 0; (a[1] *= 2) != 64; i++) n++;
    CHECK(1, n * 10 + i == 55);
    a[1] = 1;
    CHECK(2, g((a[1] *= 2, 3), 4) == 34);
    CHECK(3, a[1] == 2);
    CHECK(4, lg(a[1] += 5, 3) == 73);
    j = 7;
    if ((a[1] -= 7) != 0) return 5;
    CHECK(6, j == 7);
    a[1] = 4;
    n = 1;
    l = n ? (a[1] -= 1) : 0L;
    CHECK(7, l == 3 && n == 1 && j == 7);
    l = 5;
    CHECK(8, times3(&l) == 15 && l == 15);
    a[0] = 10;
    a[1] = 3;
    p = &a[0];
    q = &a[1];
    *p += (*q *= 2);
    CHECK(9, a[0] == 16 && a[1] == 6);
    a[1] = 1;
    switch ((int)(a[1] *= 5)) {
    case 5: n = 50; break;
    default: n = 0;
    }
    CHECK(10, n == 50 && j == 7);
    da[1] = 1.5;
    CHECK(11, (da[1] *= 2) == 3.0);
    CHECK(12, dg(da[1] += 1) == 5.0);
    fa[1] = 2;
    n = 0;
    while ((fa[1] *= 2) < 100) n++;
    CHECK(13, n == 5 && fa[1] == 128);
    (a[1] *= 2, j = 3);
    CHECK(14, j == 3 && a[1] == 10);
    i = 0;
    n = 0;
    a[1] = 0;
    while ((a[1] += 1) < 20 && i < 100) { i++; n += j; }
    CHECK(15, i == 19 && n == 57);
    /* thrown away: at the end of a comma, and on one side of ?: whose other side is a long */
    a[1] = 1;
    (n = 1, a[1] *= 2);
    n ? (a[1] *= 3) : l;
    n ? l : (a[1] *= 3);
    CHECK(16, a[1] == 6 && j == 3 && n == 1);
    l = n ? (a[1] += 1) : l;
    CHECK(17, l == 7 && j == 3);
    return 0;
}
