/* Supplies one int, again named after its header. */
int one_too_long_12;
