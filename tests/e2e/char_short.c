/* char is unsigned 8-bit, short is signed 8-bit; both widen to int in expressions. */
#define CHECK(n, c) if (!(c)) return n

char gc = 250;
short gs = -3;

char cid(c) char c; { return c; }
short sid(s) short s; { return s; }

main()
{
    char c, d;
    short s, t;
    int i;

    CHECK(1, sizeof(char) == 1 && sizeof(short) == 1 && sizeof(int) == 2);
    c = 200;
    CHECK(2, c == 200);
    CHECK(3, c > 100);
    CHECK(4, c + 100 == 300);
    i = c;
    CHECK(5, i == 200);
    c = 255;
    c++;
    CHECK(6, c == 0);
    c = 0;
    c--;
    CHECK(7, c == 255);
    s = 127;
    s++;
    CHECK(8, s == -128);
    s = 200;  /* keeps the low byte: -56 */
    CHECK(9, s == -56);
    CHECK(10, s < 0);
    i = s;
    CHECK(11, i == -56);
    /* comparisons with constants outside the 8-bit signed range */
    CHECK(12, s < 200);
    t = 100;
    CHECK(13, t < 200);
    CHECK(14, !(t > 200));
    c = 200;
    CHECK(15, c < 255 && c > 199);
    /* OR of a char with bit 7 set and a non-negative short */
    c = 0x80; t = 1;
    CHECK(16, (c | t) == 0x81);
    /* AND of a short with a small constant is unsigned */
    s = -1;
    CHECK(17, (s & 0xF0) == 0xF0);
    /* arithmetic in int */
    c = 100; d = 200;
    CHECK(18, c + d == 300);
    CHECK(19, c - d == -100);
    CHECK(20, d * 2 == 400);
    s = -100; t = -100;
    CHECK(21, s + t == -200);
    CHECK(22, s * t == 10000);
    CHECK(23, s / 3 == -33);
    /* parameters and results */
    CHECK(24, cid(300) == 44);
    CHECK(25, sid(255) == -1);
    CHECK(26, gc == 250 && gs == -3);
    gc += 10;
    CHECK(27, gc == 4);
    /* character constants are signed 8-bit */
    CHECK(28, '\377' == -1);
    CHECK(29, 'A' == 65 && '\n' == 10 && '\t' == 9 && '\0' == 0 && '\\' == 92);
    c = '\377';
    CHECK(30, c == 255);
    return 0;
}
