/* pointers, pointer arithmetic, arrays of several dimensions, strings and pointers to pointers */
#define CHECK(n, c) if (!(c)) return n

int table[3][4];
char text[] = "hello";
char *words[] = { "zero", "one", "two" };
long lvec[4];

int slen(s) char *s; { int n; n = 0; while (*s++) n++; return n; }
/* n is tested before it is decremented, so the loop runs exactly n times and a count of 0 adds
   nothing. n must not be negative, or the countdown moves away from 0. */
int sumv(p, n) int *p; int n; { int t; t = 0; while (n--) t += *p++; return t; }
/* With no return type this is implicitly int, but it returns no value, so callers must not use the
   result. */
setv(pp, v) int **pp; int v; { **pp = v; }

main()
{
    int i, j, v;
    int *p, *q;
    int **pp;
    char *s;
    long *lp;
    int local[5];
    char grid[2][3][4];

    for (i = 0; i < 3; i++)
        for (j = 0; j < 4; j++)
            table[i][j] = i * 10 + j;
    CHECK(1, table[2][3] == 23 && table[1][0] == 10);
    /* Twelve 2-byte ints make 24 bytes, and a row of four makes 8. */
    CHECK(2, sizeof(table) == 24 && sizeof(table[0]) == 8);
    p = &table[1][0];
    CHECK(3, p[2] == 12 && *(p + 3) == 13);
    CHECK(4, *(*(table + 2) + 1) == 21);
    q = &table[2][3];
    /* Rows lie one after another, so the distance runs across the row boundary: element 11 minus
       element 4 is 7. */
    CHECK(5, q - p == 7);
    CHECK(6, q > p && p < q && p != q && p == &table[1][0]);
    p++;
    CHECK(7, *p == 11);
    p += 2;
    CHECK(8, *p == 13);
    p--;
    CHECK(9, *p == 12);
    /* This reads 12 and then moves p on; the *--p below steps back before reading, so both yield
       12. */
    v = *p++;
    CHECK(10, v == 12 && *p == 13);
    v = *--p;
    CHECK(11, v == 12);
    for (i = 0; i < 5; i++) local[i] = i * i;
    CHECK(12, sumv(local, 5) == 30);
    CHECK(13, slen(text) == 5 && sizeof(text) == 6);
    CHECK(14, text[1] == 'e' && text[5] == 0);
    s = words[2];
    CHECK(15, s[0] == 't' && slen(words[1]) == 3);
    CHECK(16, *words[0] == 'z');
    pp = &p;
    /* p was left at table[1][2], so the store through both levels lands there. */
    setv(pp, 99);
    CHECK(17, table[1][2] == 99);
    CHECK(18, *pp == p);
    lp = lvec;
    lp[3] = 123456;
    CHECK(19, lvec[3] == 123456 && lp + 3 == &lvec[3]);
    /* The cast turns the distance from elements into bytes: one long is 4. */
    CHECK(20, (char *) (lp + 1) - (char *) lp == 4);
    for (i = 0; i < 2; i++)
        for (j = 0; j < 3; j++)
            for (v = 0; v < 4; v++)
                grid[i][j][v] = i * 100 + j * 10 + v;
    CHECK(21, grid[1][2][3] == 123 && grid[0][1][2] == 12);
    CHECK(22, sizeof(grid) == 24 && sizeof(grid[1]) == 12 && sizeof(grid[1][2]) == 4);
    s = &grid[0][0][0];
    /* Offset 12 skips one plane, 4 one row and 1 one char, which reaches grid[1][1][1], or 111. */
    CHECK(23, s[12 + 4 + 1] == 111);
    p = 0;
    CHECK(24, p == 0 && !p);
    s = "abc";
    /* A string literal is an array, so it can be subscripted directly. */
    CHECK(25, s[2] == 'c' && "xyz"[1] == 'y');
    return 0;
}
