/*
 * Includes "sub" ahead of a single int definition.
 */
#include "sub"
int x;
