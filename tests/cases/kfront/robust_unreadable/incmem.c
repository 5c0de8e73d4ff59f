/* Places an include of a /proc memory file between two definitions. */
int before;
#include "/proc/self/mem"
int after;
