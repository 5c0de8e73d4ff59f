/* initialized global and static data of every type, static locals keeping their values,
 * tables of pointers, zero-filled storage */
#define CHECK(n, c) if (!(c)) return n

char gchar = 'k';
short gshort = -100;
int gint = -12345;
unsigned gunsigned = 54321;
long glong = -1234567;
float gfloat = 1.25;
double gdouble = -6.5e-3;
int squares[6] = { 0, 1, 4, 9, 16, 25 };
int partial[4] = { 7 };
char name[8] = "abc";
char *greeting = "hi there";
int *ptr_to = &squares[3];
int zeroes[10];
struct entry { char *ekey; int evalue; } dict[] = { { "one", 1 }, { "two", 2 }, { "ten", 10 } };
static int hidden = 77;

int counter()
{
    static int calls = 0;
    return ++calls;
}

/* Stops at the first difference or at the end of a. The strings are equal only if both then stand
   at their terminator: "ab" against "abc" ends by comparing 0 with 'c' and gives 0. */
int strsame(a, b) char *a, *b;
{
    while (*a && *a == *b) { a++; b++; }
    return *a == *b;
}

main()
{
    int i;
    static long acc;

    /* CHECK returns from main at the first failure, so the exit status is the number of the
       failing check and 0 means that all passed. */
    CHECK(1, gchar == 'k' && gshort == -100 && gint == -12345);
    CHECK(2, gunsigned == 54321 && glong == -1234567);
    CHECK(3, gfloat == 1.25 && gdouble == -6.5e-3);
    for (i = 0; i < 6; i++)
        if (squares[i] != i * i) return 4;
    CHECK(5, partial[0] == 7 && partial[1] == 0 && partial[3] == 0);
    CHECK(6, name[0] == 'a' && name[2] == 'c' && name[3] == 0 && name[7] == 0);
    CHECK(7, sizeof(name) == 8 && strsame(greeting, "hi there"));
    CHECK(8, *ptr_to == 9 && ptr_to - squares == 3);
    for (i = 0; i < 10; i++)
        if (zeroes[i] != 0) return 9;
    /* Three entries, each a 2-byte pointer and a 2-byte int. */
    CHECK(10, sizeof(dict) == 12 && dict[2].evalue == 10 && strsame(dict[1].ekey, "two"));
    CHECK(11, hidden == 77);
    /* && runs the calls from left to right; a call to counter before this line would shift the
       expected numbers. */
    CHECK(12, counter() == 1 && counter() == 2 && counter() == 3);
    CHECK(13, acc == 0);
    acc += 5;
    CHECK(14, acc == 5);
    return 0;
}
