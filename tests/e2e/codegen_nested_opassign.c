/* Compound assignments through addresses nested in each other's values: each keeps its own
 * saved address while the inner ones run. */
#define CHECK(n, c) if (!(c)) return n

int a[3];
char ca[3];
long la[3];

main()
{
    int *p, *q, *r, i, j;
    char *cp, *cq;
    long *lp, *lq;

    p = &a[1]; q = &a[2];
    *p = 10; *q = 3;
    *p -= *q /= 2;
    CHECK(1, *p * 10 + *q == 91);
    r = &a[0];
    *r = 3; *p = 100; *q = 10;
    *p += *q -= *r *= 2;
    CHECK(2, a[0] == 6 && a[2] == 4 && a[1] == 104);
    i = 1; j = 2;
    a[i] = 50; a[j] = 9;
    a[i] %= a[j] /= 2;
    CHECK(3, a[1] == 2 && a[2] == 4);
    cp = &ca[0]; cq = &ca[1];
    *cp = 100; *cq = 7;
    *cp -= *cq *= 3;
    CHECK(4, ca[0] == 79 && ca[1] == 21);
    lp = &la[0]; lq = &la[1];
    *lp = 100000; *lq = 3;
    *lp -= *lq *= 1000;
    CHECK(5, la[0] == 97000 && la[1] == 3000);
    *p = 7; *lq = 2;
    *p += (int)(*lq *= 4);
    CHECK(6, a[1] == 15 && la[1] == 8);
    *lp = 1; *q = 5;
    *lp += *q *= 3;
    CHECK(7, la[0] == 16 && a[2] == 15);
    return 0;
}
