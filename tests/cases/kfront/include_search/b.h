/* Its variable differs from sub/b.h's, showing which header was read. */
int from_top;
