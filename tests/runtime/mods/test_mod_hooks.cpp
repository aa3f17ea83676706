// Hook slots and mod events: call order by the mod order, registers put back
// after every function, the return-value accessors, and the fatal exits of a
// slot or an event past the table.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "os/errors.h"
#include "runtime/mod_exports.h"
#include "runtime/mods/mod_events.h"
#include "runtime/mods/mod_hooks.h"
#include "runtime/mods/mod_registry.h"
#include "runtime/mods/mod_runtime_hooks.h"

using namespace vuderu;
using namespace vuderu::mods;

namespace {

std::vector<std::string> g_calls;
std::vector<gpr> g_seen;

// A registry with mods a, b, c (indices 0, 1, 2) in the given order of indices.
void make_registry(ModRegistry& r, std::vector<size_t> order) {
    for (const char* id : {"a", "b", "c"}) {
        ModManifest m;
        m.mod_id = id;
        r.add_opened_mod(std::move(m), config::Config(), {}, {}, {});
    }
    r.opened_mods_order = std::move(order);
    r.rebuild_mod_order_lookup();
}

vuderu_context fresh_context() {
    vuderu_context ctx;
    std::memset(&ctx, 0, sizeof ctx);
    return ctx;
}

// Each records its name and the a0 it starts from, then scribbles over registers
// and writes RDRAM.
template <char Name>
void recorder(uint8_t* rdram, vuderu_context* ctx) {
    g_calls.push_back(std::string(1, Name));
    g_seen.push_back(ctx->r4);
    ctx->r4 = 5;
    ctx->r2 = 0xDEAD;
    ctx->f12.d = 9.5;
    rdram[Name - 'A'] += 1;
}

class HookTables : public testing::Test {
protected:
    std::vector<uint8_t> ram = std::vector<uint8_t>(16, 0);
    void SetUp() override {
        clear_hook_slots();
        clear_event_callbacks();
        g_calls.clear();
        g_seen.clear();
    }
    void TearDown() override {
        clear_hook_slots();
        clear_event_callbacks();
    }
};

}  // namespace

TEST_F(HookTables, EntryHooksRunInModOrderAndReturnHooksReversed) {
    ModRegistry r;
    make_registry(r, {0, 1, 2});  // a, b, c
    set_hook_slot_count(2);
    set_hook_slot_at_return(1, true);
    // Registered out of order on purpose.
    add_hook(0, 2, &recorder<'C'>);
    add_hook(0, 0, &recorder<'A'>);
    add_hook(0, 1, &recorder<'B'>);
    add_hook(1, 1, &recorder<'B'>);
    add_hook(1, 0, &recorder<'A'>);
    add_hook(1, 2, &recorder<'C'>);
    sort_hooks(r);

    vuderu_context ctx = fresh_context();
    ctx.r4 = 0x1234;
    ctx.r2 = 7;
    run_hook(ram.data(), &ctx, 0);
    run_hook(ram.data(), &ctx, 1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A", "B", "C", "C", "B", "A"}));
    // Every function started from the hook point's a0, and the caller keeps its registers.
    EXPECT_EQ(g_seen, std::vector<gpr>(6, 0x1234));
    EXPECT_EQ(ctx.r4, 0x1234u);
    EXPECT_EQ(ctx.r2, 7u);
    EXPECT_EQ(ctx.f12.d, 0.0);
    // RDRAM changes stay.
    EXPECT_EQ(ram[0], 2);
    EXPECT_EQ(ram[1], 2);
    EXPECT_EQ(ram[2], 2);
    EXPECT_EQ(hook_context_stack().size(), 1u);

    // The order follows the registry's order: c, a, b.
    r.opened_mods_order = {2, 0, 1};
    r.rebuild_mod_order_lookup();
    sort_hooks(r);
    g_calls.clear();
    run_hook(ram.data(), &ctx, 0);
    run_hook(ram.data(), &ctx, 1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"C", "A", "B", "B", "A", "C"}));
}

namespace {

std::vector<gpr> g_results;
vuderu_func* g_accessor = nullptr;

void read_return(uint8_t* rdram, vuderu_context* ctx) {
    g_accessor(rdram, ctx);
    g_results.push_back(ctx->r2);
}

// A hook that runs another hooked point (slot 1) before reading its own result.
void nested(uint8_t* rdram, vuderu_context* ctx) {
    vuderu_context inner = fresh_context();
    inner.r2 = 0x11;
    run_hook(rdram, &inner, 1);
    read_return(rdram, ctx);
}

}  // namespace

// Two functions one mod hooks at one point keep the order they were registered
// in, at the entry and at the return alike.
TEST_F(HookTables, OneModsHooksAtOnePointKeepTheirRegistrationOrder) {
    ModRegistry r;
    make_registry(r, {0, 1, 2});
    set_hook_slot_count(2);
    set_hook_slot_at_return(1, true);
    for (uint32_t slot : {0u, 1u}) {
        add_hook(slot, 1, &recorder<'B'>);
        add_hook(slot, 1, &recorder<'C'>);
        add_hook(slot, 0, &recorder<'A'>);
    }
    sort_hooks(r);
    vuderu_context ctx = fresh_context();
    run_hook(ram.data(), &ctx, 0);
    run_hook(ram.data(), &ctx, 1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A", "B", "C", "B", "C", "A"}));
}

TEST_F(HookTables, ReturnAccessorsReadTheInnermostHookPoint) {
    struct Row {
        vuderu_func* accessor;
        gpr v0;
        gpr expected;
    };
    const Row rows[] = {
        {vuderuhook_get_return_s16, 0x8000, 0xFFFFFFFFFFFF8000ull},
        {vuderuhook_get_return_u16, 0x8000, 0x8000},
        {vuderuhook_get_return_s16, 0x12347FFF, 0x7FFF},
        {vuderuhook_get_return_s8, 0x80, 0xFFFFFFFFFFFFFF80ull},
        {vuderuhook_get_return_u8, 0x1FF, 0xFF},
        {vuderuhook_get_return_s32, 0x0000000180000000ull, 0xFFFFFFFF80000000ull},
        {vuderuhook_get_return_u32, 0x7FFFFFFF, 0x7FFFFFFF},
        {vuderuhook_get_return_ptr, 0x80123456, 0xFFFFFFFF80123456ull},
    };
    set_hook_slot_count(1);
    set_hook_slot_at_return(0, true);
    add_hook(0, 0, &read_return);
    for (const Row& row : rows) {
        g_accessor = row.accessor;
        g_results.clear();
        vuderu_context ctx = fresh_context();
        ctx.r2 = row.v0;
        run_hook(ram.data(), &ctx, 0);
        ASSERT_EQ(g_results.size(), 1u);
        EXPECT_EQ(g_results[0], row.expected) << std::hex << row.v0;
        EXPECT_EQ(ctx.r2, row.v0);
    }

    // 64-bit halves, float and double.
    vuderu_context saved = fresh_context();
    saved.r2 = 0x00000000F0000001ull;
    saved.r3 = 0x7;
    saved.f0.d = -2.75;
    hook_context_stack().push_back(saved);
    vuderu_context out = fresh_context();
    vuderuhook_get_return_s64(nullptr, &out);
    EXPECT_EQ(out.r2, 0xFFFFFFFFF0000001ull);
    EXPECT_EQ(out.r3, 7u);
    vuderuhook_get_return_double(nullptr, &out);
    EXPECT_EQ(out.f0.d, -2.75);
    hook_context_stack().back().f0.fl = 1.5f;
    vuderuhook_get_return_float(nullptr, &out);
    EXPECT_EQ(out.f0.fl, 1.5f);
    hook_context_stack().pop_back();

    // Outside any hook every accessor answers 0.
    out.r2 = 99;
    out.r3 = 98;
    vuderuhook_get_return_s64(nullptr, &out);
    EXPECT_EQ(out.r2, 0u);
    EXPECT_EQ(out.r3, 0u);
    out.f0.d = 4.0;
    vuderuhook_get_return_double(nullptr, &out);
    EXPECT_EQ(out.f0.d, 0.0);
}

TEST_F(HookTables, NestedHooksReadTheirOwnPoint) {
    set_hook_slot_count(2);
    set_hook_slot_at_return(0, true);
    set_hook_slot_at_return(1, true);
    add_hook(0, 0, &nested);
    add_hook(1, 0, &read_return);
    g_accessor = vuderuhook_get_return_s32;
    g_results.clear();
    vuderu_context ctx = fresh_context();
    ctx.r2 = 0x22;
    run_hook(ram.data(), &ctx, 0);
    EXPECT_EQ(g_results, (std::vector<gpr>{0x11, 0x22}));
    EXPECT_EQ(hook_context_stack().size(), 1u);
}

TEST_F(HookTables, EventsRunInModOrderFromTheRaisersRegisters) {
    ModRegistry r;
    make_registry(r, {2, 0, 1});  // c, a, b
    // Mods a (3 events) and b (2 events): a's block 0..2, b's 3..4.
    set_event_count(5);
    add_event_callback(4, 1, &recorder<'B'>);
    add_event_callback(4, 0, &recorder<'A'>);
    add_event_callback(4, 2, &recorder<'C'>);
    add_event_callback(0, 0, &recorder<'A'>);
    sort_event_callbacks(r);

    vuderu_context ctx = fresh_context();
    ctx.r4 = 77;
    vuderu_trigger_event(ram.data(), &ctx, 3);  // nobody listens
    EXPECT_TRUE(g_calls.empty());
    vuderu_trigger_event(ram.data(), &ctx, 4);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"C", "A", "B"}));
    EXPECT_EQ(g_seen, std::vector<gpr>(3, 77));
    EXPECT_EQ(ctx.r4, 77u);
    EXPECT_EQ(ram[0] + ram[1] + ram[2], 3);
    EXPECT_EQ(hook_context_stack().size(), 1u);

    // Growing keeps what is there; clearing empties the table.
    set_event_count(6);
    EXPECT_EQ(event_callbacks()[4].size(), 3u);
    clear_event_callbacks();
    EXPECT_TRUE(event_callbacks().empty());
}

TEST_F(HookTables, HookExportsAreRegisteredByName) {
    register_hook_exports();
    EXPECT_EQ(overlays::find_base_export("vuderuhook_get_return_s16"), &vuderuhook_get_return_s16);
    EXPECT_EQ(overlays::find_base_export("vuderuhook_get_return_double"), &vuderuhook_get_return_double);
    EXPECT_EQ(overlays::find_base_export("vuderuhook_get_return_u64"), &vuderuhook_get_return_u64);
}

namespace {

void fatal_setup() {
    ModRuntimeHooks hooks;
    hooks.report_error = n64os::report_error;
    hooks.fatal_exit = n64os::fatal_exit;
    set_mod_runtime_hooks(hooks);
    dup2(2, 1);  // the first line goes to standard output: check it with the rest
}

}  // namespace

TEST_F(HookTables, SlotPastTheTableEndsTheProcess) {
    set_hook_slot_count(3);
    vuderu_context ctx = fresh_context();
    EXPECT_EXIT((fatal_setup(), run_hook(ram.data(), &ctx, 3)), testing::ExitedWithCode(1),
                "^Hook slot 3 triggered, but only 3 hook slots have been registered!\n"
                "Encountered an error with loaded mods: hook slot out of bounds\n"
                "Exiting with exit status '1'. Function run_hook, at file .*run_hook.cpp:[0-9]+\n$");
}

TEST_F(HookTables, EventPastTheTableEndsTheProcess) {
    set_event_count(5);
    vuderu_context ctx = fresh_context();
    EXPECT_EXIT((fatal_setup(), vuderu_trigger_event(ram.data(), &ctx, 5)), testing::ExitedWithCode(1),
                "^Event 5 triggered, but only 5 events have been registered!\n"
                "Encountered an error with loaded mods: event index out of bounds\n"
                "Exiting with exit status '1'. Function vuderu_trigger_event, at file .*trigger_event.cpp:[0-9]+\n$");
}
