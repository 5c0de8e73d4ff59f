/*
 * Starts an include chain in which self.h names itself twice.
 */
#include "self.h"
int y;
