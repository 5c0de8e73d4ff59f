/* A long or double at offset 0 of a named struct, used right after a load through its address:
 * the routines that read U (.LD1, .LD2, the stores and the increments) find the address that the
 * load left in U. */
#define CHECK(n, c) if (!(c)) return n

struct s { long a; int b; } g;
struct d { double v; int k; } gd;
long h = 7, y;
double hd = 7, yd;

main()
{
    g.b = 2;
    y = h;
    CHECK(1, g.b + (g.a == 0) == 3);
    gd.k = 2;
    yd = hd;
    CHECK(2, gd.k + (gd.v == 0) == 3);
    g.a = 0;
    CHECK(3, g.b + (g.a++ == 0) == 3 && g.a == 1);
    CHECK(4, g.b + (int)(g.a = h) == 9 && g.a == 7);
    gd.v = 1;
    CHECK(5, gd.k + (int)(gd.v = hd) == 9 && gd.v == 7);
    CHECK(6, gd.k + (int)++gd.v == 10 && gd.v == 8);
    return 0;
}
