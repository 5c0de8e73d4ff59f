/* One global int with external linkage and no initializer. */
int x;
