// tools/run.sh on a player's first run: a build without a pinned target is
// pinned to the player's dump, then the game starts. The script runs in a copy
// of the project's tools folder whose set-up and build steps stand in for the
// real ones: the build step records what it was asked and puts in place the
// program a build with those settings would be (the real program of this build,
// which has no pinned target, before; the tests' program, pinned to the tests'
// target and game, after). The script, the pin reader and the program are the
// real ones.
#include <gtest/gtest.h>

#include <xxhash.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/port/program_run.h"
#include "tests/port/run_game_output.h"
#include "tests/support/rom_image.h"
#include "tests/support/subprocess.h"

namespace fs = std::filesystem;
using cvtest::RunOptions;
using cvtest::RunResult;

namespace {

class RunScript : public cvtest::ProgramRun {
protected:
    void SetUp() override {
        // This build's own program stands for a build without a pinned target.
        RunOptions version;
        version.args = {"--version"};
        const RunResult v = cvtest::run_program(CV_BUILD_EXE, version);
        if (v.out.find("  pinned target        : none") == std::string::npos) {
            GTEST_SKIP() << "this build has a pinned target:\n" << v.out;
        }
        fs::create_directories(clone() / "tools");
        fs::copy_file(CV_RUN_SCRIPT, clone() / "tools/run.sh");
        script("setup.sh", "exit 0\n");
        // With "--game" alone (the player's build) the build keeps its settings
        // (none pinned, or the tests' target when STUB_PINNED is set); with the
        // pin settings after it, it is pinned.
        script("build.sh", "echo \"$*\" >> \"" + calls().string() + "\"\n"
                           "mkdir -p \"" + (clone() / "build").string() + "\"\n"
                           "ln -sf \"" CV_PIN_VALUES_EXE "\" \"" + (clone() / "build/cv_pin_values").string() + "\"\n"
                           "if [ $# -le 1 ] && [ -z \"$STUB_PINNED\" ]; then program=\"" CV_BUILD_EXE "\"; "
                           "else program=\"" CV_FIXTURE_EXE "\"; fi\n"
                           "ln -sf \"$program\" \"" + (clone() / "build/cv").string() + "\"\n");
    }

    fs::path clone() const { return dir_ / "clone"; }
    fs::path calls() const { return dir_ / "build-calls"; }
    void script(const std::string& name, const std::string& body) const {
        const fs::path path = clone() / "tools" / name;
        cvtest::write_file(path, "#!/bin/sh\n" + body);
        fs::permissions(path, fs::perms::owner_all);
    }
    std::string build_calls() const { return fs::exists(calls()) ? cvtest::read_file(calls()) : ""; }

    RunResult run_script(const fs::path& dump, bool pinned_build = false) const {
        RunOptions o = options({dump.string()});
        if (pinned_build) o.env["STUB_PINNED"] = "1";
        return cvtest::run_program(clone() / "tools/run.sh", o);
    }
};

std::string hex16(uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%016llX", static_cast<unsigned long long>(value));
    return text;
}

TEST_F(RunScript, AFirstRunPinsTheBuildToThePlayersDumpAndStartsTheGame) {
    const std::vector<uint8_t>& bytes = cvtest::synthetic_dump();
    const std::string hash = hex16(XXH3_64bits(bytes.data(), bytes.size()));
    const RunResult r = run_script(dump());
    ASSERT_FALSE(r.timed_out) << r.err;
    EXPECT_EQ(r.exit_status, 0) << r.err;
    // The player's build, once as it was, then once with the dump's CRC words and hash.
    EXPECT_EQ(build_calls(), "--game\n--game -DCV_TARGET_CRC1=0x12345678 -DCV_TARGET_CRC2=0x9ABCDEF0 -DCV_TARGET_HASH=" + hash + "\n");
    const std::string build = (clone() / "build").string();
    const std::string told = "run.sh: pinned the build in " + build +
                             " to header CRC 0x12345678 0x9ABCDEF0, dump hash " + hash +
                             ": it runs that dump alone. To undo it, remove " + build +
                             " (or build into a new folder) and run tools/run.sh again.\n";
    EXPECT_TRUE(cvtest::in_order(r.err, {told, "[cv] settings directory: ",
                                         "[cv] runtime initialised; entering vuderu_entrypoint\n",
                                         "[cv] game thread 1 created", "[cv] leaving main\n"}));
    EXPECT_EQ(r.err.find(told), r.err.rfind(told)) << "told once";
    // The dump is stored for the launcher's next start.
    const fs::path stored = settings() / "cv.us.0.z64";
    ASSERT_TRUE(fs::exists(stored));
    EXPECT_EQ(fs::file_size(stored), bytes.size());
}

// Each check but the CRC words refuses the dump with its own line; nothing is pinned.
TEST_F(RunScript, ADumpThatFailsACheckIsRefusedWithItsMessageAndPinsNothing) {
    struct Case {
        const char* what;
        cvtest::RomHeaderFields fields;
        uint64_t size;
        cvtest::ByteOrder order;
        std::string line;
    };
    cvtest::RomHeaderFields region, revision, cart;
    region.region = 'P';
    revision.revision = 1;
    cart.cart_id = "NX";
    const Case cases[] = {
        {"region", region, 0x1000000, cvtest::ByteOrder::BigEndian, "region is 'P', expected 'E' (USA)"},
        {"revision", revision, 0x1000000, cvtest::ByteOrder::BigEndian,
         "revision is 1, expected 0 -- other revisions have different code addresses"},
        {"cartridge id", cart, 0x1000000, cvtest::ByteOrder::BigEndian,
         "cartridge id is 'NX', expected 'QK' -- this is not Corvanthellis"},
        {"size", {}, 0x2000000, cvtest::ByteOrder::BigEndian, "size is 33554432 bytes, expected 16777216 (16 MiB)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(calls());
        const fs::path path = dir_ / "refused.z64";
        cvtest::write_rom_file(path, cvtest::to_byte_order(cvtest::make_rom_header(c.fields), c.order), c.size);
        const RunResult r = run_script(path);
        EXPECT_EQ(r.exit_status, 2) << r.err;
        // The line, what to do about it, then that nothing was pinned.
        // The build has no pinned target: the dump is not said to miss one.
        EXPECT_TRUE(cvtest::in_order(r.err, {"This dump is not the release the game was made from, so the build "
                                             "cannot be pinned to it:\n  - " + c.line + "\n    ",
                                             "run.sh: nothing was pinned; the build still has no pinned target\n"}));
        EXPECT_EQ(r.err.find("pinned target:"), std::string::npos) << r.err;
        EXPECT_EQ(build_calls(), "--game\n");
        EXPECT_EQ(r.err.find("[cv] settings directory"), std::string::npos) << r.err;
    }
    fs::remove(calls());
    const RunResult r = run_script(dir_ / "missing.z64");
    EXPECT_EQ(r.exit_status, 1) << r.err;
    EXPECT_NE(r.err.find("error: cannot read " + (dir_ / "missing.z64").string() + ": "), std::string::npos) << r.err;
    EXPECT_EQ(build_calls(), "--game\n");
    EXPECT_FALSE(fs::exists(settings() / "cv.us.0.z64"));
}

// A build that has a pinned target keeps it: another dump is refused by the program.
TEST_F(RunScript, APinnedBuildKeepsItsTarget) {
    cvtest::RomHeaderFields other;
    other.crc1 = 0xCAFEF00D;
    const fs::path path = dir_ / "other.z64";
    cvtest::write_rom_file(path, cvtest::make_rom_header(other), 0x1000000);
    const RunResult r = run_script(path, true);
    EXPECT_EQ(r.exit_status, 2) << r.err;
    EXPECT_EQ(build_calls(), "--game\n");
    EXPECT_NE(r.err.find("This dump does not match the pinned target:\n"
                         "  - header CRC is 0xCAFEF00D 0x9ABCDEF0, expected 0x12345678 0x9ABCDEF0\n"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("run.sh: pinned"), std::string::npos) << r.err;
}

}  // namespace

namespace {

// The two commands' build folders: the real tools/run.sh, tools/test.sh,
// tools/build.sh and tools/compiler.sh, with the real CMake and the project's
// own options (cmake/CvOptions.cmake), over a stand-in project of two small
// programs named as the player's (cv, cv_pin_values) and one the tests build
// alone. The set-up step stands in (nothing is installed).
class BuildFolders : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path tools = fs::path(CV_RUN_SCRIPT).parent_path();
        fs::create_directories(clone() / "tools");
        fs::create_directories(clone() / "cmake");
        for (const char* name : {"run.sh", "test.sh", "build.sh", "compiler.sh"})
            fs::copy_file(tools / name, clone() / "tools" / name);
        fs::copy_file(tools.parent_path() / "cmake/CvOptions.cmake", clone() / "cmake/CvOptions.cmake");
        cvtest::write_file(clone() / "tools/setup.sh", "#!/bin/sh\necho \"setup $*\" >> \"" + log().string() + "\"\n");
        fs::permissions(clone() / "tools/setup.sh", fs::perms::owner_all);
        cvtest::write_file(clone() / "CMakeLists.txt",
                           "cmake_minimum_required(VERSION 3.25)\n"
                           "project(stand_in LANGUAGES C CXX)\n"
                           "include(cmake/CvOptions.cmake)\n"
                           "foreach(program cv cv_pin_values)\n"
                           "  add_executable(${program} program.c)\n"
                           "  set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})\n"
                           "endforeach()\n"
                           "if(CV_BUILD_TESTS)\n"
                           "  add_executable(only_for_tests program.c)\n"
                           "endif()\n");
        // A build with no pinned target: run.sh pins only when it is given a dump.
        cvtest::write_file(clone() / "program.c",
                           "#include <stdio.h>\n"
                           "int main(void) { puts(\"  pinned target        : none\"); return 0; }\n");
    }
    fs::path clone() const { return dir_.path() / "clone"; }
    fs::path log() const { return dir_.path() / "setup-calls"; }
    RunResult script(const char* name) const {
        RunOptions o;
        o.args = {"--version"};
        o.env["CV_CCACHE"] = "0";
        o.timeout_seconds = 300;
        return cvtest::run_program(clone() / "tools" / name, o);
    }
    // The options a build folder was configured with, as CMake keeps them.
    std::string options(const char* folder) const {
        const fs::path cache = clone() / folder / "CMakeCache.txt";
        if (!fs::exists(cache)) return "(no " + std::string(folder) + ")";
        std::string kept;
        for (const char* name : {"CV_BUILD_TESTS", "CV_BUILD_BENCH", "CV_WERROR", "CV_DEBUG_INFO"}) {
            const std::string value = cvtest::rest_of_line(cvtest::read_file(cache), std::string(name) + ":BOOL=");
            kept += std::string(name) + "=" + value + " ";
        }
        return kept;
    }
    cvtest::TempDir dir_;
};

TEST_F(BuildFolders, TheTestCommandThenThePlayersCommandLeaveThePlayersBuildAsItWas) {
    const RunResult first = script("run.sh");
    ASSERT_EQ(first.exit_status, 0) << first.err;
    const std::string player = "CV_BUILD_TESTS=OFF CV_BUILD_BENCH=OFF CV_WERROR=OFF CV_DEBUG_INFO=ON ";
    EXPECT_EQ(options("build"), player);
    EXPECT_TRUE(fs::exists(clone() / "build/cv"));
    EXPECT_FALSE(fs::exists(clone() / "build/only_for_tests")) << "the player's command builds the program alone";

    const RunResult tests = script("test.sh");
    ASSERT_EQ(tests.exit_status, 0) << tests.out << tests.err;
    EXPECT_EQ(options("build-tests"), "CV_BUILD_TESTS=ON CV_BUILD_BENCH=OFF CV_WERROR=ON CV_DEBUG_INFO=OFF ");
    EXPECT_TRUE(fs::exists(clone() / "build-tests/only_for_tests"));
    EXPECT_EQ(options("build"), player) << "the test command left the player's build alone";

    const RunResult again = script("run.sh");
    ASSERT_EQ(again.exit_status, 0) << again.err;
    EXPECT_EQ(options("build"), player);
    EXPECT_EQ(options("build-tests"), "CV_BUILD_TESTS=ON CV_BUILD_BENCH=OFF CV_WERROR=ON CV_DEBUG_INFO=OFF ");
    // The player's set-up installs the game's packages; the test command's all of them.
    EXPECT_EQ(cvtest::read_file(log()), "setup \nsetup --all\nsetup \n");
}

// A build folder made before by the developers' command (every target, CMake's
// defaults) keeps its tests when the player's command builds the program in it,
// and gets the program's debug information back.
TEST_F(BuildFolders, ThePlayersCommandInADevelopersBuildSetsWhatTheProgramNeedsAndKeepsTheRest) {
    RunOptions o;
    o.args = {"-DCV_DEBUG_INFO=OFF"};
    o.env["CV_CCACHE"] = "0";
    o.timeout_seconds = 300;
    const RunResult dev = cvtest::run_program(clone() / "tools/build.sh", o);
    ASSERT_EQ(dev.exit_status, 0) << dev.err;
    const RunResult r = script("run.sh");
    ASSERT_EQ(r.exit_status, 0) << r.err;
    EXPECT_EQ(options("build"), "CV_BUILD_TESTS=ON CV_BUILD_BENCH=ON CV_WERROR=OFF CV_DEBUG_INFO=ON ");
}

}  // namespace
