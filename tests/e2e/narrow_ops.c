/* every operator on char (unsigned 8-bit), short (signed 8-bit) and unsigned operands */
#define CHECK(n, c) if (!(c)) return n

main()
{
    char a, b;
    short s, t;
    unsigned u, v;

    a = 0xF0; b = 0x3C;
    CHECK(1, (a & b) == 0x30 && (a | b) == 0xFC && (a ^ b) == 0xCC);
    CHECK(2, ~a == -241);  /* promoted to int before the complement */
    /* Operands are promoted to int, so 240 << 1 keeps its ninth bit and gives 480. */
    CHECK(3, (a >> 4) == 15 && (a << 1) == 480);
    CHECK(4, a / b == 4 && a % b == 0 && a * b == 14400);
    CHECK(5, a - b == 180 && b - a == -180);
    CHECK(6, a > b && b < a && a != b && !(a == b) && a >= 240 && b <= 60);
    CHECK(7, -a == -240 && !a == 0);
    /* Unlike plain expressions, compound assignment stores back into 8 bits: 260 becomes 4, then
       -1 becomes 255, and 510 becomes 254. */
    a += 20;
    CHECK(8, a == 4);
    a -= 5;
    CHECK(9, a == 255);
    a *= 2;
    CHECK(10, a == 254);
    a /= 3;
    CHECK(11, a == 84);
    a %= 10;
    CHECK(12, a == 4);
    /* 4 << 6 is 256, whose low byte is 0. */
    a <<= 6;
    CHECK(13, a == 0);
    a = 0x81;
    /* char is unsigned, so a zero enters at the top: 0x81 becomes 0x40, not 0xC0. */
    a >>= 1;
    CHECK(14, a == 0x40);
    /* The value goes from 0x40 to 0x4F, then 0x0C, then 0xF3. */
    a |= 0x0F; a &= 0x3C; a ^= 0xFF;
    CHECK(15, a == 0xF3);
    s = -100; t = 7;
    CHECK(16, s / t == -14 && s % t == -2 && s * t == -700);
    CHECK(17, (s & t) == 4 && (s | t) == -97 && (s ^ t) == -101);
    CHECK(18, (s >> 2) == -25 && (t << 4) == 112);
    CHECK(19, s < t && t > s && s <= -100 && t >= 7 && -s == 100 && ~t == -8);
    s += 50;
    CHECK(20, s == -50);
    s -= 100;
    CHECK(21, s == 106);  /* -150 wraps to 106 in 8 bits */
    s = 100;
    /* 200 wraps to -56 when stored, which is why the division by -7 then gives 8. */
    s *= 2;
    CHECK(22, s == -56);
    s /= -7;
    CHECK(23, s == 8);
    s = -128;
    s--;
    CHECK(24, s == 127);
    u = 50000; v = 7;
    /* 50000 * 7 is 350000, which leaves 22320 modulo 65536. */
    CHECK(25, u / v == 7142 && u % v == 6 && u * v == 22320);
    /* The second difference wraps: 7 - 50000 + 65536 = 15543. */
    CHECK(26, u - v == 49993 && v - u == 15543);
    CHECK(27, (u >> 1) == 25000 && (u << 1) == 34464);
    CHECK(28, u > v && v < u && u >= 50000 && v <= 7 && u != v);
    u /= 8;
    CHECK(29, u == 6250);
    u = 65535;
    u++;
    CHECK(30, u == 0);
    return 0;
}
