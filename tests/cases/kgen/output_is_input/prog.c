/* Defines a single global int named total. */
int total;
