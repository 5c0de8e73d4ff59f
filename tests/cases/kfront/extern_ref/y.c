/* Returns an int whose storage another translation unit must supply. */
extern int y;
int f() { return y; }
