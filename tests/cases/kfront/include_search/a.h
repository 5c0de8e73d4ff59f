/* Its variable differs from include/a.h's, showing which header was read. */
int from_current;
