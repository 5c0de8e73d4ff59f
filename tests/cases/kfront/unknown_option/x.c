/* Defines one global int and nothing else. */
int x;
