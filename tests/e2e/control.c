/* every statement: if/else, while, do, for, switch with dense, sparse and default cases,
 * break, continue, goto, return; the conditional operator, && and || short-circuit, comma */
#define CHECK(n, c) if (!(c)) return n

/* Runs each kind of control flow and checks the variables it leaves behind. main works through
   loops, the two switch functions, goto, short-circuit operators and nested blocks, and CHECK
   returns the number of the first condition that fails. calls counts the runs of touch, which
   shows whether an operand was evaluated; it is cleared once and then accumulates, so those checks
   depend on their order. */
int calls;

int touch(v) int v; { calls++; return v; }

int classify(x) int x;
{
    switch (x) {
    case 0: return 100;
    case 1:
    case 2: return 200;
    /* classify(3) returns 300 + 7 = 307, while classify(4) enters below and returns 304. */
    case 3: x = 7;  /* falls through */
    case 4: return 300 + x;
    default: return -1;
    }
}

int sparse(x) int x;
{
    switch (x) {
    case -1000: return 1;
    case 7: return 2;
    case 30000: return 3;
    case 'a': return 4;
    }
    return 0;
}

main()
{
    int i, j, n, t;

    t = 0;
    for (i = 0; i < 10; i++) {
        if (i == 3) continue;
        if (i == 8) break;
        t += i;
    }
    /* 0 to 7 without 3 add up to 25. */
    CHECK(1, t == 25 && i == 8);
    i = 0; t = 0;
    while (i < 5) t += i++;
    CHECK(2, t == 10);
    i = 10;
    do i--; while (i > 3);
    CHECK(3, i == 3);
    i = 0;
    /* continue goes to the loop test, not back to the top of the body. */
    do { i++; if (i == 2) continue; } while (i < 4);
    CHECK(4, i == 4);
    CHECK(5, classify(0) == 100 && classify(2) == 200 && classify(3) == 307);
    CHECK(6, classify(4) == 304 && classify(5) == -1 && classify(-3) == -1);
    CHECK(7, sparse(-1000) == 1 && sparse(7) == 2 && sparse(30000) == 3 && sparse(97) == 4);
    CHECK(8, sparse(8) == 0);
    /* goto out of nested loops */
    n = 0;
    for (i = 0; i < 10; i++)
        for (j = 0; j < 10; j++) {
            if (i * j == 42) goto found;
            n++;
        }
found:
    /* Six full rows of ten plus seven steps of row 6 make 67. */
    CHECK(9, i == 6 && j == 7 && n == 67);
    /* short-circuit evaluation */
    calls = 0;
    if (touch(0) && touch(1)) return 10;
    CHECK(11, calls == 1);
    if (touch(1) || touch(1)) calls += 10;
    /* Only the first touch runs, making calls 2, and the body adds 10. */
    CHECK(12, calls == 12);
    t = touch(0) || touch(0);
    CHECK(13, t == 0 && calls == 14);
    t = touch(2) && touch(3);
    /* The result is 1, not the operand's 3. */
    CHECK(14, t == 1 && calls == 16);
    /* conditional and comma */
    i = 5;
    t = i > 3 ? 10 : 20;
    CHECK(15, t == 10);
    t = i < 3 ? 10 : i < 6 ? 30 : 40;
    CHECK(16, t == 30);
    t = (i++, i++, i);
    CHECK(17, t == 7);
    for (i = 0, j = 10; i < j; i++, j--)
        ;
    CHECK(18, i == 5 && j == 5);
    /* nested blocks with their own variables */
    t = 1;
    {
        int t;
        t = 2;
        {
            int u;
            u = t + 1;
            CHECK(19, u == 3);
        }
    }
    /* The inner t hid this one, so it keeps its value. */
    CHECK(20, t == 1);
    if (t) ; else return 21;
    if (!t) return 22; else if (t == 1) t = 5; else return 23;
    CHECK(24, t == 5);
    return 0;
}
