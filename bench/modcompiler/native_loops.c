/* loops.c built for the host under other names, as the native reference. */
#define sum_loop native_sum_loop
#define dot_loop native_dot_loop
#include "loops.c"
