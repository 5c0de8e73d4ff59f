/* Tests a broad range of C in one program: data initializers, recursion, switches, pointers,
   structs, a union, loops and operators. Each numbered condition goes to check, which prints the
   number of a false one and raises fails; execution carries on and main returns the count. Globals
   such as ia, msg and pts supply known data, while locals are reused from check to check, so
   statements must keep their order. */
#define N 8
#define SQ(x) ((x) * (x))
struct pt { char tag; int x, y; struct pt *link; };
union u { int i; char c[2]; long l; };
typedef struct pt PT;
int fails;
int ia[N] = { 5, 3, 8, 1, 9, 2, 7, 4 };
char msg[] = "hello";
char pad[8] = "ab";
/* The third element has no inner braces, so 'c', 5 and 6 fill its tag, x and y; omitted links are
   null. */
PT pts[3] = { { 'a', 1, 2, 0 }, { 'b', 3, 4 }, 'c', 5, 6 };
long lv = 70000;
int *ip = &ia[2];
char *words[] = { "zero", "one", "two" };
check(n, ok) int n, ok; { if (!ok) { fails++; printf("fail %d\n", n); } }
int sum(a, n) int *a, n; { int s, i; s = 0; for (i = 0; i < n; i++) s += a[i]; return s; }
int fact(n) int n; { return n <= 1 ? 1 : n * fact(n - 1); }
int cls(c) int c; {
    /* Label order does not affect matching: 0 reaches its case although default stands before it. */
    switch (c) { case 'a': case 'e': return 1; case 'z': return 2; default: return 3; case 0: return 4; }
}
char lower(c) char c; { return c >= 'A' && c <= 'Z' ? c + 32 : c; }
main()
{
    int i, j, k, *p, q[4];
    unsigned u;
    char c, *s;
    short sh;
    long l;
    PT a, *pp;
    union u un;
    static int st = 3;
    check(1, sum(ia, N) == 39);
    check(2, fact(7) == 5040);
    check(3, sizeof(struct pt) == 7 && sizeof(short) == 1 && sizeof(union u) == 4);
    check(4, sizeof msg == 6 && sizeof pad == 8 && pad[1] == 'b' && pad[5] == 0);
    check(5, pts[1].x == 3 && pts[1].link == 0 && pts[2].tag == 'c' && pts[2].y == 6);
    check(6, *ip == 8 && ip[1] == 1 && ip - ia == 2);
    check(7, lv == 70000L && lv / 7 == 10000);
    a.tag = 'q'; a.x = 10; a.y = 20; a.link = &a;
    pp = &a;
    check(8, pp->link->link->y == 20 && (*pp).x == 10);
    pp->x += 5; check(9, a.x == 15);
    i = 0; j = 0;
    /* The left side is true, so j++ is not evaluated and j stays 0. */
    if (i++ == 0 || j++ == 0) k = 1; else k = 2;
    check(10, k == 1 && i == 1 && j == 0);
    if (i == 5 && j++) k = 3;
    check(11, j == 0);
    for (i = 0, k = 0; i < 10; i++) { if (i & 1) continue; if (i > 6) break; k += i; }
    /* Odd values are skipped and 8 ends the loop: 0 + 2 + 4 + 6 = 12. */
    check(12, k == 12);
    i = 0; do { i += 3; } while (i < 10); check(13, i == 12);
    u = 65535; check(14, u > 100 && u / 2 == 32767);
    sh = -3; check(15, sh < 0 && sh * 2 == -6);
    c = 200; check(16, c == 200 && c > 100);
    check(17, cls('a') == 1 && cls('z') == 2 && cls('q') == 3 && cls(0) == 4);
    check(18, lower('Q') == 'q' && lower('q') == 'q');
    s = msg; while (*s) s++; check(19, s - msg == 5);
    check(20, SQ(3 + 1) == 16);
    for (i = 0; i < 4; i++) q[i] = i * i;
    /* Starting at q[2], --p steps to q[1], and p++ yields that 1 before returning to q[2]. */
    p = q; p += 2; check(21, *p == 4 && p[-1] == 1 && *--p == 1 && *p++ == 1 && *p == 4);
    /* Expects the high byte of an int at the lower address. */
    un.i = 0x1234; check(22, un.c[0] == 0x12 && un.c[1] == 0x34);
    l = 1; for (i = 0; i < 20; i++) l = l * 2; check(23, l == 1048576L);
    check(24, (l >> 10) == 1024 && (int)(l & 0xFFFF) == 0);
    check(25, strcmp(words[2], "two") == 0 && words[0][1] == 'e');
    /* Quotients truncate toward zero, so the remainder takes the dividend's sign: -17 = -3 * 5 -
       2. */
    i = 17; check(26, i % 5 == 2 && -i / 5 == -3 && -i % 5 == -2 && i / 4 == 4 && -i / 4 == -4);
    check(27, (i << 2) == 68 && (i >> 1) == 8 && (i ^ 1) == 16 && (~i & 0xFF) == 238);
    st++; check(28, st == 4);
    i = 5; j = i++ + ++i; check(29, i == 7);
    k = (i > 3) ? (j = 1, 2) : 3; check(30, k == 2 && j == 1);
    /* The jump must bypass the assignment, or check 31 would see 99. */
    goto skip;
    fails = 99;
skip:
    check(31, fails == 0);
    check(32, 7 / 2 * 2 + 7 % 2 == 7 && (1 < 2) == 1 && !5 == 0);
    u = 3; check(33, u >= 0 && !(u < 0));
    check(34, 'a' + 1 == 'b' && "xyz"[1] == 'y');
    {
        int inner;
        inner = 4;
        while (1) { int t; t = inner; if (t == 0) break; inner--; }
        check(35, inner == 0);
    }
    if (fails == 0) printf("all passed\n");
    return fails;
}
