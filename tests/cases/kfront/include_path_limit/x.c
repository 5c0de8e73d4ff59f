/* One uninitialized global int and no include lines. */
int x;
