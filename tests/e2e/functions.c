/* recursion, function pointers, many and mixed arguments, results of every size */
#define CHECK(n, c) if (!(c)) return n

int fib(n) int n; { return n < 2 ? n : fib(n - 1) + fib(n - 2); }

/* The inner call is evaluated while the outer one's arguments are being built, so m must survive a
   full recursion before m - 1 is used. ack(2, 3) reaches 9. */
int ack(m, n) int m, n;
{
    if (m == 0) return n + 1;
    if (n == 0) return ack(m - 1, 1);
    return ack(m - 1, ack(m, n - 1));
}

/* fact returns long, so n is widened before the multiplication. 12! is 479001600 and still fits in
   32 bits; 13! would not. */
long fact(n) int n; { return n <= 1 ? 1L : n * fact(n - 1); }
double power(x, n) double x; int n; { return n == 0 ? 1.0 : x * power(x, n - 1); }
char upper(c) char c; { return c >= 'a' && c <= 'z' ? c - 32 : c; }

int add(a, b) int a, b; { return a + b; }
int sub(a, b) int a, b; { return a - b; }
int apply(f, a, b) int (*f)(); int a, b; { return (*f)(a, b); }

/* Each return code gives the position of the parameter that arrived wrong. The sizes differ on
   purpose: one argument passed with the wrong width would also shift its neighbours. */
int mix(c, i, l, d, s, p) char c; int i; long l; double d; short s; char *p;
{
    if (c != 'x') return 1;
    if (i != -2) return 2;
    if (l != 70000) return 3;
    if (d != 0.5) return 4;
    if (s != -7) return 5;
    if (*p != 'q') return 6;
    return 0;
}

int count;
int bump() { return ++count; }

int (*ops[2])();

main()
{
    int (*fp)();
    int i;

    CHECK(1, fib(15) == 610);
    CHECK(2, ack(2, 3) == 9);
    CHECK(3, fact(12) == 479001600);
    CHECK(4, power(2.0, 10) == 1024.0);
    CHECK(5, upper('a') == 'A' && upper('Z') == 'Z');
    fp = add;
    CHECK(6, (*fp)(2, 3) == 5);
    CHECK(7, apply(sub, 10, 4) == 6 && apply(add, 10, 4) == 14);
    ops[0] = add;
    ops[1] = sub;
    CHECK(8, (*ops[1])(1, 2) == -1);
    CHECK(9, mix('x', -2, 70000L, 0.5, -7, "q") == 0);
    count = 0;
    for (i = 0; i < 5; i++) bump();
    /* && fixes the order: count is read as 5 before bump raises it to 6. The next check relies on
       that call and expects 7. */
    CHECK(10, count == 5 && bump() == 6);
    CHECK(11, add(bump(), 0) == 7);
    return 0;
}
