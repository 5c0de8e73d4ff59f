/* Frames, blocks, goto, recursion, doubles and strings through the code generator. */
#define CHECK(n, c) if (!(c)) return n

double dv;
char msg[] = "it's";
long fact(n) int n; { if (n <= 1) return 1L; return n * fact(n - 1); }
int fib(n) int n; { return n < 2 ? n : fib(n - 1) + fib(n - 2); }
double half(d) double d; { return d / 2.0; }
/* a + b is added as int, then widened to long for c, and the sum is narrowed to int on return. */
int sum3(a, b, c) char a; int b; long c; { return a + b + c; }
int count(s) char *s; { int n; n = 0; while (*s++) n++; return n; }

/* The gotos leave from different block depths, yet the frame must be right at the label each time.
   k = 1 gives 1 + 1 = 2; k = 2 gives 1111 + 2 = 1113; k = 3 falls through the extra increment and
   gives 1112 + 3 = 1115. */
int blocks(k) int k;
{
    int a;
    a = 1;
    {
        int b, c;
        b = 10;
        c = 100;
        if (k == 1) goto out;
        {
            long d;
            d = 1000;
            a = a + b + c + d;
            if (k == 2) goto out;
        }
        a = a + 1;
    }
out:
    return a + k;
}

int loops()
{
    int i, t;
    t = 0;
    for (i = 0; i < 5; i++) {
        int sq;
        sq = i * i;
        if (sq > 9) break;
        /* continue must still run i++. Only 0, 4 and 9 are added before 16 breaks out, leaving t
           at 13 for the do loop to raise to 20. */
        if (i == 1) continue;
        t += sq;
    }
    do { t++; } while (t < 20);
    return t;
}

main()
{
    unsigned u1, u2;
    int *p, *q, arr[5];
    CHECK(1, fact(10) == 3628800L);
    CHECK(2, fib(15) == 610);
    dv = half(5.0);
    CHECK(3, dv == 2.5);
    CHECK(4, dv > 2.0 && dv < 3.0);
    dv = dv * 4.0 + 1.0;
    CHECK(5, dv == 11.0);
    CHECK(6, sum3(1, 2, 3L) == 6);
    CHECK(7, count(msg) == 4);
    CHECK(8, msg[2] == 39);
    CHECK(9, blocks(1) == 2);
    CHECK(10, blocks(2) == 1113);
    CHECK(11, blocks(3) == 1115);
    CHECK(12, loops() == 20);
    u1 = 40000;
    u2 = 1000;
    /* As a signed 16-bit value 40000 would be negative, so this needs an unsigned comparison. */
    CHECK(13, u1 > u2);
    CHECK(14, u1 / u2 == 40);
    CHECK(15, u1 % u2 == 0);
    p = &arr[1];
    q = &arr[3];
    CHECK(16, p < q && q - p == 2);
    *q = 9;
    CHECK(17, p[2] == 9);
    return 0;
}
