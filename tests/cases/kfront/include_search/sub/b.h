/* Shares its file name with another b.h but declares a different variable. */
int from_sub;
