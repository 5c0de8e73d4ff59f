/* long arithmetic through the run-time routines, and conversions between int, unsigned,
 * char, short and long. */
#define CHECK(n, c) if (!(c)) return n

long gl = 100000;
long big = 2147483647;

long lsquare(x) long x; { return x * x; }

main()
{
    long a, b;
    int i;
    unsigned u;
    char c;
    short s;

    CHECK(1, sizeof(long) == 4);
    a = 100000; b = 3;
    CHECK(2, a + b == 100003);
    CHECK(3, a - b == 99997);
    CHECK(4, a * b == 300000);
    CHECK(5, a / b == 33333);
    CHECK(6, a % b == 1);
    CHECK(7, -a / b == -33333);
    CHECK(8, -a % b == -1);
    CHECK(9, a / -b == -33333);
    CHECK(10, lsquare(46341L) == -2147479015L);  /* wraps modulo 2 to the 32 */
    /* The minimum is written as a subtraction because 2147483648 itself does not fit a 32-bit
       long. */
    CHECK(11, big + 1 == -2147483647 - 1);
    a = 0x12345678;
    CHECK(12, (a & 0xFFFFL) == 0x5678);
    CHECK(41, (a & 0xFFFF) == a);  /* 0xFFFF is the int -1 */
    CHECK(13, (a | 0xF) == 0x1234567F);
    CHECK(14, (a ^ a) == 0);
    CHECK(15, ~a == -0x12345679);
    /* The top digit 1 is shifted out, while bits from the low word must carry over into the high
       word. */
    CHECK(16, (a << 4) == 0x23456780);
    CHECK(17, (a >> 16) == 0x1234);
    a = -65536;
    CHECK(18, (a >> 8) == -256);
    /* The right shift fills with the sign, so a negative value stays negative. */
    i = 20;
    CHECK(19, (1L << i) == 1048576);
    /* comparisons */
    a = 40000; b = -40000;
    CHECK(20, a > b && b < a && a >= 40000 && b <= -40000 && a != b);
    CHECK(21, a > 39999 && !(a > 40000));
    /* int compared with long constants: widened, narrowed only when it fits */
    i = 30000;
    /* Cut to 16 bits, 40000 would be -25536 and the test would turn false. */
    CHECK(22, i < 40000);
    i = -1;
    CHECK(23, i < 40000 && i > -40000);
    u = 65535;
    /* 65536 needs 17 bits; its low 16 bits are 0, so a narrowed comparison would fail. */
    CHECK(24, u > 40000 && u < 65536);
    /* conversions */
    i = -5;
    a = i;
    CHECK(25, a == -5);
    u = 65535;
    /* An unsigned value is zero-extended, so this gives 65535, not -1. The short further down is
       sign-extended instead. */
    a = u;
    CHECK(26, a == 65535);
    c = 255;
    a = c;
    CHECK(27, a == 255);
    s = -2;
    a = s;
    CHECK(28, a == -2);
    a = 0x12345678;
    /* Narrowing keeps the low bits only: 0x5678 in an int, 0x78 in a char. */
    i = a;
    CHECK(29, i == 0x5678);
    c = a;
    CHECK(30, c == 0x78);
    /* increments and compound assignment */
    a = 65535;
    /* The increment must carry from the low word into the high one, and the first decrement below
       must borrow back. */
    a++;
    CHECK(31, a == 65536);
    a--;
    a--;
    CHECK(32, a == 65534);
    a += 70000;
    CHECK(33, a == 135534);
    a *= 2;
    CHECK(34, a == 271068);
    /* Each step builds on the last: 65534 + 70000 = 135534, doubled is 271068, over 7 is 38724,
       and modulo 1000 is 724. */
    a /= 7;
    CHECK(35, a == 38724);
    a %= 1000;
    CHECK(36, a == 724);
    gl -= 1;
    CHECK(37, gl == 99999);
    /* b receives the value before the increment, 99999. */
    b = gl++;
    CHECK(38, b == 99999 && gl == 100000);
    a = -a;
    CHECK(39, a == -724);
    CHECK(40, !(a == 0) && !0L);
    return 0;
}
