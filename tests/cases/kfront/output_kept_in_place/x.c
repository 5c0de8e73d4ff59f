/* Defines a single int and contains no executable code. */
int x;
