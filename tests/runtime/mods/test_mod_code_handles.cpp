// Code handles and native mod libraries: test libraries are built from small C
// files with the host compiler; live handles translate hand-assembled MIPS.

#include "runtime/fatal_exits.h"
#include "runtime/mods/mod_code_handle.h"
#include "runtime/mods/mod_events.h"
#include "runtime/mods/mod_hooks.h"
#include "runtime/mods/mod_registry.h"
#include "runtime/mods/native_library.h"
#include "runtime/overlays.h"
#include "runtime/status_register.h"

#include "tests/modcompiler/mips_encode.h"
#include "tests/support/mips_toolchain.h"
#include "tests/support/subprocess.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <vector>

namespace {

using vuderu::mods::CodeModLoadError;
using vuderu::mods::DynamicLibraryCodeHandle;
using vuderu::mods::LiveVuderuilerCodeHandle;
using vuderu::mods::ModCodeHandleInputs;

// The program exports the runtime's names (a cv-like executable): naming them links them in.
[[gnu::used]] const void* const kExported[] = {reinterpret_cast<const void*>(&section_addresses),
                                               reinterpret_cast<const void*>(&get_function)};

// Builds `source` into "<name>.so" in `dir`; false when the host compiler fails.
bool build_library(const cvtest::TempDir& dir, const std::string& name, const std::string& source,
                   std::string& error) {
    cvtest::write_file(dir / (name + ".c"), source);
    cvtest::RunOptions options;
    // -shared with -fPIC gives a library that the handles can open at run time. Source and result
    // share the name's stem, so each library in a directory needs its own name.
    options.args = {"-std=gnu17", "-O1", "-fPIC", "-shared", (dir / (name + ".c")).string(), "-o",
                    (dir / (name + ".so")).string()};
    // Where the runtime cannot open it deep-bound (a sanitizer build), its own symbols bind first all the same.
    if (!vuderu::mods::kNativeLibrariesDeepBound) options.args.push_back("-Wl,-Bsymbolic");
    const cvtest::RunResult r = cvtest::run_program(CV_HOST_CC, options);
    // Both output streams are kept even on success, so warnings may be in error; only the exit
    // status decides the result.
    error = r.out + r.err;
    return r.exit_status == 0;
}

// ctx describes just the 32 general registers at the start of the runtime's context. The libraries
// may touch nothing past them; r[2] here is what the tests read as r2.
const char* kPrelude = R"(
#include <stdint.h>
typedef struct ctx { uint64_t r[32]; } ctx;
typedef void func(uint8_t*, ctx*);
)";

// An offline library for a context of two functions ("named_fn" and number 1),
// `imports` imports, `refs` game-routine jumps and `sections` sections.
std::string offline_source(int imports, int refs, int sections, bool with_do_break, int32_t version = 1) {
    // The array lengths come from the arguments, so a test can build a library whose tables are
    // shorter than a context needs. The version and the hooks are ordinary exported variables that
    // the handle finds by name.
    std::string s = kPrelude;
    s += "int32_t vuderu_api_version = " + std::to_string(version) + ";\n";
    s += "func* imported_funcs[" + std::to_string(imports) + "];\n";
    s += "func* reference_symbol_funcs[" + std::to_string(refs) + "];\n";
    // 0xDEAD is a marker: if it is still there after loading, the handle has not written the event
    // base. The other variables have no initializer, so they start as null pointers until the
    // handle fills them.
    s += "uint32_t base_event_index = 0xDEAD;\n"
         "void (*vuderu_trigger_event)(uint8_t*, ctx*, uint32_t);\n"
         "func* (*get_function)(int32_t);\n"
         "void (*cop0_status_write)(ctx*, uint32_t);\n"
         "uint32_t (*cop0_status_read)(ctx*);\n"
         "void (*switch_error)(const char*, uint32_t, uint32_t);\n"
         "int32_t* reference_section_addresses;\n";
    // Leaving out this one name gives a library that is complete except for a single required
    // symbol.
    if (with_do_break) s += "void (*do_break)(uint32_t);\n";
    // The program exports an array of the same name. named_fn must read the library's own one,
    // which is why the way symbols bind matters when the library is built and opened.
    s += "int32_t section_addresses[" + std::to_string(sections) + "];\n";
    // named_fn: v0 = its own section 0 address + the event base; calls import 0 and game routine 0.
    s += "void named_fn(uint8_t* rdram, ctx* c) {\n"
         "    c->r[2] = (uint64_t)(int64_t)section_addresses[0] + base_event_index;\n"
         "    imported_funcs[0](rdram, c);\n"
         "    reference_symbol_funcs[0](rdram, c);\n"
         "}\n"
         "void mod_func_1(uint8_t* rdram, ctx* c) { get_function(0x80001234)(rdram, c); }\n"
         "void mod_func_0(uint8_t* rdram, ctx* c) { c->r[2] = 0xBAD; }\n";
    return s;
}

// Makes the context that offline_source is written for. sections must be at least 1, because all
// relocations go into section 0.
N64Vuderu::Context two_function_context(int imports, int refs, int sections) {
    N64Vuderu::Context context;
    for (int i = 0; i < sections; ++i) {
        context.sections.emplace_back();
        context.section_functions.emplace_back();
    }
    N64Vuderu::Function f0;
    f0.name = "named_fn";
    N64Vuderu::Function f1;
    // f1 keeps an empty name, so its export is found by number, as mod_func_1.
    context.functions = {f0, f1};
    for (int i = 0; i < imports; ++i) context.import_symbols.push_back({{"imp" + std::to_string(i)}, 0});
    // Each pass adds one jump to a game routine that needs its own table entry. Two of them point
    // at offsets 0x1F0 and 0x1F4 of section 3, the places register_game_sections fills.
    for (int i = 0; i < refs; ++i) {
        N64Vuderu::Reloc reloc;
        reloc.type = N64Vuderu::RelocType::R_MIPS_26;
        reloc.reference_symbol = true;
        reloc.target_section = 3;
        reloc.target_section_offset = 0x1F0 + 4 * i;
        context.sections[0].relocs.push_back(reloc);
    }
    // Relocations that fill no entry: other types, imports, events.
    N64Vuderu::Reloc hi;
    hi.type = N64Vuderu::RelocType::R_MIPS_HI16;
    hi.reference_symbol = true;
    N64Vuderu::Reloc import_jump;
    import_jump.type = N64Vuderu::RelocType::R_MIPS_26;
    import_jump.reference_symbol = true;
    import_jump.target_section = N64Vuderu::SectionImport;
    N64Vuderu::Reloc event_jump = import_jump;
    event_jump.target_section = N64Vuderu::SectionEvent;
    // They go in front, so the first real jump is fourth in the list and must still get table
    // entry 0; counting all relocations would put it at entry 3. The real jumps stay at the back,
    // where a later test changes the last one.
    context.sections[0].relocs.insert(context.sections[0].relocs.begin(), {hi, import_jump, event_jump});
    return context;
}

int32_t g_game_sections[8] = {};
// A log shared by the routines below and emptied by SetUp. Each routine adds a value of its own,
// so one comparison checks which ran and in what order.
std::vector<uint32_t> g_calls;
// Adds the low 32 bits of r2 to the tag, so the entry also shows which value the caller had there:
// 0x107 is logged as 0xA0000107.
void import_a(uint8_t*, vuderu_context* ctx) { g_calls.push_back(0xA0000000u | static_cast<uint32_t>(ctx->r2)); }
void routine_b(uint8_t*, vuderu_context*) { g_calls.push_back(0xB); }
void routine_c(uint8_t*, vuderu_context*) { g_calls.push_back(0xC); }

// Game section index 3 holds routines at offsets 0x1F0 and 0x1F4.
void register_game_sections() {
    // The tables are static because the runtime is given pointers to them, which must stay valid
    // after this function returns.
    static const vuderu::overlays::CodeSectionFunction funcs[] = {{&routine_b, 0x1F0, 4}, {&routine_c, 0x1F4, 4}};
    static vuderu::overlays::CodeSection rows[] = {{0x1000, 0x80010000, 0x1000, funcs, 2, nullptr, 0, 3}};
    static const uint32_t overlays[] = {0};
    // SetUp calls this for every test, but the section table belongs to the whole process, so it
    // is registered only once.
    static bool done = false;
    if (done) return;
    done = true;
    vuderu::overlays::register_section_table({rows, 1, 8}, {overlays, 1});
    // Comes after the registration because it works on the registered table.
    vuderu::overlays::prepare_sections();
}

ModCodeHandleInputs runtime_inputs() {
    // The 7 is the event base that the tests expect back from the handles. It also shows in values
    // that named_fn computes.
    ModCodeHandleInputs in = vuderu::mods::runtime_code_handle_inputs(7);
    in.reference_section_addresses = g_game_sections;
    return in;
}

class ModCodeHandles : public testing::Test {
protected:
    void SetUp() override {
        register_game_sections();
        g_calls.clear();
    }
    cvtest::TempDir dir;
};

// Follows an offline library from loading to running. The handle fills the hooks and the event
// base when it is built; the game routines, the imports and the section addresses are set by
// separate calls afterwards, and all are needed before named_fn runs, since it calls through both
// tables without a null check.
TEST_F(ModCodeHandles, OfflineLibraryFindsItsFunctionsFillsItsTablesAndRuns) {
    std::string error;
    ASSERT_TRUE(build_library(dir, "mod.offline", offline_source(1, 2, 2, true), error)) << error;
    const N64Vuderu::Context context = two_function_context(1, 2, 2);
    DynamicLibraryCodeHandle handle(dir / "mod.offline.so", context, runtime_inputs());
    ASSERT_TRUE(handle.is_valid());
    EXPECT_EQ(handle.get_api_version(), 1);
    EXPECT_EQ(handle.get_base_event_index(), 7u);
    std::string param;
    ASSERT_EQ(handle.resolve_reference_symbols(context, param), CodeModLoadError::Good);
    handle.set_imported_function(0, &import_a);
    handle.set_section_address(0, 0x100);
    vuderu_context ctx{};
    // The memory pointer may be null because neither the library's functions nor the recording
    // routines use it. The result is section address 0x100 plus event base 7.
    std::get<vuderu_func*>(handle.get_mod_function(0))(nullptr, &ctx);
    EXPECT_EQ(ctx.r2, 0x107u);  // its own "section_addresses", not the program's
    // The import runs before the game routine and already sees the 0x107 that named_fn put in r2.
    EXPECT_EQ(g_calls, (std::vector<uint32_t>{0xA0000107u, 0xB}));
    // Function 1 has no name: "mod_func_1"; function 0's numbered export is never used.
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(0x80001234u), &routine_c);
    // mod_func_1 goes through the get_function pointer in the library, so reaching routine_c shows
    // that this hook was filled as well and finds functions registered after loading.
    std::get<vuderu_func*>(handle.get_mod_function(1))(nullptr, &ctx);
    EXPECT_EQ(g_calls.back(), 0xCu);
}

TEST_F(ModCodeHandles, OfflineLibraryFailures) {
    std::string error;
    // no_break lacks a symbol, short has one game-routine entry where the context needs two, and
    // good fits the context of two functions, one import, two jumps and two sections.
    ASSERT_TRUE(build_library(dir, "no_break", offline_source(1, 2, 2, false), error)) << error;
    ASSERT_TRUE(build_library(dir, "short", offline_source(1, 1, 2, true), error)) << error;
    ASSERT_TRUE(build_library(dir, "good", offline_source(1, 2, 2, true), error)) << error;
    // Without "do_break" nothing is written: the library's event base keeps its value.
    {
        DynamicLibraryCodeHandle handle(dir / "no_break.so", two_function_context(1, 2, 2), runtime_inputs());
        EXPECT_FALSE(handle.is_valid());
        // RTLD_NOLOAD opens nothing new and only succeeds while the library is loaded. It must
        // therefore run while the handle lives; the non-null result also shows that an invalid
        // handle keeps its library open until it is destroyed. The dlclose gives back just the
        // reference taken here.
        void* lib = dlopen((dir / "no_break.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(lib, nullptr);
        EXPECT_EQ(*static_cast<uint32_t*>(dlsym(lib, "base_event_index")), 0xDEADu);
        dlclose(lib);
    }
    // Arrays shorter than the symbol file needs (built for another one): refused, nothing written.
    {
        DynamicLibraryCodeHandle handle(dir / "short.so", two_function_context(1, 2, 2), runtime_inputs());
        EXPECT_FALSE(handle.is_valid());
        // good has two section entries, so a context with three sections does not fit it.
        DynamicLibraryCodeHandle more_sections(dir / "good.so", two_function_context(1, 2, 3), runtime_inputs());
        EXPECT_FALSE(more_sections.is_valid());
    }
    // A missing library, and a missing function (a third function has no export).
    EXPECT_FALSE(DynamicLibraryCodeHandle(dir / "absent.so", two_function_context(1, 2, 2), runtime_inputs()).is_valid());
    N64Vuderu::Context three = two_function_context(1, 2, 2);
    // The added function has no name, so it is looked up by its number, 2, and the library exports
    // nothing for that.
    three.functions.emplace_back();
    EXPECT_FALSE(DynamicLibraryCodeHandle(dir / "good.so", three, runtime_inputs()).is_valid());
    // A game routine that does not exist.
    N64Vuderu::Context missing = two_function_context(1, 2, 2);
    // Only the target of the last jump changes, not the number of jumps. The tables still fit, so
    // the handle is valid and the failure comes from resolve_reference_symbols.
    missing.sections[0].relocs.back().target_section_offset = 0x3C0;
    missing.sections[0].relocs.back().target_section = 26;
    DynamicLibraryCodeHandle handle(dir / "good.so", missing, runtime_inputs());
    ASSERT_TRUE(handle.is_valid());
    std::string param;
    EXPECT_EQ(handle.resolve_reference_symbols(missing, param), CodeModLoadError::MissingReferenceSymbol);
    // Both numbers are in hex, but only the offset has a prefix: section 26 appears as 1a.
    EXPECT_EQ(param, "section: 1a func offset: 0x3c0");
}

// With no functions, imports or sections there is nothing to fill, yet a library must still export
// every expected name. The hooks can be plain void pointers because they are found by name and
// never called here, and the arrays have one element because standard C has none of length zero.
TEST_F(ModCodeHandles, EmptyContexts) {
    std::string error;
    std::string source = kPrelude;
    source += "int32_t vuderu_api_version = 1; func* imported_funcs[1]; func* reference_symbol_funcs[1];"
              "uint32_t base_event_index; void* vuderu_trigger_event; void* get_function; void* cop0_status_write;"
              "void* cop0_status_read; void* switch_error; void* do_break; int32_t* reference_section_addresses;"
              "int32_t section_addresses[1];\n";
    ASSERT_TRUE(build_library(dir, "empty", source, error)) << error;
    const N64Vuderu::Context context;
    EXPECT_TRUE(DynamicLibraryCodeHandle(dir / "empty.so", context, runtime_inputs()).is_valid());
    // A live handle has no library to read a version from and reports 1.
    LiveVuderuilerCodeHandle live(context, runtime_inputs(), {}, {}, {}, false);
    EXPECT_TRUE(live.is_valid());
    EXPECT_EQ(live.get_api_version(), 1);
}

// A live handle: f0 calls import 0 (a jal with an import relocation) and game routine
// (3, 0x1F4); f1 returns its section's run-time address in v0.
N64Vuderu::Context live_context(uint32_t broken_from = 99) {
    using namespace cvtest::mips;
    N64Vuderu::Context context;
    context.sections.emplace_back();
    context.section_functions.emplace_back();
    N64Vuderu::Section& section = context.sections[0];
    section.ram_addr = 0x80001000;
    // The section can be placed elsewhere at run time, so f1 must compute its address from the
    // placed section and not from the 0x80001000 it was linked at.
    section.relocatable = true;
    auto add = [&](const std::string& name, uint32_t vram, std::vector<uint32_t> words) {
        N64Vuderu::Function f;
        f.name = name;
        f.vram = vram;
        // Instruction words are kept in the big-endian order of the ROM, so on a little-endian
        // host each encoded word is swapped before it is stored.
        for (uint32_t w : words) f.words.push_back(__builtin_bswap32(w));
        // The index is taken before the function is added, so size() is the place the new function
        // will get. Both lists must be filled before the push_back below.
        context.functions_by_vram[vram].push_back(context.functions.size());
        context.section_functions[0].push_back(context.functions.size());
        context.functions.push_back(std::move(f));
        // The size is the end of the function added last, so functions must be added in ascending
        // address order. After f1, four words at 0x80001018, it is 0x28, which is where f2 starts.
        section.size = vram + 4 * static_cast<uint32_t>(words.size()) - section.ram_addr;
    };
    // A jal with target 0; where it goes comes entirely from the relocation at its address. The
    // nops after the jumps fill the delay slots.
    const uint32_t jal0 = 3u << 26;
    add("f0", 0x80001000, {jal0, nop(), jal0, nop(), jr(ra), nop()});
    add("f1", 0x80001018, {lui(v0, 0), addiu(v0, v0, 0x10), jr(ra), nop()});
    // Adds f2 to f4, three words or 12 bytes each, at 0x80001028, 0x80001034 and 0x80001040. From
    // number broken_from on they start with a syscall; the default of 99 leaves them all intact.
    for (uint32_t i = 2; i < 5; ++i)
        add("f" + std::to_string(i), 0x80001028 + 12 * (i - 2), {i >= broken_from ? 0x0000000Cu /* syscall */ : nop(), jr(ra), nop()});
    N64Vuderu::Reloc imp;
    imp.address = 0x80001000;
    imp.type = N64Vuderu::RelocType::R_MIPS_26;
    imp.reference_symbol = true;
    imp.target_section = N64Vuderu::SectionImport;
    N64Vuderu::Reloc game = imp;
    // This is the third word of f0, its second jal.
    game.address = 0x80001008;
    game.target_section = 3;
    game.target_section_offset = 0x1F4;
    N64Vuderu::Reloc hi;
    hi.address = 0x80001018;
    hi.type = N64Vuderu::RelocType::R_MIPS_HI16;
    // The high and low halves both name offset 0x10 in the section, and they sit on the lui and
    // the addiu of f1. Together they must give the section's address plus 0x10.
    hi.target_section_offset = 0x10;
    N64Vuderu::Reloc lo = hi;
    lo.address = 0x8000101C;
    lo.type = N64Vuderu::RelocType::R_MIPS_LO16;
    // The order matters to the missing-routine test, which changes the game jump as element 1.
    section.relocs = {imp, game, hi, lo};
    context.import_symbols.push_back({{"imp0"}, 0});
    return context;
}

TEST_F(ModCodeHandles, LiveHandleLinksImportsGameRoutinesAndSections) {
    const N64Vuderu::Context context = live_context();
    LiveVuderuilerCodeHandle handle(context, runtime_inputs(), {}, {}, {}, false);
    ASSERT_TRUE(handle.is_valid());
    EXPECT_EQ(handle.get_base_event_index(), 7u);
    std::string param;
    ASSERT_EQ(handle.resolve_reference_symbols(context, param), CodeModLoadError::Good);
    handle.set_imported_function(0, &import_a);
    // Addresses are passed as signed 32-bit values, so 0x80200000 becomes negative and is
    // sign-extended in the 64-bit registers.
    handle.set_section_address(0, static_cast<int32_t>(0x80200000u));
    vuderu_context ctx{};
    vuderu::set_fr0_float_mode(&ctx);
    std::vector<uint8_t> ram(1 << 20);
    // f0 never writes r2, so a 5 in the log shows that the import got the caller's registers
    // unchanged.
    ctx.r2 = 5;
    std::get<vuderu_func*>(handle.get_mod_function(0))(ram.data(), &ctx);
    // The second entry is 0xC because offset 0x1F4 belongs to routine_c.
    EXPECT_EQ(g_calls, (std::vector<uint32_t>{0xA0000005u, 0xC}));
    std::get<vuderu_func*>(handle.get_mod_function(1))(ram.data(), &ctx);
    EXPECT_EQ(ctx.r2, static_cast<uint64_t>(static_cast<int32_t>(0x80200010u)));  // the placed section
    // GenericFunction is a variant and an import needs the plain function pointer in it. A default
    // one holds another alternative, so taking the pointer throws.
    EXPECT_THROW(handle.set_imported_function(0, vuderu::mods::GenericFunction{}), std::bad_variant_access);
}

TEST_F(ModCodeHandles, LiveHandleReportsAMissingGameRoutine) {
    N64Vuderu::Context context = live_context();
    // 0x1F8 lies just past the two registered routines. The handle is still built and valid,
    // because game routines are looked up only when they are resolved.
    context.sections[0].relocs[1].target_section_offset = 0x1F8;
    LiveVuderuilerCodeHandle handle(context, runtime_inputs(), {}, {}, {}, false);
    ASSERT_TRUE(handle.is_valid());
    std::string param;
    EXPECT_EQ(handle.resolve_reference_symbols(context, param), CodeModLoadError::MissingReferenceSymbol);
    EXPECT_EQ(param, "section: 3 func offset: 0x1f8");
}

TEST_F(ModCodeHandles, LiveHandleStopsAtTheFirstFunctionThatFails) {
    // Functions 2 and later hold a syscall: no handler is given, so function 2 fails
    // and functions 3 and 4 are never attempted.
    N64Vuderu::Context context = live_context(2);
    // The capture surrounds only the constructor, where the translation takes place and its error
    // is printed.
    testing::internal::CaptureStderr();
    LiveVuderuilerCodeHandle handle(context, runtime_inputs(), {}, {}, {}, false);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(handle.is_valid());
    // The message names the failing function by address. f2 is at 0x80001028 and f3 12 bytes
    // further, so the absence of 0x80001034 shows that translation stopped at f2.
    EXPECT_NE(err.find("0x80001028"), std::string::npos) << err;
    EXPECT_EQ(err.find("0x80001034"), std::string::npos) << err;
}

// One small library for each case. The name is used for the file and for its export, ex_ followed
// by the name; param is the text expected with the result.
struct VersionCase {
    const char* name;
    const char* definition;
    CodeModLoadError result;
    const char* param;
};

TEST_F(ModCodeHandles, ListedLibrariesVersionsExportsAndNames) {
    std::string error;
    // An unsupported version is reported as the file name and the number, a missing one as the
    // file name alone. The last library does export a variable, only not under the expected name.
    const VersionCase cases[] = {
        {"v1", "int32_t vuderu_api_version = 1;", CodeModLoadError::Good, ""},
        {"v2", "int32_t vuderu_api_version = 2;", CodeModLoadError::UnsupportedApiVersion, "v2.so:2"},
        {"vneg", "int32_t vuderu_api_version = -3;", CodeModLoadError::UnsupportedApiVersion, "vneg.so:-3"},
        {"vnone", "int32_t other = 1;", CodeModLoadError::MissingApiVersion, "vnone.so"},
    };
    for (const VersionCase& c : cases) {
        std::string source = std::string(kPrelude) + c.definition + "\nvoid ex_" + c.name + "(uint8_t* r, ctx* x) {}\n";
        ASSERT_TRUE(build_library(dir, c.name, source, error)) << error;
    }
    vuderu::mods::ModManifest manifest;
    // Libraries are looked up in the directory of this path, the one they were built into. The mod
    // file itself is never created.
    manifest.mod_root_path = dir / "mod.nrm";
    vuderu::mods::OpenedMod mod(std::move(manifest), vuderu::config::Config{}, {}, {}, {});
    for (const VersionCase& c : cases) {
        std::string param;
        EXPECT_EQ(mod.load_native_library({c.name, {}}, param), c.result) << c.name;
        EXPECT_EQ(param, c.param) << c.name;
    }
    EXPECT_EQ(mod.native_library_handles.size(), 4u);  // kept whether they passed or not

    // Exports: every listed library's stay registered; a duplicate and a missing one fail.
    std::string param;
    // v1 was loaded above without exports, so none were registered then and ex_v1 is new. The
    // repeat on the next line asks for the same library and export, and fails because the first
    // registration is kept.
    EXPECT_EQ(mod.load_native_library({"v1", {"ex_v1"}}, param), CodeModLoadError::Good);
    EXPECT_EQ(mod.load_native_library({"v1", {"ex_v1"}}, param), CodeModLoadError::DuplicateExports);
    EXPECT_EQ(param, "ex_v1");
    ASSERT_TRUE(build_library(dir, "other", std::string(kPrelude) +
                                                "int32_t vuderu_api_version = 1; void ex_o(uint8_t* r, ctx* x) {}\n",
                              error))
        << error;
    // Here the duplicate is within one list: the first ex_o is registered, the second is refused,
    // and the first stays, as the checks further down show.
    EXPECT_EQ(mod.load_native_library({"other", {"ex_o", "ex_o"}}, param), CodeModLoadError::DuplicateExports);
    EXPECT_EQ(param, "ex_o");
    EXPECT_EQ(mod.load_native_library({"other", {"ex_missing"}}, param), CodeModLoadError::FailedToFindNativeExport);
    // An export failure names the library without its .so, unlike the version failures above.
    EXPECT_EQ(param, "other:ex_missing");
    EXPECT_TRUE(mod.native_exports_by_name.contains("ex_v1"));
    EXPECT_TRUE(mod.native_exports_by_name.contains("ex_o"));

    // Names that are not plain file names load nothing.
    for (const std::string name : {"../v1", "/tmp/v1", "sub/v1", "..", ""}) {
        param.clear();
        // An unchanged count shows that nothing was opened. That differs from a library with a
        // wrong version, which is opened and then kept in the list.
        const size_t before = mod.native_library_handles.size();
        EXPECT_EQ(mod.load_native_library({name, {}}, param), CodeModLoadError::FailedToLoadLibrary) << name;
        EXPECT_EQ(param, name + ".so");
        EXPECT_EQ(mod.native_library_handles.size(), before);
    }
    // A plain name with no file behind it gives the same error and the same form of text as a
    // refused name.
    EXPECT_EQ(mod.load_native_library({"absent", {}}, param), CodeModLoadError::FailedToLoadLibrary);
    EXPECT_EQ(param, "absent.so");
}

// A version of -1 stands for a library that has none and leaves the text alone, as an accepted
// version does. Any other unsupported number is written as text, so -3 replaces "kept".
TEST(NativeLibraries, ApiVersionsAndOfflinePaths) {
    std::string text = "kept";
    EXPECT_EQ(vuderu::mods::validate_api_version(1, text), CodeModLoadError::Good);
    EXPECT_EQ(vuderu::mods::validate_api_version(-1, text), CodeModLoadError::MissingApiVersion);
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(vuderu::mods::validate_api_version(-3, text), CodeModLoadError::UnsupportedApiVersion);
    EXPECT_EQ(text, "-3");
    // Only the last extension changes, so .offline stays in the library's name.
    EXPECT_EQ(vuderu::mods::offline_library_path("/m/x.offline.nrm"), std::filesystem::path("/m/x.offline.so"));
}

}  // namespace
