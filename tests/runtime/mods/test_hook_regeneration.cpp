// Hooked game routines compiled again: a synthetic game section whose routines'
// MIPS code (compiled from C by the MIPS toolchain) lies in a test ROM image, and
// whose hand-written host functions are registered at the routines' addresses.
// The entry patcher is a recording fake: a patched host function forwards to the
// jump target it was given, as the real patch makes it do.

#include "os/message_queue.h"
#include "runtime/fatal_exits.h"
#include "runtime/mods/hook_regeneration.h"
#include "runtime/mods/mod_events.h"
#include "runtime/mods/mod_hooks.h"
#include "runtime/overlays.h"
#include "runtime/patch_sections.h"
#include "runtime/rdram.h"
#include "runtime/status_register.h"

#include "tests/support/mips_toolchain.h"
#include "tests/support/subprocess.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using vuderu::mods::HookedFunctionPlan;
using vuderu::mods::HookedFunctionRecord;
using vuderu::mods::ModLoadErrorDetails;
using vuderu::overlays::CodeSection;
using vuderu::overlays::CodeSectionFunction;
using vuderu::overlays::RelocEntry;

// ---- The synthetic game ------------------------------------------------------------

const char* kGameSource = R"(
int triple(int x) { return x * 3 + 1; }
int combine(int a, int b) {
    if (a > b) return triple(a) - b;
    return triple(b) + a;
}
int store_sum(int* p, int n) {
    int s = 0;
    for (int i = 0; i < n; ++i) s += p[i];
    p[n] = s;
    return s;
}
)";

// The base patch of store_sum: what runs for it in place of the dump's code.
const char* kPatchSource = R"(
int store_sum_patched(int* p, int n) {
    int s = 0;
    for (int i = 0; i < n; ++i) s += p[i];
    p[n] = s;
    return s + 1000;
}
)";

constexpr uint32_t kGameRom = 0x1000, kGameVram = 0x80100000, kGameSize = 0x200;
constexpr uint32_t kAliasRom = 0x3000, kAliasVram = 0x80300000;
constexpr uint32_t kRelocRom = 0x800, kRelocVram = 0x80400000;
constexpr uint32_t kPatchVram = 0x80600000;
constexpr uint32_t kSuppliedOffset = 0x1F0;  // a routine the runtime supplies (ROM size 0)
constexpr uint32_t kDivertedOffset = 0x1E0;  // replaced by a patch routine of ROM size 0
constexpr uint16_t kGameSlot = 2, kAliasSlot = 4, kRelocSlot = 1;

std::unordered_map<vuderu_func*, vuderu_func*> g_redirects;  // what the fake patcher wrote
std::map<std::string, int> g_host_runs;
std::map<std::string, uint32_t> g_vram;  // routine name -> address
std::vector<std::string> g_events;       // what the hook functions saw

// A patched entry continues at its target.
bool redirected(vuderu_func* self, uint8_t* rdram, vuderu_context* ctx) {
    const auto found = g_redirects.find(self);
    if (found == g_redirects.end()) return false;
    found->second(rdram, ctx);
    return true;
}

gpr sext(int32_t v) { return static_cast<gpr>(static_cast<int64_t>(v)); }

void host_triple(uint8_t* rdram, vuderu_context* ctx) {
    if (redirected(&host_triple, rdram, ctx)) return;
    ++g_host_runs["triple"];
    ctx->r2 = sext(static_cast<int32_t>(ctx->r4) * 3 + 1);
}

void host_combine(uint8_t* rdram, vuderu_context* ctx) {
    if (redirected(&host_combine, rdram, ctx)) return;
    ++g_host_runs["combine"];
    const int32_t a = static_cast<int32_t>(ctx->r4), b = static_cast<int32_t>(ctx->r5);
    ctx->r4 = sext(a > b ? a : b);
    LOOKUP_FUNC(g_vram.at("triple"))(rdram, ctx);
    ctx->r2 = sext(static_cast<int32_t>(ctx->r2) + (a > b ? -b : a));
}

void host_store_sum(uint8_t* rdram, vuderu_context* ctx) {
    if (redirected(&host_store_sum, rdram, ctx)) return;
    ++g_host_runs["store_sum"];
    const uint32_t p = static_cast<uint32_t>(ctx->r4);
    const int32_t n = static_cast<int32_t>(ctx->r5);
    int32_t s = 0;
    for (int32_t i = 0; i < n; ++i) s += vuderu::load_s32(rdram, p + 4 * static_cast<uint32_t>(i));
    vuderu::store_u32(rdram, p + 4 * static_cast<uint32_t>(n), static_cast<uint32_t>(s));
    ctx->r2 = sext(s);
}

template <int Id>
void host_other(uint8_t* rdram, vuderu_context* ctx) {
    if (redirected(&host_other<Id>, rdram, ctx)) return;
    ctx->r2 = Id;
}

// The fake entry patcher: records each patch and write-back, can refuse one entry.
struct FakePatcher {
    std::vector<vuderu_func*> patched;
    std::vector<vuderu_func*> written_back;
    vuderu_func* refuse = nullptr;
    bool saved_bytes_match = true;

    vuderu::mods::EntryPatcher patcher() {
        return {[this](vuderu_func* entry, vuderu_func* target, std::string& error) {
                    if (entry == refuse) {
                        error = "the entry's page cannot be made writable";
                        return false;
                    }
                    EXPECT_FALSE(g_redirects.contains(entry)) << "an entry patched twice";
                    patched.push_back(entry);
                    g_redirects[entry] = target;
                    return true;
                },
                [this](vuderu_func* entry, const vuderu::mods::EntryBytes& saved) {
                    saved_bytes_match &=
                        std::memcmp(saved.data(), reinterpret_cast<const void*>(entry), saved.size()) == 0;
                    written_back.push_back(entry);
                    g_redirects.erase(entry);
                }};
    }
};

// MIPS code compiled from C and linked at `base`: the text's bytes from `base`
// and each function's address and size.
struct MipsBuild {
    std::vector<uint8_t> text;
    std::map<std::string, std::pair<uint32_t, uint32_t>> symbols;
};

bool build_mips(const std::string& source, uint32_t base, const cvtest::TempDir& dir, const std::string& name,
                MipsBuild& out, std::string& error) {
    cvtest::write_file(dir / (name + ".c"), source);
    if (!cvtest::compile_mips_c(dir / (name + ".c"), dir / (name + ".o"), {"-fno-inline", "-falign-functions=16"},
                                error))
        return false;
    const auto ld = cvtest::find_tool("mips-linux-gnu-ld");
    const auto nm = cvtest::find_tool("mips-linux-gnu-nm");
    if (!ld || !nm) {
        error = "mips-linux-gnu-ld or -nm missing";
        return false;
    }
    char text_address[32];
    std::snprintf(text_address, sizeof text_address, "-Ttext=0x%x", base);
    cvtest::RunOptions link;
    link.args = {text_address, "-e", "0", "-o", (dir / (name + ".elf")).string(), (dir / (name + ".o")).string()};
    cvtest::RunResult linked = cvtest::run_program(*ld, link);
    if (linked.exit_status != 0) {
        error = linked.out + linked.err;
        return false;
    }
    cvtest::RunOptions list;
    list.args = {"-S", (dir / (name + ".elf")).string()};
    const cvtest::RunResult listed = cvtest::run_program(*nm, list);
    std::stringstream lines(listed.out);
    std::string line;
    uint32_t end = base;
    while (std::getline(lines, line)) {
        std::stringstream fields(line);
        std::string address, size, kind, symbol;
        if (!(fields >> address >> size >> kind >> symbol) || kind != "T") continue;
        const uint32_t at = static_cast<uint32_t>(std::stoul(address, nullptr, 16));
        const uint32_t bytes = static_cast<uint32_t>(std::stoul(size, nullptr, 16));
        out.symbols[symbol] = {at, bytes};
        end = std::max(end, at + bytes);
    }
    const std::vector<uint32_t> words =
        cvtest::objdump_section_words(dir / (name + ".elf"), ".text", base, (end - base) / 4, error);
    if (words.empty()) {
        error += " (nm listed: " + listed.out + ")";
        return false;
    }
    for (uint32_t w : words)
        for (int shift = 24; shift >= 0; shift -= 8) out.text.push_back(static_cast<uint8_t>(w >> shift));
    return true;
}

// ---- The registered tables --------------------------------------------------------

struct Game {
    MipsBuild game, patch;
    std::vector<uint8_t> rom = std::vector<uint8_t>(0x4000);
    std::vector<CodeSectionFunction> game_routines, alias_routines, reloc_routines, patch_routines;
    std::vector<RelocEntry> relocs;
    CodeSection rows[3];
    CodeSection patch_rows[1];
    uint32_t overlays[1] = {0};

    uint32_t offset_of(const std::string& name) const { return game.symbols.at(name).first - kGameVram; }
    uint32_t size_of(const std::string& name) const { return game.symbols.at(name).second; }
};
Game* g_game = nullptr;

class HookRegeneration : public testing::Test {
protected:
    static void SetUpTestSuite() {
        for (const char* tool : {"mips-linux-gnu-gcc", "mips-linux-gnu-ld", "mips-linux-gnu-nm"})
            if (!cvtest::find_tool(tool)) return;
        cvtest::TempDir dir;
        auto* game = new Game;
        std::string error;
        ASSERT_TRUE(build_mips(kGameSource, kGameVram, dir, "game", game->game, error)) << error;
        ASSERT_TRUE(build_mips(kPatchSource, kPatchVram, dir, "patch", game->patch, error)) << error;
        ASSERT_LT(game->game.text.size(), kDivertedOffset);
        std::copy(game->game.text.begin(), game->game.text.end(), game->rom.begin() + kGameRom);
        std::copy(game->game.text.begin(), game->game.text.end(), game->rom.begin() + kAliasRom);
        for (const char* name : {"triple", "combine", "store_sum"}) g_vram[name] = game->game.symbols.at(name).first;

        game->game_routines = {
            {&host_triple, game->offset_of("triple"), game->size_of("triple")},
            {&host_combine, game->offset_of("combine"), game->size_of("combine")},
            {&host_store_sum, game->offset_of("store_sum"), game->size_of("store_sum")},
            {&host_other<7>, kDivertedOffset, 0x10},
            {&host_other<8>, kSuppliedOffset, 0},
        };
        // A second section whose routine shares triple's host function.
        game->alias_routines = {{&host_triple, 0, game->size_of("triple")}};
        // A section with relocations (planned, never compiled).
        game->reloc_routines = {{&host_other<1>, 0x0, 0x40}, {&host_other<2>, 0x40, 0x40}, {&host_other<3>, 0x80, 0x20}};
        game->relocs = {{0x04, 0x10, kGameSlot, 5, 0}, {0x08, 0x10, kGameSlot, 6, 0}, {0x3C, 0x20, kAliasSlot, 2, 0},
                        {0x44, 0x30, kGameSlot, 4, 0}, {0x84, 3, N64Vuderu::SectionEvent, 2, 0}};
        game->rows[0] = vuderu::overlays::code_section(kGameRom, kGameVram, kGameSize, kGameSlot, game->game_routines);
        game->rows[1] = vuderu::overlays::code_section(kAliasRom, kAliasVram, 0x100, kAliasSlot, game->alias_routines);
        game->rows[2] = vuderu::overlays::code_section(kRelocRom, kRelocVram, 0x100, kRelocSlot,
                                                       game->reloc_routines, game->relocs);

        // The base patches: store_sum's host function with the patch's code at ROM 0
        // of the patch image, and the diverted routine as one the runtime supplies.
        const auto& patched = game->patch.symbols.at("store_sum_patched");
        ASSERT_EQ(patched.first, kPatchVram);
        game->patch_routines = {{&host_store_sum, 0, patched.second}, {&host_other<7>, 0x80, 0}};
        game->patch_rows[0] = vuderu::overlays::code_section(0, kPatchVram, 0x100, 0, game->patch_routines);
        vuderu::overlays::register_patch_sections(game->patch.text.data(), game->patch.text.size(), game->patch_rows, 1);

        vuderu::overlays::register_section_table(vuderu::overlays::section_table(game->rows, 6),
                                                 vuderu::overlays::overlay_table(game->overlays));
        vuderu::overlays::set_lookup_miss_hook(nullptr);
        vuderu::overlays::prepare_sections();
        vuderu::overlays::load_section(vuderu::overlays::section_rows_by_rom().at(kGameRom),
                                       static_cast<int32_t>(kGameVram));
        g_game = game;
    }

    void SetUp() override {
        if (!g_game) GTEST_SKIP() << "the MIPS cross toolchain is missing";
        vuderu::mods::clear_hook_slots();
        g_redirects.clear();
        g_host_runs.clear();
        g_events.clear();
    }

    vuderu::mods::HookRegenerationTools tools() {
        vuderu::mods::HookRegenerationTools t;
        t.inputs = vuderu::mods::runtime_code_handle_inputs(99);  // the regeneration uses 0 whatever it is given
        t.inputs.pause_self = &n64os::pause_self;
        t.patcher = fake.patcher();
        return t;
    }

    std::vector<ModLoadErrorDetails> regenerate(std::vector<HookedFunctionRecord> list,
                                                std::span<const uint8_t> image) {
        vuderu::mods::sort_hooked_function_records(list);
        std::vector<ModLoadErrorDetails> errors;
        registry.regenerate_hooked_functions(errors, list, vuderu::overlays::section_rows_by_rom(),
                                             vuderu::overlays::map_patched_functions(), image, tools());
        return errors;
    }

    // Calls the routine at `vram` through the address lookup.
    int32_t call(uint32_t vram, int32_t a0, int32_t a1) {
        vuderu_context ctx{};
        ctx.r29 = sext(static_cast<int32_t>(0x80F00000u));
        ctx.f_odd = vuderu::odd_float_base(&ctx, false);
        ctx.r4 = sext(a0);
        ctx.r5 = sext(a1);
        LOOKUP_FUNC(vram)(rdram.data(), &ctx);
        return static_cast<int32_t>(ctx.r2);
    }

    std::vector<uint8_t> rdram = std::vector<uint8_t>(16u << 20);
    FakePatcher fake;
    vuderu::mods::ModRegistry registry{vuderu::mods::WithoutSaveThread{}};
};

// Hook functions: they record what they see and scribble on the registers, which
// the hooked routine must never notice.
template <int Tag>
void entry_hook(uint8_t*, vuderu_context* ctx) {
    g_events.push_back("entry " + std::to_string(Tag) + " a0=" +
                                            std::to_string(static_cast<int32_t>(ctx->r4)));
    ctx->r4 = 999;
    ctx->r5 = 999;
}
template <int Tag>
void return_hook(uint8_t* rdram, vuderu_context* ctx) {
    vuderuhook_get_return_s32(rdram, ctx);
    g_events.push_back("return " + std::to_string(Tag) + " v0=" +
                                            std::to_string(static_cast<int32_t>(ctx->r2)));
    ctx->r2 = 12345;
}

std::string location(uint32_t rom, uint32_t vram) {
    char text[64];
    std::snprintf(text, sizeof text, "section: 0x%x func: 0x%08x", rom, vram);
    return text;
}

TEST_F(HookRegeneration, HookedRoutinesRunTheDumpsCodeWithTheirHooksUntilWrittenBack) {
    vuderu::mods::set_hook_slot_count(4);
    vuderu::mods::set_hook_slot_at_return(1, true);
    vuderu::mods::set_hook_slot_at_return(2, true);
    vuderu::mods::add_hook(0, 0, &entry_hook<1>);
    vuderu::mods::add_hook(1, 0, &return_hook<1>);
    vuderu::mods::add_hook(2, 0, &return_hook<2>);
    vuderu::mods::add_hook(3, 0, &entry_hook<3>);
    const uint32_t combine = g_vram["combine"], triple = g_vram["triple"], store_sum = g_vram["store_sum"];
    const auto errors = regenerate({{kGameRom, combine, false, 0},
                                    {kGameRom, combine, true, 1},
                                    {kGameRom, triple, true, 2},
                                    {kGameRom, store_sum, false, 3}},
                                   g_game->rom);
    ASSERT_TRUE(errors.empty()) << errors[0].error_param;
    EXPECT_EQ(fake.patched, (std::vector<vuderu_func*>{&host_triple, &host_combine, &host_store_sum}));

    // combine calls triple through the lookup: both run their dump code, hooks at
    // entry and before each return, none of which changes a register.
    EXPECT_EQ(call(combine, 5, 2), 14);
    EXPECT_EQ(call(combine, 1, 6), 20);
    EXPECT_EQ(g_events, (std::vector<std::string>{"entry 1 a0=5", "return 2 v0=16", "return 1 v0=14", "entry 1 a0=1",
                                                  "return 2 v0=19", "return 1 v0=20"}));
    // store_sum runs the base patch's code, hooked too.
    for (uint32_t i = 0; i < 3; ++i) vuderu::store_u32(rdram.data(), 0x80200000 + 4 * i, i + 1);
    EXPECT_EQ(call(store_sum, static_cast<int32_t>(0x80200000u), 3), 1006);
    EXPECT_EQ(vuderu::load_s32(rdram.data(), 0x8020000C), 6);
    EXPECT_EQ(g_events.back(), "entry 3 a0=" + std::to_string(static_cast<int32_t>(0x80200000u)));
    EXPECT_TRUE(g_host_runs.empty()) << "a hand-written routine ran";

    // The unload path: every entry written back with the bytes saved before its
    // patch; the host functions run again, without hooks; the code stays.
    registry.write_back_regenerated_entries();
    EXPECT_EQ(fake.written_back.size(), 3u);
    EXPECT_TRUE(fake.saved_bytes_match);
    EXPECT_TRUE(g_redirects.empty());
    g_events.clear();
    EXPECT_EQ(call(combine, 5, 2), 14);
    EXPECT_EQ(call(store_sum, static_cast<int32_t>(0x80200000u), 3), 6);
    EXPECT_EQ(g_host_runs, (std::map<std::string, int>{{"combine", 1}, {"store_sum", 1}, {"triple", 1}}));
    EXPECT_TRUE(g_events.empty());
    EXPECT_NE(registry.regenerated_code_handles[0].handle, nullptr);
    EXPECT_NE(registry.regenerated_code_handles[1].handle, nullptr);
}

TEST_F(HookRegeneration, OnlyPatchReplacedRoutinesCompileNothingInTheFirstPass) {
    vuderu::mods::set_hook_slot_count(1);
    vuderu::mods::set_hook_slot_at_return(0, true);
    vuderu::mods::add_hook(0, 0, &return_hook<4>);
    const auto errors = regenerate({{kGameRom, g_vram["store_sum"], true, 0}}, g_game->rom);
    ASSERT_TRUE(errors.empty()) << errors[0].error_param;
    EXPECT_EQ(registry.regenerated_code_handles[0].handle, nullptr);
    ASSERT_NE(registry.regenerated_code_handles[1].handle, nullptr);
    EXPECT_EQ(fake.patched, (std::vector<vuderu_func*>{&host_store_sum}));
    vuderu::store_u32(rdram.data(), 0x80200000, 41);
    EXPECT_EQ(call(g_vram["store_sum"], static_cast<int32_t>(0x80200000u), 1), 1041);
    EXPECT_EQ(g_events, (std::vector<std::string>{"return 4 v0=1041"}));
}

TEST_F(HookRegeneration, PlansOneRoutinePerFunctionAndCopiesItsRelocations) {
    using vuderu::mods::plan_hooked_functions;
    const auto patched = vuderu::overlays::map_patched_functions();
    const auto& map = vuderu::overlays::section_rows_by_rom();
    {
        SCOPED_TRACE("an entry and a return hook on one routine");
        HookedFunctionPlan plan;
        std::vector<ModLoadErrorDetails> errors;
        plan_hooked_functions(errors, {{kGameRom, g_vram["combine"], false, 4}, {kGameRom, g_vram["combine"], true, 5}},
                              map, patched, plan);
        ASSERT_TRUE(errors.empty());
        ASSERT_EQ(plan.sections.size(), 1u);
        EXPECT_EQ(plan.sections[0].section_rom, kGameRom);
        EXPECT_EQ(plan.sections[0].section_vram, kGameVram);
        EXPECT_EQ(plan.sections[0].section_index, kGameSlot);
        EXPECT_FALSE(plan.sections[0].relocatable);
        ASSERT_EQ(plan.functions.size(), 1u);
        EXPECT_EQ(plan.functions[0].offset, g_game->offset_of("combine"));
        EXPECT_EQ(plan.functions[0].size, g_game->size_of("combine"));
        EXPECT_EQ(plan.host_functions, (std::vector<vuderu_func*>{&host_combine}));
        EXPECT_EQ(plan.entry_hooks, (std::unordered_map<size_t, size_t>{{0, 4}}));
        EXPECT_EQ(plan.return_hooks, (std::unordered_map<size_t, size_t>{{0, 5}}));
    }
    {
        SCOPED_TRACE("three routines of one section, one of another");
        HookedFunctionPlan plan;
        std::vector<ModLoadErrorDetails> errors;
        plan_hooked_functions(errors,
                              {{kRelocRom, kRelocVram, false, 0},
                               {kRelocRom, kRelocVram + 0x40, false, 1},
                               {kRelocRom, kRelocVram + 0x80, true, 2},
                               {kGameRom, g_vram["triple"], false, 3}},
                              map, patched, plan);
        ASSERT_TRUE(errors.empty());
        ASSERT_EQ(plan.sections.size(), 2u);
        EXPECT_EQ(plan.sections[0].function_start, 0u);
        EXPECT_EQ(plan.sections[0].section_index, kRelocSlot);
        EXPECT_TRUE(plan.sections[0].relocatable);
        EXPECT_EQ(plan.sections[1].function_start, 3u);
        EXPECT_EQ(plan.sections[1].reloc_start, 5u);
        EXPECT_EQ(plan.relocs.size(), 5u);
        EXPECT_EQ(plan.return_hooks, (std::unordered_map<size_t, size_t>{{2, 2}}));
        EXPECT_EQ(plan.entry_hooks, (std::unordered_map<size_t, size_t>{{0, 0}, {1, 1}, {3, 3}}));
    }
    {
        SCOPED_TRACE("only the relocations inside planned routines");
        HookedFunctionPlan plan;
        std::vector<ModLoadErrorDetails> errors;
        plan_hooked_functions(errors, {{kRelocRom, kRelocVram, false, 0}, {kRelocRom, kRelocVram + 0x80, false, 1}},
                              map, patched, plan);
        ASSERT_TRUE(errors.empty());
        std::vector<uint32_t> offsets;
        for (const auto& r : plan.relocs) offsets.push_back(r.offset);
        EXPECT_EQ(offsets, (std::vector<uint32_t>{0x04, 0x08, 0x3C, 0x84}));
        EXPECT_EQ(plan.relocs[0].target_section, kGameSlot);
        EXPECT_EQ(plan.relocs[0].target_section_offset, 0x10u);
        EXPECT_EQ(plan.relocs[0].type, 5u);
        EXPECT_EQ(plan.relocs[3].target_section, N64Vuderu::SectionEvent);
    }
    {
        SCOPED_TRACE("a routine the base patches replaced goes to the second pass");
        HookedFunctionPlan plan;
        std::vector<ModLoadErrorDetails> errors;
        plan_hooked_functions(errors, {{kGameRom, g_vram["store_sum"], true, 6}}, map, patched, plan);
        ASSERT_TRUE(errors.empty());
        EXPECT_TRUE(plan.functions.empty());
        ASSERT_EQ(plan.patched_hooks.size(), 1u);
        EXPECT_EQ(plan.patched_hooks[0].patch_section_index, 0u);
        EXPECT_EQ(plan.patched_hooks[0].function_index, 0u);
        EXPECT_EQ(plan.patched_hooks[0].function_vram, g_vram["store_sum"]);
        EXPECT_TRUE(plan.patched_hooks[0].at_return);
        EXPECT_EQ(plan.patched_hooks[0].slot, 6u);
    }
}

struct ErrorRow {
    const char* name;
    std::vector<HookedFunctionRecord> list;
    bool empty_dump;
    vuderu_func* refuse;
    std::string param;
};

TEST_F(HookRegeneration, RefusesBadHooksWithOneErrorAndLeavesNoEntryPatched) {
    const uint32_t combine = g_vram["combine"], triple = g_vram["triple"];
    const std::vector<ErrorRow> rows = {
        {"a vram inside a routine", {{kGameRom, combine + 4, false, 0}}, false, nullptr,
         "Function to be hooked does not exist: " + location(kGameRom, combine + 4)},
        {"a vram below its section", {{kGameRom, 0x80000400, false, 0}}, false, nullptr,
         "Function to be hooked does not exist: " + location(kGameRom, 0x80000400)},
        {"an unknown section", {{0x7770, kGameVram, false, 0}}, false, nullptr,
         "Function to be hooked does not exist: " + location(0x7770, kGameVram)},
        {"a routine the runtime supplies", {{kGameRom, kGameVram + kSuppliedOffset, true, 0}}, false, nullptr,
         "Function is not hookable: " + location(kGameRom, kGameVram + kSuppliedOffset)},
        {"one host function at two addresses", {{kGameRom, triple, false, 0}, {kAliasRom, kAliasVram, false, 1}},
         false, nullptr, "Function is not hookable: " + location(kAliasRom, kAliasVram)},
        {"hooks with an empty dump", {{kGameRom, combine, false, 0}}, true, nullptr,
         "Function hooks are currently unavailable in this project: " + location(kGameRom, combine)},
        {"a replaced routine whose patch the runtime supplies",
         {{kGameRom, combine, false, 0}, {kGameRom, kGameVram + kDivertedOffset, false, 1}}, false, nullptr,
         "Function is not hookable: " + location(0, kPatchVram + 0x80)},
        {"an entry that cannot be written", {{kGameRom, triple, false, 0}, {kGameRom, combine, false, 1}}, false,
         &host_combine,
         "Code mod loading internal error: " + location(kGameRom, combine) + " the entry's page cannot be made writable"},
    };
    for (const ErrorRow& row : rows) {
        SCOPED_TRACE(row.name);
        fake = FakePatcher{};
        fake.refuse = row.refuse;
        vuderu::mods::set_hook_slot_count(2);
        const auto errors = regenerate(row.list, row.empty_dump ? std::span<const uint8_t>{} : g_game->rom);
        EXPECT_EQ(errors.size(), 1u);
        if (errors.size() != 1) continue;
        EXPECT_EQ(errors[0].mod_id, "");
        EXPECT_EQ(errors[0].error, vuderu::mods::ModLoadError::FailedToLoadCode);
        EXPECT_EQ(errors[0].error_param, row.param);
        EXPECT_TRUE(g_redirects.empty()) << "an entry stayed patched";
        EXPECT_EQ(fake.written_back.size(), fake.patched.size());
        EXPECT_TRUE(fake.saved_bytes_match);
        g_host_runs.clear();
        EXPECT_EQ(call(combine, 5, 2), 14);
        EXPECT_EQ(g_host_runs["combine"], 1);
    }
}

TEST(HookedFunctionContext, SectionsRoutinesWordsAndRelocationsFromThePlan) {
    HookedFunctionPlan plan;
    plan.sections = {{0x100, 0x80100000, 3, 0, 0, true}, {0x400, 0x80100000, 5, 3, 2, false}};
    plan.functions = {{0x0, 0x8}, {0x100, 0x40}, {0x140, 0x4}, {0x0, 0x8}, {0x10, 0x4}};
    plan.relocs = {{0x104, 7, 0x20, 5}, {0x108, N64Vuderu::SectionEvent, 9, 2}, {0x14, 3, 0x40, 6}};
    std::vector<uint8_t> image(0x800);
    for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i * 7 + (i >> 8));

    const N64Vuderu::Context context = vuderu::mods::build_hooked_function_context(plan, image);
    ASSERT_EQ(context.sections.size(), 2u);
    ASSERT_EQ(context.functions.size(), 5u);
    EXPECT_EQ(context.rom, image);
    EXPECT_EQ(context.sections[0].name, "patch_section_0");
    EXPECT_EQ(context.sections[1].name, "patch_section_1");
    EXPECT_EQ(context.sections[0].rom_addr, 0x100u);
    EXPECT_EQ(context.sections[1].ram_addr, 0x80100000u);
    EXPECT_TRUE(context.sections[0].relocatable);
    EXPECT_FALSE(context.sections[1].relocatable);
    EXPECT_EQ(context.sections[0].function_addrs.size(), 3u);
    EXPECT_EQ(context.sections[1].function_addrs.size(), 2u);
    EXPECT_EQ(context.section_functions[1], (std::vector<size_t>{3, 4}));
    for (size_t u = 0; u < 5; ++u) {
        EXPECT_EQ(context.functions[u].name, "patch_function_" + std::to_string(u));
        EXPECT_EQ(context.functions[u].section_index, u < 3 ? 0 : 1);
    }
    const N64Vuderu::Function& f = context.functions[1];
    EXPECT_EQ(f.vram, 0x80100100u);
    EXPECT_EQ(f.rom, 0x200u);
    ASSERT_EQ(f.words.size(), 16u);
    EXPECT_EQ(std::memcmp(f.words.data(), image.data() + 0x200, 0x40), 0);
    EXPECT_EQ(context.functions_by_vram.at(0x80100000), (std::vector<size_t>{0, 3}));

    ASSERT_EQ(context.sections[0].relocs.size(), 2u);
    ASSERT_EQ(context.sections[1].relocs.size(), 1u);
    const N64Vuderu::Reloc& hi = context.sections[0].relocs[0];
    EXPECT_EQ(hi.address, 0x80100104u);
    EXPECT_EQ(hi.target_section, 7);
    EXPECT_EQ(hi.target_section_offset, 0x20u);
    EXPECT_EQ(hi.symbol_index, 0u);
    EXPECT_EQ(hi.type, N64Vuderu::RelocType::R_MIPS_HI16);
    EXPECT_TRUE(hi.reference_symbol);
    const N64Vuderu::Reloc& event = context.sections[0].relocs[1];
    EXPECT_EQ(event.target_section, N64Vuderu::SectionEvent);
    EXPECT_EQ(event.symbol_index, 9u);
    EXPECT_EQ(context.sections[1].relocs[0].address, 0x80100014u);
    EXPECT_EQ(context.sections[1].relocs[0].type, N64Vuderu::RelocType::R_MIPS_LO16);
}

}  // namespace
