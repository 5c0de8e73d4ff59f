/* The code generator's own cases, checked on the simulator: main returns 0 when all hold. */
#define CHECK(n, c) if (!(c)) return n

int iv;
unsigned uv;
char cv;
short sv;
long lv;
char cbuf[8];
int arr[4];
int (*fp)();
struct pt { int x; int y; char c; };
struct pt pts[3];

int twice(x) int x; { return x + x; }
long lsum(a, b) long a, b; { return a + b; }
char up(c) char c; { return c - 32; }

main()
{
    int i, j, *p;
    char *s, c1;
    long l, *lp;
    short s1;

    i = -7;
    /* Division truncates toward zero, so a bare arithmetic shift is not enough: -7 >> 1 would give
       -4, not -3. */
    CHECK(1, i / 2 == -3);
    CHECK(2, i / 4 == -1);
    CHECK(3, i / 8 == 0);
    i = -8;
    CHECK(4, i / 8 == -1);
    i = 7;
    CHECK(5, i / 4 == 1);
    uv = 65535;
    CHECK(6, uv / 4 == 16383);
    cv = 200;
    sv = 1;
    i = cv | sv;
    CHECK(7, i == 201);
    /* sv is sign-extended to all ones before the AND, so the 200 in cv passes through unchanged. */
    sv = -1;
    i = cv & sv;
    CHECK(8, i == 200);
    /* -56 and 200 share the low byte 0xC8. Comparing bytes alone would find them equal, so both
       sides must be widened by their own type first. */
    sv = -56;
    CHECK(9, sv < 200);
    CHECK(10, cv > 100);
    i = 1000;
    /* 40000 does not fit a 16-bit int, so the comparison has to be done in long, with i
       sign-extended. */
    CHECK(11, i < 40000L);
    i = -1;
    CHECK(12, i < 40000L);
    uv = 50000;
    CHECK(13, uv < 60000L);
    /* uv must be zero-extended to long. Taken as signed, 50000 would be -15536 and this check
       would fail. */
    CHECK(14, !(uv < 40000L));
    sv = -1;
    i = sv & 255;
    CHECK(15, i == 255);
    s = cbuf;
    *s++ = 'a';
    *s++ = 'b';
    *s = 0;
    CHECK(16, cbuf[0] == 'a' && cbuf[1] == 'b' && s == cbuf + 2);
    p = arr;
    *p++ = 5;
    *p++ = 6;
    CHECK(17, arr[1] == 6);
    /* After two stores p stands at arr + 2, so the decrement comes first and the read finds the 6
       in arr[1]. */
    CHECK(18, *--p == 6);
    p = arr;
    *p += 10;
    CHECK(19, arr[0] == 15);
    *p *= 3;
    CHECK(20, arr[0] == 45);
    lv = 100000L;
    lp = &lv;
    *lp += 1;
    CHECK(21, lv == 100001L);
    iv = 0;
    l = iv ? lv : 5L;
    CHECK(22, l == 5L);
    iv = 1;
    /* The value is 100001 and not 100000 because lv was raised through lp above. */
    l = iv ? lv : 5L;
    CHECK(23, l == 100001L);
    i = 3;
    j = 0;
    CHECK(24, (i && j) == 0);
    CHECK(25, (i || j) == 1);
    CHECK(26, !j == 1);
    CHECK(27, !i == 0);
    /* The empty branch is the passing one; the else stands in for check 28. With i = 3 and j = 0,
       the || is settled by j == 0. */
    if (i > 2 && (j == 0 || i == 9))
        ;
    else
        return 28;
    j = 0;
    /* The switch itself is the loop body. Values 1, 5 and 9 add 1, 10 and 100, and the other seven
       rounds add 1000 each, giving 7111. */
    for (i = 0; i < 10; i++)
        switch (i) {
        case 1: j += 1; break;
        case 5: j += 10; break;
        case 9: j += 100; break;
        default: j += 1000;
        }
    CHECK(29, j == 7111);
    fp = twice;
    CHECK(30, (*fp)(21) == 42);
    CHECK(31, lsum(70000L, 70000L) == 140000L);
    pts[1].y = 7;
    pts[2].c = 'z';
    CHECK(32, pts[1].y == 7 && pts[2].c == 'z');
    iv = 5;
    p = &iv;
    *p = 6;
    /* iv has to be read again from memory here, since the store went through p and a remembered 5
       would be stale. */
    j = iv;
    CHECK(33, j == 6);
    cv = 250;
    /* The sum is 260 as an int; storing it in a char keeps the low 8 bits, 4. */
    c1 = cv + 10;
    CHECK(34, c1 == 4);
    i = -16;
    CHECK(35, (i >> 2) == -4);
    uv = 32768;
    CHECK(36, (uv >> 3) == 4096);
    i = 1;
    CHECK(37, (i << 5) == 32);
    i = -7;
    j = 2;
    CHECK(38, i / j == -3 && i % j == -1);
    CHECK(39, up('a') == 'A');
    s1 = -3;
    CHECK(40, s1 * 2 == -6);
    l = 3;
    l = l * 100000L;
    CHECK(41, l == 300000L);
    CHECK(42, l > 200000L && l != 0);
    cv = 0;
    CHECK(43, cv == 0);
    iv = 10;
    iv++;
    ++iv;
    iv--;
    CHECK(44, iv == 11);
    l = 5;
    l++;
    CHECK(45, l == 6);
    return 0;
}
