/* included by preproc.c */
#define INCLUDED 42
#define SQUARE(x) ((x) * (x))
