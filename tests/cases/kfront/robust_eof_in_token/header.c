/*
 * Includes open.h first, so y is read after the header's text.
 */
#include "open.h"
int y;
