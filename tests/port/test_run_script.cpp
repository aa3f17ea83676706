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
        // Without arguments the build keeps its settings (none pinned, or the
        // tests' target when STUB_PINNED is set); with them, it is pinned.
        script("build.sh", "echo \"$*\" >> \"" + calls().string() + "\"\n"
                           "mkdir -p \"" + (clone() / "build").string() + "\"\n"
                           "ln -sf \"" CV_PIN_VALUES_EXE "\" \"" + (clone() / "build/cv_pin_values").string() + "\"\n"
                           "if [ $# -eq 0 ] && [ -z \"$STUB_PINNED\" ]; then program=\"" CV_BUILD_EXE "\"; "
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
    // Built once as it was, then once with the dump's CRC words and hash.
    EXPECT_EQ(build_calls(), "\n-DCV_TARGET_CRC1=0x12345678 -DCV_TARGET_CRC2=0x9ABCDEF0 -DCV_TARGET_HASH=" + hash + "\n");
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
        {"format", {}, 0x1000000, cvtest::ByteOrder::ByteSwapped,
         "dump is v64 (byte swapped); convert it to z64 (big endian) before going any further -- the vuderuiler and "
         "every splat address assume big endian"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(calls());
        const fs::path path = dir_ / "refused.z64";
        cvtest::write_rom_file(path, cvtest::to_byte_order(cvtest::make_rom_header(c.fields), c.order), c.size);
        const RunResult r = run_script(path);
        EXPECT_EQ(r.exit_status, 2) << r.err;
        EXPECT_TRUE(cvtest::in_order(r.err, {"This dump does not match the pinned target:\n  - " + c.line + "\n",
                                             "run.sh: nothing was pinned; the build still has no pinned target\n"}));
        EXPECT_EQ(build_calls(), "\n");
        EXPECT_EQ(r.err.find("[cv] settings directory"), std::string::npos) << r.err;
    }
    fs::remove(calls());
    const RunResult r = run_script(dir_ / "missing.z64");
    EXPECT_EQ(r.exit_status, 1) << r.err;
    EXPECT_NE(r.err.find("error: cannot read " + (dir_ / "missing.z64").string() + ": "), std::string::npos) << r.err;
    EXPECT_EQ(build_calls(), "\n");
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
    EXPECT_EQ(build_calls(), "\n");
    EXPECT_NE(r.err.find("This dump does not match the pinned target:\n"
                         "  - header CRC is 0xCAFEF00D 0x9ABCDEF0, expected 0x12345678 0x9ABCDEF0\n"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("run.sh: pinned"), std::string::npos) << r.err;
}

}  // namespace
