/* Shares its file name with another a.h but declares a different variable. */
int from_fixed;
