/* live_loops.c built for the host under other names, as the native reference. */
#define CV_LOOP_NAME(name) native_##name
#include "live_loops.c"
