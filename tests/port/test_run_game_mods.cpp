// The program with mods: packages built from C at test time in the settings
// folder's "mods" load when the synthetic game starts, before its entry runs;
// a broken one stops the start with "Error loading mods:".
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/mods/mod_registry.h"
#include "tests/modcompiler/symbol_file_builder.h"
#include "tests/port/program_run.h"
#include "tests/port/synthetic_game.h"
#include "tests/renderer/rhi/virtual_display.h"
#include "tests/support/mod_package.h"
#include "tests/support/subprocess.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_writer.h"

namespace fs = std::filesystem;

namespace {


const char* const kSource = R"(
#include "vuderu_exports.h"
int program_value(int v) { return v * 7; }
int program_block(void) { return (int)vuderu_alloc(32); }
)";
const char* const kDescription = R"({"exports": ["program_value", "program_block"],
                                     "imports": {"*": ["vuderu_alloc"]}})";

class RunGameMods : public cvtest::ProgramRun {
protected:
    void SetUp() override {
        if (!cvtest::have_mips_toolchain()) GTEST_SKIP() << "the MIPS cross toolchain is missing";
        std::string error;
        ASSERT_TRUE(cvtest::build_mod_code(kSource, kDescription, dir_ / "build", code_, error)) << error;
        fs::create_directories(mods());
    }
    cvtest::RunOptions options() const { return ProgramRun::options({dump().string()}); }
    // A start that fails: after it the launcher comes back, and closing it ends the program.
    cvtest::RunResult run_to_the_launcher() const {
        cvtest::RunOptions o = options();
        o.signal_after_stderr = "[cv] launcher shown: Start Game";
        o.signal = SIGTERM;
        return cvtest::run_program(program(), o);
    }
    fs::path mods() const { return settings() / "mods"; }
    cvtest::ModCode code_;
};

TEST_F(RunGameMods, EnabledModsLoadBeforeTheGameEntry) {
    cvtest::write_mod_package(mods() / "program.nrm", manifest("program_mod"), code_, true);
    const cvtest::RunResult r = cvtest::run_program(program(), options());
    ASSERT_FALSE(r.timed_out) << r.err;
    EXPECT_EQ(r.exit_status, 0) << r.err;
    EXPECT_NE(r.out.find("Loading mod program_mod\n"), std::string::npos) << r.out;
    // The heap lies behind the mod's memory: above 0x81000000 by what the mod took.
    // Its line is the mod log's, and comes before the game's threads.
    const size_t heap = r.err.find("[cv-mods] Initializing vuderu heap at offset 0x");
    ASSERT_NE(heap, std::string::npos) << r.err;
    const uint32_t offset = static_cast<uint32_t>(std::stoul(r.err.substr(heap + 47, 8), nullptr, 16));
    EXPECT_GT(offset, 0x01000000u + 1024u) << r.err;
    EXPECT_LT(offset, 0x01010000u) << r.err;
    const size_t first_thread = r.err.find("[cv] game thread 1 created");
    ASSERT_NE(first_thread, std::string::npos) << r.err;
    EXPECT_LT(heap, first_thread) << r.err;
    EXPECT_EQ(r.out.find("vuderu heap"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("[cv] game thread 2 created"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("Error loading mods"), std::string::npos) << r.err;
}

// The settings menu opened on the mods tab lists the packages in load order;
// the one an enabled mod requires is locked, and so is the blocked one, whose
// details give the block's reason.
TEST_F(RunGameMods, TheModsTabListsTheModsInLoadOrder) {
    std::string needs = manifest("needs_base");
    needs.replace(needs.find("\"dependencies\": []"), 18, "\"dependencies\": [\"base\"]");
    cvtest::write_mod_package(mods() / "needs.nrm", needs, {});
    cvtest::write_mod_package(mods() / "base.nrm", manifest("base"), {}, false, {{"thumb.png", "not a picture"}});
    cvtest::write_mod_package(mods() / "blocked.nrm", manifest("blocked"), {});
    cvtest::RunOptions o = ProgramRun::options({});
    o.env["CV_TEST_OPEN_SETTINGS"] = "mods@0";
    o.env["CV_TEST_BLOCKED_MOD"] = "blocked";
    o.env["CV_TEST_MOD_STEPS"] = "show:blocked;show:base;show:needs_base";
    o.signal_after_stderr = "test: mod step show:needs_base";
    o.signal = SIGTERM;
    const cvtest::RunResult r = cvtest::run_program(program(), o);
    ASSERT_FALSE(r.timed_out) << r.err;
    const size_t line = r.err.find("[cv-mods] mod list of cv:");
    ASSERT_NE(line, std::string::npos) << r.err;
    std::string listed = r.err.substr(line, r.err.find('\n', line) - line);
    // The order among the three is the scan's; the states are not.
    for (const char* entry : {"base (enabled, locked)", "needs_base (enabled)", "blocked (disabled, locked)"}) {
        const size_t at = listed.find(entry);
        ASSERT_NE(at, std::string::npos) << entry << " in " << listed;
        listed.erase(at, std::string(entry).size());
    }
    EXPECT_EQ(listed, "[cv-mods] mod list of cv: , , ") << r.err;
    const std::string reason = vuderu::mods::get_mod_block_reason_text(
        static_cast<int32_t>(vuderu::mods::ModBlockReason::ModHasIssues));
    for (const std::string& shown :
         {"show:blocked done: off, locked, requirement \"" + reason + "\"",
          std::string("show:base done: on, locked, requirement \"A currently enabled mod requires this mod\""),
          std::string("show:needs_base done: on, free, requirement \"\"")})
        EXPECT_NE(r.err.find("test: mod step " + shown), std::string::npos) << shown << "\n" << r.err;
}

// A toggle, a reorder and an option change made through the mods page's own
// handlers are written to "mods.json" and "mod_config/<id>.json" and come back
// in the list of the next start.
TEST_F(RunGameMods, ChangesMadeOnTheModsTabLastAcrossARestart) {
    cvtest::write_mod_package(mods() / "base.nrm", manifest("base"), {});
    cvtest::write_mod_package(
        mods() / "extra.nrm",
        manifest("extra", R"(, "config_schema": {"options": [{"id": "flag", "name": "Flag", "type": "Bool", "default": false}]})"),
        {});
    const auto run_until = [&](const std::string& line, const std::string& steps) {
        cvtest::RunOptions o = ProgramRun::options({});
        o.env["CV_TEST_OPEN_SETTINGS"] = "mods@0";
        if (!steps.empty()) o.env["CV_TEST_MOD_STEPS"] = steps;
        o.signal_after_stderr = line;
        o.signal = SIGTERM;
        return cvtest::run_program(program(), o);
    };
    const auto listed = [](const std::string& err) {
        const size_t line = err.rfind("[cv-mods] mod list of cv:");
        return line == std::string::npos ? std::string() : err.substr(line, err.find('\n', line) - line);
    };
    // The first start's order: the first mod is switched off and dragged below the second.
    const cvtest::RunResult listing = run_until("[cv-mods] mod list of cv:", "");
    const std::string before = listed(listing.err);
    ASSERT_TRUE(before == "[cv-mods] mod list of cv: base (enabled), extra (enabled)" ||
                before == "[cv-mods] mod list of cv: extra (enabled), base (enabled)")
        << listing.err;
    const std::string top = before.find(": base") != std::string::npos ? "base" : "extra";
    const std::string other = top == "base" ? "extra" : "base";
    const std::string steps = "toggle:" + top + ";move:" + top + "@1;option:extra:flag";
    const cvtest::RunResult first = run_until("test: mod step option:extra:flag", steps);
    ASSERT_FALSE(first.timed_out) << first.err;
    for (const std::string& step : {"toggle:" + top, "move:" + top + "@1", std::string("option:extra:flag")})
        EXPECT_NE(first.err.find("test: mod step " + step + " done"), std::string::npos) << first.err;

    const fs::path config = settings();
    EXPECT_TRUE(fs::exists(config / "mods.json"));
    std::ifstream saved(config / "mod_config" / "extra.json");
    const std::string values((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_NE(values.find("\"flag\": true"), std::string::npos) << values;

    const cvtest::RunResult second = run_until("[cv-mods] mod list of cv:", "");
    ASSERT_FALSE(second.timed_out) << second.err;
    EXPECT_EQ(listed(second.err), "[cv-mods] mod list of cv: " + other + " (enabled), " + top + " (disabled)")
        << second.err;
}

// Files dropped on the window before a game starts: a new package installs
// without a question, the same name again asks "Overwrite Mods?" (a key press
// confirms), an archive holding one bad package shows the error and installs
// nothing of it, and a package whose name ends in ".NRM" is told why it is no
// mod, as the mods folder's scan tells it; the next start opens what was
// installed.
TEST_F(RunGameMods, DroppedFilesInstallAndTheNextStartOpensThem) {
    const fs::path drops = dir_ / "drops";
    std::string newer = manifest("dropped");
    newer.replace(newer.find("\"1.0.0\""), 7, "\"2.0.0\"");
    fs::create_directories(drops / "first");
    fs::create_directories(drops / "second");
    cvtest::write_mod_package(drops / "first" / "dropped.nrm", manifest("dropped"), {});
    cvtest::write_mod_package(drops / "second" / "dropped.nrm", newer, {});
    cvtest::write_mod_package(drops / "good.nrm", manifest("good"), {});
    cvtest::write_mod_package(drops / "MOD.NRM", manifest("capitals"), {});
    cvtest::write_file(drops / "bundle.zip", cvtest::make_zip({{"good.nrm", cvtest::read_file(drops / "good.nrm")},
                                                               {"bad.nrm", "not a package"}}));
    rhitest::VirtualDisplay display;
    if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
    cvtest::RunOptions o = ProgramRun::options({});
    o.env["SDL_VIDEODRIVER"] = "x11";
    o.env["DISPLAY"] = display.name();
    o.env["CV_TEST_DROPS"] = (drops / "first" / "dropped.nrm").string() + ";" +
                             (drops / "second" / "dropped.nrm").string() + ";keys:Left,Return;" +
                             (drops / "bundle.zip").string() + ";" + (drops / "MOD.NRM").string();
    o.signal_after_stderr = "test: drop step 5";
    o.signal = SIGTERM;
    const cvtest::RunResult r = cvtest::run_program(program(), o);
    ASSERT_FALSE(r.timed_out) << r.err;
    for (const char* line : {
             "test: drop step 1 done: settings on mods, no prompt\n",
             "test: drop step 2 done: settings on mods, prompt \"Overwrite Mods?\": Mod dropped (1.0.0 -> 2.0.0)\n",
             "test: drop step 3 done: settings on mods, no prompt\n",
             "test: drop step 4 done: settings on mods, prompt \"Error Installing Mods\": Invalid mod (bad.nrm) in "
             "bundle.zip.\n",
             "test: drop step 5 done: settings on mods, prompt \"Error Installing Mods\": MOD.NRM is not a mod: a "
             "package's name ends in \".nrm\", in those letters.\n",
         })
        EXPECT_NE(r.err.find(line), std::string::npos) << line << "\n" << r.err;
    EXPECT_NE(r.err.find("[cv-mods] mod list of cv: dropped (enabled)"), std::string::npos) << r.err;
    std::vector<std::string> installed;
    for (const auto& entry : fs::directory_iterator(mods())) installed.push_back(entry.path().filename().string());
    EXPECT_EQ(installed, std::vector<std::string>{"dropped.nrm"});
    EXPECT_EQ(cvtest::read_file(mods() / "dropped.nrm"), cvtest::read_file(drops / "second" / "dropped.nrm"));

    cvtest::RunOptions again = ProgramRun::options({});
    again.env["CV_TEST_OPEN_SETTINGS"] = "mods@0";
    again.signal_after_stderr = "[cv-mods] mod list of cv:";
    again.signal = SIGTERM;
    const cvtest::RunResult next = cvtest::run_program(program(), again);
    ASSERT_FALSE(next.timed_out) << next.err;
    EXPECT_NE(next.err.find("[cv-mods] mod list of cv: dropped (enabled)\n"), std::string::npos) << next.err;
}

// A code mod a start refuses (its symbol file, or a function the translation
// cannot analyse) is refused when it is dropped, with the words the start
// lists it with, and nothing of it is installed: the mod installed under its
// name stays. On a virtual X server, the file dropped on the window as a player
// drops it; the start with the package in the mods folder gives the same words.
TEST_F(RunGameMods, ACodeModAStartWouldRefuseIsRefusedWhenDroppedWithItsReason) {
    cvtest::SymSection section;
    section.size = 0x40;
    cvtest::SymFile twins;
    twins.strings = "twin";
    twins.sections = {section};
    twins.sections[0].functions = {{0, 8}, {8, 8}};
    twins.exports = {{0, 0, 4}, {1, 0, 4}};
    cvtest::SymFile unanalysable;
    unanalysable.strings = "odd_fn";
    unanalysable.sections = {section};
    unanalysable.sections[0].functions = {{0, 12}};
    unanalysable.exports = {{0, 0, 6}};
    const struct {
        const char* what;
        cvtest::SymFile symbols;
        std::vector<uint8_t> code;  // the binary's first bytes
        std::string reason;         // in "Failed to load mod code (...)"
    } rows[] = {
        {"one export name given to two functions", twins, {},
         "Failed to parse mod symbol file: Functions 0 and 1 are both exported as twin"},
        // sw $ra, 3($sp); jr $ra; nop
        {"a function the translation cannot analyse", unanalysable,
         {0xAF, 0xBF, 0x00, 0x03, 0x03, 0xE0, 0x00, 0x08, 0, 0, 0, 0}, "Failed to vuderuile mod: Failed to analyze odd_fn"},
    };
    rhitest::VirtualDisplay display;
    if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        fs::remove_all(settings());
        fs::create_directories(mods());
        cvtest::ModCode code;
        code.symbols = row.symbols.bytes();
        code.binary = row.code;
        code.binary.resize(0x40);
        const fs::path drops = dir_ / "drops";
        fs::create_directories(drops);
        cvtest::write_mod_package(drops / "coded.nrm", manifest("coded_mod"), code);
        cvtest::write_mod_package(mods() / "coded.nrm", manifest("coded_mod"), {});
        const std::string installed = cvtest::read_file(mods() / "coded.nrm");
        cvtest::RunOptions o = ProgramRun::options({});
        o.env["SDL_VIDEODRIVER"] = "x11";
        o.env["DISPLAY"] = display.name();
        o.env["CV_TEST_DROPS"] = (drops / "coded.nrm").string();
        o.signal_after_stderr = "test: drop step 1";
        o.signal = SIGTERM;
        const cvtest::RunResult r = cvtest::run_program(program(), o);
        ASSERT_FALSE(r.timed_out) << r.err;
        const std::string refused = "Failed to load mod code (" + row.reason + ")";
        EXPECT_NE(r.err.find("test: drop step 1 done: settings on mods, prompt \"Error Installing Mods\": coded.nrm is "
                             "not installed: " + refused + ".\n"),
                  std::string::npos)
            << r.err;
        std::vector<std::string> listing;
        for (const auto& entry : fs::directory_iterator(mods())) listing.push_back(entry.path().filename().string());
        EXPECT_EQ(listing, std::vector<std::string>{"coded.nrm"});
        EXPECT_EQ(cvtest::read_file(mods() / "coded.nrm"), installed);

        // In the mods folder, the start refuses it in the same words.
        fs::copy_file(drops / "coded.nrm", mods() / "coded.nrm", fs::copy_options::overwrite_existing);
        const cvtest::RunResult start = run_to_the_launcher();
        ASSERT_FALSE(start.timed_out) << start.err;
        EXPECT_NE(start.err.find("Error loading mods:\n\nMod coded_mod: " + refused + "\n"), std::string::npos)
            << start.err;
    }
}

TEST_F(RunGameMods, ABrokenModStopsTheStartWithTheList) {
    cvtest::write_mod_package(mods() / "program.nrm", manifest("program_mod"), code_);
    cvtest::ModCode broken = code_;
    broken.binary.clear();
    // Its display name carries an escape sequence: the list shows it escaped.
    std::string broken_manifest = manifest("broken_mod");
    broken_manifest.replace(broken_manifest.find("\"Mod broken_mod\""), 16, "\"Mod \\u001b[2Jbroken_mod\"");
    cvtest::write_mod_package(mods() / "broken.nrm", broken_manifest, broken);
    const cvtest::RunResult r = run_to_the_launcher();
    ASSERT_FALSE(r.timed_out) << r.err;
    EXPECT_NE(r.err.find("Error loading mods:\n\nMod \\x1B[2Jbroken_mod: Failed to load mod code (Mod has a symbol "
                         "file but no binary file)\n"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;
    // The game never started.
    EXPECT_EQ(r.err.find("[cv] game thread 1 created"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("Initializing vuderu heap"), std::string::npos) << r.err;
}

// Several broken mods are listed in the mod order of "mods.json" (the order
// the mods page shows), whatever order the folder's entries are opened in.
TEST_F(RunGameMods, BrokenModsAreListedInTheModOrder) {
    cvtest::ModCode broken = code_;
    broken.binary.clear();
    const std::vector<std::string> order = {"mod_d", "mod_a", "mod_e", "mod_c", "mod_b"};
    std::string listed;
    for (const std::string& id : order) {
        cvtest::write_mod_package(mods() / (id + ".nrm"), manifest(id), broken);
        listed += (listed.empty() ? "\"" : ", \"") + id + "\"";
    }
    write_settings("mods.json", "{\"enabled_mods\": [" + listed + "], \"mod_order\": [" + listed + "]}");
    const cvtest::RunResult r = run_to_the_launcher();
    ASSERT_FALSE(r.timed_out) << r.err;
    std::string expected = "Error loading mods:\n\n";
    for (const std::string& id : order)
        expected += "Mod " + id + ": Failed to load mod code (Mod has a symbol file but no binary file)\n";
    EXPECT_NE(r.err.find(expected), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("[cv] game thread 1 created"), std::string::npos) << r.err;
}

// A mod whose one section's bss ends exactly at the window's end (0xA0000000):
// the 1024 bytes after it and the runtime heap's least 192 bytes would lie past
// the window, so it is refused with its name and why, as any refused mod is,
// and nothing crashes.
TEST_F(RunGameMods, AModWhoseMemoryLeavesTheHeapNoRoomIsRefusedAndNothingCrashes) {
    cvtest::ModCode huge;
    std::string error;
    ASSERT_TRUE(cvtest::build_mod_code(kSource, kDescription, dir_ / "huge", huge, error,
                                       [](N64Vuderu::Context& c) {
                                           N64Vuderu::Section& s = c.sections.at(0);
                                           s.bss_size = 0xA0000000u - 0x81000000u - s.size;
                                       }))
        << error;
    cvtest::write_mod_package(mods() / "huge.nrm", manifest("huge_mod"), huge);
    const cvtest::RunResult r = run_to_the_launcher();
    ASSERT_FALSE(r.timed_out) << r.err;
    EXPECT_NE(r.err.find("Error loading mods:\n\nMod huge_mod: Failed to load mod code (Mod code cannot be placed: "
                         "the mod memory would end at 0xA0000400, which leaves the runtime heap less than its "
                         "0xC0 bytes before 0xA0000000)\n"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("SIGSEGV"), std::string::npos) << r.err;
    EXPECT_NE(r.exit_status, 3) << r.err;
    EXPECT_EQ(r.err.find("[cv] game thread 1 created"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("Initializing vuderu heap"), std::string::npos) << r.err;
}

TEST_F(RunGameMods, ARefusedFunctionStopsTheStartSayingWhy) {
    cvtest::ModCode refused;
    std::string error;
    ASSERT_TRUE(cvtest::build_mod_code("int trap_call(int a) { asm volatile(\"syscall\"); return a + 1; }\n",
                                       R"({"exports": ["trap_call"]})", dir_ / "refused", refused, error))
        << error;
    cvtest::write_mod_package(mods() / "refused.nrm", manifest("refused_mod"), refused);
    const cvtest::RunResult r = run_to_the_launcher();
    ASSERT_FALSE(r.timed_out) << r.err;
    // The syscall's address, the function and what is missing, in the list and in the log.
    EXPECT_NE(r.err.find("Error loading mods:\n\nMod refused_mod: Failed to load mod code (Failed to vuderuile "
                         "mod: unsupported at 0x8"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find(" in trap_call: a syscall without a syscall handler)\n"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("[cv-mods] the code of mod refused_mod was refused: unsupported at 0x8"), std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("[cv] game thread 1 created"), std::string::npos) << r.err;
}

}  // namespace
