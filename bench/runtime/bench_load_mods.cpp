// Loading 20 code mods of about 10,000 MIPS instructions each into a small game
// (one routine, replaced by one of the mods), half of them hooking that routine:
// reading and placing each mod, compiling it with the live generator, linking
// and patching. Reports the time per mod; the aim is under 1 s for all 20.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "runtime/code_sections.h"
#include "runtime/config_path.h"
#include "runtime/mods/mod_registry.h"
#include "runtime/overlays.h"
#include "runtime/rdram_window.h"
#include "runtime/rom_image.h"
#include "runtime/version_number.h"
#include "tests/support/mod_package.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMods = 20;
constexpr int kFunctions = 40;
// Each step writes two C statements, so a mod holds 40 * 50 * 2 = 4,000 of them besides its hook
// or replacement function.
constexpr int kStatements = 50;

[[gnu::noinline, gnu::aligned(16)]] void game_routine(uint8_t*, vuderu_context* ctx) { ctx->r2 = ctx->r4 + 1; }
const vuderu::overlays::CodeSectionFunction kRoutines[] = {{game_routine, 0, 0x100}};
// The ROM address 0x1000 and the link address 0x80001000 must stay equal to the "section_rom" and
// "vram" strings in make_mods, which name this routine by them.
vuderu::overlays::CodeSection g_rows[] = {
    vuderu::overlays::code_section(0x1000, 0x80001000, 0x100, 0, kRoutines)};

// About 10,000 instructions of integer work in kFunctions functions.
std::string bulk_source(const std::string& extra) {
    std::string text;
    for (int f = 0; f < kFunctions; ++f) {
        text += "int work_" + std::to_string(f) + "(int a, int b) {\n";
        for (int s = 0; s < kStatements; ++s) {
            // Multipliers run from 3 to 31 and shifts from 1 to 7, so neighbouring statements
            // differ. For f = 1, s = 0 the multiplier is 3 + 50 % 29 = 24 and the shift is 1. Both
            // variables feed the returned sum, so the C compiler can't drop the statements as
            // unused.
            const std::string k = std::to_string(3 + (f * kStatements + s) % 29);
            text += "  a = a * " + k + " + (b ^ " + std::to_string(s * 7 + f) + ");\n";
            text += "  b = b - (a >> " + std::to_string(1 + s % 7) + ");\n";
        }
        text += "  return a + b;\n}\n";
    }
    return text + extra;
}

// Lists work_0 to work_39 as exports. `more` goes inside the same JSON object after the array, so
// it must be empty or begin with a comma.
std::string description(const std::string& more) {
    std::string exports = "\"exports\": [";
    for (int f = 0; f < kFunctions; ++f) exports += (f ? ", \"work_" : "\"work_") + std::to_string(f) + "\"";
    return "{" + exports + "]" + more + "}";
}

std::string manifest(int i) { return cvtest::mod_manifest("bench_mod_" + std::to_string(i)); }

// `ok` stays false until every package has been written, and `instructions` counts the plain
// variant alone.
struct Setup {
    fs::path dir;
    size_t instructions = 0;
    bool ok = false;
};

// The mods' folder, removed with its contents when the benchmark program ends.
Setup make_mods(const fs::path& folder) {
    Setup setup;
    setup.dir = folder;
    fs::create_directories(setup.dir / "mods");
    std::string error;
    cvtest::ModCode plain, hooking, replacing;
    const std::string hook = R"(, "hooks": [{"function": "hook_fn", "section_rom": "0x1000", "vram": "0x80001000"}])";
    const std::string replace = R"(, "replacements": [{"function": "replace_fn", "section_rom": "0x1000", "vram": "0x80001000"}])";
    // The chain stops at the first variant that fails to build, which leaves its message in
    // `error`.
    if (!cvtest::build_mod_code(bulk_source(""), description(""), setup.dir / "plain", plain, error) ||
        !cvtest::build_mod_code(bulk_source("volatile int seen; void hook_fn(void) { seen++; }\n"), description(hook),
                                setup.dir / "hooking", hooking, error) ||
        !cvtest::build_mod_code(bulk_source("int replace_fn(int a) { return a + 2; }\n"), description(replace),
                                setup.dir / "replacing", replacing, error)) {
        std::fprintf(stderr, "building the mods failed: %s\n", error.c_str());
        return setup;
    }
    // A MIPS instruction takes 4 bytes, so a binary of 40,000 bytes counts as 10,000 instructions.
    setup.instructions = plain.binary.size() / 4;
    for (int i = 0; i < kMods; ++i) {
        // Mod 0 replaces the routine, the ten odd ones hook it and the other nine are plain. Just
        // one may be the replacing variant if the routine is to have a single replacement.
        const cvtest::ModCode& code = i == 0 ? replacing : (i % 2 == 1 ? hooking : plain);
        cvtest::write_mod_package(setup.dir / "mods" / ("m" + std::to_string(i) + ".nrm"), manifest(i), code);
    }
    setup.ok = true;
    return setup;
}

void BM_LoadMods(benchmark::State& state) {
    if (!cvtest::have_mips_toolchain()) {
        state.SkipWithError("the MIPS cross toolchain is missing");
        return;
    }
    // Statics, so the costly cross-compiling happens once even if the benchmark function is
    // entered again. The folder is declared first because the setup writes into it, and a failed
    // setup stays failed for later entries.
    static const cvtest::TempDir folder;
    static const Setup setup = make_mods(folder.path());
    if (!setup.ok) {
        state.SkipWithError("the mods could not be built");
        return;
    }
    vuderu::set_project_version(vuderu::VersionNumber{1, 0, 0, ""});
    vuderu::register_config_path(setup.dir);
    vuderu::overlays::register_section_table(vuderu::overlays::section_table(g_rows, 1), {nullptr, 0});
    vuderu::overlays::prepare_sections();
    // Puts section 0 at its own link address, the one the mods' hooks and replacement name.
    vuderu::overlays::load_section(0, static_cast<int32_t>(0x80001000u));
    vuderu::set_rom_image(std::vector<uint8_t>(0x10000, 0));
    uint8_t* rdram = vuderu::reserve_rdram_window();

    vuderu::mods::ModRegistry registry{vuderu::mods::WithoutSaveThread{}};
    // The same id is given to the game record below; the two must agree.
    registry.register_mod_game_id("g");
    registry.scan_mods_folder(setup.dir / "mods");
    registry.restore_mods_config();
    vuderu::GameRecord game;
    game.mod_game_id = "g";

    double total_ms = 0;
    int64_t loads = 0;
    for (auto _ : state) {
        // Starts from 0 for each load, as each one places its mods from 0x81000000 again.
        uint32_t used = 0;
        const auto start = std::chrono::steady_clock::now();
        const auto errors = registry.load_mods(game, "", rdram, static_cast<int32_t>(0x81000000u), used);
        // A clock of its own around load_mods alone, so the counters below leave out the unloading
        // and the cost of pausing the timer.
        total_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ++loads;
        if (!errors.empty()) {
            state.SkipWithError(("the load failed: " + errors[0].mod_id + " " + errors[0].error_param).c_str());
            break;
        }
        // Unloading is untimed, and it must come before the next pass so that each load starts
        // with no mods in place.
        state.PauseTiming();
        registry.unload_mods();
        state.ResumeTiming();
    }
    // Guards the divisions when no load ran. With 3,000 ms over 5 loads, ms_all is 600 and
    // ms_per_mod is 600 / 20 = 30.
    if (loads > 0) {
        state.counters["ms_per_mod"] = total_ms / static_cast<double>(loads) / kMods;
        state.counters["ms_all"] = total_ms / static_cast<double>(loads);
        state.counters["instructions_per_mod"] = static_cast<double>(setup.instructions);
    }
    vuderu::release_rdram_window(rdram);
}
BENCHMARK(BM_LoadMods)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
