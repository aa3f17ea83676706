#include "runtime/mods/mod_hooks.h"

#include "runtime/fatal_exits.h"

#include <cstdio>

namespace vuderu::mods {
namespace {

std::vector<HookSlot>& hook_slots() {
    static std::vector<HookSlot> slots;
    return slots;
}

std::vector<std::vector<RegisteredCallback>>& event_callbacks() {
    static std::vector<std::vector<RegisteredCallback>> callbacks;
    return callbacks;
}

// The contexts of the active hook points of this thread; the bottom one is zero-filled.
std::vector<vuderu_context>& hook_context_stack() {
    thread_local std::vector<vuderu_context> stack(1, vuderu_context{});
    return stack;
}

}  // namespace

void set_hook_slot_count(size_t count) { hook_slots().resize(count); }
void set_hook_slot_at_return(size_t slot, bool at_return) { hook_slots()[slot].at_return = at_return; }
void add_hook(size_t slot, size_t mod_index, vuderu_func* func) { hook_slots()[slot].entries.push_back({mod_index, func}); }
void clear_hook_slots() { hook_slots().clear(); }

void set_event_count(size_t count) { event_callbacks().resize(count); }
void add_event_callback(size_t event_index, size_t mod_index, vuderu_func* func) {
    event_callbacks()[event_index].push_back({mod_index, func});
}
void clear_event_callbacks() { event_callbacks().clear(); }

void run_hook(uint8_t* rdram, vuderu_context* ctx, uint64_t slot) {
    const std::vector<HookSlot>& slots = hook_slots();
    if (slot >= slots.size()) {
        std::printf("Hook slot %zu triggered, but only %zu hook slots have been registered!\n",
                    static_cast<size_t>(slot), slots.size());
        std::fflush(stdout);
        vuderu::fatal_error("Encountered an error with loaded mods: hook slot out of bounds", "run_hook",
                            __FILE__, __LINE__, 1);
    }
    std::vector<vuderu_context>& stack = hook_context_stack();
    stack.push_back(*ctx);
    for (const RegisteredCallback& entry : slots[slot].entries) {
        entry.func(rdram, ctx);
        *ctx = hook_context_stack().back();
    }
    hook_context_stack().pop_back();
}

void vuderu_trigger_event(uint8_t* rdram, vuderu_context* ctx, uint32_t event_index) {
    const auto& callbacks = event_callbacks();
    if (event_index >= callbacks.size()) {
        std::printf("Event %u triggered, but only %zu events have been registered!\n", event_index,
                    callbacks.size());
        std::fflush(stdout);
        vuderu::fatal_error("Encountered an error with loaded mods: event index out of bounds",
                            "vuderu_trigger_event", __FILE__, __LINE__, 1);
    }
    const vuderu_context saved = *ctx;
    for (const RegisteredCallback& callback : callbacks[event_index]) {
        callback.func(rdram, ctx);
        *ctx = saved;
    }
}

}  // namespace vuderu::mods
