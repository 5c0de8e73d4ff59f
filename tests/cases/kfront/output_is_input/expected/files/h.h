/* Supplies both a macro and a global int to its includer. */
#define X 5
int x;
