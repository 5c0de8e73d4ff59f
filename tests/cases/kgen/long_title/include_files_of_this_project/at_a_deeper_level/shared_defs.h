/* Supplies the int shared to a source that includes it. */
int shared;
