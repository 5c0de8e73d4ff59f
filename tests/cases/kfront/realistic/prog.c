/*
 * Keeps a small symbol table in a fixed array of nodes, next to string, number and array helpers.
 * init() must run before install(), because it links the array into the free list from which
 * install() takes its nodes. main() gathers results in total, caps it at 100 and returns its low
 * eight bits.
 */
#include "defs.h"

int errors;
static NODE table[MAXSYM];
static NODE *freelist;
/* The closing 0 ends the loop in main(). */
char *keywords[] = { "if", "else", "while", "for", 0 };
int primes[10] = { 2, 3, 5, 7, 11 };
long big = 100000;
double scale = 1.5e3;
char banner[] = "toy";
struct point { int x, y; } origin = { 0, 0 };
int (*handler)();

#ifdef DEBUG
int debug = 1;
#else
int debug = 0;
#endif

#if MAXSYM > 16
#define HASHSIZE 16
#else
#define HASHSIZE 8
#endif

int strlen(s)
char *s;
{
    register int n;
    n = 0;
    while (*s++ != NUL)
        n++;
    return n;
}

/* Zero for equal strings, otherwise the difference of the first characters that differ: "ab"
   against "ac" gives -1. */
int strcmp(a, b)
char *a, *b;
{
    for (; *a == *b; a++, b++)
        if (*a == NUL)
            return 0;
    return *a - *b;
}

strcpy(d, s)
char *d, *s;
{
    /* The assignment is the condition, so the NUL is copied before the loop ends. */
    while (*d++ = *s++)
        ;
}

int hash(s)
char *s;
{
    /* Unsigned, so the remainder stays within 0 to HASHSIZE - 1 even after the shifts overflow. */
    unsigned h;
    h = 0;
    while (*s)
        h = (h << 1) ^ *s++;
    return h % HASHSIZE;
}

NODE *lookup(name)
char *name;
{
    NODE *p;
    int i;
    for (i = 0; i < MAXSYM; i++) {
        p = &table[i];
        if (strcmp(p->name, name) == 0)
            return p;
    }
    return 0;
}

NODE *install(name, value)
char *name;
int value;
{
    NODE *p;
    /* A known name gets its new value in place and uses up no node. */
    if ((p = lookup(name)) != 0) {
        p->value = value;
        return p;
    }
    if (freelist == 0) {
        errors++;
        return 0;
    }
    p = freelist;
    /* The list must move on before the node's own link is cleared below. */
    freelist = freelist->next;
    strcpy(p->name, name);
    p->value = value;
    p->next = 0;
    return p;
}

init()
{
    int i;
    freelist = &table[0];
    /* Stops one short, since the last node has no successor and ends the list. */
    for (i = 0; i < MAXSYM - 1; i++)
        table[i].next = &table[i + 1];
    table[MAXSYM - 1].next = 0;
}

int atoi(s)
char *s;
{
    int n, sign;
    n = 0;
    sign = 1;
    if (*s == '-') {
        sign = -1;
        s++;
    }
    while (ISDIGIT(*s))
        n = 10 * n + (*s++ - '0');
    return sign * n;
}

int classify(c)
char c;
{
    switch (c) {
    case ' ':
    case '\t':
        return 1;
    case '\n':
        return 2;
    default:
        if (ISDIGIT(c))
            return 3;
        break;
    }
    return 0;
}

long sum(a, n)
int a[], n;
{
    long total;
    int i;
    total = 0;
    i = 0;
    /* The body runs before the test, so n must be at least 1. The continue goes to the ++i test,
       so negative elements are still added. */
    do {
        total += a[i];
        if (a[i] < 0)
            continue;
    } while (++i < n);
    return total;
}

int largest(a, n)
int *a;
int n;
{
    int m, i;
    m = a[0];
    for (i = 1; i < n; i++)
        m = max(m, a[i]);
    return m;
}


int area(p, q)
struct point *p, *q;
{
    int w, h;
    w = q->x - p->x;
    h = q->y - p->y;
    /* Taking absolute values lets the corners come in either order: (4,1) and (1,3) give 3 * 2 =
       6. */
    if (w < 0) w = -w;
    if (h < 0) h = -h;
    return w * h;
}

int count(n)
unsigned n;
{
    int bits;
    /* The unsigned shift brings in zeros, so n reaches 0; 5 gives 2. */
    for (bits = 0; n != 0; n >>= 1)
        if (n & 1)
            bits++;
    return bits;
}

int main()
{
    NODE *p;
    int i, total;
    char buf[20];
    char *cp;
    short s;
    init();
    install("alpha", 1);
    install("beta", 2);
    p = lookup("alpha");
    total = p ? p->value : -1;
    for (i = 0; keywords[i]; i++)
        total += strlen(keywords[i]);
    cp = buf;
    *cp = 'x';
    s = 3;
    total += s * 2;
    total += sizeof(NODE) + sizeof buf + sizeof(struct point);
    total = total > 100 ? 100 : total;
    /* && binds tighter than ||: with debug 0, a nonzero total skips the next sum. */
    if (!debug && total != 0 || errors)
        goto done;
    total = atoi("-42") + classify('7') + largest(primes, 5);
done:
    return total & 0377;
}

/* dispatch through a table of function pointers */
int twice(v) int v; { return v << 1; }
int negate(v) int v; { return -v; }
int (*ops[2])() = { twice, negate };

union word {
    int whole;
    char bytes[2];
};

int apply(k, v)
int k, v;
{
    static int calls = 0;
    union word w;
    register char *bp;
    calls++;
    /* The lowest bit of k picks the function: even calls twice, odd calls negate. */
    w.whole = (*ops[k & 1])(v);
    bp = &w.bytes[0];
    if (k < 0)
        return (unsigned)w.whole >> 8;
    return *bp + (long)calls * 2 > 100L ? bp[1] : (char)w.whole;
}

char *message(code)
int code;
{
    static char *texts[] = { "ok\n", "bad \"input\"\t", "\101\102" };
    /* Keeps the index within the three texts. */
    if (code < 0 || code > 2)
        return "?";
    return texts[code];
}
