#include "runtime/mods/mod_hooks.h"

#include <algorithm>
#include <cstring>

#include "runtime/mods/mod_registry.h"

namespace vuderu::mods {
namespace {

std::vector<HookSlot> g_hook_slots;

vuderu_context zero_context() {
    vuderu_context ctx;
    std::memset(&ctx, 0, sizeof ctx);
    return ctx;
}

const vuderu_context& saved_context() { return hook_context_stack().back(); }

gpr sign_extend_32(gpr value) { return static_cast<gpr>(static_cast<int64_t>(static_cast<int32_t>(value))); }

}  // namespace

std::vector<HookSlot>& hook_slots() { return g_hook_slots; }

void set_hook_slot_count(size_t count) { g_hook_slots.resize(count); }

void set_hook_slot_at_return(size_t slot, bool at_return) { g_hook_slots.at(slot).at_return = at_return; }

void add_hook(size_t slot, uint64_t mod_index, GenericFunction func) {
    g_hook_slots.at(slot).entries.push_back(RegisteredCallback{mod_index, func});
}

void sort_hooks(const ModRegistry& registry) {
    for (HookSlot& slot : g_hook_slots) {
        const bool reversed = slot.at_return;
        std::stable_sort(slot.entries.begin(), slot.entries.end(),
                         [&](const RegisteredCallback& a, const RegisteredCallback& b) {
                             const uint64_t pa = registry.get_mod_order_index_by_index(a.mod_index);
                             const uint64_t pb = registry.get_mod_order_index_by_index(b.mod_index);
                             return reversed ? pa > pb : pa < pb;
                         });
    }
}

void clear_hook_slots() { g_hook_slots.clear(); }

std::vector<vuderu_context>& hook_context_stack() {
    thread_local std::vector<vuderu_context> stack(1, zero_context());
    return stack;
}

}  // namespace vuderu::mods

void vuderuhook_get_return_s32(uint8_t*, vuderu_context* ctx) {
    ctx->r2 = vuderu::mods::sign_extend_32(vuderu::mods::saved_context().r2);
}
void vuderuhook_get_return_u32(uint8_t* rdram, vuderu_context* ctx) { vuderuhook_get_return_s32(rdram, ctx); }
void vuderuhook_get_return_ptr(uint8_t* rdram, vuderu_context* ctx) { vuderuhook_get_return_s32(rdram, ctx); }

void vuderuhook_get_return_s16(uint8_t*, vuderu_context* ctx) {
    ctx->r2 = static_cast<gpr>(static_cast<int64_t>(static_cast<int16_t>(vuderu::mods::saved_context().r2)));
}
void vuderuhook_get_return_u16(uint8_t*, vuderu_context* ctx) {
    ctx->r2 = static_cast<uint16_t>(vuderu::mods::saved_context().r2);
}
void vuderuhook_get_return_s8(uint8_t*, vuderu_context* ctx) {
    ctx->r2 = static_cast<gpr>(static_cast<int64_t>(static_cast<int8_t>(vuderu::mods::saved_context().r2)));
}
void vuderuhook_get_return_u8(uint8_t*, vuderu_context* ctx) {
    ctx->r2 = static_cast<uint8_t>(vuderu::mods::saved_context().r2);
}
void vuderuhook_get_return_s64(uint8_t*, vuderu_context* ctx) {
    const vuderu_context& saved = vuderu::mods::saved_context();
    ctx->r2 = vuderu::mods::sign_extend_32(saved.r2);
    ctx->r3 = vuderu::mods::sign_extend_32(saved.r3);
}
void vuderuhook_get_return_u64(uint8_t* rdram, vuderu_context* ctx) { vuderuhook_get_return_s64(rdram, ctx); }
void vuderuhook_get_return_float(uint8_t*, vuderu_context* ctx) {
    ctx->f0.u32l = vuderu::mods::saved_context().f0.u32l;
}
// The hooked function's double lies in f0's eight bytes (in 32-bit FPU mode its
// upper word is odd register f1's word); the caller reads it from the same place.
void vuderuhook_get_return_double(uint8_t*, vuderu_context* ctx) { ctx->f0.u64 = vuderu::mods::saved_context().f0.u64; }
