/* One int at file scope, zero when the program starts. */
int x;
