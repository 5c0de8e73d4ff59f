/* A constant converted to long, float or double and then to char or short: the value C gives
 * at each step (to long and then its low byte; to a floating value and then truncated into the
 * target's range as the run-time conversions do). */
#define CHECK(n, c) if (!(c)) return n

char char_from_long() { return (long)300; }
short short_from_double() { return (double)-5; }
char char_from_float() { return (float)65; }

main()
{
    char c, c2;
    short s, s2;
    double d;
    float f;
    long l;

    c = (long)196;
    CHECK(1, c == 196);
    c = (long)-1;
    CHECK(2, c == 255);
    c = (long)(unsigned)-1;
    CHECK(3, c == 255);
    s = (long)200;
    CHECK(4, s == -56);
    s = (long)-3;
    CHECK(5, s == -3);
    c = 0;
    if ((char)(double)3) c = 1;
    CHECK(6, c == 1);
    if ((short)(long)256) return 7;
    CHECK(8, char_from_long() == 44);
    CHECK(9, short_from_double() == -5);
    CHECK(10, char_from_float() == 65);
    c = (double)77;
    CHECK(11, c == 77);
    s = (float)-100;
    CHECK(12, s == -100);
    /* out of range: the same result as the run-time conversion of a variable */
    d = 300; c2 = d;
    c = (double)300;
    CHECK(13, c == c2);
    f = -200; s2 = f;
    s = (float)-200;
    CHECK(14, s == s2);
    l = 500; c2 = l;
    c = (long)500;
    CHECK(15, c == c2);
    c = 10;
    CHECK(16, c + (char)(long)3 == 13);
    CHECK(17, (char)(long)260 == 4);
    return 0;
}
