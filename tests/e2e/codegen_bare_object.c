/* Trees that preparation reduces to a bare object (an element at offset 0, a first member,
 * x * 1, a conversion and its inverse): the object is loaded as the type it stands for, at the
 * root of a statement, a return, a switch, a condition and under a comma. */
#define CHECK(n, c) if (!(c)) return n

struct pair { int x; int y; } s;
struct letter { char c; int n; } t;
int a[2];
int x;
unsigned ua[2];
char ca[2];
long la[2];
double da[2];
int *pa[1];

int first() { a[0] = 5; return a[0]; }
int member() { s.x = 6; return s.x; }
int deref() { return *a; }
int pick() { switch (s.x) { case 6: return 1; case 7: return 2; } return 0; }
int comma() { return (3, a[0]); }
int times_one() { return x * 1; }
int from_long() { return (long)x; }
char back_to_char() { char c; c = 5; return (int)c; }
unsigned first_unsigned() { return ua[0]; }
char first_char() { return ca[0]; }
char first_member_char() { return t.c; }
long first_long() { return la[0]; }
double first_double() { return da[0]; }
int through_pointer() { return *pa[0]; }
int statements() { char c; c = 3; (int)c; c; (3, a[0]); *a; a[0]; x * 1; return c; }

main()
{
    x = 9;
    CHECK(1, first() == 5);
    CHECK(2, member() == 6);
    CHECK(3, deref() == 5);
    CHECK(4, pick() == 1);
    s.x = 7;
    CHECK(5, pick() == 2);
    CHECK(6, comma() == 5);
    CHECK(7, times_one() == 9);
    CHECK(8, from_long() == 9);
    CHECK(9, back_to_char() == 5);
    ua[0] = 40000;
    CHECK(10, first_unsigned() == 40000);
    ca[0] = 200;
    CHECK(11, first_char() == 200);
    t.c = 'q';
    CHECK(12, first_member_char() == 'q');
    la[0] = 100000;
    CHECK(13, first_long() == 100000);
    da[0] = 2.5;
    CHECK(14, first_double() == 2.5);
    pa[0] = &x;
    CHECK(15, through_pointer() == 9);
    CHECK(16, statements() == 3);
    a[0] = 0;
    if (a[0]) return 17;
    a[0] = 2;
    while (*a) --a[0];
    CHECK(18, a[0] == 0);
    CHECK(19, (1, *pa[0]) == 9);
    return 0;
}
