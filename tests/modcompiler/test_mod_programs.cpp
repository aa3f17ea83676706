// Whole programs through the mod code path, each checked against its own MIPS
// object under qemu-mips: the programs kept under tests/modcompiler/programs/
// (faults found once, reduced), a batch of programs made by csmith from a fixed
// seed and one of random assembly programs (asm_program.h). Each is built with the mod flags, packed, loaded through the mod
// registry and run by the live generator, and translated to C text built for the
// host; the three results of cv_check must agree.
//
// The environment widens the batch for a longer run (tools/mod_programs.sh):
//   CV_MOD_PROGRAMS_SEED   the first csmith seed (default 3006)
//   CV_MOD_PROGRAMS_COUNT  how many programs (default 12)
//   CV_MOD_PROGRAMS_KEEP   a folder where each disagreeing program is written (every program
//                          with CV_MOD_PROGRAMS_KEEP_ALL set)
//   CV_MOD_PROGRAMS_CSMITH more csmith options, after the batch's own (later ones win)
//   CV_MOD_PROGRAMS_ASM_SEED, CV_MOD_PROGRAMS_ASM_COUNT  the same for the assembly programs
//                          (default 1 and 24)
//   CV_MOD_PROGRAM         one program file to check alone (ModPrograms.DISABLED_OneProgram, which
//                          runs with --gtest_also_run_disabled_tests)

#include "tests/modcompiler/asm_program.h"
#include "tests/modcompiler/mod_program_check.h"
#include "tests/runtime/mods/mod_load_fixture.h"

#include "os/message_queue.h"
#include "runtime/mods/mod_registry.h"
#include "runtime/mods/mod_runtime_hooks.h"
#include "runtime/overlays.h"
#include "runtime/status_register.h"
#include "tests/support/mips_toolchain.h"
#include "tests/support/subprocess.h"

#include "modcompiler/live/live_generator_counters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

using cvtest::ProgramOutcome;

std::string read_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

uint64_t env_number(const char* name, uint64_t fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtoull(v, nullptr, 10) : fallback;
}

// Small programs: a few functions, shallow blocks, floats, no packed structs (a
// pointer to a packed member reads unaligned words, which fault on the console).
const std::vector<std::string> kCsmithOptions = {
    "--no-argc", "--float", "--no-packed-struct", "--max-funcs", "5", "--max-block-depth", "3", "--max-expr-complexity", "8",
    "--max-array-dim", "2", "--max-array-len-per-dim", "6", "--max-struct-fields", "6"};

class ModPrograms : public cvtest::ModLoad {
protected:
    cvtest::RegistryLoader registry() {
        cvtest::RegistryLoader r;
        r.load = [this](const std::vector<uint8_t>& symbols, const std::vector<uint8_t>& binary,
                        const std::vector<std::string>& names, std::map<std::string, uint32_t>& vrams,
                        std::string& error) {
            std::filesystem::remove_all(mods());
            std::filesystem::create_directories(mods());
            cvtest::ModCode code{symbols, binary};
            cvtest::write_mod_package(mods() / "prog.nrm", cvtest::mod_manifest("prog"), code);
            cvtest::write_file(*dir_ / "config" / "mods.json",
                               R"({"enabled_mods": ["prog"], "mod_order": ["prog"]})");
            scan();
            uint32_t ram_used = 0;
            const auto errors = load(ram_used);
            for (const auto& e : errors)
                error += e.mod_id + ": " + vuderu::mods::error_to_string(e.error) + " (" + e.error_param + ")\n";
            for (const std::string& name : names) vrams[name] = mod_function_vram("prog", name);
            return errors.empty();
        };
        r.call = [this](uint32_t vram, const std::vector<uint32_t>& args) {
            vuderu_context ctx;
            std::memset(&ctx, 0, sizeof ctx);
            cvtest::fill_unused_registers(ctx);
            for (size_t i = 0; i < args.size(); ++i)
                vuderu_gprs(&ctx)[4 + i] = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(args[i])));
            ctx.r29 = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(0x80400000u)));
            ctx.f_odd = vuderu::odd_float_base(&ctx, false);
            LOOKUP_FUNC(vram)(rdram, &ctx);
            return static_cast<uint32_t>(ctx.r2);
        };
        r.unload = [] {
            std::lock_guard lock(vuderu::mods::mod_registry_mutex());
            vuderu::mods::mod_registry().unload_mods();
            vuderu::mods::mod_registry().clear_opened_mods();
        };
        return r;
    }

    void SetUp() override {
        ModLoad::SetUp();
        if (IsSkipped()) return;
        if (!cvtest::find_tool("qemu-mips")) GTEST_SKIP() << "qemu-mips is missing (tools/setup.sh --all)";
        // As the runtime's start sets it: a branch to itself pauses the thread.
        saved_hooks_ = vuderu::mods::mod_runtime_hooks();
        vuderu::mods::ModRuntimeHooks hooks = saved_hooks_;
        hooks.pause_self = &n64os::pause_self;
        vuderu::mods::set_mod_runtime_hooks(hooks);
    }
    void TearDown() override {
        vuderu::mods::set_mod_runtime_hooks(saved_hooks_);
        ModLoad::TearDown();
    }
    vuderu::mods::ModRuntimeHooks saved_hooks_;

public:
    ProgramOutcome check(const std::string& source, const std::string& name) {
        return cvtest::check_program(source, *dir_ / "programs" / name, registry());
    }
};

std::vector<std::filesystem::path> programs_in(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".c") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::filesystem::path> kept_programs() { return programs_in(CV_SOURCE_DIR "/tests/modcompiler/programs"); }

TEST_F(ModPrograms, EveryKeptProgramGivesItsReferenceResultFromBothGenerators) {
    const auto files = kept_programs();
    ASSERT_GE(files.size(), 2u);
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        const ProgramOutcome outcome = check(read_text(file), file.stem().string());
        EXPECT_EQ(outcome.kind, ProgramOutcome::Kind::Agree) << outcome.why;
    }
}

// The whole programs the live generator's benchmark times (an n-body simulation,
// Montgomery multiplication, a cipher, a hash, a state machine, sorts, ...), each at
// the small scale of its cv-call line: the shapes the benchmark makes fast must
// stay exact.
TEST_F(ModPrograms, EveryBenchmarkProgramGivesItsReferenceResultFromBothGenerators) {
    const auto files = programs_in(CV_SOURCE_DIR "/bench/modcompiler/programs");
    ASSERT_GE(files.size(), 16u);
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        const ProgramOutcome outcome = check(read_text(file), "bench_" + file.stem().string());
        EXPECT_EQ(outcome.kind, ProgramOutcome::Kind::Agree) << outcome.why;
    }
}

// A function the live generator cannot translate fails the load with its reason,
// in the load's error (shown after "Error loading mods:") and in the log.
TEST_F(ModPrograms, ARefusedFunctionSaysWhyInTheLoadErrorAndTheLog) {
    cvtest::ModCode code;
    std::string error;
    const char* source = "int trap_call(int a) { asm volatile(\"syscall\"); return a + 1; }\n";
    ASSERT_TRUE(cvtest::build_mod_code(source, cvtest::exports_description({"trap_call"}), *dir_ / "refused", code,
                                       error))
        << error;
    std::map<std::string, uint32_t> vrams;
    testing::internal::CaptureStderr();
    const bool loaded = registry().load(code.symbols, code.binary, {"trap_call"}, vrams, error);
    const std::string log = testing::internal::GetCapturedStderr();
    registry().unload();
    EXPECT_FALSE(loaded);
    // The syscall is the function's second instruction (after the stack step or the
    // add), at or after the mod's first address.
    EXPECT_NE(error.find("prog: Failed to load mod code (Failed to vuderuile mod: unsupported at 0x8"),
              std::string::npos)
        << error;
    EXPECT_NE(error.find(": a syscall without a syscall handler"), std::string::npos) << error;
    EXPECT_NE(log.find("the code of mod prog was refused: unsupported at 0x8"), std::string::npos) << log;
}

// What the longer run writes for a disagreeing program: the program with the
// seed and the results it gave in a comment, as `<kind>_<seed>.c`.
void keep(const std::filesystem::path& folder, const std::string& kind, uint64_t seed, const std::string& program,
          const std::string& why) {
    std::filesystem::create_directories(folder);
    std::string note = why;  // on one line: the reducer keeps the first line
    for (char& c : note)
        if (c == '\n') c = ' ';
    for (size_t at = 0; (at = note.find("*/", at)) != std::string::npos;) note.replace(at, 2, "* /");
    const char* cflags = std::getenv("CV_MOD_PROGRAMS_CFLAGS");
    const std::string flags_line = cflags && *cflags ? std::string("// cv-cflags: ") + cflags + "\n" : "";
    cvtest::write_file(folder / (kind + "_" + std::to_string(seed) + ".c"),
                       "/* " + kind + " seed " + std::to_string(seed) + ": " + note + " */\n" + flags_line + program);
}

// Programs of seeds [first, first + count) through the check, each outcome printed,
// then the counts of each kind and of the shapes the live generator laid out. A
// disagreement fails the test (and is kept in CV_MOD_PROGRAMS_KEEP); `fixed`: the
// batch of the test command, where every program must agree.
void run_batch(ModPrograms& test, const std::string& kind, uint64_t first, uint64_t count, bool fixed,
                     const std::function<std::string(uint64_t seed)>& make) {
    const char* keep_folder = std::getenv("CV_MOD_PROGRAMS_KEEP");
    std::map<ProgramOutcome::Kind, int> kinds;
    uint64_t counted = 0, host_layouts = 0, byte_loops = 0, indexed_loads = 0, direct = 0, carries = 0;
    for (uint64_t seed = first; seed < first + count; ++seed) {
        SCOPED_TRACE(testing::Message() << kind << " seed " << seed);
        const std::string program = make(seed);
        if (program.empty()) return;  // the maker failed the test
        N64Vuderu::reset_live_generator_counters();
        const ProgramOutcome outcome = test.check(program, kind + "_" + std::to_string(seed));
        ++kinds[outcome.kind];
        const auto& counters = N64Vuderu::live_generator_counters();
        counted += counters.counted_loops.load();
        host_layouts += counters.counted_host_layouts.load();
        byte_loops += counters.byte_loops.load();
        indexed_loads += counters.indexed_loads.load();
        direct += counters.direct_accesses.load();
        carries += counters.carry_flags.load();
        std::printf("seed %llu: %s: %s\n", static_cast<unsigned long long>(seed), cvtest::outcome_name(outcome.kind),
                    outcome.why.c_str());
        std::fflush(stdout);
        EXPECT_NE(outcome.kind, ProgramOutcome::Kind::Disagree) << outcome.why;
        if (keep_folder && (outcome.kind == ProgramOutcome::Kind::Disagree || std::getenv("CV_MOD_PROGRAMS_KEEP_ALL")))
            keep(keep_folder, kind, seed, program, outcome.why);
    }
    std::printf("%llu programs: %d agree, %d refused, %d slow, %d fault, %d deviate, %d disagree\n",
                static_cast<unsigned long long>(count), kinds[ProgramOutcome::Kind::Agree],
                kinds[ProgramOutcome::Kind::Refused], kinds[ProgramOutcome::Kind::Slow],
                kinds[ProgramOutcome::Kind::Faults], kinds[ProgramOutcome::Kind::Deviates],
                kinds[ProgramOutcome::Kind::Disagree]);
    std::printf("%llu loops laid out pass after pass, %llu of them also through host addresses; "
                "%llu byte loops run eight passes at a time; %llu loads forming their address from an addu; "
                "%llu accesses through a zero-extended base; %llu sltus taking an addition's carry\n",
                static_cast<unsigned long long>(counted), static_cast<unsigned long long>(host_layouts),
                static_cast<unsigned long long>(byte_loops), static_cast<unsigned long long>(indexed_loads),
                static_cast<unsigned long long>(direct), static_cast<unsigned long long>(carries));
    std::fflush(stdout);
    if (fixed) { EXPECT_EQ(kinds[ProgramOutcome::Kind::Agree], static_cast<int>(count)); }
}

TEST_F(ModPrograms, CsmithProgramsFromAFixedSeedGiveTheirReferenceResult) {
    const auto csmith = cvtest::find_tool("csmith");
    if (!csmith) GTEST_SKIP() << "csmith is missing (tools/setup.sh --all)";
    const std::string header = read_text(CV_SOURCE_DIR "/tests/modcompiler/csmith.h");
    const uint64_t first = env_number("CV_MOD_PROGRAMS_SEED", 3006);
    const uint64_t count = env_number("CV_MOD_PROGRAMS_COUNT", 12);
    // The fixed batch is chosen so that every program runs the whole path.
    const bool fixed = !std::getenv("CV_MOD_PROGRAMS_SEED") && !std::getenv("CV_MOD_PROGRAMS_COUNT");
    run_batch(*this, "csmith", first, count, fixed, [&](uint64_t seed) -> std::string {
        cvtest::RunOptions generate;
        generate.args = kCsmithOptions;
        if (const char* more = std::getenv("CV_MOD_PROGRAMS_CSMITH")) {
            std::istringstream words(more);
            for (std::string w; words >> w;) generate.args.push_back(w);
        }
        generate.args.insert(generate.args.end(), {"--seed", std::to_string(seed)});
        generate.working_directory = dir_->path();  // csmith leaves "platform.info" where it runs
        const cvtest::RunResult made = cvtest::run_program(*csmith, generate);
        EXPECT_EQ(made.exit_status, 0) << made.err;
        return made.exit_status == 0 ? cvtest::prepare_csmith_program(made.out, header) : std::string();
    });
}

// Random assembly programs (asm_program.h): every branch kind, delay slots, tail
// jumps, jump tables, tables of functions, unaligned accesses, HI and LO. The
// batch prints how many times it made each shape.
TEST_F(ModPrograms, AssemblyProgramsFromAFixedSeedGiveTheirReferenceResult) {
    const uint64_t first = env_number("CV_MOD_PROGRAMS_ASM_SEED", 1);
    const uint64_t count = env_number("CV_MOD_PROGRAMS_ASM_COUNT", 24);
    const bool fixed = !std::getenv("CV_MOD_PROGRAMS_ASM_SEED") && !std::getenv("CV_MOD_PROGRAMS_ASM_COUNT");
    cvtest::AsmShapes shapes;
    run_batch(*this, "asm", first, count, fixed, [&](uint64_t seed) {
        cvtest::AsmProgram program = cvtest::make_asm_program(seed);
        shapes.add(program.shapes);
        return program.source;
    });
    std::printf("shapes made: %s\n", shapes.text().c_str());
    // The fixed batch makes every shape the generator knows at least once, and no other.
    if (fixed) {
        for (const std::string& shape : cvtest::asm_shape_names()) EXPECT_GT(shapes.counts[shape], 0u) << shape;
    }
    for (const auto& [shape, n] : shapes.counts)
        EXPECT_NE(std::find(cvtest::asm_shape_names().begin(), cvtest::asm_shape_names().end(), shape),
                  cvtest::asm_shape_names().end())
            << shape;
}

// One file alone, for the reducer: it fails while the program still disagrees.
TEST_F(ModPrograms, DISABLED_OneProgram) {
    const char* file = std::getenv("CV_MOD_PROGRAM");
    ASSERT_TRUE(file && *file) << "CV_MOD_PROGRAM names no program";
    const ProgramOutcome outcome = check(read_text(file), "one");
    std::printf("%s: %s\n", cvtest::outcome_name(outcome.kind), outcome.why.c_str());
    EXPECT_NE(outcome.kind, ProgramOutcome::Kind::Disagree) << outcome.why;
}

}  // namespace
