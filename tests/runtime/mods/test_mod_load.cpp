// Loading enabled mods into the synthetic game, end to end: packages built from
// C at test time, enabled through "mods.json", loaded, and their code run through
// the address lookup; then one row per load failure, each checking that the game
// and the runtime are back as they were and that a load succeeds once the cause
// is gone.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "runtime/mods/function_entry_patch.h"
#include "runtime/mods/mod_events.h"
#include "runtime/mods/mod_folders.h"
#include "runtime/mods/mod_hooks.h"
#include "runtime/mods/runtime_heap.h"
#include "runtime/overlays.h"
#include "runtime/patch_sections.h"
#include "runtime/rdram.h"
#include "runtime/rom_image.h"
#include "runtime/status_register.h"
#include "tests/runtime/mods/mod_load_fixture.h"
#include "tests/modcompiler/symbol_file_builder.h"
#include "tests/support/bps_writer.h"

namespace cvtest {
namespace {

using vuderu::mods::CodeModLoadError;
using vuderu::mods::ModLoadError;
using vuderu::mods::ModLoadErrorDetails;
using vuderu::mods::mod_registry;
using vuderu::mods::mod_registry_mutex;

// The bytes the ROM patches of these tests write.
const Bytes& patch_bytes() {
    static const Bytes bytes = {0xDE, 0xAD, 0xBE, 0xEF};
    return bytes;
}

std::string code_text(CodeModLoadError error, const std::string& detail = "") {
    std::string text = vuderu::mods::error_to_string(error);
    return detail.empty() ? text : text + ": " + detail;
}

std::string describe(const std::vector<ModLoadErrorDetails>& errors) {
    std::string text;
    for (const ModLoadErrorDetails& e : errors)
        text += "{" + e.mod_id + ", " + vuderu::mods::error_to_string(e.error) + ", " + e.error_param + "} ";
    return text;
}

// The size a mod's sections take from the load address: each 16-byte aligned, 1,024 bytes apart.
uint32_t placed_size(const N64Vuderu::Context& context) {
    uint32_t size = 0;
    for (const N64Vuderu::Section& s : context.sections)
        if (!s.fixed_address) size = ((size + s.size + s.bss_size + 15) & ~15u) + 1024;
    return size;
}

TEST_F(ModLoad, EnabledModsLoadLinkReplaceHookAndRun) {
    write_good_mods();
    scan();
    uint32_t ram_used = 0;
    const auto errors = load(ram_used);
    ASSERT_TRUE(errors.empty()) << describe(errors);

    // Placement: mod after mod from the load address, in load order.
    {
        std::lock_guard lock(mod_registry_mutex());
        const auto& r = mod_registry();
        ASSERT_EQ(r.loaded_code_mods.size(), 3u);
        uint32_t expected_start = kModMemory, total = 0;
        for (size_t index : r.loaded_code_mods) {
            const auto& mod = r.opened_mods[index];
            EXPECT_EQ(mod.section_vrams.at(0), expected_start) << mod.manifest.mod_id;
            expected_start += placed_size(*mod.vuderuiler_context);
            total += placed_size(*mod.vuderuiler_context);
        }
        EXPECT_EQ(ram_used, total);
        EXPECT_GT(ram_used, 3u * 1024u);
    }
    vuderu::mods::init_runtime_heap(rdram, kModMemory + ram_used);
    vuderu::store_u32(rdram, kModLog, 0);

    // X is replaced by B: z(7) + a_value(7) * scale (B's option, 2), with the hooks
    // of C, A and B at its entry in mod order and B's return hook reading 142.
    EXPECT_EQ(call(kRoutineX, 7), 2 + 70 * 2);
    EXPECT_EQ(read_log(), (std::vector<uint32_t>{0xC1, 0xA1, 0xB1, 0x1000 + 142}));
    // The replacement takes every call, also a direct one of the host function.
    vuderu_context ctx;
    std::memset(&ctx, 0, sizeof ctx);
    ctx.r4 = 1;
    ctx.r29 = static_cast<gpr>(static_cast<int64_t>(static_cast<int32_t>(0x80400000u)));
    ctx.f_odd = vuderu::odd_float_base(&ctx, false);
    routine_x()(rdram, &ctx);
    EXPECT_EQ(static_cast<int32_t>(ctx.r2), -4 + 10 * 2);
    // The block B allocated lies behind the mods' memory.
    EXPECT_GE(vuderu::mods::runtime_heap_offset() + 0x80000000u, kModMemory + ram_used);

    // Y, which no mod replaces, runs the dump's MIPS compiled again with the hooks
    // built in: A's and B's at its entry in mod order, B's return hook reading 15.
    // The lookup still gives the host function, whose entry leads there.
    vuderu::store_u32(rdram, kModLog, 0);
    EXPECT_EQ(call(kRoutineY, 5), 15);
    EXPECT_EQ(read_log(), (std::vector<uint32_t>{0xA2, 0xB2, 0x2000 + 15}));
    EXPECT_EQ(vuderu::overlays::find_function(kRoutineY), routine_y());
    vuderu::store_u32(rdram, kModLog, 0);
    EXPECT_EQ(call(kRoutineY, -4), -12);
    EXPECT_EQ(read_log(), (std::vector<uint32_t>{0xA2, 0xB2, static_cast<uint32_t>(0x2000 - 12)}));
    // Z is the game's own; it is also what B called directly.
    vuderu::store_u32(rdram, kModLog, 0);
    EXPECT_EQ(call(kRoutineZ, 5), 0);
    EXPECT_TRUE(read_log().empty());

    // A's event (its second: its number counts from A's first), raised through B's
    // import of A's function: A's own callback, then B's; C's callback on an absent
    // optional dependency's event was skipped.
    vuderu::store_u32(rdram, kModLog, 0);
    const uint32_t b_fire = mod_function_vram("mod_b", "b_fire");
    ASSERT_NE(b_fire, 0u);
    call(b_fire, 0);
    EXPECT_EQ(read_log(), (std::vector<uint32_t>{0xA0, 0xB0}));
    // A's first event reaches its own callback alone.
    vuderu::store_u32(rdram, kModLog, 0);
    const uint32_t a_fire_other = mod_function_vram("mod_a", "a_fire_other");
    ASSERT_NE(a_fire_other, 0u);
    call(a_fire_other, 0);
    EXPECT_EQ(read_log(), (std::vector<uint32_t>{0xA3}));
    // Mod functions are reachable by their run-time address.
    EXPECT_EQ(call(mod_function_vram("mod_a", "a_value"), 4), 40);

    // A second load changes nothing.
    uint32_t again = 0;
    {
        std::lock_guard lock(mod_registry_mutex());
        testing::internal::CaptureStdout();
        EXPECT_TRUE(mod_registry().load_mods(game, "", rdram, kModMemory, again).empty());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Mods already loaded!\n");
    }
    EXPECT_EQ(again, ram_used);

    // Unloading writes every entry back, the regenerated Y's among them.
    {
        std::lock_guard lock(mod_registry_mutex());
        mod_registry().unload_mods();
    }
    expect_nothing_loaded();
    vuderu::store_u32(rdram, kModLog, 0);
    EXPECT_EQ(call(kRoutineY, 5), 15);
    EXPECT_TRUE(read_log().empty());
}

TEST_F(ModLoad, APatchedLoadRunsOnThePatchedRomImage) {
    write_good_mods();
    const Bytes patch = bps_patch_replacing(*dump_, 0x8000, patch_bytes());
    write_mod_package(mods() / "c.nrm", mod_manifest("mod_c", {}, {"mod_absent"}), *code_c_, false,
                      {{"patch.bps", std::string(patch.begin(), patch.end())}});
    scan();
    uint32_t ram_used = 0;
    const auto errors = load(ram_used);
    ASSERT_TRUE(errors.empty()) << describe(errors);
    Bytes expected = *dump_;
    std::copy_n(patch_bytes().begin(), 4, expected.begin() + 0x8000);
    const auto rom = vuderu::rom_image();
    EXPECT_TRUE(std::equal(rom.begin(), rom.end(), expected.begin(), expected.end())) << "the ROM patch is missing";
    // Hooked routines still come from the game's code.
    vuderu::store_u32(rdram, kModLog, 0);
    EXPECT_EQ(call(kRoutineY, 2), 6);
    EXPECT_EQ(read_log(), (std::vector<uint32_t>{0xA2, 0xB2, 0x2000 + 6}));
}

// Unloading gives back the ROM image a patch replaced, whatever the patch did to
// its size: a later load patches the dump again (its source CRC would not match
// the patched image), and a patch mod switched off in between leaves no trace.
TEST_F(ModLoad, UnloadingGivesBackTheRomImageAPatchReplaced) {
    const Bytes& dump = *dump_;
    auto replaced = [&](size_t offset, const Bytes& bytes) {
        Bytes target = dump;
        std::copy(bytes.begin(), bytes.end(), target.begin() + static_cast<std::ptrdiff_t>(offset));
        return target;
    };
    // The dump's first `keep` bytes, then `tail`.
    auto cut_and_extended = [&](size_t keep, const Bytes& tail) {
        Bytes target(dump.begin(), dump.begin() + static_cast<std::ptrdiff_t>(keep));
        target.insert(target.end(), tail.begin(), tail.end());
        BpsPatchSpec spec{dump.size(), target.size(), {}, {{BpsKind::SourceRead, keep}}, target};
        if (!tail.empty()) spec.actions.push_back({BpsKind::TargetRead, tail.size(), 0, tail});
        return std::pair{encode_bps_patch(spec, dump), target};
    };
    struct Row {
        const char* name;
        Bytes patch;
        Bytes target;
    };
    Bytes scattered = dump;
    for (size_t offset = 0x40; offset < dump.size(); offset += 0x777) scattered[offset] ^= 0x5A;
    const auto [grow_patch, grown] = cut_and_extended(dump.size(), Bytes(0x300, 0xA5));
    const auto [shrink_patch, shrunk] = cut_and_extended(dump.size() / 2, {});
    const std::vector<Row> rows = {
        {"four bytes replaced", bps_patch_replacing(dump, 0x8000, patch_bytes()), replaced(0x8000, patch_bytes())},
        {"bytes changed all over", encode_bps_patch({dump.size(), dump.size(), {},
                                                     {{BpsKind::TargetRead, dump.size(), 0, scattered}}, scattered},
                                                    dump),
         scattered},
        {"the image grown", grow_patch, grown},
        {"the image cut short", shrink_patch, shrunk},
    };
    auto rom_is = [](const Bytes& want) {
        const auto rom = vuderu::rom_image();
        return std::equal(rom.begin(), rom.end(), want.begin(), want.end());
    };
    auto unload = [] {
        std::lock_guard lock(mod_registry_mutex());
        mod_registry().unload_mods();
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::filesystem::remove_all(mods());
        std::filesystem::create_directories(mods());
        write_good_mods();
        write_mod_package(mods() / "c.nrm", mod_manifest("mod_c", {}, {"mod_absent"}), *code_c_, false,
                          {{"patch.bps", std::string(row.patch.begin(), row.patch.end())}});
        scan();
        {
            // The row before switched mod_c off, and a rescan keeps the choices.
            std::lock_guard lock(mod_registry_mutex());
            mod_registry().enable_mod("mod_c", true, false);
        }
        uint32_t ram_used = 0;
        for (int round = 0; round < 2; ++round) {
            const auto errors = load(ram_used);
            ASSERT_TRUE(errors.empty()) << "round " << round << ": " << describe(errors);
            EXPECT_TRUE(rom_is(row.target)) << "round " << round;
            unload();
            expect_nothing_loaded();
        }
        {
            std::lock_guard lock(mod_registry_mutex());
            mod_registry().enable_mod("mod_c", false, false);
        }
        const auto errors = load(ram_used);
        ASSERT_TRUE(errors.empty()) << describe(errors);
        EXPECT_TRUE(rom_is(dump)) << "the switched-off mod's patch is in the image";
        unload();
    }
}

// Loaded mods run from what their opened mods own (code handles, manifests, open
// packages): no way of forgetting the opened mods does so while they are loaded,
// so the game keeps running their code; once unloaded, a scan works again.
TEST_F(ModLoad, LoadedModsOutliveEveryRescan) {
    write_good_mods();
    scan();
    uint32_t ram_used = 0;
    const auto errors = load(ram_used);
    ASSERT_TRUE(errors.empty()) << describe(errors);
    vuderu::mods::init_runtime_heap(rdram, kModMemory + ram_used);
    // A package changed on disk meanwhile: a rescan would open it in place of the loaded one.
    std::filesystem::remove(mods() / "c.nrm");
    const std::pair<const char*, std::function<void()>> rescans[] = {
        {"the runtime's scan", [] { vuderu::mods::scan_mods(); }},
        {"the registry's scan", [this] { mod_registry().scan_mods_folder(mods()); }},
        {"the registry's clearing", [] { mod_registry().clear_opened_mods(); }},
        {"the frontend's clearing", [] { vuderu::mods::clear_opened_mods(); }},
    };
    for (const auto& [name, rescan] : rescans) {
        SCOPED_TRACE(name);
        {
            std::lock_guard lock(mod_registry_mutex());
            testing::internal::CaptureStdout();
            rescan();
            testing::internal::GetCapturedStdout();
            const auto& r = mod_registry();
            ASSERT_EQ(r.num_opened_mods(), 3u);
            for (const char* id : {"mod_a", "mod_b", "mod_c"}) {
                const auto index = r.find_mod(id);
                ASSERT_TRUE(index.has_value()) << id;
                EXPECT_NE(r.opened_mods[*index].code_handle, nullptr) << id;
            }
            EXPECT_TRUE(r.is_mod_enabled("mod_c"));
            EXPECT_NE(r.current_mod_game_index, -1);
        }
        vuderu::store_u32(rdram, kModLog, 0);
        EXPECT_EQ(call(kRoutineX, 7), 2 + 70 * 2);
        EXPECT_EQ(read_log(), (std::vector<uint32_t>{0xC1, 0xA1, 0xB1, 0x1000 + 142}));
    }
    {
        std::lock_guard lock(mod_registry_mutex());
        mod_registry().unload_mods();
    }
    scan();
    std::lock_guard lock(mod_registry_mutex());
    EXPECT_EQ(mod_registry().num_opened_mods(), 2u);
}

TEST_F(ModLoad, AnImportOfAnAbsentOptionalDependencyEndsTheProgramWhenCalled) {
    write_good_mods();
    scan();
    uint32_t ram_used = 0;
    ASSERT_TRUE(load(ram_used).empty());
    const uint32_t c_call = mod_function_vram("mod_c", "c_call_absent");
    ASSERT_NE(c_call, 0u);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(call(c_call, 1), testing::ExitedWithCode(1),
                "Fatal error in mod \"Mod mod_c\": Called function \"absent_func\" in unmet optional dependency "
                "\"mod_absent\"\\.\n(.|\n)*Exiting with exit status '1'\\. Function unmet_dependency_handler, at "
                "file [^\n]*mod_link\\.cpp:[0-9]+");
}

TEST_F(ModLoad, ALoadWithoutReplacementsCountsAsLoaded) {
    std::string error;
    ModCode code;
    ASSERT_TRUE(build_mod_code("int d_value(int v) { return v * 2; }\n", R"({"exports": ["d_value"]})", *dir_ / "d",
                               code, error))
        << error;
    write_mod_package(mods() / "d.nrm", mod_manifest("mod_d"), code);
    scan();
    uint32_t first = 0, second = 0;
    ASSERT_TRUE(load(first).empty());
    const uint32_t a_value = mod_function_vram("mod_d", "d_value");
    vuderu_func* const loaded = vuderu::overlays::find_function(a_value);
    ASSERT_NE(loaded, nullptr);
    std::lock_guard lock(mod_registry_mutex());
    testing::internal::CaptureStdout();
    EXPECT_TRUE(mod_registry().load_mods(game, "", rdram, kModMemory, second).empty());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Mods already loaded!\n");
    EXPECT_EQ(second, first);
    EXPECT_EQ(vuderu::overlays::find_function(a_value), loaded);
}

// Two names of one function in the object: the packer makes one function of
// them, at one address, which loads and runs.
TEST_F(ModLoad, AFunctionOfTwoNamesIsOneFunctionThatLoads) {
    std::string error;
    ModCode code;
    ASSERT_TRUE(build_mod_code("int d_value(int v) { return v * 2; }\n"
                               "int d_alias(int) __attribute__((alias(\"d_value\")));\n",
                               R"({"exports": ["d_value"]})", *dir_ / "d", code, error))
        << error;
    write_mod_package(mods() / "d.nrm", mod_manifest("mod_d"), code);
    scan();
    uint32_t used = 0;
    const auto errors = load(used);
    ASSERT_TRUE(errors.empty()) << describe(errors);
    EXPECT_EQ(call(mod_function_vram("mod_d", "d_value"), 21), 42);
}

// Which mods take part: one that an enabled mod requires, though not enabled
// itself; an enabled mod of a custom game mode only when that mode is played.
TEST_F(ModLoad, ARequiredModLoadsUnenabledAndACustomGameModeOnlyInItsOwnMode) {
    write_good_mods();
    write_mod_package(mods() / "mode.nrm", mod_manifest("mod_mode", {}, {}, R"(, "custom_gamemode": true)"), ModCode{});
    write_file(*dir_ / "config" / "mods.json",
               R"({"enabled_mods": ["mod_b", "mod_mode"], "mod_order": ["mod_c", "mod_a", "mod_b", "mod_mode"]})");
    scan();
    std::lock_guard lock(mod_registry_mutex());
    auto& r = mod_registry();
    for (const auto& [mode, want] :
         {std::pair{std::string{}, std::set<std::string>{"mod_a", "mod_b"}},
          std::pair{std::string{"mod_mode"}, std::set<std::string>{"mod_a", "mod_b", "mod_mode"}}}) {
        SCOPED_TRACE(mode);
        uint32_t ram_used = 0;
        testing::internal::CaptureStdout();
        const auto errors = r.load_mods(game, mode, rdram, kModMemory, ram_used);
        testing::internal::GetCapturedStdout();
        EXPECT_TRUE(errors.empty()) << describe(errors);
        std::set<std::string> loaded;
        for (const auto& entry : r.loaded_mods_by_id) loaded.insert(entry.first);
        EXPECT_EQ(loaded, want);
        r.unload_mods();
    }
}

int fail_protection(void*, size_t, int) {
    errno = EACCES;
    return -1;
}

// A row of the failure table: what to set up beside (or instead of) the good
// mods, and the errors expected (a parameter ending in '*' is a prefix).
struct FailureRow {
    const char* name;
    std::function<void()> setup;
    std::function<std::vector<ModLoadErrorDetails>()> expected;
    std::function<void()> undo = [] {};
    int32_t load_address = static_cast<int32_t>(kModMemory);
};

TEST_F(ModLoad, EveryFailureIsReportedAndTakenBackWhole) {
    std::string error;
    auto build = [&](const char* source, const char* description,
                     const std::function<void(N64Vuderu::Context&)>& edit = nullptr) {
        ModCode code;
        EXPECT_TRUE(build_mod_code(source, description, *dir_ / "d", code, error, edit)) << error;
        return code;
    };
    const char* d_source = "extern int other(int); int d_func(int v) { return other(v) + 2; }\n";
    const std::string a_manifest = mod_manifest("mod_a");
    auto index_of = [](const std::string& id) {
        std::lock_guard lock(mod_registry_mutex());
        return *mod_registry().find_mod(id);
    };
    auto write_d = [&](const ModCode& code, const std::vector<std::string>& deps = {"mod_a"}) {
        write_mod_package(mods() / "d.nrm", mod_manifest("mod_d", deps), code);
    };
    const std::string replace_d = R"({"replacements": [{"function": "d_func", "section_rom": "0x1000", "vram": "%s"}],
                                      "calls": [{"name": "other", "section_rom": "0x1000", "section_vram": "0x80001000",
                                                 "vram": "0x80001100"}]})";
    auto replacing = [&](const char* vram) {
        std::string text = replace_d;
        text.replace(text.find("%s"), 2, vram);
        return text;
    };
    auto good_mods = [&] { write_good_mods(); };
    auto write_patching_c = [&](const Bytes& patch) {
        write_mod_package(mods() / "c.nrm", mod_manifest("mod_c", {}, {"mod_absent"}), *code_c_, false,
                          {{"patch.bps", std::string(patch.begin(), patch.end())}});
    };
    // A crafted package: one section (placed, or at a fixed address), with the
    // function fixed_fn of 8 bytes and, where the section holds it, a 32-bit
    // relocation that the loader adds to.
    struct Crafted {
        uint32_t flags = 0, vram = 0x80000000u, size = 0x40, bss = 0, function_offset = 0;
    };
    auto crafted = [&](const Crafted& c, const std::string& id = "mod_d") {
        SymFile file;
        file.strings = "fixed_fn";
        SymSection section;
        section.flags = c.flags;
        section.vram = c.vram;
        section.size = c.size;
        section.bss_size = c.bss;
        section.functions = {{c.function_offset, 8}};
        if (c.size >= 0x34) section.relocs = {{0x30, 2, 0, 0x80000000u}};  // a word, in section 0 itself
        file.sections = {section};
        file.exports = {{0, 0, 8}};
        ModCode code;
        code.symbols = file.bytes();
        code.binary = {0x03, 0xE0, 0x00, 0x08, 0, 0, 0, 0};  // jr $ra; nop
        code.binary.resize(std::max(c.size, c.function_offset + 8));
        write_mod_package(mods() / (id + ".nrm"), mod_manifest(id, {}), code);
    };
    auto fixed_section_at = [&](uint32_t vram) { crafted({.flags = 3, .vram = vram}); };  // fixed, globally loaded
    // A crafted package of `sections` whose first two functions are fixed_fn and
    // twin_fn, each section's bytes at the binary's start.
    auto twins = [&](const std::vector<SymSection>& sections) {
        SymFile file;
        file.strings = "fixed_fntwin_fn";
        file.sections = sections;
        file.exports = {{0, 0, 8}, {1, 8, 7}};
        ModCode code;
        code.symbols = file.bytes();
        code.binary = {0x03, 0xE0, 0x00, 0x08, 0, 0, 0, 0};  // jr $ra; nop
        code.binary.resize(0x40);
        write_mod_package(mods() / "d.nrm", mod_manifest("mod_d", {}), code);
    };
    auto section_of = [](uint32_t flags, uint32_t vram, std::vector<std::array<uint32_t, 2>> functions) {
        SymSection section;
        section.flags = flags;
        section.vram = vram;
        section.size = 0x40;
        section.functions = std::move(functions);
        return section;
    };
    // mod_d of the symbol file `file`, with a binary of 0x40 zero bytes.
    auto write_symbols_of_d = [&](const SymFile& file) {
        ModCode code;
        code.symbols = file.bytes();
        code.binary.resize(0x40);
        write_mod_package(mods() / "d.nrm", mod_manifest("mod_d", {}), code);
    };
    const std::string unparsed = code_text(CodeModLoadError::FailedToParseSymbolFile);
    const std::string unplaced = code_text(CodeModLoadError::CodeCannotBePlaced);
    auto hooking = [](const char* vram) {
        return std::string(R"({"hooks": [{"function": "d_hook", "section_rom": "0x1000", "vram": ")") + vram +
               R"(", "at_return": false}]})";
    };

    const std::vector<FailureRow> rows = {
        {"a missing dependency",
         [&] {
             good_mods();
             std::filesystem::remove(mods() / "a.nrm");
         },
         [] { return std::vector<ModLoadErrorDetails>{{"mod_b", ModLoadError::MissingDependency, "mod_a"}}; }},
        {"a dependency's version",
         [&] {
             good_mods();
             write_mod_package(mods() / "b.nrm", mod_manifest("mod_b", {"mod_a:2.0.0"}), *code_b_);
         },
         [] {
             return std::vector<ModLoadErrorDetails>{
                 {"mod_b", ModLoadError::WrongDependencyVersion, "requires mod \"mod_a\" 2.0.0, got 1.0.0"}};
         }},
        {"a newer project version",
         [&] {
             good_mods();
             std::string manifest = a_manifest;
             manifest.replace(manifest.find("0.1.0"), 5, "99.0.0");
             write_mod_package(mods() / "a.nrm", manifest, *code_a_);
         },
         [] { return std::vector<ModLoadErrorDetails>{{"mod_a", ModLoadError::RequiresNewerVersion, "99.0.0"}}; }},
        {"two ROM patches",
         [&] {
             good_mods();
             write_mod_package(mods() / "a.nrm", a_manifest, *code_a_, false, {{"patch.bps", "BPS1"}});
             write_mod_package(mods() / "c.nrm", mod_manifest("mod_c", {}, {"mod_absent"}), *code_c_, false,
                               {{"patch.bps", "BPS1"}});
         },
         [&] {
             const bool a_first = index_of("mod_a") < index_of("mod_c");
             return std::vector<ModLoadErrorDetails>{{a_first ? "mod_c" : "mod_a", ModLoadError::RomPatchConflict,
                                                      std::string("conflicts with Mod ") + (a_first ? "mod_a" : "mod_c")}};
         }},
        {"an invalid ROM patch",
         [&] {
             good_mods();
             write_mod_package(mods() / "a.nrm", a_manifest, *code_a_, false, {{"patch.bps", "not a patch"}});
         },
         [] { return std::vector<ModLoadErrorDetails>{{"mod_a", ModLoadError::InvalidRomPatch, ""}}; }},
        {"a ROM patch followed by a missing dependency",
         [&] {
             good_mods();
             std::filesystem::remove(mods() / "a.nrm");
             write_patching_c(bps_patch_replacing(*dump_, 0x8000, patch_bytes()));
         },
         [] { return std::vector<ModLoadErrorDetails>{{"mod_b", ModLoadError::MissingDependency, "mod_a"}}; }},
        {"a ROM patch made for another dump",
         [&] {
             good_mods();
             Bytes other = *dump_;
             other[0] ^= 0xFF;
             write_patching_c(bps_patch_replacing(other, 0x8000, patch_bytes()));
         },
         [] { return std::vector<ModLoadErrorDetails>{{"mod_c", ModLoadError::InvalidRomPatch, ""}}; }},
        {"a hook on a routine that does not exist",
         [&] {
             good_mods();
             write_d(build("void d_hook(void) {}\n", hooking("0x80001010").c_str()));
         },
         [] {
             return std::vector<ModLoadErrorDetails>{
                 {"", ModLoadError::FailedToLoadCode,
                  code_text(CodeModLoadError::HookedFunctionNotFound, "section: 0x1000 func: 0x80001010")}};
         }},
        {"a hook on a routine whose host function serves two game addresses",
         [&] {
             good_mods();
             write_d(build("void d_hook(void) {}\n", hooking("0x80001200").c_str()));
         },
         [] {
             return std::vector<ModLoadErrorDetails>{
                 {"", ModLoadError::FailedToLoadCode,
                  code_text(CodeModLoadError::InternalError,
                            "section: 0x1000 func: 0x80001200 its host function serves 2 game "
                            "addresses (0x80001200 and 0x80002000)*")}};
         }},
        {"a hook on a routine whose host function an earlier hooked routine uses",
         [&] {
             good_mods();
             write_d(build("void d_hook(void) {}\n",
                           R"({"hooks": [{"function": "d_hook", "section_rom": "0x2000", "vram": "0x80002000"},
                                         {"function": "d_hook", "section_rom": "0x1000", "vram": "0x80001200"}]})"));
         },
         [] {
             return std::vector<ModLoadErrorDetails>{
                 {"", ModLoadError::FailedToLoadCode,
                  code_text(CodeModLoadError::FunctionNotHookable, "section: 0x2000 func: 0x80002000")}};
         }},
        {"a symbol file without its binary",
         [&] {
             good_mods();
             ModCode code = *code_a_;
             code.binary.clear();
             write_mod_package(mods() / "d.nrm", mod_manifest("mod_d"), code);
         },
         [] {
             return std::vector<ModLoadErrorDetails>{
                 {"mod_d", ModLoadError::FailedToLoadCode, code_text(CodeModLoadError::SymbolFileWithoutBinary)}};
         }},
        {"a dependency missing from the manifest",
         [&] {
             good_mods();
             write_d(build(d_source, R"({"imports": {"other_mod": ["other"]}})"), {});
         },
         [] {
             return std::vector<ModLoadErrorDetails>{
                 {"mod_d", ModLoadError::FailedToLoadCode, code_text(CodeModLoadError::DependencyNotInManifest)}};
         }},
        {"an import not found",
         [&] {
             good_mods();
             write_d(build(d_source, R"({"imports": {"mod_a": ["other"]}})"));
         },
         [] {
             return std::vector<ModLoadErrorDetails>{{"mod_d", ModLoadError::FailedToLoadCode,
                                                      code_text(CodeModLoadError::ImportNotFound, "mod_a:other")}};
         }},
        {"an event not found",
         [&] {
             good_mods();
             write_d(build("int d_func(int v) { return v; }\n",
                           R"({"callbacks": [{"dependency": "mod_a", "event": "no_event", "function": "d_func"}]})"));
         },
         [] {
             return std::vector<ModLoadErrorDetails>{
                 {"mod_d", ModLoadError::FailedToLoadCode,
                  code_text(CodeModLoadError::CallbackEventNotFound, "mod_a:no_event")}};
         }},
        {"a replaced routine that does not exist",
         [&] {
             good_mods();
             write_d(build(d_source, replacing("0x80001010").c_str()));
         },
         [] {
             return std::vector<ModLoadErrorDetails>{
                 {"mod_d", ModLoadError::FailedToLoadCode,
                  code_text(CodeModLoadError::ReplacedFunctionNotFound, "section: 0x1000 func: 0x80001010")}};
         }},
        {"a routine the base patches replaced",
         [&] {
             good_mods();
             write_d(build(d_source, replacing("0x80001100").c_str()));
             static const vuderu::overlays::CodeSectionFunction patched[] = {{routine_y(), 0, 0x100}};
             static vuderu::overlays::CodeSection patch_rows[] = {
                 vuderu::overlays::code_section(0x900000, 0x8F000000, 0x100, 0, patched)};
             static const uint8_t patch_data[0x100] = {};
             vuderu::overlays::register_patch_sections(patch_data, sizeof patch_data, patch_rows, 1);
         },
         [] {
             return std::vector<ModLoadErrorDetails>{
                 {"mod_d", ModLoadError::FailedToLoadCode,
                  code_text(CodeModLoadError::ReplacesBasePatchedFunction, "section: 0x1000 func: 0x80001100")}};
         },
         [] { vuderu::overlays::register_patch_sections(nullptr, 0, nullptr, 0); }},
        {"two mods replacing one routine",
         [&] {
             good_mods();
             write_d(build(d_source, replacing("0x80001000").c_str()));
         },
         [&] {
             const bool b_first = index_of("mod_b") < index_of("mod_d");
             return std::vector<ModLoadErrorDetails>{{b_first ? "mod_d" : "mod_b", ModLoadError::FailedToLoadCode,
                                                      code_text(CodeModLoadError::ConflictsWithOtherMod,
                                                                b_first ? "mod_b" : "mod_d")}};
         }},
        {"hooks without a dump",
         [&] {
             good_mods();
             vuderu::set_rom_image({});
         },
         [] {
             const std::string text = code_text(CodeModLoadError::HooksUnavailable);
             return std::vector<ModLoadErrorDetails>{{"mod_a", ModLoadError::FailedToLoadCode, text},
                                                     {"mod_b", ModLoadError::FailedToLoadCode, text},
                                                     {"mod_c", ModLoadError::FailedToLoadCode, text}};
         },
         [&] { vuderu::set_rom_image(std::vector<uint8_t>(*dump_)); }},
        {"a missing offline library",
         [&] {
             good_mods();
             write_mod_package(mods() / "x.offline.nrm", mod_manifest("mod_x"), *code_a_);
         },
         [&] {
             return std::vector<ModLoadErrorDetails>{
                 {"mod_x", ModLoadError::FailedToLoadCode,
                  code_text(CodeModLoadError::FailedToLoadOfflineLibrary, (mods() / "x.offline.so").string())}};
         }},
        {"a section past the binary",
         [&] {
             good_mods();
             write_d(build("int d_func(int v) { return v; }\n", R"({"exports": ["d_func"]})",
                           [](N64Vuderu::Context& c) { c.sections[0].size += 0x10000; }));
         },
         [&] {
             return std::vector<ModLoadErrorDetails>{
                 {"mod_d", ModLoadError::FailedToLoadCode, unparsed + ": section 0 (0x*"}};
         }},
        {"sections past the RDRAM window",
         [&] { good_mods(); },
         [&] {
             const std::string text = unplaced + ": section 0 placed at 0x9FFFFFF0 (0x*";
             return std::vector<ModLoadErrorDetails>{{"mod_a", ModLoadError::FailedToLoadCode, text},
                                                     {"mod_b", ModLoadError::FailedToLoadCode, text},
                                                     {"mod_c", ModLoadError::FailedToLoadCode, text}};
         },
         [] {}, static_cast<int32_t>(0x9FFFFFF0u)},
        {"a fixed section below RDRAM",
         [&] {
             good_mods();
             fixed_section_at(0x7F000100u);
         },
         [&] {
             return std::vector<ModLoadErrorDetails>{
                 {"mod_d", ModLoadError::FailedToLoadCode,
                  unplaced + ": section 0 at its fixed address 0x7F000100 (0x40 bytes) lies outside RDRAM "
                             "0x80000000-0xA0000000"}};
         }},
        {"a fixed section across RDRAM's end",
         [&] {
             good_mods();
             fixed_section_at(0x9FFFFFE0u);
         },
         [&] {
             return std::vector<ModLoadErrorDetails>{
                 {"mod_d", ModLoadError::FailedToLoadCode,
                  unplaced + ": section 0 at its fixed address 0x9FFFFFE0 (0x40 bytes) lies outside RDRAM "
                             "0x80000000-0xA0000000"}};
         }},
        // The heap behind the mods needs its least 192 bytes before the window's
        // end, past the 1024 bytes that follow the last section.
        {"a mod whose memory would end past the window's end",
         [&] { crafted({.size = 8, .bss = 0xA0000000u - kModMemory - 8}); },
         [&] {
             return std::vector<ModLoadErrorDetails>{
                 {"mod_d", ModLoadError::FailedToLoadCode,
                  unplaced + ": the mod memory would end at 0xA0000400, which leaves the runtime heap less than its "
                             "0xC0 bytes before 0xA0000000"}};
         }},
        {"a fixed section over a game routine",
         [&] {
             good_mods();
             fixed_section_at(kRoutineY);
         },
         [&] {
             return std::vector<ModLoadErrorDetails>{
                 {"mod_d", ModLoadError::FailedToLoadCode,
                  unplaced + ": section 0 at its fixed address 0x80001100 (0x40 bytes) lies over the game's code at "
                             "0x80001000-0x80001300; a mod takes a game routine over only by a replacement"}};
         }},
        {"two mods' functions at one fixed address",
         [&] {
             good_mods();
             crafted({.flags = 3, .vram = 0x80600000u}, "mod_d");
             crafted({.flags = 3, .vram = 0x80600000u}, "mod_e");
         },
         [&] {
             // The refusal names the mod already there and its function.
             const bool d_first = index_of("mod_d") < index_of("mod_e");
             return std::vector<ModLoadErrorDetails>{
                 {d_first ? "mod_e" : "mod_d", ModLoadError::FailedToLoadCode,
                  unplaced + ": function fixed_fn at 0x80600000 would take the place of function fixed_fn of mod " +
                      (d_first ? "mod_d" : "mod_e") + ", which that mod puts at the same address"}};
         }},
        // One mod's own functions at one address: the second would take the
        // first one's place, as another mod's would.
        {"one mod's two fixed sections at one address, a function at the start of each",
         [&] { twins({section_of(3, 0x80700000u, {{0, 8}}), section_of(3, 0x80700000u, {{0, 8}})}); },
         [&] {
             return std::vector<ModLoadErrorDetails>{
                 {"mod_d", ModLoadError::FailedToLoadCode,
                  unplaced + ": function twin_fn at 0x80700000 would take the place of function fixed_fn, which the "
                             "mod puts at the same address"}};
         }},
        {"one placed section with two functions at its start",
         [&] { twins({section_of(0, 0x80000000u, {{0, 8}, {0, 8}})}); },
         [&] {
             return std::vector<ModLoadErrorDetails>{
                 {"mod_d", ModLoadError::FailedToLoadCode,
                  unplaced + ": function twin_fn at 0x81000000 would take the place of function fixed_fn, which the "
                             "mod puts at the same address"}};
         }},
        {"an empty and an 8-byte function at one offset",
         [&] { twins({section_of(0, 0x80000000u, {{0x10, 0}, {0x10, 8}})}); },
         [&] {
             return std::vector<ModLoadErrorDetails>{
                 {"mod_d", ModLoadError::FailedToLoadCode,
                  unplaced + ": function twin_fn at 0x81000010 would take the place of function fixed_fn, which the "
                             "mod puts at the same address"}};
         }},
        {"a function outside its section",
         [&] {
             good_mods();
             crafted({.function_offset = 0x40});
         },
         [&] {
             return std::vector<ModLoadErrorDetails>{
                 {"mod_d", ModLoadError::FailedToLoadCode,
                  unparsed + ": function fixed_fn (0x8 bytes at 0x80000040) lies outside section 0 (0x40 bytes at "
                             "0x80000000)"}};
         }},
        // The symbol reader's refusals are said in the list too, as the placement's are.
        {"one export name given to two functions",
         [&] {
             good_mods();
             SymFile file;
             file.strings = "fixed_fn";
             file.sections = {section_of(0, 0x80000000u, {{0, 8}, {8, 8}})};
             file.exports = {{0, 0, 8}, {1, 0, 8}};
             write_symbols_of_d(file);
         },
         [&] {
             return std::vector<ModLoadErrorDetails>{
                 {"mod_d", ModLoadError::FailedToLoadCode,
                  unparsed + ": Functions 0 and 1 are both exported as fixed_fn"}};
         }},
        {"a symbol file of another version",
         [&] {
             good_mods();
             SymFile file;
             file.version = 2;
             write_symbols_of_d(file);
         },
         [&] {
             return std::vector<ModLoadErrorDetails>{
                 {"mod_d", ModLoadError::FailedToLoadCode,
                  unparsed + ": The symbol file is of version 2; version 1 is read"}};
         }},
        {"an entry whose protection cannot change",
         [&] {
             good_mods();
             vuderu::mods::set_entry_protect_function(fail_protection);
         },
         [] {
             return std::vector<ModLoadErrorDetails>{
                 {"mod_b", ModLoadError::FailedToLoadCode,
                  code_text(CodeModLoadError::InternalError, "section: 0x1000 func: 0x80001000: cannot make the code*")}};
         },
         [] { vuderu::mods::set_entry_protect_function(nullptr); }},
        {"a host function serving two game addresses",
         [&] {
             good_mods();
             write_d(build(d_source, replacing("0x80001200").c_str()));
         },
         [] {
             return std::vector<ModLoadErrorDetails>{
                 {"mod_d", ModLoadError::FailedToLoadCode,
                  code_text(CodeModLoadError::InternalError,
                            "section: 0x1000 func: 0x80001200: cannot be replaced: its host function serves 2 game "
                            "addresses (0x80001200 and 0x80002000)*")}};
         }},
    };

    for (const FailureRow& row : rows) {
        SCOPED_TRACE(row.name);
        std::filesystem::remove_all(mods());
        std::filesystem::create_directories(mods());
        row.setup();
        scan();
        uint32_t ram_used = 0;
        std::vector<ModLoadErrorDetails> errors;
        {
            std::lock_guard lock(mod_registry_mutex());
            testing::internal::CaptureStdout();
            errors = mod_registry().load_mods(game, "", rdram, row.load_address, ram_used);
            testing::internal::GetCapturedStdout();
        }
        auto expected = row.expected();
        // Within a step, errors come in mod-index order, which is the folder's listing order.
        auto by_mod = [](const ModLoadErrorDetails& a, const ModLoadErrorDetails& b) { return a.mod_id < b.mod_id; };
        std::stable_sort(errors.begin(), errors.end(), by_mod);
        std::stable_sort(expected.begin(), expected.end(), by_mod);
        ASSERT_EQ(errors.size(), expected.size()) << describe(errors);
        for (size_t i = 0; i < errors.size(); ++i) {
            EXPECT_EQ(errors[i].mod_id, expected[i].mod_id) << describe(errors);
            EXPECT_EQ(errors[i].error, expected[i].error) << describe(errors);
            const std::string& want = expected[i].error_param;
            if (!want.empty() && want.back() == '*') {
                EXPECT_EQ(errors[i].error_param.substr(0, want.size() - 1), want.substr(0, want.size() - 1));
            } else {
                EXPECT_EQ(errors[i].error_param, want);
            }
        }
        row.undo();
        expect_nothing_loaded();

        // Once the cause is gone, the next load succeeds.
        std::filesystem::remove_all(mods());
        std::filesystem::create_directories(mods());
        write_good_mods();
        scan();
        const auto second = load(ram_used);
        EXPECT_TRUE(second.empty()) << describe(second);
        vuderu::store_u32(rdram, kModLog, 0);
        vuderu::mods::init_runtime_heap(rdram, kModMemory + ram_used);
        EXPECT_EQ(call(kRoutineX, 7), 142);
        std::lock_guard lock(mod_registry_mutex());
        mod_registry().unload_mods();
    }
}

TEST_F(ModLoad, AReplacementOfABasePatchedRoutineWithTheFlagLoads) {
    std::string error;
    ModCode code;
    ASSERT_TRUE(build_mod_code(
        "int d_func(int v) { return v * 100; }\n",
        R"({"replacements": [{"function": "d_func", "section_rom": "0x1000", "vram": "0x80001100"}]})", *dir_ / "d",
        code, error, [](N64Vuderu::Context& c) { c.replacements.at(0).flags = 1; }))
        << error;
    write_mod_package(mods() / "d.nrm", mod_manifest("mod_d"), code);
    static const vuderu::overlays::CodeSectionFunction patched[] = {{routine_y(), 0, 0x100}};
    static vuderu::overlays::CodeSection patch_rows[] = {
        vuderu::overlays::code_section(0x900000, 0x8F000000, 0x100, 0, patched)};
    static const uint8_t patch_data[0x100] = {};
    vuderu::overlays::register_patch_sections(patch_data, sizeof patch_data, patch_rows, 1);
    scan();
    uint32_t ram_used = 0;
    const auto errors = load(ram_used);
    vuderu::overlays::register_patch_sections(nullptr, 0, nullptr, 0);
    ASSERT_TRUE(errors.empty()) << describe(errors);
    EXPECT_EQ(call(kRoutineY, 3), 300);
}

}  // namespace
}  // namespace cvtest

namespace cvtest {
namespace {

// What a refused mod's code brings to the log is escaped: the name of the
// function its translation stopped at (from its symbol file, with ESC, a CSI and
// a backslash). Its id cannot carry such bytes: "mod.json" refuses them.
TEST_F(ModLoad, ARefusedModsFunctionNameReachesTheLogEscaped) {
    std::filesystem::remove_all(mods());
    std::filesystem::create_directories(mods());
    SymFile file;
    file.strings = std::string("s\x1b[2J\\n");  // 7 bytes, padded
    SymSection section;
    section.size = 0x10;
    section.functions = {{0, 0x10}};
    file.sections = {section};
    file.exports = {{0, 0, 7}};
    ModCode code;
    code.symbols = file.bytes();
    code.binary = {0, 0, 0, 0x0C, 0x03, 0xE0, 0x00, 0x08, 0, 0, 0, 0, 0, 0, 0, 0};  // syscall; jr $ra; nop; nop
    write_mod_package(mods() / "h.nrm", mod_manifest("h_mod"), code);
    scan();
    uint32_t ram_used = 0;
    testing::internal::CaptureStderr();
    const auto errors = load(ram_used);
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(errors.size(), 1u) << describe(errors);
    EXPECT_EQ(errors[0].mod_id, "h_mod");
    EXPECT_NE(err.find("the code of mod h_mod was refused: unsupported at 0x"), std::string::npos) << err;
    EXPECT_NE(err.find(" in s\\x1B[2J\\x5Cn: a syscall without a syscall handler"), std::string::npos) << err;
    EXPECT_EQ(err.find('\x1b'), std::string::npos) << err;
    expect_nothing_loaded();
}


// Where a mod's code may lie, checked before a byte is written: sections inside
// the binary; placed ones from the load address on, each 16-byte aligned with
// 1024 free bytes after the one before (a section of 0x1234 bytes and 0x10 bss
// bytes at 0x81000000 puts the next at 0x81001650); fixed ones at their own
// address inside RDRAM 0x80000000-0xA0000000; none over the game's code (here
// 0x80001000-0x80001300); the mod memory, 1024 bytes past the last placed
// section, leaving the runtime heap its least 192 bytes before 0xA0000000;
// every function inside its own section; and every 32-bit relocation an aligned
// word of its section, into a section that exists.
TEST(CodePlacement, RefusalTable) {
    using N64Vuderu::Function;
    using N64Vuderu::Reloc;
    using N64Vuderu::RelocType;
    using N64Vuderu::Section;
    constexpr uint32_t kLoad = 0x81000000u;
    constexpr uint32_t kEnd = 0xA0000000u;  // the window's end, as a 32-bit address
    constexpr uint32_t kHeapLeast = 192;
    const std::vector<vuderu::mods::GameCodeRange> game_code = {{0x80001000u, 0x80001300u}};
    const auto placed = [](uint32_t size, uint32_t bss = 0, uint32_t rom = 0) {
        Section s;
        s.rom_addr = rom;
        s.ram_addr = 0x80000000u;  // link-time address; placed sections move
        s.size = size;
        s.bss_size = bss;
        return s;
    };
    const auto fixed = [](uint32_t at, uint32_t size, uint32_t bss = 0) {
        Section s;
        s.ram_addr = at;
        s.size = size;
        s.bss_size = bss;
        s.fixed_address = true;
        return s;
    };
    const auto word = [](uint32_t address, RelocType type = RelocType::R_MIPS_32, uint16_t target = 0,
                         bool reference = false) {
        Reloc r;
        r.address = address;
        r.type = type;
        r.target_section = target;
        r.reference_symbol = reference;
        return r;
    };
    const auto with_relocs = [](Section s, std::vector<Reloc> relocs) {
        s.relocs = std::move(relocs);
        return s;
    };
    const auto function = [](uint32_t vram, uint32_t bytes, std::string name = "", uint16_t section = 0) {
        Function f;
        f.vram = vram;
        f.words.resize(bytes / 4);
        f.name = std::move(name);
        f.section_index = section;
        return f;
    };
    const uint32_t after_first = kLoad + 0x1650;
    // The bss of a 16-byte second section, after the first, that ends the mod memory at `memory_end`.
    const auto bss_to_end_at = [&](uint32_t memory_end) { return memory_end - 1024 - after_first - 0x10; };
    struct Row {
        const char* what;
        std::vector<Section> sections;
        size_t binary_size;
        std::string refusal;
        std::vector<Function> functions = {};
    };
    const std::vector<Row> rows = {
        {"one placed section", {placed(0x40)}, 0x40, ""},
        {"a section up to the binary's end", {placed(0x40, 0, 0x10)}, 0x50, ""},
        {"a section past the binary's end", {placed(0x40, 0, 0x11)}, 0x50,
         "section 0 (0x40 bytes at 0x11) runs past the binary's 0x50 bytes"},
        {"mod memory that leaves the heap its least size",
         {placed(0x1234, 0x10, 0), placed(0x10, bss_to_end_at(kEnd - kHeapLeast))}, 0x1234, ""},
        {"mod memory 16 bytes further on",
         {placed(0x1234, 0x10, 0), placed(0x10, bss_to_end_at(kEnd - kHeapLeast) + 1)}, 0x1234,
         "the mod memory would end at 0x9FFFFF50, which leaves the runtime heap less than its 0xC0 bytes before "
         "0xA0000000"},
        {"the second section ending at the window's end, its memory past it",
         {placed(0x1234, 0x10, 0), placed(0x10, kEnd - after_first - 0x10)}, 0x1234,
         "the mod memory would end at 0xA0000400, which leaves the runtime heap less than its 0xC0 bytes before "
         "0xA0000000"},
        {"the second section one bss byte past it",
         {placed(0x1234, 0x10, 0), placed(0x10, kEnd - after_first - 0x10 + 1)}, 0x1234,
         "section 1 placed at 0x81001650 (0x1EFFE9B1 bytes) lies outside the mod memory 0x81000000-0xA0000000"},
        {"after an end one past 16 bytes, the next 16 bytes on",
         {placed(0x11), placed(0x10, kEnd - (kLoad + 0x420) - 0x10 + 1)}, 0x11,
         "section 1 placed at 0x81000420 (0x1EFFFBE1 bytes) lies outside the mod memory 0x81000000-0xA0000000"},
        {"a fixed section at RDRAM's start", {fixed(0x80000000u, 0x40)}, 0x40, ""},
        {"a fixed section ending at the window's end", {fixed(kEnd - 0x40, 0x40)}, 0x40, ""},
        {"a fixed section below RDRAM", {fixed(0x7FFFFFFCu, 0x40)}, 0x40,
         "section 0 at its fixed address 0x7FFFFFFC (0x40 bytes) lies outside RDRAM 0x80000000-0xA0000000"},
        {"a fixed section across the window's end", {fixed(kEnd - 0x3C, 0x40)}, 0x40,
         "section 0 at its fixed address 0x9FFFFFC4 (0x40 bytes) lies outside RDRAM 0x80000000-0xA0000000"},
        {"a fixed section ending where the game's code starts", {fixed(0x80000FC0u, 0x40)}, 0x40, ""},
        {"a fixed section starting where the game's code ends", {fixed(0x80001300u, 0x40)}, 0x40, ""},
        {"a fixed section over a game routine", {fixed(0x80001100u, 0x40)}, 0x40,
         "section 0 at its fixed address 0x80001100 (0x40 bytes) lies over the game's code at "
         "0x80001000-0x80001300; a mod takes a game routine over only by a replacement"},
        {"a fixed section whose bss reaches into the game's code", {fixed(0x80000FC0u, 0x40, 1)}, 0x40,
         "section 0 at its fixed address 0x80000FC0 (0x41 bytes) lies over the game's code at "
         "0x80001000-0x80001300; a mod takes a game routine over only by a replacement"},
        {"a fixed section around the game's code", {fixed(0x80000F00u, 0x40, 0x1000)}, 0x40,
         "section 0 at its fixed address 0x80000F00 (0x1040 bytes) lies over the game's code at "
         "0x80001000-0x80001300; a mod takes a game routine over only by a replacement"},
        {"functions filling their section", {placed(0x40)}, 0x40, "",
         {function(0x80000000u, 0x20, "first"), function(0x80000020u, 0x20)}},
        {"a function running past its section's bytes into its bss", {placed(0x40, 0x100)}, 0x40,
         "function second (0x24 bytes at 0x80000020) lies outside section 0 (0x40 bytes at 0x80000000)",
         {function(0x80000000u, 0x20, "first"), function(0x80000020u, 0x24, "second")}},
        {"a function without a name past its section", {placed(0x40)}, 0x40,
         "function 1 (0x4 bytes at 0x80000040) lies outside section 0 (0x40 bytes at 0x80000000)",
         {function(0x80000000u, 0x20), function(0x80000040u, 4)}},
        {"a function below its section", {placed(0x40), placed(0x40, 0, 0x40)}, 0x80,
         "function low (0x8 bytes at 0x7FFFFFFC) lies outside section 1 (0x40 bytes at 0x80000000)",
         {function(0x7FFFFFFCu, 8, "low", 1)}},
        {"a function at another section's address", {fixed(0x80600000u, 0x40), fixed(0x80700000u, 0x40)}, 0x40,
         "function far (0x8 bytes at 0x80700000) lies outside section 0 (0x40 bytes at 0x80600000)",
         {function(0x80700000u, 8, "far", 0)}},
        {"an empty function at its section's end", {placed(0x40)}, 0x40,
         "function empty (0x0 bytes at 0x80000040) lies outside section 0 (0x40 bytes at 0x80000000)",
         {function(0x80000040u, 0, "empty")}},
        // Each function at an address of its own, where it runs: the link
        // addresses of placed sections say nothing.
        {"two fixed sections at one address, a function at the start of each",
         {fixed(0x80700000u, 0x40), fixed(0x80700000u, 0x40)}, 0x40,
         "function b at 0x80700000 would take the place of function a, which the mod puts at the same address",
         {function(0x80700000u, 8, "a", 0), function(0x80700000u, 8, "b", 1)}},
        {"two functions at the start of one placed section", {placed(0x40)}, 0x40,
         "function second at 0x81000000 would take the place of function first, which the mod puts at the same "
         "address",
         {function(0x80000000u, 8, "first"), function(0x80000000u, 0x10, "second")}},
        {"an empty and an 8-byte function at one offset", {placed(0x40)}, 0x40,
         "function full at 0x81000010 would take the place of function empty, which the mod puts at the same address",
         {function(0x80000010u, 0, "empty"), function(0x80000010u, 8, "full")}},
        {"two unnamed functions at one address, the first of three", {placed(0x40)}, 0x40,
         "function 2 at 0x81000000 would take the place of function 0, which the mod puts at the same address",
         {function(0x80000000u, 8), function(0x80000008u, 8), function(0x80000000u, 4)}},
        {"two placed sections linked at one address, a function at the start of each",
         {placed(0x40), placed(0x40, 0, 0x40)}, 0x80, "",
         {function(0x80000000u, 8, "a", 0), function(0x80000000u, 8, "b", 1)}},
        {"a function of a section that does not exist", {placed(0x40)}, 0x40,
         "function lost belongs to section 1, which does not exist", {function(0x80000000u, 8, "lost", 1)}},
        {"a relocation in the section's last word",
         {with_relocs(placed(0x40), {word(0x8000003Cu)})}, 0x40, ""},
        {"a relocation past the section",
         {with_relocs(placed(0x40), {word(0x8000003Cu), word(0x80000040u)})}, 0x40,
         "relocation 1 of section 0 at 0x80000040 is not an aligned word of the section"},
        {"a relocation below the section", {with_relocs(placed(0x40), {word(0x7FFFFFFCu)})}, 0x40,
         "relocation 0 of section 0 at 0x7FFFFFFC is not an aligned word of the section"},
        {"a relocation not on a word", {with_relocs(placed(0x40), {word(0x80000002u)})}, 0x40,
         "relocation 0 of section 0 at 0x80000002 is not an aligned word of the section"},
        {"a relocation one byte past a word", {with_relocs(placed(0x40), {word(0x80000001u)})}, 0x40,
         "relocation 0 of section 0 at 0x80000001 is not an aligned word of the section"},
        {"a relocation whose word the section holds only in part", {with_relocs(placed(0x43), {word(0x80000040u)})},
         0x43, "relocation 0 of section 0 at 0x80000040 is not an aligned word of the section"},
        {"a relocation into the last section",
         {placed(0x10), with_relocs(placed(0x40, 0, 0x10), {word(0x80000000u, RelocType::R_MIPS_32, 1)})}, 0x50, ""},
        {"a relocation into a section that does not exist",
         {placed(0x10), with_relocs(placed(0x40, 0, 0x10), {word(0x80000000u, RelocType::R_MIPS_32, 2)})}, 0x50,
         "relocation 0 of section 1 targets section 2, which does not exist"},
        // Only 32-bit words of the mod's own are written by the placement.
        {"other relocation types are not its to check",
         {with_relocs(placed(0x40), {word(0x80000100u, RelocType::R_MIPS_26),
                                     word(0x80000100u, RelocType::R_MIPS_HI16)})}, 0x40, ""},
        {"a reference to outside code is not its to check",
         {with_relocs(placed(0x40), {word(0x80000100u, RelocType::R_MIPS_32, 9, true)})}, 0x40, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        N64Vuderu::Context context;
        context.sections = row.sections;
        context.functions = row.functions;
        EXPECT_EQ(vuderu::mods::code_placement_refusal(context, row.binary_size, kLoad, game_code), row.refusal);
    }
}

}  // namespace
}  // namespace cvtest

namespace cvtest {
namespace {

// Placing a mod's code: each section's bytes land at its place (the first at the
// load address, the next 16-byte aligned 1024 bytes past the one before and its
// bss), its bss reads zero whatever RDRAM held there, to the byte at either
// end, and a 32-bit data word relocated against a section gets that section's
// move added: linked at 0x80000000 + x, it reads place + x after the load. The
// bytes after a section and its bss keep what RDRAM held, and a relocation of
// another kind leaves its word as the binary has it (the code generator reads it).
TEST_F(ModLoad, PlacedSectionsGetTheirBytesAZeroedBssAndTheirDataWordsMoved) {
    std::filesystem::remove_all(mods());
    std::filesystem::create_directories(mods());
    constexpr uint32_t kCodeVram = 0x80000000u, kDataVram = 0x80000100u;
    SymFile file;
    file.strings = "code_fn";
    SymSection code_section;
    code_section.vram = kCodeVram;
    code_section.size = 0x12;  // ends inside a word
    code_section.bss_size = 0x0B;  // starts and ends inside words
    code_section.functions = {{0, 8}};
    // The code's word at 0xC points at the data's byte 0x4.
    code_section.relocs = {{0xC, 2, 4, 0x80000001u}};
    SymSection data_section;
    data_section.file_offset = 0x20;
    data_section.vram = kDataVram;
    data_section.size = 0x10;
    // Word 1 points at the code's byte 0x4, word 2 at the data's own byte 0xC;
    // words 0 and 3 carry relocations of other kinds against the code.
    data_section.relocs = {{4, 2, 4, 0x80000000u},
                           {8, 2, 0xC, 0x80000001u},  // local sections 0 and 1
                           {0, 4, 0x10, 0x80000000u},
                           {0xC, 5, 0x10, 0x80000000u}};
    // Three more: a bss from the second byte of a word to a word's end, a section
    // ending inside a word with no bss, and a bss inside one word.
    const auto section = [](uint32_t offset, uint32_t vram, uint32_t size, uint32_t bss) {
        SymSection s;
        s.file_offset = offset;
        s.vram = vram;
        s.size = size;
        s.bss_size = bss;
        return s;
    };
    file.sections = {code_section, data_section, section(0x30, 0x80000200u, 0x11, 0x0B),
                     section(0x48, 0x80000300u, 0x09, 0), section(0x58, 0x80000400u, 0x05, 0x02)};
    file.exports = {{0, 0, 7}};
    ModCode code;
    code.symbols = file.bytes();
    code.binary.assign(0x60, 0xEE);  // what lies between the sections' bytes
    const uint8_t jr_ra[8] = {0x03, 0xE0, 0x00, 0x08, 0, 0, 0, 0};
    std::copy(std::begin(jr_ra), std::end(jr_ra), code.binary.begin());
    for (uint32_t b = 8; b < 0x12; ++b) code.binary[b] = static_cast<uint8_t>(0xA0 + b);
    const uint8_t pointer[4] = {0x80, 0x00, 0x01, 0x04};
    std::copy(std::begin(pointer), std::end(pointer), code.binary.begin() + 0xC);
    const uint8_t data[16] = {0x12, 0x34, 0x56, 0x78, 0x80, 0x00, 0x00, 0x04,
                              0x80, 0x00, 0x01, 0x0C, 0xCA, 0xFE, 0xBA, 0xBE};
    std::copy(std::begin(data), std::end(data), code.binary.begin() + 0x20);
    const uint32_t more_offsets[3] = {0x30, 0x48, 0x58}, more_sizes[3] = {0x11, 0x09, 0x05};
    for (int k = 0; k < 3; ++k)
        for (uint32_t b = 0; b < more_sizes[k]; ++b) code.binary[more_offsets[k] + b] = static_cast<uint8_t>(0x10 * k + b + 1);
    write_mod_package(mods() / "p.nrm", mod_manifest("p_mod"), code);
    scan();

    // What RDRAM held before: no zero byte from the code's place to well past the last section.
    for (uint32_t a = kModMemory; a < kModMemory + 0x1600; ++a) vuderu::store_u8(rdram, a, 0x5A);
    uint32_t ram_used = 0;
    const auto errors = load(ram_used);
    ASSERT_TRUE(errors.empty()) << describe(errors);

    // The code at the load address; its 0x12 bytes, then 0x0B bytes of bss.
    const uint32_t code_at = kModMemory;
    // The data: 0x1D bytes rounded up to 0x20, then 1024 free bytes.
    const uint32_t data_at = code_at + 0x20 + 1024;
    EXPECT_EQ(vuderu::load_u32(rdram, code_at), 0x03E00008u);
    for (uint32_t b = 8; b < 0x12; ++b) {
        if (b < 0xC || b >= 0x10) { EXPECT_EQ(vuderu::load_u8(rdram, code_at + b), 0xA0 + b) << "byte " << b; }
    }
    EXPECT_EQ(vuderu::load_u32(rdram, code_at + 0xC), data_at + 4);
    for (uint32_t b = 0x12; b < 0x12 + 0x0B; ++b) EXPECT_EQ(vuderu::load_u8(rdram, code_at + b), 0) << "bss " << b;
    EXPECT_EQ(vuderu::load_u8(rdram, code_at + 0x12 + 0x0B), 0x5A) << "past the bss";
    EXPECT_EQ(vuderu::load_u32(rdram, data_at), 0x12345678u);
    EXPECT_EQ(vuderu::load_u32(rdram, data_at + 4), code_at + 4);
    EXPECT_EQ(vuderu::load_u32(rdram, data_at + 8), data_at + 0xC);
    EXPECT_EQ(vuderu::load_u32(rdram, data_at + 12), 0xCAFEBABEu);
    EXPECT_EQ(vuderu::load_u8(rdram, data_at + 0x10), 0x5A) << "past the data";

    // The three more, each 16-byte aligned 1024 bytes past the end of the one before.
    struct Placed {
        uint32_t at, size, bss;
    };
    const uint32_t second_at = data_at + 0x10 + 1024;
    const uint32_t third_at = second_at + 0x20 + 1024;  // 0x11 + 0x0B bytes
    const uint32_t fourth_at = third_at + 0x10 + 1024;
    const Placed more[3] = {{second_at, 0x11, 0x0B}, {third_at, 0x09, 0}, {fourth_at, 0x05, 0x02}};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(testing::Message() << "section " << k + 2);
        const Placed& p = more[k];
        for (uint32_t b = 0; b < p.size; ++b) EXPECT_EQ(vuderu::load_u8(rdram, p.at + b), 0x10 * k + b + 1) << "byte " << b;
        for (uint32_t b = p.size; b < p.size + p.bss; ++b) EXPECT_EQ(vuderu::load_u8(rdram, p.at + b), 0) << "bss " << b;
        for (uint32_t b = p.size + p.bss; b < 0x20; ++b) EXPECT_EQ(vuderu::load_u8(rdram, p.at + b), 0x5A) << "past " << b;
        if (k > 0) { EXPECT_EQ(vuderu::load_u8(rdram, p.at - 1), 0x5A) << "before"; }
    }
    EXPECT_EQ(ram_used, fourth_at + 0x10 + 1024 - code_at);
}

}  // namespace
}  // namespace cvtest
