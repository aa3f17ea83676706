/*
 * Builds a tiny game of three routines and three mods that hook, replace and import from one
 * another, and drives the process-wide mod registry through loading and unloading them. The MIPS
 * code is compiled once for the suite; each test then gets its own mods folder, ROM image copy and
 * RDRAM window. The usual path is write_good_mods, scan, load, then call, with read_log showing
 * which mod functions ran. The host functions, the game's C source and the addresses in the mod
 * descriptions describe the same routines, so they must change together.
 */
#include "tests/runtime/mods/mod_load_fixture.h"

#include <cstdio>
#include <cstring>
#include <fstream>

#include "runtime/config_path.h"
#include "runtime/mod_exports.h"
#include "runtime/mods/config_exports.h"
#include "runtime/mods/function_entry_patch.h"
#include "runtime/mods/mod_events.h"
#include "runtime/mods/mod_hooks.h"
#include "runtime/mods/runtime_heap.h"
#include "runtime/overlays.h"
#include "runtime/patch_sections.h"
#include "runtime/rdram.h"
#include "runtime/rdram_window.h"
#include "runtime/rom_image.h"
#include "runtime/status_register.h"
#include "runtime/version_number.h"
#include "tests/support/mips_toolchain.h"
#include "tests/support/subprocess.h"

namespace cvtest {
namespace {

using vuderu::mods::mod_registry;
using vuderu::mods::mod_registry_mutex;

// Guest registers hold 32-bit values sign-extended to 64 bits, as MIPS 32-bit operations leave
// them: 0x80400000 becomes 0xFFFFFFFF80400000. The step through int64_t is what copies the sign
// into the upper half.
gpr sext(int32_t v) { return static_cast<gpr>(static_cast<int64_t>(v)); }

// Aligned as game code is built (-falign-functions=16).
[[gnu::noinline, gnu::aligned(16)]] void host_x(uint8_t*, vuderu_context* ctx) {
    ctx->r2 = sext(static_cast<int32_t>(ctx->r4) + 1);
}
[[gnu::noinline, gnu::aligned(16)]] void host_y(uint8_t*, vuderu_context* ctx) {
    ctx->r2 = sext(static_cast<int32_t>(ctx->r4) * 3);
}
[[gnu::noinline, gnu::aligned(16)]] void host_z(uint8_t*, vuderu_context* ctx) {
    ctx->r2 = sext(static_cast<int32_t>(ctx->r4) - 5);
}

// Offsets and sizes follow the 256-byte alignment in kGameSource, which puts the routines at
// 0x80001000, 0x80001100 and 0x80001200. The mods' hooks, calls and replacements name those
// addresses.
const vuderu::overlays::CodeSectionFunction kGameRoutines[] = {
    {host_x, 0x000, 0x100},
    {host_y, 0x100, 0x100},
    {host_z, 0x200, 0x100},
};
// A second section whose only routine shares Z's host function (an entry no patch may touch).
const vuderu::overlays::CodeSectionFunction kSharedRoutines[] = {{host_z, 0x000, 0x100}};
// SetUp loads these rows by index, so their order matters: row 0 is the game section, row 1 the
// one that shares host_z.
vuderu::overlays::CodeSection g_rows[] = {
    vuderu::overlays::code_section(kGameSectionRom, kGameSectionVram, 0x300, 0, kGameRoutines),
    vuderu::overlays::code_section(0x2000, 0x80002000, 0x100, 1, kSharedRoutines),
};

// Entry bytes of host_x, host_y and host_z in that order, taken before any mod is loaded;
// expect_nothing_loaded compares against them.
vuderu::mods::SavedEntry g_original_entries[3];


}  // namespace

// Finds the line of /proc/self/maps whose half-open range holds the address and returns its four
// permission characters, such as "r-xp". An address in no mapping gives an empty string.
std::string protection_of(const void* address) {
    std::ifstream maps("/proc/self/maps");
    const auto at = reinterpret_cast<uintptr_t>(address);
    for (std::string line; std::getline(maps, line);) {
        uintptr_t begin = 0, end = 0;
        char perms[5] = {};
        if (std::sscanf(line.c_str(), "%lx-%lx %4s", &begin, &end, perms) == 3 && at >= begin && at < end) return perms;
    }
    return "";
}

// The host functions have internal linkage, so these accessors are how the test files get pointers
// to compare with.
vuderu_func* routine_x() { return host_x; }
vuderu_func* routine_y() { return host_y; }
vuderu_func* routine_z() { return host_z; }

// The same arithmetic as host_x, host_y and host_z, so a routine gives the same result whether its
// host function or code made from the ROM's MIPS runs.
const char* const kGameSource = R"(
__attribute__((aligned(256))) int game_x(int a) { return a + 1; }
__attribute__((aligned(256))) int game_y(int a) { return a * 3; }
__attribute__((aligned(256))) int game_z(int a) { return a - 5; }
)";

// LOG[0] is the number of entries and note raises it before storing, so the first tag lands in
// LOG[1]. The tags differ from function to function, across the mods too, which lets a test read
// the order of calls from the log.
const char* const kModASource = R"(
#define LOG ((volatile int*)0x80500000)
static void note(int tag) { LOG[++LOG[0]] = tag; }
extern void a_event(void);
extern void a_other_event(void);
int a_value(int v) { return v * 10; }
void a_fire(void) { a_event(); }
void a_fire_other(void) { a_other_event(); }
void a_on_own_event(void) { note(0xA0); }
void a_on_other_event(void) { note(0xA3); }
void a_hook_x(void) { note(0xA1); }
void a_hook_y(void) { note(0xA2); }
)";
// The dependency "." stands for the mod itself: both callbacks listen to events that mod A
// declares.
const char* const kModADescription = R"({
  "exports": ["a_value", "a_fire", "a_fire_other"],
  "events": ["a_other_event", "a_event"],
  "callbacks": [{"dependency": ".", "event": "a_event", "function": "a_on_own_event"},
                {"dependency": ".", "event": "a_other_event", "function": "a_on_other_event"}],
  "hooks": [{"function": "a_hook_x", "section_rom": "0x1000", "vram": "0x80001000", "at_return": false},
            {"function": "a_hook_y", "section_rom": "0x1000", "vram": "0x80001100", "at_return": false}]
})";

// b_x takes the place of game_x and passes its values through a heap block, so its result depends
// on the allocator, the option store, a game call and an import from mod A at once. For a = 7 and
// scale at its default of 2 it gives (7 - 5) + 70 * 2 = 142. The return hooks log the returned
// value on top of a base: 21 from game_y(7) is logged as 0x2015.
const char* const kModBSource = R"(
#define LOG ((volatile int*)0x80500000)
static void note(int tag) { LOG[++LOG[0]] = tag; }
extern int a_value(int);
extern void a_fire(void);
#include "vuderu_exports.h"
extern int game_z(int);
int b_x(int a) {
    int* block = (int*)vuderu_alloc(16);
    block[0] = a;
    block[1] = (int)vuderu_get_config_u32("scale");
    return game_z(block[0]) + a_value(a) * block[1];
}
void b_fire(void) { a_fire(); }
void b_on_a_event(void) { note(0xB0); }
void b_hook_x_entry(void) { note(0xB1); }
void b_hook_x_return(void) { note(0x1000 + vuderuhook_get_return_s32()); }
void b_hook_y_entry(void) { note(0xB2); }
void b_hook_y_return(void) { note(0x2000 + vuderuhook_get_return_s32()); }
)";
// Routine X is both replaced and hooked here, at entry and at return, while Y is only hooked.
// Imports under "*" are the runtime's own exports rather than another mod's.
const char* const kModBDescription = R"({
  "exports": ["b_fire"],
  "imports": {"mod_a": ["a_value", "a_fire"],
              "*": ["vuderu_get_config_u32", "vuderu_alloc", "vuderuhook_get_return_s32"]},
  "callbacks": [{"dependency": "mod_a", "event": "a_event", "function": "b_on_a_event"}],
  "calls": [{"name": "game_z", "section_rom": "0x1000", "section_vram": "0x80001000", "vram": "0x80001200"}],
  "replacements": [{"function": "b_x", "section_rom": "0x1000", "vram": "0x80001000"}],
  "hooks": [{"function": "b_hook_x_entry", "section_rom": "0x1000", "vram": "0x80001000", "at_return": false},
            {"function": "b_hook_x_return", "section_rom": "0x1000", "vram": "0x80001000", "at_return": true},
            {"function": "b_hook_y_return", "section_rom": "0x1000", "vram": "0x80001100", "at_return": true},
            {"function": "b_hook_y_entry", "section_rom": "0x1000", "vram": "0x80001100", "at_return": false}]
})";

// absent_func and gone_event belong to mod_absent, which write_good_mods does not write. The hook
// on X needs nothing from that mod.
const char* const kModCSource = R"(
#define LOG ((volatile int*)0x80500000)
static void note(int tag) { LOG[++LOG[0]] = tag; }
extern int absent_func(int);
int c_call_absent(int v) { return absent_func(v) + 1; }
void c_on_gone(void) { note(0xC0); }
void c_hook_x(void) { note(0xC1); }
)";
const char* const kModCDescription = R"({
  "exports": ["c_call_absent"],
  "imports": {"mod_absent": ["absent_func"]},
  "callbacks": [{"dependency": "mod_absent", "event": "gone_event", "function": "c_on_gone"}],
  "hooks": [{"function": "c_hook_x", "section_rom": "0x1000", "vram": "0x80001000", "at_return": false}]
})";

// Runs once for the suite because the cross compiling is slow to repeat. An assertion that fails
// here returns before dump_ is allocated, and SetUp checks dump_ for that reason.
void ModLoad::SetUpTestSuite() {
    skip_ = new std::string;
    // The reason is only stored here; SetUp turns it into a skip for each test.
    if (!have_mips_toolchain()) {
        *skip_ = "the MIPS cross toolchain is missing";
        return;
    }
    dir_ = new TempDir;
    std::string error;
    code_a_ = new ModCode;
    code_b_ = new ModCode;
    code_c_ = new ModCode;
    ASSERT_TRUE(build_mod_code(kModASource, kModADescription, *dir_ / "a", *code_a_, error)) << error;
    ASSERT_TRUE(build_mod_code(kModBSource, kModBDescription, *dir_ / "b", *code_b_, error)) << error;
    ASSERT_TRUE(build_mod_code(kModCSource, kModCDescription, *dir_ / "c", *code_c_, error)) << error;

    // The dump: the game routines' MIPS at their ROM places.
    write_file(*dir_ / "game.c", kGameSource);
    ASSERT_TRUE(compile_mips_c(*dir_ / "game.c", *dir_ / "game.o", {}, error)) << error;
    RunOptions link;
    // The text address must equal the game section's link address, or jumps and the words read
    // back below would not match it. The object has no start symbol, so -e names one.
    link.args = {"-Ttext=0x80001000", "-e", "game_x", "-o", (*dir_ / "game.elf").string(), (*dir_ / "game.o").string()};
    const RunResult linked = run_program(*find_tool("mips-linux-gnu-ld"), link);
    ASSERT_EQ(linked.exit_status, 0) << linked.err;
    const std::vector<uint32_t> words = objdump_section_words(*dir_ / "game.elf", ".text", kGameSectionVram, 0x300 / 4, error);
    ASSERT_EQ(words.size(), 0x300u / 4) << error;
    dump_ = new std::vector<uint8_t>(0x10000, 0);
    // N64 ROM data is big-endian, so the top byte goes first: a word 0x11223344 at i = 1 is stored
    // as 11 22 33 44 from kGameSectionRom + 4.
    for (size_t i = 0; i < words.size(); ++i)
        for (int b = 0; b < 4; ++b) (*dump_)[kGameSectionRom + 4 * i + b] = static_cast<uint8_t>(words[i] >> (24 - 8 * b));

    vuderu::overlays::register_section_table(vuderu::overlays::section_table(g_rows, 2), {nullptr, 0});
    vuderu::overlays::set_lookup_miss_hook(nullptr);
    // Must come before the first load, since loading mods may patch these entries.
    g_original_entries[0] = vuderu::mods::read_function_entry(host_x);
    g_original_entries[1] = vuderu::mods::read_function_entry(host_y);
    g_original_entries[2] = vuderu::mods::read_function_entry(host_z);

    vuderu::set_project_version(vuderu::VersionNumber{1, 0, 0, ""});
    vuderu::register_config_path(*dir_ / "config");
    std::filesystem::create_directories(*dir_ / "config" / "mod_config");
    // The names mod B imports under "*" have to be registered before a load links it.
    vuderu::mods::register_runtime_exports();
    vuderu::mods::register_config_exports();
    vuderu::mods::register_hook_exports();
    std::lock_guard lock(mod_registry_mutex());
    // The same id as game.mod_game_id in SetUp and the manifests' game.
    mod_registry().register_mod_game_id("g");
    mod_registry().set_mods_config_path(*dir_ / "config" / "mods.json");
    mod_registry().set_mod_config_directory(*dir_ / "config" / "mod_config");
}

void ModLoad::TearDownTestSuite() {
    delete code_a_;
    delete code_b_;
    delete code_c_;
    delete dump_;
    delete dir_;
    delete skip_;
    dir_ = nullptr;
}

void ModLoad::SetUp() {
    // Comes before the dump_ check, because without the toolchain there is no dump and the test
    // should skip rather than fail.
    if (!skip_->empty()) GTEST_SKIP() << *skip_;
    ASSERT_NE(dump_, nullptr);
    std::filesystem::remove_all(mods());
    std::filesystem::create_directories(mods());
    std::filesystem::remove(*dir_ / "config" / "mods.json");
    {
        // No choices but the (removed) file's: a rescan keeps those the mods
        // of the test before had.
        std::lock_guard lock(mod_registry_mutex());
        // Taken after the registry mutex; keep that order wherever both are held.
        std::lock_guard opened(mod_registry().opened_mods_mutex);
        mod_registry().mods_config_kept.reset();
    }
    vuderu::overlays::prepare_sections();
    vuderu::overlays::load_section(0, static_cast<int32_t>(kGameSectionVram));
    vuderu::overlays::load_section(1, static_cast<int32_t>(0x80002000u));
    // Hands over a copy, so dump_ stays an untouched reference for expect_nothing_loaded.
    vuderu::set_rom_image(std::vector<uint8_t>(*dump_));
    rdram = vuderu::reserve_rdram_window();
    ASSERT_NE(rdram, nullptr);
    game.mod_game_id = "g";
    game.game_id = "test.game";
}

void ModLoad::TearDown() {
    {
        std::lock_guard lock(mod_registry_mutex());
        // The mods are unloaded while the RDRAM window they were loaded into still exists; it is
        // released last.
        mod_registry().unload_mods();
        mod_registry().clear_opened_mods();
    }
    // Comes after the unload, so a protect function installed by a test is still set while the
    // mods are taken out.
    vuderu::mods::set_entry_protect_function(nullptr);
    // GoogleTest runs TearDown after a skipped SetUp too, and then no window was reserved.
    if (rdram) {
        EXPECT_TRUE(vuderu::release_rdram_window(rdram));
    }
}

// B requires A and reads the option "scale" declared here with default 2. The enabled list starts
// with C and names A before B. Call this before scan, which reads mods.json.
void ModLoad::write_good_mods() {
    write_mod_package(mods() / "a.nrm", mod_manifest("mod_a"), *code_a_);
    write_mod_package(mods() / "b.nrm",
                      mod_manifest("mod_b", {"mod_a"}, {},
                                   R"(, "config_schema": {"options": [{"id": "scale", "name": "Scale",
                                      "type": "Number", "default": 2}]})"),
                      *code_b_, true);
    write_mod_package(mods() / "c.nrm", mod_manifest("mod_c", {}, {"mod_absent"}), *code_c_);
    write_file(*dir_ / "config" / "mods.json",
               R"({"enabled_mods": ["mod_c", "mod_a", "mod_b"], "mod_order": ["mod_c", "mod_a", "mod_b"]})");
}

// Any package that fails to open becomes a test failure, so this suits only folders whose mods
// should all open. The saved choices are restored after the scan because they refer to mods by id.
void ModLoad::scan() {
    std::lock_guard lock(mod_registry_mutex());
    testing::internal::CaptureStdout();
    const auto failures = mod_registry().scan_mods_folder(mods());
    testing::internal::GetCapturedStdout();
    for (const auto& f : failures)
        ADD_FAILURE() << f.mod_path << ": " << vuderu::mods::error_to_string(f.error) << " " << f.error_param;
    mod_registry().restore_mods_config();
}

// Returns the errors without judging them, so tests can expect failed loads; an empty list means
// success. The capture must be ended before returning, as GoogleTest allows one stdout capture at
// a time.
std::vector<vuderu::mods::ModLoadErrorDetails> ModLoad::load(uint32_t& ram_used, int32_t address) {
    std::lock_guard lock(mod_registry_mutex());
    testing::internal::CaptureStdout();
    auto errors = mod_registry().load_mods(game, "", rdram, address, ram_used);
    testing::internal::GetCapturedStdout();
    return errors;
}

// Calls by guest address through the lookup, as game code does, with the argument in a0 (r4), the
// stack pointer in r29 and the result from v0 (r2). With nothing loaded, routine X called with 7
// returns 8.
int32_t ModLoad::call(uint32_t vram, int32_t a) {
    vuderu_context ctx;
    std::memset(&ctx, 0, sizeof ctx);
    ctx.r4 = sext(a);
    ctx.r29 = sext(static_cast<int32_t>(0x80400000u));
    // Set after the memset, which would otherwise clear it.
    ctx.f_odd = vuderu::odd_float_base(&ctx, false);
    LOOKUP_FUNC(vram)(rdram, &ctx);
    return static_cast<int32_t>(ctx.r2);
}

std::vector<uint32_t> ModLoad::read_log() {
    std::vector<uint32_t> log;
    const uint32_t count = vuderu::load_u32(rdram, kModLog);
    // Entries start at word 1, after the count. The limit of 63 entries keeps a garbage count from
    // running through memory.
    for (uint32_t i = 1; i <= count && i < 64; ++i) log.push_back(vuderu::load_u32(rdram, kModLog + 4 * i));
    return log;
}

uint32_t ModLoad::mod_function_vram(const std::string& mod_id, const std::string& name) {
    std::lock_guard lock(mod_registry_mutex());
    vuderu::mods::ModRegistry& r = mod_registry();
    const auto index = r.find_mod(mod_id);
    if (!index) return 0;
    const vuderu::mods::OpenedMod& mod = r.opened_mods[*index];
    const N64Vuderu::Context& context = *mod.vuderuiler_context;
    for (const N64Vuderu::Function& f : context.functions) {
        if (f.name == name)
            return f.vram - context.sections[f.section_index].ram_addr + mod.section_vrams[f.section_index];
    }
    return 0;
}

// Checks that an unload or a failed load left no trace in the host code, the lookup, the hooks and
// events, the ROM image or the registry.
void ModLoad::expect_nothing_loaded() {
    vuderu_func* const hosts[3] = {host_x, host_y, host_z};
    const uint32_t vrams[3] = {kRoutineX, kRoutineY, kRoutineZ};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(vuderu::mods::read_function_entry(hosts[i]), g_original_entries[i]) << "entry " << i;
        // Patching an entry needs its page writable, so this shows the protection was put back.
        // The fourth character, private or shared, is dropped.
        EXPECT_EQ(protection_of(reinterpret_cast<const void*>(hosts[i])).substr(0, 3), "r-x") << "entry " << i;
        EXPECT_EQ(vuderu::overlays::find_function(vrams[i]), hosts[i]) << "routine " << i;
    }
    for (uint32_t vram = kModMemory; vram < kModMemory + 0x10000; vram += 4)
        ASSERT_EQ(vuderu::overlays::find_function(vram), nullptr) << std::hex << vram;
    EXPECT_TRUE(vuderu::mods::hook_slots().empty());
    EXPECT_EQ(vuderu::mods::event_callbacks().size(), 0u);
    const auto rom = vuderu::rom_image();
    // The four-iterator form also fails when the lengths differ.
    EXPECT_TRUE(std::equal(rom.begin(), rom.end(), dump_->begin(), dump_->end())) << "the ROM image changed";
    std::lock_guard lock(mod_registry_mutex());
    const vuderu::mods::ModRegistry& r = mod_registry();
    EXPECT_EQ(r.current_mod_game_index, -1);
    EXPECT_TRUE(r.patched_function_entries.empty());
    EXPECT_TRUE(r.shim_functions.empty());
    EXPECT_TRUE(r.loaded_mods_by_id.empty());
    EXPECT_TRUE(r.hook_slot_indices.empty());
}

}  // namespace cvtest
