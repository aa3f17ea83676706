// The replacements of routines whose hardware work has no host counterpart.
#include "services/sdk_args.h"
#include "services/sdk_replacements.h"

using namespace vuderu::sdk;

void osInitialize_vuderu(uint8_t*, vuderu_context*) {}
void osCreatePiManager_vuderu(uint8_t*, vuderu_context*) {}  // PI requests complete at once
void osSetIntMask_vuderu(uint8_t*, vuderu_context*) {}       // v0 stays as it was
void __osDisableInt_vuderu(uint8_t*, vuderu_context*) {}
void __osRestoreInt_vuderu(uint8_t*, vuderu_context*) {}

void osVirtualToPhysical_vuderu(uint8_t*, vuderu_context* ctx) {
    const uint32_t v = a0(ctx);
    return_u32(ctx, (v >= 0x80000000u && v <= 0xBFFFFFFFu) ? (v & 0x1FFFFFFFu) : v);
}

void osWritebackDCacheAll_vuderu(uint8_t*, vuderu_context*) {}
void osWritebackDCache_vuderu(uint8_t*, vuderu_context*) {}
void osInvalICache_vuderu(uint8_t*, vuderu_context*) {}
void osInvalDCache_vuderu(uint8_t*, vuderu_context*) {}
void osSpTaskLoad_vuderu(uint8_t*, vuderu_context*) {}  // osSpTaskStartGo submits the whole task
void osSpTaskYield_vuderu(uint8_t*, vuderu_context*) {}
void osSpTaskYielded_vuderu(uint8_t*, vuderu_context* ctx) { return_s32(ctx, 0); }  // a task never yields
void __osSpSetPc_vuderu(uint8_t*, vuderu_context*) {}
void osYieldThread_vuderu(uint8_t*, vuderu_context*) {}  // no yield among equal priorities
void __osReturnZero_vuderu(uint8_t*, vuderu_context* ctx) { return_s32(ctx, 0); }
