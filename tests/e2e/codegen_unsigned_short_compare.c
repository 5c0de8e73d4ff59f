/* Unsigned (and long) comparisons of a short converted to unsigned: a negative short becomes a
 * large unsigned value, so the comparison is no signed 8-bit one. */
#define CHECK(n, c) if (!(c)) return n

short s = -1;
short t = 5;

main()
{
    short u;
    char c;

    CHECK(1, (unsigned)s > 100);
    CHECK(2, !((unsigned)s < 100));
    CHECK(3, (unsigned)s >= 127);
    CHECK(4, !((unsigned)s <= 0));
    u = -52;
    CHECK(5, ((unsigned)u <= 27L) == 0);
    CHECK(6, (unsigned)u > 27L);
    CHECK(7, (unsigned)u == 65484);
    CHECK(8, (unsigned)u != 52);
    CHECK(9, (unsigned)s > (unsigned)t);
    CHECK(10, !((unsigned)s < (unsigned)t));
    /* values that the conversion keeps still compare in 8 bits alike */
    CHECK(11, (unsigned)t < 100 && (unsigned)t > 4 && (unsigned)t == 5);
    CHECK(12, s < 100 && !(s > 0));
    c = 200;
    CHECK(13, (unsigned)c > 100 && (unsigned)c < 255);
    CHECK(14, (long)s < 0L && (long)(unsigned)s > 100L);
    return 0;
}
