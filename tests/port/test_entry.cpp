// The program as a user runs it: texts, streams and exit statuses.
#include <gtest/gtest.h>
#include <xxhash.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "common/log.h"
#include "common/log_file.h"
#include "runtime/fatal_exits.h"
#include "tests/port/run_game_output.h"
#include "tests/port/synthetic_game.h"
#include "tests/support/file_faults.h"
#include "tests/support/rom_image.h"
#include "tests/support/subprocess.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using cvtest::RunOptions;
using cvtest::RunResult;

namespace {

// The program linked with the tests' pinned target (CRC 0x12345678 0x9ABCDEF0).
const fs::path kFixture = CV_FIXTURE_EXE;

RunResult run(std::vector<std::string> args, fs::path cwd = {}, fs::path program = kFixture) {
    RunOptions options;
    options.args = std::move(args);
    options.working_directory = std::move(cwd);
    // Keep any settings this run makes inside the test's own folders.
    options.env["LOCALAPPDATA"] = std::nullopt;
    options.env["XDG_DATA_HOME"] = "/nonexistent-cv-test";
    return cvtest::run_program(program, options);
}

const std::string kVersion =
    "Corvanthellis: Vuderuiled 0.2.0\n"
    "  vuderuiled game code : linked\n"
    "  runtime + VE64       : linked\n"
    "  frontend             : linked\n";

// The version text of the tests' program: pinned to the tests' CRC words and
// the synthetic game's dump.
std::string fixture_version() {
    const std::vector<uint8_t>& dump = cvtest::synthetic_dump();
    char hash[24];
    std::snprintf(hash, sizeof hash, "0x%016llX",
                  static_cast<unsigned long long>(XXH3_64bits(dump.data(), dump.size())));
    return kVersion + "  pinned target        : header CRC 0x12345678 0x9ABCDEF0, dump hash " + hash + "\n";
}

std::string usage(const std::string& p) {
    return "Corvanthellis: Vuderuiled\n\nUsage:\n"
           "  " + p + " <rom.z64>              Run the game with the given dump\n"
           "  " + p + " --identify <rom.z64>   Print header fields and verify the dump\n"
           "  " + p + " --version              Print build configuration\n"
           "  " + p + " --help                 Print this text\n"
           "  " + p + "                        Open the launcher, where a dump can be chosen\n\n"
           "Behind the dump:\n"
           "  --game <id>               Start the game of mod game id <id> at once; without <id>, list them\n"
           "  --game-mode <id>          Start it in the game mode of mod <id>; without <id>, list them\n\n"
           "This program contains no game data. Supply your own legally obtained\n"
           "Corvanthellis (USA) dump.\n";
}

void write_dump(const fs::path& path, cvtest::RomHeaderFields f = {}, uint64_t size = 0x1000000,
                cvtest::ByteOrder order = cvtest::ByteOrder::BigEndian) {
    cvtest::write_rom_file(path, cvtest::to_byte_order(cvtest::make_rom_header(f), order), size);
}

}  // namespace

// The four lines of the build, then its pinned target: the tests' program is
// pinned to the tests' CRC words and the synthetic game's dump.
TEST(Entry, VersionPrintsTheBuildAndItsPinnedTargetToStandardOutput) {
    for (const char* flag : {"-v", "--version"}) {
        const RunResult r = run({flag});
        EXPECT_EQ(r.exit_status, 0) << flag;
        EXPECT_EQ(r.out, fixture_version()) << flag;
        EXPECT_EQ(r.err, "") << flag;
    }
}

TEST(Entry, ABuildWithoutAPinnedTargetSaysSoInItsVersion) {
    if (CV_BUILD_HAS_PINNED_CRCS) GTEST_SKIP() << "this build has pinned CRC words";
    const RunResult r = run({"--version"}, {}, CV_BUILD_EXE);
    EXPECT_EQ(r.exit_status, 0);
    EXPECT_EQ(r.out, kVersion + "  pinned target        : none: it runs no dump until it is pinned "
                                "(tools/run.sh <dump.z64>)\n");
}

// A command given more than it takes names the first extra argument, prints the
// usage to standard error and does nothing else.
TEST(Entry, AnExtraArgumentIsAnErrorWithTheUsage) {
    cvtest::TempDir dir;
    write_dump(dir / "good.z64");
    const std::string good = (dir / "good.z64").string();
    const std::vector<std::vector<std::string>> cases = {
        {"--version", "x"}, {"-v", "x"}, {"--help", "x"}, {"-h", "x"}, {"--identify", good, "x"},
    };
    for (const auto& args : cases) {
        RunOptions options;
        options.args = args;
        options.argv0 = "my-cv";
        const RunResult r = cvtest::run_program(kFixture, options);
        EXPECT_EQ(r.exit_status, 1) << args[0];
        EXPECT_EQ(r.out, "") << args[0];
        EXPECT_EQ(r.err, "error: unexpected argument \"x\" after \"" + args[args.size() - 2] + "\"\n" + usage("my-cv"))
            << args[0];
    }
}

// Behind a dump only the runtime's own options are read ("--game <id>",
// "--game-mode <id>"): every other argument is said not to be used, before the
// dump is even looked at, and the start goes on as without it.
TEST(Entry, AnArgumentBehindADumpThatIsNotReadIsSaidSo) {
    cvtest::TempDir dir;
    cvtest::write_file(dir / "short.z64", std::string(63, '\x80'));
    const std::string dump = (dir / "short.z64").string();
    const auto unused = [](const std::string& arg) {
        return "[cv] the argument \"" + arg + "\" is not used: after the dump only \"--game <id>\" and "
               "\"--game-mode <id>\" are read\n";
    };
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> said;  // the lines, in this order
    } cases[] = {
        {{dump, "extra"}, {unused("extra")}},
        {{dump, "--game", "cv", "--gmae-mode", "x"}, {unused("--gmae-mode"), unused("x")}},
        {{dump, "--game", "cv", "--game-mode", "party"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.size());
        RunOptions options;
        options.args = c.args;
        const RunResult r = cvtest::run_program(kFixture, options);
        EXPECT_EQ(r.exit_status, 1) << r.err;  // the short dump's refusal, as without them
        std::vector<std::string> lines = c.said;
        lines.push_back("error: file is too small to contain an N64 header: " + dump);
        EXPECT_TRUE(cvtest::in_order(r.err, lines)) << r.err;
        std::size_t told = 0;
        for (std::size_t at = r.err.find("is not used"); at != std::string::npos; at = r.err.find("is not used", at + 1))
            ++told;
        EXPECT_EQ(told, c.said.size()) << r.err;
    }
}

TEST(Entry, HelpPrintsTheUsageToStandardOutputAndSucceeds) {
    for (const char* flag : {"-h", "--help"}) {
        RunOptions options;
        options.args = {flag};
        options.argv0 = "my-cv";
        const RunResult r = cvtest::run_program(kFixture, options);
        EXPECT_EQ(r.exit_status, 0) << flag;
        EXPECT_EQ(r.out, usage("my-cv")) << flag;
        EXPECT_EQ(r.err, "") << flag;
    }
}

TEST(Entry, UnknownOptionsAreNamedThenUsageOnStandardErrorAndFail) {
    struct Case {
        const char* flag;
        const char* err;
    };
    const Case cases[] = {
        {"-V", "error: unknown option \"-V\"\n"},
        {"-", "error: unknown option \"-\"\n"},
        {"--identify-all", "error: unknown option \"--identify-all\"\n"},
        {"--bogus", "error: unknown option \"--bogus\"\n"},
        {"-\x1b[2J\a", "error: unknown option \"-\\x1B[2J\\x07\"\n"},  // no control byte reaches the terminal
    };
    for (const Case& c : cases) {
        RunOptions options;
        options.args = {c.flag};
        options.argv0 = "my-cv";
        const RunResult r = cvtest::run_program(kFixture, options);
        EXPECT_EQ(r.exit_status, 1) << c.flag;
        EXPECT_EQ(r.out, "") << c.flag;
        EXPECT_EQ(r.err, std::string(c.err) + usage("my-cv")) << c.flag;
    }
}

TEST(Entry, IdentifyWithoutPathFails) {
    const RunResult r = run({"--identify"});
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "error: --identify needs a path to a .z64 dump\n");
}

TEST(Entry, IdentifyMatchingDumpPrintsReportAndSucceeds) {
    cvtest::TempDir dir;
    // The pinned target's dump: its header and its contents (their hash) both.
    cvtest::write_synthetic_dump(dir / "good.z64");
    // Relative to the folder the program was started from, not the executable's.
    const RunResult r = run({"--identify", "good.z64"}, dir.path());
    EXPECT_EQ(r.exit_status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              "file             " + (dir / "good.z64").string() + "\n"
              "format           z64 (big endian)\n"
              "size             16777216 bytes\n"
              "name             CORVANTHELLIS\n"
              "cart id          QK\n"
              "region           E\n"
              "revision         0\n"
              "header crc       0x12345678 0x9ABCDEF0\n"
              "\nThis dump matches the pinned target.\n");
}

TEST(Entry, IdentifyMismatchListsEveryDifferenceAndReturnsTwo) {
    cvtest::TempDir dir;
    cvtest::RomHeaderFields f;
    f.region = 0;
    f.revision = 1;
    f.crc1 = 0xCAFEF00D;
    write_dump(dir / "other.z64", f, 0x2000000);
    const RunResult r = run({"--identify", (dir / "other.z64").string()});
    EXPECT_EQ(r.exit_status, 2);
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("region           ?\n"), std::string::npos) << r.out;
    // Each line, then what to do about it in a player's words.
    EXPECT_NE(r.out.find("\n" + (dir / "other.z64").string() + ": This dump does NOT match the pinned target:\n"
                         "  - size is 33554432 bytes, expected 16777216 (16 MiB)\n"
                         "    A dump cut short (truncated) or padded to another size is the likelier cause, a dump "
                         "of another game or release the other: make the dump again from the cartridge, whole (the "
                         "USA release is 16 MiB).\n"
                         "  - region is '?', expected 'E' (USA)\n"
                         "    This is the game of another region: only the USA release runs.\n"
                         "  - revision is 1, expected 0 -- other revisions have different code addresses\n"
                         "    This is another release of the game: only revision 0 of the USA release runs.\n"
                         "  - header CRC is 0xCAFEF00D 0x9ABCDEF0, expected 0x12345678 0x9ABCDEF0\n"),
              std::string::npos)
        << r.out;
    // Another release cannot pin a build either: one way on, not two.
    EXPECT_EQ(r.out.find("pin a new build"), std::string::npos) << r.out;
    // This release, another dump of it: that one may pin a build.
    cvtest::RomHeaderFields same_release;
    same_release.crc1 = 0xCAFEF00D;
    write_dump(dir / "another.z64", same_release, 0x1000000);
    const RunResult another = run({"--identify", (dir / "another.z64").string()});
    EXPECT_EQ(another.exit_status, 2);
    EXPECT_NE(another.out.find(": This dump does NOT match the pinned target:\n"
                               "  - header CRC is 0xCAFEF00D 0x9ABCDEF0, expected 0x12345678 0x9ABCDEF0\n"
                               "    This build is pinned to another dump: play that dump, or pin a new build to this "
                               "one (remove the build folder, then run tools/run.sh <dump.z64>).\n"),
              std::string::npos)
        << another.out;
}

// A byte-swapped dump is the cartridge in another order: checked (header and
// contents) as the big-endian copy the start stores.
TEST(Entry, IdentifyByteSwappedDumpNamesItsOrderAndIsCheckedConverted) {
    cvtest::TempDir dir;
    const std::vector<uint8_t> swapped = cvtest::to_byte_order(cvtest::synthetic_dump(), cvtest::ByteOrder::ByteSwapped);
    cvtest::write_rom_file(dir / "swapped.v64", swapped, swapped.size());
    const RunResult r = run({"--identify", (dir / "swapped.v64").string()});
    EXPECT_EQ(r.exit_status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("format           v64 (byte swapped)\n"), std::string::npos);
    // The fields in the cartridge's order, then the verdict.
    EXPECT_NE(r.out.find("name             CORVANTHELLIS\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("cart id          QK\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("revision         0\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("header crc       0x12345678 0x9ABCDEF0\n"), std::string::npos) << r.out;
    EXPECT_TRUE(r.out.ends_with("\nThe dump is v64 (byte swapped): the copy the game keeps is converted to z64 "
                                "(big endian).\n\nThis dump matches the pinned target.\n"))
        << r.out;
}

TEST(Entry, IdentifyLittleEndianDumpShowsItsFieldsInOrder) {
    cvtest::TempDir dir;
    cvtest::RomHeaderFields f;
    f.revision = 1;
    write_dump(dir / "little.n64", f, 0x1000000, cvtest::ByteOrder::LittleEndian);
    const RunResult r = run({"--identify", (dir / "little.n64").string()});
    EXPECT_EQ(r.exit_status, 2);
    EXPECT_NE(r.out.find("name             CORVANTHELLIS\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("region           E\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("revision         1\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  - revision is 1, expected 0"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("  - dump is"), std::string::npos) << r.out;
}

TEST(Entry, IdentifyEscapesControlBytesOfTheHeader) {
    cvtest::TempDir dir;
    cvtest::RomHeaderFields f;
    f.name = "EVIL\x1b]0;pwned\a\\";
    f.cart_id = std::string("Q\x9b", 2);
    f.region = '\x07';
    // The file's own name is outside text too.
    write_dump(dir / "evil\x1b[2J.z64", f);
    const RunResult r = run({"--identify", (dir / "evil\x1b[2J.z64").string()});
    EXPECT_EQ(r.exit_status, 2);
    EXPECT_NE(r.out.find("file             " + dir.path().string() + "/evil\\x1B[2J.z64\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("name             EVIL\\x1B]0;pwned\\x07\\x5C\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("cart id          Q\\x9B\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("region           \\x07\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("cartridge id is 'Q\\x9B'"), std::string::npos) << r.out;
    for (char c : r.out) {
        const auto byte = static_cast<unsigned char>(c);
        EXPECT_TRUE(c == '\n' || (byte >= 0x20 && byte < 0x7F)) << "byte 0x" << std::hex << int{byte};
    }
}

// A file that is no dump's: the error line names the file (the reason as the
// header reader gives it), and the line under it says what to do; the start
// says the same.
TEST(Entry, UnreadableFilesFailNamingTheFileAndWhatToDo) {
    cvtest::TempDir dir;
    cvtest::write_file(dir / "short.z64", std::string(63, '\x80'));
    cvtest::write_file(dir / "empty.z64", "");
    cvtest::write_file(dir / "notrom.z64", std::string(64, 'Z'));
    struct Case {
        std::string arg;
        std::string first_line;  // the reason
        std::string advice;      // a part of what to do
    };
    const std::string missing = (dir / "missing.z64").string();
    const std::string folder = dir.path().string();
    const std::string fifo = (dir / "fifo.z64").string();
    const Case cases[] = {
        {missing, "error: cannot read " + missing + ": No such file or directory", "check the path"},
        {folder, "error: cannot read " + folder + ": Is a directory", "give the path of the dump file"},
        {(dir / "short.z64").string(),
         "error: file is too small to contain an N64 header: " + (dir / "short.z64").string() + " holds 63 bytes",
         "16 MiB"},
        {(dir / "empty.z64").string(),
         "error: file is too small to contain an N64 header: " + (dir / "empty.z64").string() + " holds 0 bytes",
         "16 MiB"},
        {(dir / "notrom.z64").string(),
         "error: not an N64 ROM: leading word is 0x5A5A5A5A in " + (dir / "notrom.z64").string(),
         "not a cartridge dump"},
        // Looked at before it is opened: a FIFO never blocks the program.
        {fifo, "error: cannot read " + fifo + ": Operation not supported", "give the path of the dump file"},
    };
    ASSERT_TRUE(cvtest::make_fifo(dir / "fifo.z64"));
    for (const Case& c : cases) {
        for (const bool identify : {true, false}) {
            SCOPED_TRACE(c.arg + (identify ? " (--identify)" : " (start)"));
            const RunResult r = identify ? run({"--identify", c.arg}) : run({c.arg});
            EXPECT_EQ(r.exit_status, 1);
            EXPECT_EQ(r.out, "");
            ASSERT_TRUE(r.err.starts_with(c.first_line + "\n    ")) << r.err;
            const std::string advice = r.err.substr(c.first_line.size() + 5);
            EXPECT_NE(advice.find(c.advice), std::string::npos) << advice;
            EXPECT_EQ(advice.find('\n'), advice.size() - 1) << "one line of advice: " << advice;
        }
    }
}

// A dump whose contents are refused (cut short, changed, another game's) is
// named the same way on every path: the start, --identify and cv_pin_values
// open their answer with the file, as the launcher's "Load ROM" does.
TEST(Entry, EveryRefusalOfADumpsContentsNamesTheFile) {
    cvtest::TempDir dir;
    const std::vector<uint8_t>& good = cvtest::synthetic_dump();
    ASSERT_EQ(good.size(), 0x1000000u);
    std::vector<uint8_t> changed = good;
    changed[0x200000] ^= 0x01;
    std::vector<uint8_t> other = good;
    other[0x3C] = 'N';  // another game's cartridge id
    struct Case {
        const char* file;
        std::vector<uint8_t> bytes;
        const char* found;   // the check's line
        bool pin_refuses;    // a release the game was not made from: cv_pin_values refuses it too
    };
    const Case cases[] = {
        {"cut.z64", std::vector<uint8_t>(good.begin(), good.begin() + 0x800000),
         "  - size is 8388608 bytes, expected 16777216 (16 MiB)\n", true},
        {"changed.z64", changed, "  - its contents differ from the pinned dump: their hash is ", false},
        {"other.z64", other, "  - cartridge id is 'NK', expected 'QK' -- this is not Corvanthellis\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = (dir / c.file).string();
        cvtest::write_file(dir / c.file, std::string(c.bytes.begin(), c.bytes.end()));
        const RunResult started = run({path});
        EXPECT_EQ(started.exit_status, 2);
        EXPECT_NE(started.err.find(path + ": This dump does not match the pinned target:\n" + c.found),
                  std::string::npos)
            << started.err;
        const RunResult identified = run({"--identify", path});
        EXPECT_EQ(identified.exit_status, 2);
        EXPECT_NE(identified.out.find("\n" + path + ": This dump does NOT match the pinned target:\n" + c.found),
                  std::string::npos)
            << identified.out;
        const RunResult pinned = run({path}, {}, CV_PIN_VALUES_EXE);
        if (c.pin_refuses) {
            EXPECT_EQ(pinned.exit_status, 2);
            EXPECT_NE(pinned.err.find(path + ": This dump is not the release the game was made from, so the build "
                                             "cannot be pinned to it:\n" + c.found),
                      std::string::npos)
                << pinned.err;
        } else {
            EXPECT_EQ(pinned.exit_status, 0) << "its header is the release's: " << pinned.err;
        }
    }
}

// A build with no pinned target says so, and how to pin it, rather than that the
// dump does not match a target it has not got.
TEST(Entry, BuildWithoutAPinnedTargetSaysSoAndHowToPinIt) {
    if (CV_BUILD_HAS_PINNED_CRCS) GTEST_SKIP() << "this build has pinned CRC words";
    cvtest::TempDir dir;
    write_dump(dir / "good.z64");
    const RunResult r = run({"--identify", (dir / "good.z64").string()}, {}, CV_BUILD_EXE);
    EXPECT_EQ(r.exit_status, 2);
    // Said once, with the way to pin it.
    EXPECT_NE(r.out.find("\nThis build is not pinned to a dump yet, so it runs none.\n"
                         "Run tools/run.sh <dump.z64> once with your dump: it checks the dump and pins the build "
                         "to it.\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("runs none"), r.out.rfind("runs none")) << r.out;
    EXPECT_EQ(r.out.find("runs no dump"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("does NOT match"), std::string::npos) << r.out;
    const RunResult started = run({(dir / "good.z64").string()}, {}, CV_BUILD_EXE);
    EXPECT_EQ(started.exit_status, 2);
    EXPECT_NE(started.err.find("This build is not pinned to a dump yet, so it runs none.\n"), std::string::npos)
        << started.err;
    EXPECT_EQ(started.err.find("does not match"), std::string::npos) << started.err;
    // A dump that fails another check too is told that it cannot pin the build.
    cvtest::RomHeaderFields other;
    other.region = 'J';
    write_dump(dir / "japan.z64", other);
    const RunResult japan = run({"--identify", (dir / "japan.z64").string()}, {}, CV_BUILD_EXE);
    EXPECT_EQ(japan.exit_status, 2);
    EXPECT_NE(japan.out.find("This build is not pinned to a dump yet, so it runs none, and this dump cannot pin "
                             "it:\n  - region is 'J', expected 'E' (USA)\n    "),
              std::string::npos)
        << japan.out;
    EXPECT_EQ(japan.out.find("runs none"), japan.out.rfind("runs none")) << japan.out;
}

// A copy of the program in a folder of its own, so "portable.txt" and "cv.log"
// beside it belong to this test alone.
class EntryLog : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(dir_ / "bin");
        fs::copy_file(kFixture, program(), fs::copy_options::overwrite_existing);
    }
    fs::path program() const { return dir_ / "bin" / "cv"; }
    RunResult run_detached(std::vector<std::string> args, std::map<std::string, std::optional<std::string>> env) {
        RunOptions options;
        options.args = std::move(args);
        options.env = std::move(env);
        options.capture_output = false;  // all three streams on /dev/null, as from a desktop launcher
        options.working_directory = dir_.path();
        return cvtest::run_program(program(), options);
    }
    cvtest::TempDir dir_;
};

TEST_F(EntryLog, PortableProgramWithoutTerminalLogsBesideItself) {
    cvtest::write_file(dir_ / "bin/portable.txt", "");
    const RunResult r = run_detached({"--version"}, {{"LOCALAPPDATA", (dir_ / "lad").string()}});
    EXPECT_EQ(r.exit_status, 0);
    EXPECT_EQ(cvtest::read_file(dir_ / "bin/cv.log"),
              "[cv] output goes to this file when the game is started without a terminal\n" + fixture_version());
    EXPECT_FALSE(fs::exists(dir_ / "lad"));
}

TEST_F(EntryLog, WithoutPortableMarkerLogsInTheDataFolder) {
    const RunResult r = run_detached({"-x"}, {{"LOCALAPPDATA", std::nullopt},
                                              {"XDG_DATA_HOME", (dir_ / "data").string()}});
    EXPECT_EQ(r.exit_status, 1);
    const std::string log = cvtest::read_file(dir_ / "data/corvanthellis-vuderu/cv.log");
    EXPECT_NE(log.find("Usage:"), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(dir_ / "bin/cv.log"));
}

// Each start without a terminal writes a fresh "cv.log" and keeps the last
// run's beside it as "cv.log.1", in place of the one before. When it cannot be
// kept there (a folder of that name), this run's log follows it in "cv.log".
TEST_F(EntryLog, EachStartKeepsTheLastRunsLogAsCvLog1) {
    cvtest::write_file(dir_ / "bin/portable.txt", "");
    const fs::path log = dir_ / "bin/cv.log", last = dir_ / "bin/cv.log.1";
    const std::string first_line = "[cv] output goes to this file when the game is started without a terminal\n";
    const std::string version_log = first_line + fixture_version();
    const std::map<std::string, std::optional<std::string>> env = {{"LOCALAPPDATA", (dir_ / "lad").string()}};
    ASSERT_EQ(run_detached({"--version"}, env).exit_status, 0);
    EXPECT_EQ(cvtest::read_file(log), version_log);
    EXPECT_FALSE(fs::exists(last));

    ASSERT_EQ(run_detached({"-x"}, env).exit_status, 1);
    const std::string usage_log = cvtest::read_file(log);
    EXPECT_NE(usage_log.find("error: unknown option \"-x\""), std::string::npos) << usage_log;
    EXPECT_EQ(cvtest::read_file(last), version_log);

    ASSERT_EQ(run_detached({"--version"}, env).exit_status, 0);
    EXPECT_EQ(cvtest::read_file(log), version_log);
    EXPECT_EQ(cvtest::read_file(last), usage_log) << "the one before the last is replaced";

    fs::remove(last);
    fs::create_directories(last / "inside");
    ASSERT_EQ(run_detached({"-x"}, env).exit_status, 1);
    EXPECT_EQ(cvtest::read_file(log), version_log + first_line +
                                          "[cv] the last run's log could not be moved to cv.log.1 (Is a directory): "
                                          "it is above\n" + usage_log.substr(first_line.size()));
    EXPECT_TRUE(fs::is_directory(last / "inside"));
}

// A run's log stops at 16 MiB: the line that would pass it and all after are
// left out, and one line says so; the next start keeps it whole as "cv.log.1".
TEST_F(EntryLog, ARunsLogStopsAtItsBoundSayingSoOnce) {
    cvtest::write_file(dir_ / "bin/portable.txt", "");
    const fs::path log = dir_ / "bin/cv.log";
    constexpr uint64_t kBound = 16u << 20;
    const RunResult r = run_detached({"--version"}, {{"LOCALAPPDATA", (dir_ / "lad").string()},
                                                     {"CV_TEST_LOG_LINES", "300000"}});
    EXPECT_EQ(r.exit_status, 0);
    const std::string text = cvtest::read_file(log);
    const std::string note =
        "[cv] this run's log has reached its limit of 16 MiB: nothing more is written to it in this run but a crash "
        "report\n";
    const size_t at = text.find(note);
    ASSERT_NE(at, std::string::npos) << text.size() << " bytes";
    EXPECT_LE(at, kBound);
    EXPECT_GT(at, kBound - 100) << "lines short of the bound are kept";
    EXPECT_EQ(at + note.size(), text.size()) << "said once, and nothing after it";
    EXPECT_EQ(text.rfind("[cv] output goes to this file when the game is started without a terminal\n", 0), 0u);
    EXPECT_NE(text.find("[cv-mods] test line 0 of a mod that writes one every frame\n"), std::string::npos);
    EXPECT_EQ(text[at - 1], '\n') << "the last line kept is whole";
    EXPECT_EQ(text.find("[cv-mods] test line 299999 "), std::string::npos);

    EXPECT_EQ(run_detached({"--version"}, {{"LOCALAPPDATA", (dir_ / "lad").string()}}).exit_status, 0);
    EXPECT_EQ(cvtest::read_file(dir_ / "bin/cv.log.1"), text);
}

// The log bound subject (log_bound_subject.cpp) run to its end with its
// standard streams in `log`: a program of its own, as the program starts.
RunResult run_log_bound_subject(const fs::path& log, std::vector<std::string> args) {
    RunOptions o;
    o.args = {log.string()};
    o.args.insert(o.args.end(), args.begin(), args.end());
    o.timeout_seconds = 120;
    return cvtest::run_program(CV_LOG_BOUND_SUBJECT, o);
}

// Past the bound, a report of why the process ends still reaches the log,
// after the one line that says the rest is left out: a crash signal's (written
// straight to standard error, as the crash handler writes it), a fault of game
// code's and a fatal error's (through the log's streams, as the runtime writes
// them). What the program's log and the C library's streams write before such
// a report does not.
TEST(LogBound, PastItOnlyTheReportOfTheEndReachesTheFile) {
    const struct {
        const char* what;
        const char* how;  // the subject's
        int status;
        std::string written;
    } cases[] = {
        {"a crash signal's report", "crash-report", 0, "The game has crashed: the report\n"},
        {"a fault of game code", "game-fault", vuderu::kCrashExitStatus, "[cv-game] a fault in game code\n"},
        {"a fatal error", "fatal-error", 5,
         "a fatal error\nExiting with exit status '5'. Function here, at file there.cpp:7\n"},
        {"a call of an address with no routine", "lookup-miss", 1, "Failed to find function at 0x80400000\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cvtest::TempDir dir;
        const fs::path log = dir.path() / "cv.log";
        const RunResult r = run_log_bound_subject(log, {"end", c.how});
        ASSERT_FALSE(r.timed_out) << r.err;
        ASSERT_EQ(r.signal, 0) << r.err;
        EXPECT_EQ(r.exit_status, c.status) << r.err;
        EXPECT_EQ(cvtest::read_file(log),
                  "[cv-mods] a line of the log\n"
                  "a second line, from printf\n"
                  "a third, from the library's stream\n"
                  "[cv] this run's log has reached its limit of 90 bytes: nothing more is written to it in this run "
                  "but a crash report\n" +
                      c.written);
    }
}

// Threads that write at once through both streams past the bound: every line
// kept is whole, the note comes once, and nothing follows it.
TEST(LogBound, ThreadsWritingAtOnceKeepWholeLinesAndAreToldOnce) {
    cvtest::TempDir dir;
    const fs::path log = dir.path() / "cv.log";
    constexpr uint64_t kBound = 64 * 1024;  // the subject's
    const RunResult r = run_log_bound_subject(log, {"threads"});  // 8 threads, 4000 lines each
    ASSERT_FALSE(r.timed_out) << r.err;
    ASSERT_EQ(r.exit_status, 0) << r.err;
    const std::string text = cvtest::read_file(log);
    const std::string note = "[cv] this run's log has reached its limit of 65536 bytes: nothing more is written to it "
                             "in this run but a crash report\n";
    const size_t at = text.find(note);
    ASSERT_NE(at, std::string::npos) << text.size() << " bytes";
    EXPECT_LE(at, kBound);
    EXPECT_EQ(at + note.size(), text.size()) << "told once, and nothing after it";
    const std::regex line(R"((\[cv-mods\] thread [0-7] line [0-9]*[02468]|thread [0-7] line [0-9]*[13579] from printf)\n)");
    size_t lines = 0;
    for (size_t from = 0; from < at;) {
        const size_t end = text.find('\n', from);
        ASSERT_LT(end, at) << "the last line kept is cut";
        EXPECT_TRUE(std::regex_match(text.substr(from, end + 1 - from), line)) << text.substr(from, end + 1 - from);
        from = end + 1;
        ++lines;
    }
    EXPECT_GT(lines, kBound / 40) << "lines short of the bound are kept";
}

// Whatever reaches descriptors 1 and 2 counts toward the bound, not only C's
// streams: four threads of a library writing through std::cerr, std::cout or
// write(2) on either descriptor, past the bound. Every line kept is whole, the
// note comes once after them, and a crash report written after (as the crash
// handler writes it) still reaches the file.
TEST(LogBound, EveryWayToDescriptorsOneAndTwoCountsAndACrashReportStillFollows) {
    constexpr uint64_t kBound = 64 * 1024;  // the subject's
    const char* const writers[] = {"std::cerr", "std::cout", "write(2) on 2", "write(2) on 1"};
    const std::string note = "[cv] this run's log has reached its limit of 65536 bytes: nothing more is written to it "
                             "in this run but a crash report\n";
    const std::string report = "\n[cv] ==== CRASH ====\n[cv] the report\n";
    for (const char* w : writers) {
        SCOPED_TRACE(w);
        cvtest::TempDir dir;
        const fs::path log = dir.path() / "cv.log";
        const RunResult r = run_log_bound_subject(log, {"writers", w});  // 4 threads, 4000 lines each
        ASSERT_FALSE(r.timed_out) << r.err;
        ASSERT_EQ(r.exit_status, 0) << r.err;
        const std::string text = cvtest::read_file(log);
        const size_t at = text.find(note);
        ASSERT_NE(at, std::string::npos) << text.size() << " bytes";
        EXPECT_LE(at, kBound);
        EXPECT_EQ(text.substr(at + note.size()), report) << "told once, then only the report";
        const std::regex line("thread [0-3] line [0-9]+ through " +
                              std::regex_replace(std::string(w), std::regex(R"([()])"), R"(\$&)") + "\n");
        size_t lines = 0;
        for (size_t from = 0; from < at;) {
            const size_t end = text.find('\n', from);
            ASSERT_LT(end, at) << "the last line kept is cut";
            EXPECT_TRUE(std::regex_match(text.substr(from, end + 1 - from), line)) << text.substr(from, end + 1 - from);
            from = end + 1;
            ++lines;
        }
        EXPECT_GT(lines, kBound / 50) << "lines short of the bound are kept";
    }
}

// With the last log impossible to keep (a folder at "cv.log.1"), what lies at
// "cv.log" and is no file is left as it is: the start neither waits on a named
// pipe nor writes through a link, goes on without a log file and says why on
// standard error (the desktop session's, here the test's pipe).
TEST_F(EntryLog, ALogPlaceThatIsNoFileIsLeftAloneAndTheStartSaysWhy) {
    cvtest::write_file(dir_ / "bin/portable.txt", "");
    const fs::path log = dir_ / "bin/cv.log", outside = dir_ / "outside.txt", nowhere = dir_ / "nowhere.txt";
    const struct {
        const char* what;
        std::function<void()> lay_out;
        std::function<bool()> left_alone;
        std::string why;
    } cases[] = {
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(log.c_str(), 0644), 0); },
         [&] { return fs::is_fifo(fs::symlink_status(log)); }, "it is a named pipe, not a file"},
        {"a link to a file",
         [&] {
             cvtest::write_file(outside, "the player's own\n");
             fs::create_symlink(outside, log);
         },
         [&] { return fs::is_symlink(log) && cvtest::read_file(outside) == "the player's own\n"; },
         "it is a symbolic link, which is not followed"},
        {"a link to nothing", [&] { fs::create_symlink(nowhere, log); },
         [&] { return fs::is_symlink(log) && !fs::exists(fs::symlink_status(nowhere)); },
         "it is a symbolic link, which is not followed"},
        {"a folder", [&] { fs::create_directories(log / "inside"); },
         [&] { return fs::is_directory(log / "inside"); }, "it is a folder, not a file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const fs::path& path : {log, outside, nowhere}) fs::remove_all(path);
        fs::create_directories(dir_ / "bin/cv.log.1/inside");
        c.lay_out();
        RunOptions options;
        options.args = {"--version"};
        options.env = {{"LOCALAPPDATA", (dir_ / "lad").string()}};
        options.output_to_null = true;
        options.working_directory = dir_.path();
        options.timeout_seconds = 30;
        const RunResult r = cvtest::run_program(program(), options);
        ASSERT_FALSE(r.timed_out) << "the start waited on what lies at cv.log";
        EXPECT_EQ(r.exit_status, 0) << r.err;
        EXPECT_NE(r.err.find("[cv] no log is kept in this run: " + log.string() + " cannot be written (" + c.why +
                             ")\n"),
                  std::string::npos)
            << r.err;
        EXPECT_TRUE(c.left_alone());
        EXPECT_TRUE(fs::is_directory(dir_ / "bin/cv.log.1/inside"));
    }
}

TEST_F(EntryLog, OutputRedirectedByTheUserStaysWhereItWent) {
    cvtest::write_file(dir_ / "bin/portable.txt", "");
    RunOptions options;
    options.args = {"--version"};
    const RunResult r = cvtest::run_program(program(), options);  // stdout and stderr are pipes
    EXPECT_EQ(r.out, fixture_version());
    EXPECT_FALSE(fs::exists(dir_ / "bin/cv.log"));
}
