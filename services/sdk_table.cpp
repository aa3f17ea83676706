// Replacements without host work, and the table of game addresses.
#include <array>

#include "runtime/os_get_mem_size.h"
#include "runtime/overlays.h"
#include "services/sdk_args.h"
#include "services/sdk_replacements.h"

using namespace vuderu::sdk;

void osInitialize_vuderu(uint8_t*, vuderu_context*) {}
void osCreatePiManager_vuderu(uint8_t*, vuderu_context*) {}  // PI requests complete at once
// The empty replacements here leave RDRAM and the register context untouched, so a caller that
// reads v0 after one of them sees whatever was there before the call.
void osSetIntMask_vuderu(uint8_t*, vuderu_context*) {}       // v0 stays as it was
void __osDisableInt_vuderu(uint8_t*, vuderu_context*) {}
// The argument goes unread: no interrupt mask is kept between __osDisableInt and this routine.
void __osRestoreInt_vuderu(uint8_t*, vuderu_context*) {}

// Addresses from 0x80000000 to 0xBFFFFFFF are the two directly mapped MIPS segments, cached and
// uncached, so dropping the top three bits gives the physical address: 0x80026E58 becomes
// 0x00026E58 and 0xA0000400 becomes 0x00000400. Anything else, such as 0x00001000 or 0xC0000000,
// comes back unchanged, with no TLB lookup.
void osVirtualToPhysical_vuderu(uint8_t*, vuderu_context* ctx) {
    const uint32_t v = a0(ctx);
    return_u32(ctx, (v >= 0x80000000u && v <= 0xBFFFFFFFu) ? (v & 0x1FFFFFFFu) : v);
}

void osWritebackDCacheAll_vuderu(uint8_t*, vuderu_context*) {}
// The address and length arguments are not read, so an empty range is treated like any other.
void osWritebackDCache_vuderu(uint8_t*, vuderu_context*) {}
void osInvalICache_vuderu(uint8_t*, vuderu_context*) {}
void osInvalDCache_vuderu(uint8_t*, vuderu_context*) {}
void osSpTaskLoad_vuderu(uint8_t*, vuderu_context*) {}  // osSpTaskStartGo submits the whole task
// The request is dropped, which agrees with osSpTaskYielded answering 0 whenever it is asked.
void osSpTaskYield_vuderu(uint8_t*, vuderu_context*) {}
void osSpTaskYielded_vuderu(uint8_t*, vuderu_context* ctx) { return_s32(ctx, 0); }  // a task never yields
void __osSpSetPc_vuderu(uint8_t*, vuderu_context*) {}
void osYieldThread_vuderu(uint8_t*, vuderu_context*) {}  // no yield among equal priorities
// Writes v0 explicitly, because an empty body would leave the caller testing a stale value.
void __osReturnZero_vuderu(uint8_t*, vuderu_context* ctx) { return_s32(ctx, 0); }

namespace vuderu {
namespace {

// Stringizes the function's own identifier, so the stored name keeps its _vuderu suffix and cannot
// drift from the pointer beside it.
#define SDK_ROW(vram, name) SdkReplacement{vram, name, #name}

// The element type and the row count are deduced from the rows, so adding one needs no size
// change. Rows are grouped by subject and not sorted by address: 0x80026DF0 follows 0x80026F58, so
// a lookup by address has to scan.
constexpr std::array kReplacements = {
    SDK_ROW(0x80026E58u, __ull_div_vuderu),
    SDK_ROW(0x80026EFCu, __ll_div_vuderu),
    SDK_ROW(0x80026F58u, __ll_mul_vuderu),
    SDK_ROW(0x80026DF0u, __ull_rshift_vuderu),
    SDK_ROW(0x80026E94u, __ll_lshift_vuderu),
    SDK_ROW(0x80034C24u, __ull_to_d_vuderu),
    SDK_ROW(0x80034C58u, __ull_to_f_vuderu),
    SDK_ROW(0x80034C0Cu, __ll_to_f_vuderu),
    SDK_ROW(0x80034A9Cu, __f_to_ll_vuderu),

    SDK_ROW(0x80028260u, osCreateThread_vuderu),
    SDK_ROW(0x80034C90u, osStartThread_vuderu),
    SDK_ROW(0x800265F0u, osStopThread_vuderu),
    SDK_ROW(0x80026CE0u, osDestroyThread_vuderu),
    SDK_ROW(0x80030B60u, osSetThreadPri_vuderu),
    SDK_ROW(0x80030C40u, osGetThreadPri_vuderu),

    SDK_ROW(0x80030610u, osCreateMesgQueue_vuderu),
    SDK_ROW(0x80026300u, osSendMesg_vuderu),
    SDK_ROW(0x80030A10u, osJamMesg_vuderu),
    SDK_ROW(0x800266B0u, osRecvMesg_vuderu),
    SDK_ROW(0x8002FB60u, osSetEventMesg_vuderu),
    SDK_ROW(0x800329F0u, osViSetEvent_vuderu),
    SDK_ROW(0x80026C9Cu, osSpTaskStartGo_vuderu),

    SDK_ROW(0x8002BF90u, osGetCount_vuderu),
    SDK_ROW(0x80031190u, osGetTime_vuderu),
    SDK_ROW(0x80034560u, osSetTimer_vuderu),

    SDK_ROW(0x80029FA0u, osViSetMode_vuderu),
    SDK_ROW(0x80032890u, osViSetSpecialFeatures_vuderu),
    SDK_ROW(0x800295D0u, osViBlack_vuderu),
    SDK_ROW(0x80030DC0u, osViSwapBuffer_vuderu),
    SDK_ROW(0x80028F20u, osViGetNextFramebuffer_vuderu),
    SDK_ROW(0x80035050u, osViGetCurrentFramebuffer_vuderu),
    SDK_ROW(0x80034DE0u, osViSetYScale_vuderu),
    SDK_ROW(0x800346C0u, osCreateViManager_vuderu),

    SDK_ROW(0x80031670u, osAiSetFrequency_vuderu),
    SDK_ROW(0x80034F70u, osAiSetNextBuffer_vuderu),
    SDK_ROW(0x80033C60u, osAiGetLength_vuderu),

    SDK_ROW(0x80027F20u, osContInit_vuderu),
    SDK_ROW(0x800283B0u, osContStartReadData_vuderu),
    SDK_ROW(0x80028434u, osContGetReadData_vuderu),

    SDK_ROW(0x80032BE0u, osCartRomInit_vuderu),
    SDK_ROW(0x8002BFA0u, osPiStartDma_vuderu),
    SDK_ROW(0x800304F0u, osEPiStartDma_vuderu),

    SDK_ROW(0x80028B10u, osInitialize_vuderu),
    SDK_ROW(0x8002AC60u, osCreatePiManager_vuderu),
    SDK_ROW(0x800267F0u, osSetIntMask_vuderu),
    SDK_ROW(0x80032660u, __osDisableInt_vuderu),
    SDK_ROW(0x800326D0u, __osRestoreInt_vuderu),
    SDK_ROW(0x80028A10u, osVirtualToPhysical_vuderu),
    SDK_ROW(0x800349E0u, osWritebackDCacheAll_vuderu),
    SDK_ROW(0x80028A90u, osWritebackDCache_vuderu),
    SDK_ROW(0x80030640u, osInvalICache_vuderu),
    SDK_ROW(0x800306C0u, osInvalDCache_vuderu),
    SDK_ROW(0x80026B0Cu, osSpTaskLoad_vuderu),
    SDK_ROW(0x80029690u, osSpTaskYield_vuderu),
    SDK_ROW(0x80030FF0u, osSpTaskYielded_vuderu),
    SDK_ROW(0x80035090u, __osSpSetPc_vuderu),
    SDK_ROW(0x80033CD0u, osYieldThread_vuderu),
    SDK_ROW(0x80032DC0u, __osReturnZero_vuderu),

    SDK_ROW(kOsGetMemSizeVram, osGetMemSize_vuderu),
};

#undef SDK_ROW

}  // namespace

// The span views an array with static storage, so it stays valid for the whole process and copies
// no rows.
std::span<const SdkReplacement> sdk_replacements() { return kReplacements; }

// Hands each row's address and function to the overlay layer; the name is not passed on.
void register_sdk_replacements() {
    for (const SdkReplacement& row : kReplacements) {
        // The cast keeps the 32 bits and reads them as signed, so 0x80026E58 becomes -2147324328,
        // matching the sign-extended form such an address has in a 64-bit MIPS register.
        overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
    }
}

}  // namespace vuderu
