/* Checks initializers, pointers, calls, control flow and integer arithmetic by comparing results
   with known values. main passes numbered conditions to CHECK, which reports a false one and
   counts it in fails, so the run continues and main returns the total. Later checks build on
   values left in o2, arr and count by earlier ones, so their order matters. The numbers assume
   16-bit int and pointers, 8-bit signed short and 32-bit long. */
struct in { int a; char b[3]; };
struct out { char tag; struct in inner[2]; struct out *self; };
struct out o2 = { 'x', { { 1, "ab" }, { 2, { 'c', 'd' } } }, &o2 };
int grid[2][3] = { { 1, 2, 3 }, { 4, 5, 6 } };
char *names[3] = { "ann", "bob" };
int (*fp)();
int fails;
/* A function, not a macro: the condition is fully evaluated before the call. */
CHECK(n, c) int n, c; { if (!c) { printf("fail %d\n", n); fails++; } }
int add3(a, b, c) int a, b, c; { return a + b + c; }
int apply(f, x) int (*f)(); int x; { return (*f)(x, x, x); }
/* The sum needs a long: lsum(300) is 300 * 301 / 2 = 45150, beyond a 16-bit int. */
long lsum(n) int n; { long s; s = 0; while (n > 0) s += n--; return s; }
int rec(n) int n; { if (n == 0) return 0; return 1 + rec(n - 1); }
char up(c) char c; { if (c >= 'a' && c <= 'z') c -= 32; return c; }
/* vals is static so the returned address stays valid after the call; k must be 0 to 2. */
int *pick(k) int k; { static int vals[3]; vals[k] = k * 7; return &vals[k]; }
int count;
int bump() { return ++count; }
main()
{
    int i, j, k, t, *ip, **ipp;
    int arr[5];
    char buf[10], *cp;
    struct out *op;
    struct in tmp;
    short sh;
    long l;
    unsigned u;
    CHECK(1, o2.inner[1].a == 2 && o2.inner[0].b[1] == 'b' && o2.inner[1].b[1] == 'd' && o2.self == &o2);
    /* Members are packed without padding: 1 + 2 * 5 + 2 = 13. */
    CHECK(2, o2.self->self->tag == 'x' && sizeof(struct out) == 13 && sizeof o2.inner == 10);
    CHECK(3, grid[1][2] == 6 && *grid[1] == 4 && grid[0][2] + grid[1][0] == 7);
    CHECK(4, names[1][2] == 'b' && names[2] == 0 && *names[0] == 'a');
    fp = add3;
    CHECK(5, apply(add3, 4) == 12 && (*fp)(1, 2, 3) == 6);
    CHECK(6, lsum(300) == 45150L && rec(50) == 50);
    CHECK(7, up('q') == 'Q' && up('Q') == 'Q' && up('3') == '3');
    ip = pick(2); CHECK(8, *ip == 14 && *pick(1) == 7);
    for (i = 0; i < 5; i++) arr[i] = i;
    ip = arr; ipp = &ip;
    CHECK(9, **ipp == 0 && *(*ipp + 3) == 3 && (*ipp)[4] == 4);
    (*ipp)++; CHECK(10, *ip == 1);
    *ip += 10; CHECK(11, arr[1] == 11);
    arr[2] *= 3; arr[3] -= 1; arr[4] <<= 2; arr[0] |= 8;
    CHECK(12, arr[2] == 6 && arr[3] == 2 && arr[4] == 16 && arr[0] == 8);
    op = &o2; op->inner[0].a += 5; op->inner[1].b[0]++;
    CHECK(13, o2.inner[0].a == 6 && o2.inner[1].b[0] == 'd');
    tmp.a = 9; tmp.b[2] = 'z';
    CHECK(14, tmp.a + tmp.b[2] == 9 + 'z');
    cp = buf; *cp++ = 'h'; *cp++ = 'i'; *cp = 0;
    CHECK(15, strlen(buf) == 2 && cp - buf == 2 && buf[1] == 'i');
    k = 0;
    for (i = 0; i < 4; i++) {
        switch (i) {
        case 0: k += 1;
        case 1: k += 10; break;
        case -1: k = 999; break;
        default: if (i == 3) continue; k += 100;
        }
        k += 1000;
    }
    /* Passes 0, 1 and 2 leave 1011, 2021 and 3121; on pass 3 the continue skips both additions. */
    CHECK(16, k == 3121);
    t = 0;
    for (i = 0; i < 3; i++)
        for (j = 0; j < 3; j++) {
            if (j == 2) break;
            if (i == 1) goto next;
            t += i * 3 + j;
        }
next:
    /* Row 0 adds 0 and 1 before the break; the goto then leaves both loops at i = 1, j = 0. */
    CHECK(17, t == 1 && i == 1 && j == 0);
    {
        int i;
        i = 42;
        { int bump(); count = 5; }
        CHECK(18, i == 42 && bump() == 6 && count == 6);
    }
    CHECK(19, i == 1);
    sh = 127; sh++; CHECK(20, sh == -128);
    l = 65536L * 2 + 1; CHECK(21, l == 131073L && (int)l == 1 && l > 65535);
    u = 40000; CHECK(22, u > 30000 && (int)u < 0 && u / 3 == 13333);
    /* Division truncates toward zero while the shift keeps the sign; as unsigned, -7 is 65529,
       whose top four bits give 15. */
    i = -7; CHECK(23, i / 2 == -3 && i % 2 == -1 && i >> 1 == -4 && (unsigned)i >> 12 == 15);
    k = (i = 3, i * 2); CHECK(24, k == 6);
    ip = i > 2 ? &arr[1] : 0; CHECK(25, ip == &arr[1] && *ip == 11);
    ip = 0; CHECK(26, ip == 0 && !ip);
    CHECK(27, sizeof(int *) == 2 && sizeof(long) == 4 && sizeof grid[0] == 6 && sizeof(grid) / sizeof(grid[0]) == 2);
    i = 0; while (i < 10) { i++; if (i < 5) continue; if (i == 7) break; }
    CHECK(28, i == 7);
    i = 10; do i -= 3; while (i > 0); CHECK(29, i == -2);
    CHECK(30, 'A' == 65 && '\n' == 10 && '\377' == -1 && "abc"[2] == 'c');
    if (fails == 0) printf("all passed\n");
    return fails;
}
