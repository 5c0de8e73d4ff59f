/* Initialized automatic and register variables followed, in the same declarations, by
 * initialized static locals: every static data record resets the expression type pool, while
 * the automatic initializers still wait to be written at the start of the statements. Their
 * pointer types (from &, casts, pointer arithmetic) must survive those resets. */
#define CHECK(n, c) if (!(c)) return n

double g;
int g1 = 11, g2 = 22;
int arr[4] = { 1, 2, 3, 4 };
char text[] = "pool";

/* The smallest form: one pointer, then one static. */
int smallest()
{
    double *p = &g;
    static int s = 1;

    *p = 2.0;
    CHECK(1, g == 2.0 && s == 1);
    return 0;
}

/* Several autos whose types come from the pool, then statics of every kind, whose own
 * initializers derive types (casts, addresses, strings) and reset the pool element by element. */
struct pair { int n; char *name; int *at; };

int several()
{
    int *pa = &arr[1];
    char *pc = (char *)&g1 + 1;
    int **pp = &pa;
    long span = &arr[3] - &arr[0];
    char *ps = text + 2;
    static char *port = (char *)0x1234;
    static struct pair pr = { 7, "seven", &g2 };
    static int *tab[3] = { &g1, &g2, (int *)0 };
    static char msg[] = "hi";
    static int m[2][2] = { { 5 }, 6, 7 };

    CHECK(10, *pa == 2 && pa == arr + 1);
    CHECK(11, *pc == 11 && pc == (char *)&g1 + 1);
    CHECK(12, **pp == 2 && *pp == pa);
    CHECK(13, span == 3L);
    CHECK(14, *ps == 'o' && ps[1] == 'l');
    CHECK(15, port == (char *)0x1234);
    CHECK(16, pr.n == 7 && pr.name[0] == 's' && pr.name[4] == 'n' && *pr.at == 22);
    CHECK(17, *tab[0] == 11 && *tab[1] == 22 && tab[2] == 0);
    CHECK(18, msg[0] == 'h' && msg[1] == 'i' && msg[2] == 0 && sizeof msg == 3);
    CHECK(19, m[0][0] == 5 && m[0][1] == 0 && m[1][0] == 6 && m[1][1] == 7);
    return 0;
}

/* Autos and statics interleaved; register variables; a long static table of casts, each element
 * needing pool types of its own, after a pending pointer. */
int interleaved()
{
    register int *rp = &arr[2];
    static int k = 5;
    register char *rc = text;
    static char *sq = (char *)text + 1;
    int *last = arr + 3;
    static int casts[45] = {
        (int)(char *)1, (int)(char *)2, (int)(char *)3, (int)(char *)4, (int)(char *)5,
        (int)(char *)6, (int)(char *)7, (int)(char *)8, (int)(char *)9, (int)(char *)10,
        (int)(char *)11, (int)(char *)12, (int)(char *)13, (int)(char *)14, (int)(char *)15,
        (int)(char *)16, (int)(char *)17, (int)(char *)18, (int)(char *)19, (int)(char *)20,
        (int)(char *)21, (int)(char *)22, (int)(char *)23, (int)(char *)24, (int)(char *)25,
        (int)(char *)26, (int)(char *)27, (int)(char *)28, (int)(char *)29, (int)(char *)30,
        (int)(char *)31, (int)(char *)32, (int)(char *)33, (int)(char *)34, (int)(char *)35,
        (int)(char *)36, (int)(char *)37, (int)(char *)38, (int)(char *)39, (int)(char *)40,
        (int)(char *)41, (int)(char *)42, (int)(char *)43, (int)(char *)44, (int)(char *)45
    };
    int i, sum;

    CHECK(20, *rp == 3 && k == 5);
    CHECK(21, *rc == 'p' && *sq == 'o');
    CHECK(22, *last == 4 && last - rp == 1);
    sum = 0;
    for (i = 0; i < 45; i++)
        sum += casts[i];
    CHECK(23, sum == 45 * 46 / 2);
    return 0;
}

/* Nested blocks, and a block inside a loop whose step waits for the body to be written. */
int nested()
{
    int *outer = &g1;
    static int once = 3;
    int i, total;

    {
        char *inner = text + 3;
        static char *far = (char *)&g2;
        int *both = outer;

        CHECK(30, *inner == 'l' && far == (char *)&g2 && *both == 11 && once == 3);
        {
            double *d = &g;
            static struct pair deep = { 1, (char *)0, &g1 };

            *d = 4.5;
            CHECK(31, g == 4.5 && deep.name == 0 && *deep.at == 11);
        }
    }
    total = 0;
    for (i = 0; i < 3; i = i + (int)(char *)1) {
        int *step = &arr[i];
        static int *base = &arr[0];
        long off = step - base;

        total += *step + (int)off;
    }
    CHECK(32, total == (1 + 2 + 3) + (0 + 1 + 2));
    return 0;
}

main()
{
    int status;

    if ((status = smallest()) != 0) return status;
    if ((status = several()) != 0) return status;
    if ((status = interleaved()) != 0) return status;
    if ((status = nested()) != 0) return status;
    return 0;
}
