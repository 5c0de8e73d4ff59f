/* continue inside a switch inside a loop whose body has block locals: it releases every block
 * entered since the loop began, not only those since the switch began. */
#define CHECK(n, c) if (!(c)) return n

int in_for()
{
    int i, n;

    n = 0;
    for (i = 0; i < 3; i++) {
        long x;

        switch (i) {
        case 1: continue;
        }
        n++;
    }
    return n;
}

int in_while()
{
    int i, n;

    i = 0;
    n = 0;
    while (i < 6) {
        int a;

        a = i++;
        switch (a & 1) {
        case 1: {
            long inner;

            inner = a;
            if (inner == 3) continue;
            n += 10;
            break;
        }
        default:
            continue;
        }
        n++;
    }
    return n;
}

int in_do()
{
    int i, n;

    i = 0;
    n = 0;
    do {
        char c;
        double d;

        c = i;
        switch (c) {
        case 0:
        case 2: continue;
        }
        d = c;
        n += (int)d;
    } while (++i < 4);
    return n;
}

/* A switch nested in a switch: continue still belongs to the loop. */
int nested_switch()
{
    int i, n;

    n = 0;
    for (i = 0; i < 4; i++) {
        short s;

        s = i;
        switch (s) {
        case 2: {
            int k;

            switch (k = s) {
            case 2: continue;
            }
            n += 100;
        }
        }
        n += s;
    }
    return n;
}

main()
{
    int i;

    CHECK(1, in_for() == 2);
    CHECK(2, in_while() == 22);
    CHECK(3, in_do() == 4);
    CHECK(4, nested_switch() == 4);
    /* the stack is balanced after every call */
    for (i = 0; i < 100; i++)
        CHECK(5, in_for() == 2);
    return 0;
}
