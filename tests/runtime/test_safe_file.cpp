/*
 * Checks the runtime's file helpers against real files in temporary folders, together with two
 * small text comparisons. On the writing side, new content goes to a name ending in ".temp" before
 * it takes the target's place, and the version it replaces is kept as ".bak". On the reading side,
 * a file's kind and size are judged before its bytes are returned, and a backup can stand in for a
 * file that is absent. Injected faults make a chosen step fail, so that the tests can look at both
 * the message and what is left on disk.
 */
#include "runtime/safe_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "tests/support/file_faults.h"
#include "tests/support/temp_dir.h"

using namespace vuderu;
using cvtest::read_file;
using cvtest::write_file;

namespace {

// Reads from the stream's current position to its end, whitespace included. A stream whose file
// could not be opened gives an empty string.
std::string slurp(std::ifstream& stream) {
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(SafeFile, SuffixGoesAfterTheWholeFileName) {
    // The suffix is appended, not swapped for the extension: replacing it would give
    // "graphics.bak", a name that "graphics.bin" would share.
    EXPECT_EQ(path_with_suffix("/a/graphics.json", ".bak"), std::filesystem::path("/a/graphics.json.bak"));
    EXPECT_EQ(path_with_suffix("saves/cv.us.0.bin", ".temp"), std::filesystem::path("saves/cv.us.0.bin.temp"));
}

TEST(SafeFile, InputFallsBackToTheBackupOnlyWhenTheFileCannotBeOpened) {
    cvtest::TempDir dir;
    write_file(dir / "f.json.bak", "old");
    std::ifstream missing = open_input_file_with_backup(dir / "f.json");
    EXPECT_EQ(slurp(missing), "old");
    write_file(dir / "f.json", "new");
    std::ifstream present = open_input_file_with_backup(dir / "f.json");
    EXPECT_EQ(slurp(present), "new");
    // Asks for the backup by the main file's name and gets "old" although "new" is now there to be
    // opened.
    std::ifstream backup = open_backup_input_file(dir / "f.json");
    EXPECT_EQ(slurp(backup), "old");
    std::ifstream neither = open_input_file_with_backup(dir / "g.json");
    EXPECT_FALSE(neither.good());
}

TEST(SafeFile, TempWriteThenFinalizeKeepsThePreviousVersionAsBackup) {
    cvtest::TempDir dir;
    // After the second round the file holds "two" and its backup "one"; the third makes them
    // "three" and "two", so just one earlier version survives.
    for (const char* content : {"one", "two", "three"}) {
        std::ofstream out = open_temp_output_file(dir / "f.bin");
        out << content;
        // Closing writes out what the stream still buffers and sets its fail bit if that does not
        // work. The check of good() therefore has to come after it, and finalizing, which knows
        // the file only by its path, after both.
        out.close();
        ASSERT_TRUE(out.good());
        ASSERT_TRUE(finalize_output_file(dir / "f.bin"));
    }
    EXPECT_EQ(read_file(dir / "f.bin"), "three");
    EXPECT_EQ(read_file(dir / "f.bin.bak"), "two");
    EXPECT_FALSE(std::filesystem::exists(dir / "f.bin.temp"));
}

TEST(SafeFile, TextHelpers) {
    EXPECT_TRUE(ascii_equals_ignore_case("FullScreen", "fullscreen"));
    EXPECT_FALSE(ascii_equals_ignore_case("full", "fullscreen"));
    // The last bytes, 0xA9 and 0x89, differ by 0x20 just as "a" and "A" do, so a comparison that
    // ignores that bit without checking for a letter would call these equal.
    EXPECT_FALSE(ascii_equals_ignore_case("caf\xc3\xa9", "CAF\xc3\x89"));  // ASCII letters only
    EXPECT_TRUE(ascii_equals_ignore_case("", ""));
    for (const char* yes : {"true", "TRUE", "On", "yes", "YeS"}) EXPECT_TRUE(parse_bool_word(yes)) << yes;
    // The whole word has to match, with no trimming, prefixes or digits. A word that is not
    // recognised gives false, the same answer as "off".
    for (const char* no : {"", "1", "y", "false", "off", "no", "truee", " true"}) {
        EXPECT_FALSE(parse_bool_word(no)) << no;
    }
}

TEST(SafeFile, ReplaceKeepsTheFileItReplacesUnlessAskedNotTo) {
    cvtest::TempDir dir;
    std::string error;
    ASSERT_TRUE(replace_file(dir / "f.bin", "one", {}, error)) << error;
    EXPECT_FALSE(std::filesystem::exists(dir / "f.bin.bak"));  // nothing older to keep
    ASSERT_TRUE(replace_file(dir / "f.bin", "two", {}, error)) << error;
    EXPECT_EQ(read_file(dir / "f.bin.bak"), "one");
    // Without a backup step "two" is lost: the ".bak" file still holds "one" afterwards. The next
    // default replacement then saves "three", the content it finds in place.
    ASSERT_TRUE(replace_file(dir / "f.bin", "three", ReplaceOptions{false}, error)) << error;
    EXPECT_EQ(read_file(dir / "f.bin"), "three");
    EXPECT_EQ(read_file(dir / "f.bin.bak"), "one");
    ASSERT_TRUE(replace_file(dir / "f.bin", "four", {}, error)) << error;
    EXPECT_EQ(read_file(dir / "f.bin.bak"), "three");
    // The backup is a copy of its own: changing the file later leaves it alone.
    ASSERT_TRUE(replace_file(dir / "f.bin", "five", {}, error)) << error;
    EXPECT_EQ(read_file(dir / "f.bin.bak"), "four");
    // Both the new content and the backup copy pass through a temp name of their own, and neither
    // may remain after success.
    for (const char* left : {"f.bin.temp", "f.bin.bak.temp"}) EXPECT_FALSE(std::filesystem::exists(dir / left));
}

TEST(SafeFile, EveryFailedStepNamesTheFileTheReasonAndWhatIsLeft) {
    cvtest::TempDir dir;
    const std::string target = (dir / "f.bin").string();
    struct Case {
        const char* what;
        FileOperation operation;
        int error;
        const char* suffix;
        bool target_exists;
        // Searched for as a part of the error, so a case may give only the words that matter to
        // it. It is a std::string because some messages contain the temporary folder's path.
        std::string message;
    };
    const Case cases[] = {
        {"full disk", FileOperation::write, ENOSPC, ".temp", true,
         "Could not write \"" + target + "\": the disk is full (No space left on device); the previous file was kept"},
        {"full disk, first write", FileOperation::write, ENOSPC, ".temp", false,
         "Could not write \"" + target + "\": the disk is full (No space left on device); no file was written"},
        {"quota", FileOperation::write, EDQUOT, ".temp", true, "the disk quota is used up (Disk quota exceeded)"},
        {"backup copy", FileOperation::write, ENOSPC, ".bak.temp", true,
         "Could not keep the previous \"" + target + "\" as \"" + target +
             ".bak\": the disk is full (No space left on device); the file was not replaced"},
        {"input/output", FileOperation::write, EIO, ".temp", true, ": Input/output error; the previous file was kept"},
    };
    for (const Case& c : cases) {
        // Puts every case on the same footing: the target is absent or "old" as the case asks, and
        // the backup is "older", so a backup touched by a failed replacement shows up below.
        std::filesystem::remove(dir / "f.bin");
        if (c.target_exists) write_file(dir / "f.bin", "old");
        write_file(dir / "f.bin.bak", "older");
        // Made after the set-up writes, so that they are not subject to it, and destroyed at the
        // end of the round, before the next case prepares its files.
        cvtest::InjectedFileFault fault(c.operation, c.error, c.suffix);
        std::string error;
        EXPECT_FALSE(replace_file(dir / "f.bin", std::string(10000, 'n'), {}, error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
        if (c.target_exists) {
            EXPECT_EQ(read_file(dir / "f.bin"), "old") << c.what;
        } else {
            EXPECT_FALSE(std::filesystem::exists(dir / "f.bin")) << c.what;
        }
        EXPECT_EQ(read_file(dir / "f.bin.bak"), "older") << c.what;  // never a partial ".bak"
        for (const char* left : {"f.bin.temp", "f.bin.bak.temp"}) {
            EXPECT_FALSE(std::filesystem::exists(dir / left)) << c.what << ": " << left;
        }
    }
    // The last case leaves a regular file here, and a folder cannot be created until that name is
    // free.
    std::filesystem::remove(dir / "f.bin");
    std::filesystem::create_directory(dir / "f.bin");
    std::string error;
    // Starts at 0, so a failure that left the number unset would not pass for EISDIR.
    int error_number = 0;
    EXPECT_FALSE(replace_file(dir / "f.bin", "x", {}, error, error_number));
    EXPECT_EQ(error, "Could not write \"" + target + "\": a folder of that name is in the way; no file was written");
    EXPECT_EQ(error_number, EISDIR);  // a failure has its number, for the callers that key on it
}

TEST(SafeFile, FinalizeThatCannotFlushRemovesItsTemp) {
    cvtest::TempDir dir;
    write_file(dir / "f.json", "old");
    // The temp file is put there by hand, complete, before the fault exists. The failure thus
    // belongs to finalizing alone, not to the writing of the content.
    write_file(dir / "f.json.temp", "new");
    cvtest::InjectedFileFault fault(FileOperation::write, ENOSPC, ".temp");
    // finalize_output_file has no error parameter; its reason goes to stderr, with a prefix and a
    // closing full stop around the same wording that replace_file returns.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(finalize_output_file(dir / "f.json"));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "[cv-runtime] Could not write \"" + (dir / "f.json").string() +
                       "\": the disk is full (No space left on device); the previous file was kept.\n");
    EXPECT_EQ(read_file(dir / "f.json"), "old");
    EXPECT_FALSE(std::filesystem::exists(dir / "f.json.temp"));
}

TEST(SafeFile, ReadsLookAtTheFileBeforeOpeningIt) {
    cvtest::TempDir dir;
    ASSERT_TRUE(cvtest::make_fifo(dir / "fifo"));  // opening it for reading would wait for ever
    std::filesystem::create_directory(dir / "folder");
    write_file(dir / "big", std::string(100, 'b'));
    write_file(dir / "ok", "fine");
    struct Case {
        const char* name;
        FileContents::Status status;
        // Worded to follow a file name, and empty for a missing file as well as for a good one:
        // only the status tells those two apart.
        const char* problem;
    };
    const Case cases[] = {
        {"missing", FileContents::Status::missing, ""},
        {"fifo", FileContents::Status::unusable, "is a FIFO (named pipe), not a regular file"},
        {"folder", FileContents::Status::unusable, "is a folder, not a file"},
        {"big", FileContents::Status::unusable, "holds 100 bytes, more than the 64 a file of its kind can hold"},
        {"ok", FileContents::Status::ok, ""},
    };
    for (const Case& c : cases) {
        const FileContents got = read_file_contents(dir / c.name, 64);
        EXPECT_EQ(got.status, c.status) << c.name;
        EXPECT_EQ(got.problem, c.problem) << c.name;
    }
    EXPECT_EQ(read_file_contents(dir / "ok", 64).bytes, "fine");
    // Here the number is a count to read, not a limit, so the 100-byte file refused above yields
    // its first 10 bytes.
    EXPECT_EQ(read_file_start(dir / "big", 10).bytes, std::string(10, 'b'));
    cvtest::InjectedFileFault fault(FileOperation::open_for_reading, EIO, "ok");
    const FileContents unreadable = read_file_contents(dir / "ok", 64);
    EXPECT_EQ(unreadable.problem, "cannot be read: Input/output error");
    // The failed open does not hide what the earlier look established: this is a regular file that
    // cannot be read, unlike the FIFO or the folder.
    EXPECT_TRUE(unreadable.regular_file);
}

// Whole reads land straight in their result, sized from the file's length: a
// file of several read chunks comes back whole in either container, a file of
// exactly the limit is accepted, a start shorter than the file stops at its
// count, and a file whose length says 0 though it holds bytes (as /proc's do)
// is read to its end.
TEST(SafeFile, WholeReadsReturnEveryByteOfFilesOfAnySize) {
    cvtest::TempDir dir;
    std::string pattern(300'000, '\0');
    // i * 7 alone would repeat every 256 bytes. Adding i >> 9 raises the values by one every 512
    // bytes (byte 0 is 0, byte 512 is 1), so the pattern first repeats after 131072 bytes and
    // misplaced chunks are easier to notice.
    for (size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<char>(i * 7 + (i >> 9));
    write_file(dir / "large", pattern);
    const FileContents text = read_file_contents(dir / "large", pattern.size());
    ASSERT_EQ(text.status, FileContents::Status::ok) << text.problem;
    EXPECT_EQ(text.bytes, pattern);
    const FileBytes bytes = read_file_bytes(dir / "large", pattern.size());
    ASSERT_EQ(bytes.status, FileStatus::ok) << bytes.problem;
    EXPECT_EQ(std::string(bytes.bytes.begin(), bytes.bytes.end()), pattern);
    EXPECT_EQ(read_file_contents(dir / "large", pattern.size() - 1).problem,
              "holds 300000 bytes, more than the 299999 a file of its kind can hold");
    EXPECT_EQ(read_file_start(dir / "large", 70'000).bytes, pattern.substr(0, 70'000));
    write_file(dir / "empty", "");
    const FileBytes empty = read_file_bytes(dir / "empty", 64);
    // A file without bytes is a successful read, not a missing file.
    EXPECT_EQ(empty.status, FileStatus::ok);
    EXPECT_TRUE(empty.bytes.empty());
    const FileContents status = read_file_contents("/proc/self/status", 1 << 20);
    ASSERT_EQ(status.status, FileContents::Status::ok) << status.problem;
    EXPECT_NE(status.bytes.find("Name:"), std::string::npos);
    EXPECT_NE(status.bytes.find("VmRSS:"), std::string::npos) << "read past its first bytes";
}

TEST(SafeFile, DamagedFilesAreKeptUnderFreeNames) {
    cvtest::TempDir dir;
    std::string error;
    write_file(dir / "f.bin", "first");
    EXPECT_EQ(keep_damaged_file(dir / "f.bin", error), dir / "f.bin.damaged.bak");
    // The first call moved the file away, so this creates it anew; with ".damaged.bak" taken, the
    // next name tried carries the number 2.
    write_file(dir / "f.bin", "second");
    EXPECT_EQ(keep_damaged_file(dir / "f.bin", error), dir / "f.bin.damaged-2.bak");
    EXPECT_EQ(read_file(dir / "f.bin.damaged.bak"), "first");
    EXPECT_EQ(read_file(dir / "f.bin.damaged-2.bak"), "second");
    EXPECT_FALSE(std::filesystem::exists(dir / "f.bin"));
    // Failure is told by an empty path, with the system's reason in the error text.
    EXPECT_TRUE(keep_damaged_file(dir / "gone.bin", error).empty());
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}
