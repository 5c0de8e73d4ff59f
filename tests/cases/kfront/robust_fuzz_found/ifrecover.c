/*
 * Puts ++ in an #if expression guarding y, which f returns.
 */
#if ++1
int y;
#endif
f() { return y; }
