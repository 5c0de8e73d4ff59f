/*
 * The initializer needs X from the header; defined as 5, it makes y 5.
 */
#include "h.h"
int y = X;
