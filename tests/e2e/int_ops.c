/* int and unsigned arithmetic on a 16-bit int: every operator, overflow wrapping,
 * division and remainder truncating toward zero. */
#define CHECK(n, c) if (!(c)) return n

int zero = 0;

int idiv(a, b) int a, b; { return a / b; }
int imod(a, b) int a, b; { return a % b; }

main()
{
    int a, b, c;
    unsigned u, v;

    a = 1000; b = 7;
    CHECK(1, a + b == 1007);
    CHECK(2, a - b == 993);
    CHECK(3, a * b == 7000);
    CHECK(4, a / b == 142);
    CHECK(5, a % b == 6);
    CHECK(6, -a / b == -142);
    CHECK(7, -a % b == -6);
    CHECK(8, a / -b == -142);
    CHECK(9, a % -b == 6);
    /* division by the powers of two the code generator shifts for */
    a = -7;
    CHECK(10, a / 2 == -3);
    CHECK(11, a / 4 == -1);
    CHECK(12, a / 8 == 0);
    CHECK(13, a % 2 == -1);
    CHECK(14, (a / 4) * 4 + a % 4 == a);
    a = -8;
    CHECK(15, a / 8 == -1);
    CHECK(16, idiv(-32767, 10) == -3276);
    CHECK(17, imod(-32767, 10) == -7);
    /* wrapping */
    a = 32767;
    a = a + 1;
    CHECK(18, a == -32768);
    a = 300; b = 300;
    CHECK(19, a * b == 24464);  /* 90000 mod 65536 */
    /* shifts */
    a = 1;
    CHECK(20, (a << 15) == -32768);
    a = -32768;
    CHECK(21, (a >> 15) == -1);
    CHECK(22, (a >> 1) == -16384);
    b = 3;
    CHECK(23, (a >> b) == -4096);
    u = 32768;
    CHECK(24, (u >> 15) == 1);
    CHECK(25, (u >> b) == 4096);
    a = 5;
    CHECK(26, (a << b) == 40);
    /* bitwise */
    a = 0x5A5A; b = 0x0FF0;
    CHECK(27, (a & b) == 0x0A50);
    CHECK(28, (a | b) == 0x5FFA);
    CHECK(29, (a ^ b) == 0x55AA);
    CHECK(30, ~a == -0x5A5B);
    CHECK(31, !a == 0 && !zero == 1);
    /* comparisons, signed and unsigned */
    a = -1; u = 65535; v = 1;
    CHECK(32, a < 1);
    CHECK(33, u > v);
    CHECK(34, a <= -1 && a >= -1 && a != 0);
    CHECK(35, (unsigned) a == u);
    CHECK(36, u / 2 == 32767);
    CHECK(37, u % 10 == 5);
    v = 40000;
    CHECK(38, v > 30000);
    CHECK(39, v / 3 == 13333);
    /* increment, decrement, compound assignment */
    a = 5;
    b = a++;
    CHECK(40, b == 5 && a == 6);
    b = ++a;
    CHECK(41, b == 7 && a == 7);
    b = a--;
    CHECK(42, b == 7 && a == 6);
    b = --a;
    CHECK(43, b == 5 && a == 5);
    a += 10; CHECK(44, a == 15);
    a -= 3; CHECK(45, a == 12);
    a *= 3; CHECK(46, a == 36);
    a /= 5; CHECK(47, a == 7);
    a %= 4; CHECK(48, a == 3);
    a <<= 4; CHECK(49, a == 48);
    a >>= 2; CHECK(50, a == 12);
    a &= 10; CHECK(51, a == 8);
    a |= 3; CHECK(52, a == 11);
    a ^= 6; CHECK(53, a == 13);
    c = -a;
    CHECK(54, c == -13);
    /* unary minus of the most negative value wraps to itself */
    a = -32768;
    CHECK(55, -a == -32768);
    return 0;
}
