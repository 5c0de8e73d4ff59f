/*
 * Includes empty.h before defining one global int.
 */
#include "empty.h"
int x;
