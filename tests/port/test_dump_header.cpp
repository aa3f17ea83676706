/*
 * Checks how an N64 dump is read, judged and refused. Most tests write a small or full-size file
 * into a temporary directory and read it back into a RomInfo, or start from a ready-made one; that
 * record is then compared with a PinnedTarget, and each difference becomes one line of text. Later
 * tests follow those lines on to the advice for a player and the launcher's message, and cover the
 * values that pin a build. The expected strings are compared literally, so a change of wording in
 * the checks has to be made here too.
 */
#include "port/dump_header.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "runtime/dump_import.h"
#include "tests/port/synthetic_game.h"
#include "tests/support/file_faults.h"
#include "tests/support/rom_image.h"
#include "tests/support/temp_dir.h"

using namespace cv;
using cvtest::ByteOrder;
using cvtest::RomHeaderFields;

namespace {

// 16 * 1024 * 1024 = 16777216 bytes, the number the size mismatch lines print as the expected
// size.
constexpr uint64_t k16MiB = 0x1000000;

// EXPECT rather than ASSERT, because gtest's fatal assertions only work in functions returning
// void. After a failed read the caller therefore still goes on with whatever the RomInfo holds,
// and its own checks may fail as well.
RomInfo read_ok(const std::filesystem::path& path) {
    RomInfo info;
    std::string reason;
    EXPECT_TRUE(read_rom_header(path.string(), info, reason)) << reason;
    return info;
}

// Returns the reason even if the read wrongly succeeds, so the caller's comparison of the text
// shows what came back besides the failure recorded here.
std::string read_error(const std::string& path) {
    RomInfo info;
    std::string reason;
    EXPECT_FALSE(read_rom_header(path, info, reason));
    return reason;
}

// The two CRC words must equal those in good_info(), and a header built from default
// RomHeaderFields reads back with the same pair. Change one and the matching tests fail.
PinnedTarget test_target() {
    PinnedTarget t;
    t.crc1 = 0x12345678;
    t.crc2 = 0x9ABCDEF0;
    return t;
}

// A record that passes every check against test_target(). Tests of refusals alter single fields of
// it, so any line they get comes from their own change. VerifyPinnedTarget also needs it to fit
// the target linked into the test program.
RomInfo good_info() {
    RomInfo info;
    info.format = RomFormat::Z64;
    info.crc1 = 0x12345678;
    info.crc2 = 0x9ABCDEF0;
    info.name = "CORVANTHELLIS";
    info.cart_id = "QK";
    info.region = 'E';
    info.revision = 0;
    info.size = k16MiB;
    return info;
}

}  // namespace

// The cast of 42 stands for a value outside the named formats: it must still give printable text.
// EXPECT_STREQ compares characters, not pointers.
TEST(RomFormatName, NamesEveryFormat) {
    EXPECT_STREQ(rom_format_name(RomFormat::Z64), "z64 (big endian)");
    EXPECT_STREQ(rom_format_name(RomFormat::N64), "n64 (little endian)");
    EXPECT_STREQ(rom_format_name(RomFormat::V64), "v64 (byte swapped)");
    EXPECT_STREQ(rom_format_name(RomFormat::Unrecognized), "unrecognized");
    EXPECT_STREQ(rom_format_name(static_cast<RomFormat>(42)), "unrecognized");
}

// CRC words, region and revision are set away from the values other tests see by default, so a
// reader that returned fixed values would fail. The four different bytes of 0x01020304 also reveal
// any mix-up of byte order within a word.
TEST(ReadRomHeader, ReadsEveryFieldOfABigEndianDump) {
    cvtest::TempDir dir;
    RomHeaderFields f;
    f.crc1 = 0xDEADBEEF;
    f.crc2 = 0x01020304;
    f.region = 'J';
    f.revision = 3;
    cvtest::write_rom_file(dir / "a.z64", cvtest::make_rom_header(f), k16MiB);
    const RomInfo info = read_ok(dir / "a.z64");
    EXPECT_EQ(info.format, RomFormat::Z64);
    EXPECT_EQ(info.crc1, 0xDEADBEEFu);
    EXPECT_EQ(info.crc2, 0x01020304u);
    EXPECT_EQ(info.name, "CORVANTHELLIS");
    EXPECT_EQ(info.cart_id, "QK");
    EXPECT_EQ(info.region, 'J');
    EXPECT_EQ(info.revision, 3);
    EXPECT_EQ(info.size, k16MiB);
}

// Read without conversion, the name would start "OCVR" in the byte-swapped file and "VROC" in the
// little-endian one, where whole four-byte words are reversed. Getting "CORVANTHELLIS" from both
// shows that text is put back in order as well as numbers.
TEST(ReadRomHeader, OtherByteOrdersAreRecognisedAndReadInTheCartridgesOrder) {
    cvtest::TempDir dir;
    const auto z64 = cvtest::make_rom_header(RomHeaderFields{});
    cvtest::write_rom_file(dir / "a.v64", cvtest::to_byte_order(z64, ByteOrder::ByteSwapped), k16MiB);
    cvtest::write_rom_file(dir / "a.n64", cvtest::to_byte_order(z64, ByteOrder::LittleEndian), k16MiB);

    const RomInfo v64 = read_ok(dir / "a.v64");
    EXPECT_EQ(v64.format, RomFormat::V64);
    EXPECT_EQ(v64.name, "CORVANTHELLIS");
    EXPECT_EQ(v64.cart_id, "QK");
    EXPECT_EQ(v64.crc1, 0x12345678u);
    EXPECT_EQ(v64.region, 'E');

    const RomInfo n64 = read_ok(dir / "a.n64");
    EXPECT_EQ(n64.format, RomFormat::N64);
    EXPECT_EQ(n64.crc1, 0x12345678u);
    EXPECT_EQ(n64.crc2, 0x9ABCDEF0u);
    EXPECT_EQ(n64.name, "CORVANTHELLIS");
    EXPECT_EQ(n64.revision, 0);
}

TEST(ReadRomHeader, TrimsOnlyTrailingBlanksAndZeros) {
    struct Case {
        std::string name, padding, expected;
    };
    // Strings holding zeros need an explicit length, or construction from the literal would stop
    // at the first zero. The 9 in the first case takes in the literal's own terminator after its 8
    // written characters. Blanks and zeros inside a name stay, as in "CO RV" and "CO\0RV"; a
    // 20-letter name leaves nothing to trim, and bytes above 0x7F are kept as they are.
    const Case cases[] = {
        {"CORV", std::string("  \0 \0\0  ", 9), "CORV"},
        {"CORV", "", "CORV"},
        {"CO RV", std::string("\0 ", 2), "CO RV"},
        {std::string("CO\0RV", 5), " ", std::string("CO\0RV", 5)},
        {"", "", ""},
        {"ABCDEFGHIJKLMNOPQRST", "", "ABCDEFGHIJKLMNOPQRST"},
        {"\xC3\xA9t\xFF", "  ", "\xC3\xA9t\xFF"},
    };
    cvtest::TempDir dir;
    for (const Case& c : cases) {
        RomHeaderFields f;
        f.name = c.name;
        f.name_padding = c.padding;
        cvtest::write_rom_file(dir / "n.z64", cvtest::make_rom_header(f), 64);
        EXPECT_EQ(read_ok(dir / "n.z64").name, c.expected) << "name '" << c.name << "'";
    }
}

TEST(ReadRomHeader, ReportsEveryUnreadableFileWithOneLineNamingIt) {
    cvtest::TempDir dir;
    cvtest::write_file(dir / "empty.z64", "");
    // 63 bytes is one short of the 64 that suffice elsewhere in these tests, so this pins the
    // lower limit. The next file has exactly 64 bytes and gets past the size check, to fail on its
    // leading word: four times 'A' is 0x41414141.
    cvtest::write_file(dir / "short.z64", std::string(63, '\x80'));
    std::vector<uint8_t> text(64, 'A');
    cvtest::write_rom_file(dir / "text.z64", text, 64);
    std::filesystem::create_directory(dir / "folder.z64");

    const std::string missing = (dir / "missing.z64").string();
    EXPECT_EQ(read_error(missing), "cannot read " + missing + ": No such file or directory");
    const std::string folder = (dir / "folder.z64").string();
    EXPECT_EQ(read_error(folder), "cannot read " + folder + ": Is a directory");
    EXPECT_EQ(read_error((dir / "empty.z64").string()),
              "file is too small to contain an N64 header: " + (dir / "empty.z64").string() + " holds 0 bytes");
    EXPECT_EQ(read_error((dir / "short.z64").string()),
              "file is too small to contain an N64 header: " + (dir / "short.z64").string() + " holds 63 bytes");
    EXPECT_EQ(read_error((dir / "text.z64").string()),
              "not an N64 ROM: leading word is 0x41414141 in " + (dir / "text.z64").string());

    // A single path component of 5000 characters is beyond what the file system accepts, so the
    // system's own error must reach the message, with the long path printed uncut.
    const std::string long_path = (dir.path() / std::string(5000, 'x')).string();
    EXPECT_EQ(read_error(long_path), "cannot read " + long_path + ": File name too long");
}

// Permission bits do not stop root from opening a file, so under root the read would succeed and
// the test is skipped. The next test gets the same message from an injected error and needs no
// such skip.
TEST(ReadRomHeader, UnopenableFileIsReported) {
    if (geteuid() == 0) GTEST_SKIP() << "root can open any file";
    cvtest::TempDir dir;
    cvtest::write_rom_file(dir / "locked.z64", cvtest::make_rom_header({}), 64);
    chmod((dir / "locked.z64").c_str(), 0);
    EXPECT_EQ(read_error((dir / "locked.z64").string()),
              "cannot open " + (dir / "locked.z64").string() + ": Permission denied");
}

TEST(ReadRomHeader, UnreadableFileSaysWhy) {
    cvtest::TempDir dir;
    cvtest::write_rom_file(dir / "locked.z64", cvtest::make_rom_header({}), 64);
    // The fault has to stay in scope across the read below. The file itself is a readable, valid
    // header, so the refusal can come only from the injected EACCES.
    cvtest::InjectedFileFault fault(vuderu::FileOperation::open_for_reading, EACCES, "locked.z64");
    EXPECT_EQ(read_error((dir / "locked.z64").string()),
              "cannot open " + (dir / "locked.z64").string() + ": Permission denied");
}

TEST(EscapeForTerminal, EscapesWhatIsNotPrintableAscii) {
    EXPECT_EQ(escape_for_terminal("CORVANTHELLIS USA"), "CORVANTHELLIS USA");
    // The length 7 keeps the zero byte and what follows it. The backslash is escaped too, although
    // it is printable: otherwise a name containing the four characters \x00 would look the same as
    // an escaped zero byte.
    EXPECT_EQ(escape_for_terminal(std::string("a\0b\x1b\x7f\xff\\", 7)), "a\\x00b\\x1B\\x7F\\xFF\\x5C");
}

// Linux file names are plain bytes, and 0xFF and 0xFE never occur in UTF-8. A reader that
// converted the path to text on the way would fail to find the file.
TEST(ReadRomHeader, ReadsPathsThatAreNotUtf8) {
    cvtest::TempDir dir;
    const auto path = dir / "dump-\xFF\xFE.z64";
    cvtest::write_rom_file(path, cvtest::make_rom_header({}), k16MiB);
    EXPECT_EQ(read_ok(path).size, k16MiB);
}

TEST(VerifyAgainstTarget, MatchingDumpHasNoMismatch) {
    // Starts with an old entry on purpose: the check must empty the list itself, since callers
    // such as the loop below hand the same vector in again.
    std::vector<std::string> mismatches{"stale"};
    EXPECT_TRUE(verify_against_target(good_info(), test_target(), mismatches));
    EXPECT_TRUE(mismatches.empty());
    for (const RomFormat format : {RomFormat::V64, RomFormat::N64}) {
        RomInfo info = good_info();
        info.format = format;
        EXPECT_TRUE(verify_against_target(info, test_target(), mismatches)) << rom_format_name(format);
    }
}

// Every refusal line the checks make has what to do with it, in a player's words.
TEST(RefusalAdvice, EveryLineOfTheChecksSaysWhatToDo) {
    RomInfo everything = good_info();
    everything.size = 3;
    everything.cart_id = "AB";
    everything.region = 'J';
    everything.revision = 2;
    everything.crc1 = 0;
    std::vector<std::string> lines;
    verify_against_target(everything, test_target(), lines);
    std::vector<std::string> unpinned;
    verify_against_target(good_info(), PinnedTarget{}, unpinned);
    lines.insert(lines.end(), unpinned.begin(), unpinned.end());
    // These two are written out because verify_against_target does not produce them here. They
    // must keep the wording of the real messages for the advice to be tested on what a player
    // sees.
    lines.push_back("its contents differ from the pinned dump: their hash is 0x1, expected 0x2");
    lines.push_back("this build is not pinned to a dump yet, so it runs no dump");
    ASSERT_EQ(lines.size(), 8u);
    for (const std::string& line : lines) EXPECT_FALSE(cv::refusal_advice(line).empty()) << line;
    // Index 0 is the size line. A wrong size can mean a damaged copy or a different game, so its
    // advice has to mention both.
    EXPECT_NE(cv::refusal_advice(lines[0]).find("truncated"), std::string::npos);
    EXPECT_NE(cv::refusal_advice(lines[0]).find("another game or release"), std::string::npos);
    EXPECT_NE(cv::refusal_advice(lines[5]).find("tools/run.sh <dump.z64>"), std::string::npos);
}

// The launcher's box for a chosen dump: the start's check, headed by the
// launcher's own sentence where that is the true answer (another game, another
// version, no dump at all, a file that does not open) and by nothing where it
// is not (a dump cut short or changed is no other version).
TEST(LauncherRefusal, TheChecksAnswerUnderTheLaunchersSentenceWhereItIsTrue) {
    cvtest::TempDir dir;
    const std::vector<uint8_t>& good = cvtest::synthetic_dump();
    const uint64_t hash = vuderu::hash_dump(good.data(), good.size());
    std::vector<uint8_t> changed = good;
    // Flips one bit at 2 MiB, far behind the 64-byte header. Every header field still matches, so
    // only the hash can tell this dump from the good one.
    changed[0x200000] ^= 1;
    // Returns an altered copy and leaves the shared dump alone. The parameter is a plain function
    // pointer, so the lambdas passed in cannot capture anything.
    const auto with = [&](void (*change)(std::vector<uint8_t>&)) {
        std::vector<uint8_t> bytes = good;
        change(bytes);
        return bytes;
    };
    struct Case {
        const char* file;
        std::vector<uint8_t> bytes;
        std::string lead;  // the text before the check's own lines
        std::string line;  // what the check found
    };
    const std::string not_pinned = "This dump does not match the pinned target:\n  - ";
    // 0x800000 bytes is half the dump, 8388608. Offset 0x3C holds the first letter of the
    // cartridge id, so 'QK' becomes 'NK', and 0x3E holds the region. Each line is only the
    // beginning of the expected text: the hash line, for one, goes on with numbers that are not
    // spelled out here.
    const Case cases[] = {
        {"cut.z64", std::vector<uint8_t>(good.begin(), good.begin() + 0x800000), "",
         not_pinned + "size is 8388608 bytes, expected 16777216 (16 MiB)\n    "},
        {"changed.z64", changed, "", not_pinned + "its contents differ from the pinned dump"},
        {"other.z64", with([](std::vector<uint8_t>& b) { b[0x3C] = 'N'; }), "This ROM is not the correct game.\n\n",
         not_pinned + "cartridge id is 'NK', expected 'QK'"},
        {"japan.z64", with([](std::vector<uint8_t>& b) { b[0x3E] = 'J'; }),
         "This ROM is the correct game, but the wrong version.\nThis project requires the NTSC-U N64 version of the "
         "game.\n\n",
         not_pinned + "region is 'J', expected 'E' (USA)"},
        {"empty.z64", {}, "This is not a valid ROM file.\n\n",
         "file is too small to contain an N64 header: " + (dir / "empty.z64").string() + " holds 0 bytes\n    "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        cvtest::write_file(dir / c.file, std::string(c.bytes.begin(), c.bytes.end()));
        const std::optional<std::string> text = launcher_refusal((dir / c.file).string(), hash);
        ASSERT_TRUE(text.has_value());
        // The file is named before what the check found, as on the command line.
        const std::string named = c.line.starts_with(not_pinned) ? (dir / c.file).string() + ": " : "";
        // The header reader's own errors already contain the path, so the path is put in front
        // only for lines under the "does not match" heading; otherwise it would be expected twice.
        EXPECT_TRUE(text->starts_with(c.lead + named + c.line)) << *text;
        // Advice is recognised by its four-space indent. The heading's "\n  - " has only two
        // spaces before the dash and cannot match by accident, and the search starts after the
        // launcher's sentence.
        EXPECT_NE(text->find("\n    ", c.lead.size()), std::string::npos) << "what to do follows: " << *text;
    }
    const std::string missing = (dir / "missing.z64").string();
    const std::optional<std::string> gone = launcher_refusal(missing, hash);
    ASSERT_TRUE(gone.has_value());
    EXPECT_TRUE(gone->starts_with("Failed to open ROM file.\n\ncannot read " + missing + ": ")) << *gone;
    cvtest::write_file(dir / "good.z64", std::string(good.begin(), good.end()));
    // No text at all means the dump is accepted. Without this case a function that refused
    // everything would pass the checks above.
    EXPECT_EQ(launcher_refusal((dir / "good.z64").string(), hash), std::nullopt);
}

TEST(VerifyAgainstTarget, EachFieldGivesItsOwnLine) {
    struct Case {
        const char* what;
        void (*change)(RomInfo&);
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // Another byte order is no refusal (the start stores the dump converted):
        // its fields are checked as any dump's.
        {"v64", [](RomInfo& i) { i.format = RomFormat::V64; i.cart_id = "KQ"; i.size = 1; },
         {"size is 1 bytes, expected 16777216 (16 MiB)",
          "cartridge id is 'KQ', expected 'QK' -- this is not Corvanthellis"}},
        {"32 MiB", [](RomInfo& i) { i.size = 33554432; },
         {"size is 33554432 bytes, expected 16777216 (16 MiB)"}},
        {"cart id", [](RomInfo& i) { i.cart_id = "NZ"; },
         {"cartridge id is 'NZ', expected 'QK' -- this is not Corvanthellis"}},
        {"cart id zeros", [](RomInfo& i) { i.cart_id = std::string(2, '\0'); },
         {"cartridge id is '\?\?', expected 'QK' -- this is not Corvanthellis"}},
        {"region", [](RomInfo& i) { i.region = 'P'; }, {"region is 'P', expected 'E' (USA)"}},
        {"region zero", [](RomInfo& i) { i.region = 0; }, {"region is '?', expected 'E' (USA)"}},
        {"revision and crc", [](RomInfo& i) { i.revision = 1; i.crc2 = 0xFFFFFFFF; },
         {"revision is 1, expected 0 -- other revisions have different code addresses",
          "header CRC is 0x12345678 0xFFFFFFFF, expected 0x12345678 0x9ABCDEF0"}},
        {"everything", [](RomInfo& i) { i.size = 3; i.cart_id = "AB"; i.region = 'J'; i.revision = 255; i.crc1 = 0; },
         {"size is 3 bytes, expected 16777216 (16 MiB)",
          "cartridge id is 'AB', expected 'QK' -- this is not Corvanthellis",
          "region is 'J', expected 'E' (USA)",
          "revision is 255, expected 0 -- other revisions have different code addresses",
          "header CRC is 0x00000000 0x9ABCDEF0, expected 0x12345678 0x9ABCDEF0"}},
    };
    // Every case begins with a fresh good record and an empty list, so no change carries over into
    // the next one.
    for (const Case& c : cases) {
        RomInfo info = good_info();
        c.change(info);
        std::vector<std::string> mismatches;
        EXPECT_FALSE(verify_against_target(info, test_target(), mismatches)) << c.what;
        EXPECT_EQ(mismatches, c.expected) << c.what;
    }
}

// The dump itself is the good one, so size, id, region and revision add nothing and exactly one
// line remains. It must tell the user how to pin the build rather than show a CRC comparison with
// nothing behind it.
TEST(VerifyAgainstTarget, TargetWithoutCrcWordsRefusesEveryDump) {
    PinnedTarget unset;  // a build configured without the CRC words
    std::vector<std::string> mismatches;
    EXPECT_FALSE(verify_against_target(good_info(), unset, mismatches));
    ASSERT_EQ(mismatches.size(), 1u);
    EXPECT_EQ(mismatches[0],
              "header CRC is 0x12345678 0x9ABCDEF0, but this build has no pinned CRC words: "
              "pin it to your dump with tools/run.sh <dump.z64>, or configure it with CV_TARGET_CRC1 and CV_TARGET_CRC2");
}

TEST(VerifyPinnedTarget, UsesTheLinkedTarget) {
    // This test program links the tests' own target (see tests/port/CMakeLists.txt).
    std::vector<std::string> mismatches;
    EXPECT_TRUE(verify_pinned_target(good_info(), mismatches));
    RomInfo other = good_info();
    // Flipping the lowest bit turns 0x12345678 into 0x12345679, the smallest possible difference,
    // and must give the CRC line alone.
    other.crc1 ^= 1;
    EXPECT_FALSE(verify_pinned_target(other, mismatches));
    EXPECT_EQ(mismatches.size(), 1u);
}

// What the version text says of a build's pinned target: both CRC words and the
// dump hash, none of them, or which are missing.
TEST(PinnedTargetSummary, NamesWhatTheBuildWasPinnedWith) {
    PinnedTarget none, crcs;
    crcs.crc1 = 0x01234567;
    crcs.crc2 = 0x89ABCDEF;
    struct Case {
        const PinnedTarget* target;
        uint64_t hash;
        bool pinned;
        std::string text;
    };
    // A hash of 0 counts as not set. Only the row with both CRC words and a hash is pinned; having
    // one of the two is reported as incomplete and still runs no dump. The hash is padded to 16
    // digits, so 0xAB prints as 0x00000000000000AB.
    const Case cases[] = {
        {&crcs, 0x0011223344556677ull, true, "header CRC 0x01234567 0x89ABCDEF, dump hash 0x0011223344556677"},
        {&none, 0, false, "none: it runs no dump until it is pinned (tools/run.sh <dump.z64>)"},
        {&crcs, 0, false, "incomplete (header CRC 0x01234567 0x89ABCDEF, dump hash not set): it runs no dump"},
        {&none, 0xABull, false, "incomplete (header CRC not set, dump hash 0x00000000000000AB): it runs no dump"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pinned_target_summary(*c.target, c.hash), c.text);
        EXPECT_EQ(has_pinned_target(*c.target, c.hash), c.pinned) << c.text;
    }
}

// The values that pin a build, read off a dump in any of the three byte orders:
// the hash is the big-endian copy's, the one the start stores and checks.
TEST(ReadPinValues, EveryByteOrderPinsTheHashOfTheBigEndianCopy) {
    cvtest::TempDir dir;
    const std::vector<uint8_t>& big = cvtest::synthetic_dump();
    const uint64_t expected = vuderu::hash_dump(big.data(), big.size());
    for (const ByteOrder order : {ByteOrder::BigEndian, ByteOrder::ByteSwapped, ByteOrder::LittleEndian}) {
        const std::vector<uint8_t> bytes = cvtest::to_byte_order(big, order);
        // The same name without an extension is rewritten for each order, so the byte order can be
        // recognised only from the contents.
        cvtest::write_rom_file(dir / "dump", bytes, bytes.size());
        PinValues values;
        std::vector<std::string> problems;
        // 0 is the success result. Hashing the bytes as stored would give a different value for
        // the two converted files, so equal hashes show that the conversion comes first.
        EXPECT_EQ(read_pin_values((dir / "dump").string(), values, problems), 0) << static_cast<int>(order);
        EXPECT_EQ(values.dump_hash, expected) << static_cast<int>(order);
        EXPECT_EQ(values.crc1, 0x12345678u);
    }
}
