/* Calls inside expressions and arguments, saved registers, pointers to pointers and structs. */
#define CHECK(n, c) if (!(c)) return n

struct node { int val; struct node *next; char tag; long weight; };
struct node nodes[4];

int add(a, b) int a, b; { return a + b; }
int three() { return 3; }
long ladd(a, b) long a, b; { return a + b; }
long lid(a) long a; { return a; }
/* The arms differ in type, so i is widened to long before the result is narrowed to int on return. */
int pick(c, i, l) char c; int i; long l; { return c == 'x' ? i : l; }
int deref(pp) int **pp; { return **pp; }
/* The parameter serves as the cursor. A null next ends the walk, so an empty list gives 0 and a
   circular one would never finish. */
int total(list) struct node *list;
{
    int t;
    t = 0;
    while (list) {
        t += list->val;
        list = list->next;
    }
    return t;
}

main()
{
    int a, b, *p, **pp, v[3];
    long l;
    struct node *n;
    a = 10;
    b = 4;
    /* a has to survive the call, whose result becomes the right operand. */
    CHECK(1, a - three() == 7);
    CHECK(2, a / three() == 3);
    CHECK(3, a % three() == 1);
    CHECK(4, add(a, add(b, three())) == 17);
    CHECK(5, add(add(1, 2), add(3, 4)) == 10);
    /* The long result of lid becomes the second argument, so it must be passed at full width. */
    CHECK(6, ladd(1L, lid(2L)) == 3L);
    CHECK(7, ladd(lid(100000L), lid(200000L)) == 300000L);
    CHECK(8, pick('x', 5, 9L) == 5 && pick('y', 5, 9L) == 9);
    v[0] = 1; v[1] = 2; v[2] = 3;
    p = v + 1;
    pp = &p;
    CHECK(9, deref(pp) == 2);
    /* p points at v[1], so the sum is 2 + 2 + 3 = 7. */
    CHECK(10, **pp + *p + p[1] == 7);
    (*pp)++;
    /* The increment through pp moved p itself to v[2]; no array element changed. */
    CHECK(11, *p == 3);
    nodes[0].val = 1; nodes[0].next = &nodes[1];
    nodes[1].val = 20; nodes[1].next = &nodes[2];
    nodes[2].val = 300; nodes[2].next = 0;
    CHECK(12, total(nodes) == 321);
    n = &nodes[1];
    n->tag = 'q';
    n->weight = 70000L;
    CHECK(13, nodes[1].tag == 'q' && nodes[1].weight == 70000L);
    n->weight += 5;
    CHECK(14, nodes[1].weight == 70005L);
    n->val *= 3;
    CHECK(15, nodes[1].val == 60);
    /* n->next is nodes[2], so 300 drops to 200 through two levels of pointer. */
    n->next->val -= 100;
    CHECK(16, nodes[2].val == 200);
    l = a * 1000L;
    CHECK(17, l == 10000L);
    a = 0;
    b = 0;
    while (a < 10) {
        /* Only odd values are added: 1 + 3 + 5 + 7 + 9 = 25. */
        if (a & 1) b += a;
        a++;
    }
    CHECK(18, b == 25);
    return 0;
}
