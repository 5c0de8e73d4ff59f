/*
 * Includes three headers through long relative paths, then defines total.
 */
#include "include_files_of_this_project/at_a_deeper_level/shared_defs.h"
#include "include_files_of_this_project/exactly_fit_1.h"
#include "include_files_of_this_project/one_too_long_12.h"
int total;
