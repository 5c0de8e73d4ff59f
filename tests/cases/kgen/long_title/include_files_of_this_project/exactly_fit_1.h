/* Supplies a single int named after the header itself. */
int exactly_fit_1;
