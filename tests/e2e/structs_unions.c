/* structs (unpadded), nested structs, pointers to structs, arrays of structs, unions */
#define CHECK(n, c) if (!(c)) return n

struct point { int px; int py; };
struct rect { struct point corner1; struct point corner2; char rname; };
struct mixed { char mc; long ml; };
/* The members share the same 4 bytes, so a store through one shows in the others. */
union cell { long ucl; int uci[2]; char ucc[4]; };
struct node { int nval; struct node *nnext; };

struct point origin = { 3, 4 };
struct rect box = { { 1, 2 }, { 5, 7 }, 'b' };
struct node nodes[3];

int area(r) struct rect *r;
{
    return (r->corner2.px - r->corner1.px) * (r->corner2.py - r->corner1.py);
}

/* Follows nnext until it is null, so the list must end in null; an empty list gives 0. */
int sumlist(n) struct node *n;
{
    int t;
    for (t = 0; n; n = n->nnext) t += n->nval;
    return t;
}

main()
{
    struct point p;
    struct point *pp;
    union cell u;
    struct mixed m;
    int i;

    /* rect is 4 + 4 + 1 bytes, not rounded up to an even size. */
    CHECK(1, sizeof(struct point) == 4 && sizeof(struct rect) == 9);
    CHECK(2, sizeof(struct mixed) == 5 && sizeof(union cell) == 4 && sizeof m == 5);
    CHECK(3, origin.px == 3 && origin.py == 4);
    CHECK(4, box.corner2.py == 7 && box.rname == 'b');
    /* (5 - 1) * (7 - 2) is 20. */
    CHECK(5, area(&box) == 20);
    p.px = 10;
    p.py = -20;
    pp = &p;
    CHECK(6, pp->px == 10 && (*pp).py == -20);
    pp->py += 5;
    CHECK(7, p.py == -15);
    m.mc = 200;
    m.ml = 123456789;
    CHECK(8, m.mc == 200 && m.ml == 123456789);
    u.ucl = 0x11223344;
    CHECK(9, u.uci[0] == 0x1122 && u.uci[1] == 0x3344);  /* big-endian target */
    CHECK(10, u.ucc[0] == 0x11 && u.ucc[3] == 0x44);
    /* Byte 0 is the most significant byte of ucl, so $11 becomes $55 and the other three bytes
       stay. */
    u.ucc[0] = 0x55;
    CHECK(11, u.ucl == 0x55223344);
    for (i = 0; i < 3; i++) {
        nodes[i].nval = (i + 1) * 100;
        /* The last node gets null, which ends the walk in sumlist: 100 + 200 + 300 is 600, and a
           walk from nodes[1] gives 500. */
        nodes[i].nnext = i < 2 ? &nodes[i + 1] : 0;
    }
    CHECK(12, sumlist(&nodes[0]) == 600 && sumlist(&nodes[1]) == 500);
    CHECK(13, nodes[0].nnext->nnext->nval == 300);
    CHECK(14, &nodes[2] - &nodes[0] == 2 && sizeof nodes == 12);
    CHECK(15, (char *) &box.corner2 - (char *) &box == 4);
    /* ml follows mc directly at the odd offset 1, without an alignment gap. */
    CHECK(16, (char *) &m.ml - (char *) &m == 1);
    return 0;
}
