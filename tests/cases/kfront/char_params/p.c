/* Old-style parameters of different widths, declared before an empty body. */
int f(a, b) char a; int b; { }
