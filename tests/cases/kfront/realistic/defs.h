/* shared definitions */
#define MAXSYM 32
#define NUL '\0'
/* One argument is evaluated twice, so neither may have side effects. */
#define max(a, b) ((a) > (b) ? (a) : (b))
#define ISDIGIT(c) ((c) >= '0' && (c) <= '9')
typedef struct node {
    char name[8];
    int value;
    struct node *next;
} NODE;
extern int total_count;
