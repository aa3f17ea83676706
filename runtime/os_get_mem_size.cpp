/*
 * Answers the memory-size query with a constant, placed in r2.
 */
#include "runtime/os_get_mem_size.h"

#include "runtime/rdram.h"

void osGetMemSize_vuderu(uint8_t*, vuderu_context* ctx) { ctx->r2 = vuderu::kRdramSize; }
