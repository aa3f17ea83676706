// Importing a dump in any byte order, the stored copy and its checks.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "runtime/config_path.h"
#include "runtime/dump_import.h"
#include "runtime/game_registry.h"
#include "runtime/rom_image.h"
#include "tests/runtime/fresh_runtime_system.h"
#include "tests/support/file_faults.h"
#include "tests/support/rom_image.h"
#include "tests/support/temp_dir.h"

using namespace vuderu;
namespace fs = std::filesystem;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

namespace {

// A small synthetic dump: the header, then bytes that depend on `seed`.
std::vector<uint8_t> make_dump(const std::string& name, uint8_t seed) {
    // The name goes into the header and the seed into the rest, so two dumps can share a name and
    // differ in contents, which is how the tests make another version of the same game.
    cvtest::RomHeaderFields fields;
    fields.name = name;
    std::vector<uint8_t> dump = cvtest::make_rom_header(fields);
    dump.resize(0x10000);
    // Starts after the 64 bytes of the header and keeps the low byte of the sum: at 0x40 with seed
    // 1, 64 * 7 + 1 = 449 becomes 193. A different seed changes all of these bytes.
    for (size_t i = 0x40; i < dump.size(); ++i) dump[i] = static_cast<uint8_t>(i * 7 + seed);
    return dump;
}

// The file helpers work with strings. Building from iterators keeps zero bytes, where a C string
// would end at the first one.
std::string as_string(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

// Gives each test its own settings folder for the stored copy, a separate folder for the files to
// import, and one registered game whose hash matches dump.
class DumpImport : public testing::Test {
protected:
    // The registered games, the games found valid and the copies checked are this test's alone.
    cvtest::FreshRuntimeSystem runtime;
    cvtest::TempDir config;
    cvtest::TempDir files;
    std::vector<uint8_t> dump = make_dump("CORVANTHELLIS USA", 1);
    std::string id;

    void SetUp() override {
        register_config_path(config.path());
        // The id also names the stored file, so taking it from the running test keeps the copies
        // apart.
        id = std::string("test.") + testing::UnitTest::GetInstance()->current_test_info()->name();
        register_game(record(id, dump));
    }
    // The hash is taken over the bytes in big-endian order, the form in which a dump is stored.
    // The internal name lets a file with the wrong hash be told apart as another game or another
    // version.
    static GameRecord record(const std::string& game_id, const std::vector<uint8_t>& bytes,
                             const std::string& internal_name = "CORVANTHELLIS USA") {
        GameRecord r;
        r.rom_hash = hash_dump(bytes.data(), bytes.size());
        r.internal_name = internal_name;
        r.display_name = "Test game";
        r.game_id = game_id;
        return r;
    }
    // Writes an input file and returns its path; using the same name again replaces the earlier
    // file.
    fs::path file(const std::string& name, const std::vector<uint8_t>& bytes) {
        cvtest::write_file(files / name, as_string(bytes));
        return files / name;
    }
};

}  // namespace

TEST(DumpHash, IsXxh3WithSeedZero) {
    // With no input the result depends on the algorithm and seed alone, so one constant fixes
    // both. If it changed, the hashes of registered games would stop matching their dumps.
    EXPECT_EQ(hash_dump(nullptr, 0), 0x2D06800538D394C2ull);
}

TEST_F(DumpImport, AllThreeByteOrdersStoreTheSameBigEndianCopy) {
    const std::vector<cvtest::ByteOrder> orders = {cvtest::ByteOrder::BigEndian, cvtest::ByteOrder::LittleEndian,
                                                   cvtest::ByteOrder::ByteSwapped};
    for (cvtest::ByteOrder order : orders) {
        // Without this, the second and third rounds would find a valid copy in place and write
        // nothing, so their byte order would not be shown to reach the stored file.
        fs::remove(stored_dump_path(id));
        const fs::path path = file("dump.bin", cvtest::to_byte_order(dump, order));
        EXPECT_EQ(import_rom(path, id), RomImportResult::Imported) << static_cast<int>(order);
        EXPECT_EQ(cvtest::read_file(config / (id + ".z64")), as_string(dump)) << static_cast<int>(order);
        // The copy is written under a temporary name first; none may remain after a successful
        // import.
        EXPECT_FALSE(fs::exists(config / (id + ".z64.temp")));
    }
    // Listed with a dump only from the next check on.
    EXPECT_FALSE(game_has_rom(id));
    verify_stored_dumps();
    EXPECT_TRUE(game_has_rom(id));
}

TEST_F(DumpImport, UnreadableAndForeignFilesAreRefused) {
    fs::create_directory(files / "folder");
    struct Case {
        const char* what;
        fs::path path;
        RomImportResult expected;
    };
    // The two "other" files are complete dumps with wrong hashes, told apart by the header name
    // alone: a different name means another game, the same name with seed 2 another version. The
    // short file is 0x24 bytes long, so only 4 bytes of the name are there to compare.
    const Case cases[] = {
        {"missing", files / "missing.z64", RomImportResult::FailedToRead},
        {"empty", file("empty.z64", {}), RomImportResult::FailedToRead},
        {"folder", files / "folder", RomImportResult::FailedToRead},
        {"3 bytes", file("three.z64", {0x80, 0x37, 0x12}), RomImportResult::NotADump},
        {"no magic", file("text.z64", {'h', 'e', 'l', 'l', 'o'}), RomImportResult::NotADump},
        {"other game", file("other.z64", make_dump("SOMETHING ELSE", 1)), RomImportResult::OtherGame},
        {"other version", file("rev1.z64", make_dump("CORVANTHELLIS USA", 2)), RomImportResult::OtherVersion},
        // Too short to hold the whole name at 0x20: never read past the data.
        {"short", file("short.z64", std::vector<uint8_t>(dump.begin(), dump.begin() + 0x24)),
         RomImportResult::OtherGame},
    };
    for (const Case& c : cases) EXPECT_EQ(import_rom(c.path, id), c.expected) << c.what;
    // The dump itself is fine, but without a registered game there is no hash to check it against.
    EXPECT_EQ(import_rom(file("good.z64", dump), "test.not.registered"), RomImportResult::UnknownError);
    EXPECT_FALSE(fs::exists(stored_dump_path(id)));
}

TEST_F(DumpImport, WithoutAnInternalNameEveryMismatchIsAnotherVersion) {
    // The empty name leaves nothing to compare with the header, so a file that would be OtherGame
    // for the usual record is reported as OtherVersion here.
    register_game(record(id + ".nameless", dump, ""));
    EXPECT_EQ(import_rom(file("other.z64", make_dump("SOMETHING ELSE", 1)), id + ".nameless"),
              RomImportResult::OtherVersion);
}

TEST_F(DumpImport, OddSizedDumpIsPaddedToWholeWords) {
    std::vector<uint8_t> padded = dump;
    // The registered game is 0x10004 bytes long. The file below has 0x10001 bytes, and three zeros
    // bring it to the same length and contents, so the hashes agree.
    padded.insert(padded.end(), {0xAB, 0, 0, 0});
    register_game(record(id + ".odd", padded));
    std::vector<uint8_t> odd = dump;
    odd.push_back(0xAB);  // one byte more: padded with three zeros
    EXPECT_EQ(import_rom(file("odd.z64", odd), id + ".odd"), RomImportResult::Imported);
    // The same file against the game without the extra word: the name fits and the hash does not.
    EXPECT_EQ(import_rom(file("odd.z64", odd), id), RomImportResult::OtherVersion);
}

TEST_F(DumpImport, FailedStoreIsAnErrorAndKeepsTheOldCopy) {
    ASSERT_EQ(import_rom(file("good.z64", dump), id), RomImportResult::Imported);
    const fs::path stored = stored_dump_path(id);
    const fs::path good = file("good.z64", dump);
    // A stored copy that no longer hashes right is written again (one that does is
    // kept as it is, ImportingTheStoredDumpAgainWritesNothing).
    std::string damaged = as_string(dump);
    // Changes a single byte in the middle, which is enough for the hash to fail and the import to
    // write the copy again.
    damaged[damaged.size() / 2] ^= 0x5A;
    cvtest::write_file(stored, damaged);
    // The write runs out of room halfway: the file-size limit stands in for a full disk.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The limit of 0x8000 is half the dump, and it is set in the child process only, since a
    // lowered hard limit can't normally be raised again. With SIGXFSZ ignored, the write fails
    // with "File too large" where the signal would have ended the process. Exit code 0 stands for
    // UnknownError; other results exit with 10 plus their value, so a failure shows which one came
    // back.
    EXPECT_EXIT(
        {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit;
            limit.rlim_cur = limit.rlim_max = 0x8000;
            setrlimit(RLIMIT_FSIZE, &limit);
            const RomImportResult r = import_rom(good, id);
            std::exit(r == RomImportResult::UnknownError ? 0 : 10 + static_cast<int>(r));
        },
        testing::ExitedWithCode(0), "\\[cv\\] Could not store the dump: Could not write .*\\.z64\": File too large; the previous file was kept");
    EXPECT_EQ(cvtest::read_file(stored), damaged);
    EXPECT_FALSE(fs::exists(fs::path(stored.string() + ".temp")));

    // A configuration folder that is gone.
    register_config_path(config / "missing");
    CaptureStderr();
    EXPECT_EQ(import_rom(good, id), RomImportResult::UnknownError);
    // The text differs from the full-disk case above because there is no previous file to keep.
    EXPECT_NE(GetCapturedStderr().find("No such file or directory; no file was written"), std::string::npos);
}

// The dump stored already is not written again: a start with a nearly full disk
// goes on. The store's full disk is named by its error number.
TEST_F(DumpImport, ImportingTheStoredDumpAgainWritesNothing) {
    const fs::path good = file("good.z64", dump);
    ASSERT_EQ(import_rom(good, id), RomImportResult::Imported);
    // Starts at a value that is neither success nor an error number, so the 0 below has to come
    // from the import.
    int store_error = -1;
    {
        // From here to the end of the block, writes to paths containing ".temp" fail as on a full
        // disk. The first import succeeds all the same, which shows that it never tried to write.
        cvtest::InjectedFileFault fault(FileOperation::write, ENOSPC, ".temp");
        EXPECT_EQ(import_rom(good, id, store_error), RomImportResult::Imported);
        EXPECT_EQ(store_error, 0);
        // With the copy gone, the same import has to write and now meets the fault.
        fs::remove(stored_dump_path(id));
        CaptureStderr();
        EXPECT_EQ(import_rom(good, id, store_error), RomImportResult::UnknownError);
        EXPECT_NE(GetCapturedStderr().find("the disk is full"), std::string::npos);
    }
    EXPECT_EQ(store_error, ENOSPC);
    EXPECT_FALSE(fs::exists(stored_dump_path(id)));
}

TEST_F(DumpImport, TamperedStoredCopyIsDeletedAtTheCheck) {
    ASSERT_EQ(import_rom(file("good.z64", dump), id), RomImportResult::Imported);
    verify_stored_dumps();
    EXPECT_TRUE(game_has_rom(id));
    std::string bytes = cvtest::read_file(stored_dump_path(id));
    // One flipped bit stands for any damage to the copy.
    bytes[0x1234] ^= 1;
    cvtest::write_file(stored_dump_path(id), bytes);
    // Damage is noticed only when the copy is checked, so there is nothing to tell before
    // verify_stored_dumps runs.
    EXPECT_EQ(take_stored_dump_notice(id), "") << "nothing deleted yet";
    verify_stored_dumps();
    EXPECT_FALSE(game_has_rom(id));
    EXPECT_FALSE(fs::exists(stored_dump_path(id)));
    // Said, not only done: once, naming the file and why, and what to do.
    const std::string notice = take_stored_dump_notice(id);
    EXPECT_NE(notice.find("The copy of your dump kept in the settings folder (" + stored_dump_path(id).string() +
                          ") was deleted: its contents are no longer the game's dump"),
              std::string::npos)
        << notice;
    EXPECT_NE(notice.find("Choose your dump again with \"Load ROM\"."), std::string::npos) << notice;
    // Taking the notice also removes it, so the player is told once per deletion.
    EXPECT_EQ(take_stored_dump_notice(id), "");
    verify_stored_dumps();  // a missing copy is no error
    EXPECT_FALSE(game_has_rom(id));
    EXPECT_EQ(take_stored_dump_notice(id), "");
}

TEST_F(DumpImport, OpenedStoredCopyBecomesTheRomImage) {
    EXPECT_FALSE(open_stored_dump(id));
    // Imported from little-endian order, while the image below must equal the big-endian dump: the
    // conversion happens at import, and opening gives the bytes as they are stored.
    ASSERT_EQ(import_rom(file("good.z64", cvtest::to_byte_order(dump, cvtest::ByteOrder::LittleEndian)), id),
              RomImportResult::Imported);
    ASSERT_TRUE(open_stored_dump(id));
    EXPECT_EQ(std::vector<uint8_t>(rom_image().begin(), rom_image().end()), dump);
    EXPECT_FALSE(open_stored_dump("test.not.registered"));

    cvtest::write_file(stored_dump_path(id), "not the dump");
    // Opening checks the contents itself, without a verify_stored_dumps call before it, and
    // deletes a copy that doesn't match.
    EXPECT_FALSE(open_stored_dump(id));
    EXPECT_FALSE(fs::exists(stored_dump_path(id)));
}

TEST_F(DumpImport, AFolderInTheStoredCopysPlaceIsLeftAloneAndTold) {
    // A folder in the stored copy's place cannot be read as a dump; it is the player's and stays.
    fs::create_directory(stored_dump_path(id));
    // A file inside makes the folder non-empty, so that its survival can be checked by its
    // contents.
    cvtest::write_file(stored_dump_path(id) / "keep", "x");
    // Two rounds, because the folder stays where it is: the message has to come again and the
    // second check must leave it alone too.
    for (int check = 0; check < 2; ++check) {
        testing::internal::CaptureStderr();
        EXPECT_NO_THROW(verify_stored_dumps());
        EXPECT_FALSE(open_stored_dump(id));
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("The stored dump \"" + stored_dump_path(id).string() + "\" is a folder, not a file; it is "
                           "left as it is. Move it away, then choose the dump in the launcher again."),
                  std::string::npos) << err;
        EXPECT_FALSE(game_has_rom(id));
        EXPECT_EQ(cvtest::read_file(stored_dump_path(id) / "keep"), "x");
    }
}

// ---- One table of file cases for the dump to import: each is refused (or
// taken) with its reason, never blocks, never reads a huge file into memory, and
// leaves an earlier stored copy as it was.

namespace {

// One row of the table: how to set up the input, which failure to inject and what must come of it.
struct DumpFileCase {
    const char* label;
    // Creates the input below the given folder and returns its path. The Missing row creates
    // nothing and only returns the path.
    std::function<fs::path(const fs::path& folder, const std::vector<uint8_t>& dump)> place;
    // Error number with which opening the input fails, 0 for no failure. If both faults were set,
    // only this one would take effect.
    int read_fault;
    int write_fault;
    RomImportResult expected;
    // Text that must appear on standard error; an empty string means that the output isn't
    // checked.
    const char* message;
};

// Builds on the fixture above, so the rows use the same folders, dump and record helper.
class DumpFileCases : public DumpImport, public testing::WithParamInterface<DumpFileCase> {};

}  // namespace

TEST_P(DumpFileCases, RefusedWithTheirReason) {
    const DumpFileCase& c = GetParam();
    // The name of a parameterized test contains a slash, which can't be part of a file name, so
    // the id set in SetUp is replaced by one made from the row's label.
    id = std::string("test.dump_file_cases.") + c.label;
    register_game(record(id, dump));
    // Same name but seed 9, so this copy doesn't have the registered hash. An import of the right
    // dump therefore can't skip the write, and a changed or lost copy would be noticed.
    const std::vector<uint8_t> earlier = make_dump("CORVANTHELLIS USA", 9);
    cvtest::write_file(stored_dump_path(id), as_string(earlier));
    const fs::path path = c.place(files.path(), dump);
    std::string err;
    RomImportResult result;
    {
        // One seam at a time: a row injects a read or a write failure.
        cvtest::InjectedFileFault fault(c.read_fault != 0 ? FileOperation::open_for_reading : FileOperation::write,
                                        c.read_fault != 0 ? c.read_fault : c.write_fault,
                                        c.read_fault != 0 ? "dump.z64" : ".temp");
        CaptureStderr();
        result = import_rom(path, id);
        err = GetCapturedStderr();
    }
    EXPECT_EQ(result, c.expected) << err;
    if (c.message[0] != '\0') {
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
    const bool imported = result == RomImportResult::Imported;
    // Comparing inside EXPECT_TRUE keeps 64 KiB of binary data out of the message if this fails.
    EXPECT_TRUE(cvtest::read_file(stored_dump_path(id)) == as_string(imported ? dump : earlier));
    EXPECT_FALSE(fs::exists(stored_dump_path(id).string() + ".temp"));
    // Unlike the controls file, a stored dump gets no .bak copy.
    EXPECT_FALSE(fs::exists(stored_dump_path(id).string() + ".bak"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, DumpFileCases,
    testing::Values(
        DumpFileCase{"Missing", [](const fs::path& d, const auto&) { return d / "dump.z64"; }, 0, 0,
                     RomImportResult::FailedToRead, "dump.z64\": the file does not exist."},
        DumpFileCase{"Empty",
                     [](const fs::path& d, const auto&) {
                         cvtest::write_file(d / "dump.z64", "");
                         return d / "dump.z64";
                     },
                     0, 0, RomImportResult::FailedToRead, "the file is empty."},
        DumpFileCase{"Short",
                     [](const fs::path& d, const auto&) {
                         // Three bytes, one too few for the four that identify a dump. The file
                         // isn't empty, so it is read and then refused for its contents.
                         cvtest::write_file(d / "dump.z64", "\x80\x37\x12");
                         return d / "dump.z64";
                     },
                     0, 0, RomImportResult::NotADump, ""},
        DumpFileCase{"Long",
                     [](const fs::path& d, const auto&) {
                         cvtest::write_file(d / "dump.z64", "\x80\x37\x12\x40");
                         // The shift needs the 64-bit type: 4 << 30 is 4294967296, too large for
                         // an int. The size alone must lead to the refusal, before any contents
                         // are loaded; the limit in the message, 67108864, is 64 MiB.
                         fs::resize_file(d / "dump.z64", uint64_t{4} << 30);  // 4 GiB, sparse
                         return d / "dump.z64";
                     },
                     0, 0, RomImportResult::FailedToRead,
                     "the file holds 4294967296 bytes, more than the 67108864 a file of its kind can hold."},
        DumpFileCase{"Broken",
                     [](const fs::path& d, const auto&) {
                         // Long enough to be examined, so it fails on its first bytes and not on
                         // its length.
                         cvtest::write_file(d / "dump.z64", "not a dump at all");
                         return d / "dump.z64";
                     },
                     0, 0, RomImportResult::NotADump, ""},
        DumpFileCase{"Folder",
                     [](const fs::path& d, const auto&) {
                         fs::create_directory(d / "dump.z64");
                         return d / "dump.z64";
                     },
                     0, 0, RomImportResult::FailedToRead, "the file is a folder, not a file."},
        DumpFileCase{"Fifo",
                     [](const fs::path& d, const auto&) {
                         // Opening a FIFO for reading normally waits for a writer, and none ever
                         // comes here, so the import has to recognise the file type without
                         // waiting or the test would hang.
                         cvtest::make_fifo(d / "dump.z64");
                         return d / "dump.z64";
                     },
                     0, 0, RomImportResult::FailedToRead, "the file is a FIFO (named pipe), not a regular file."},
        DumpFileCase{"Unreadable",
                     [](const fs::path& d, const std::vector<uint8_t>& bytes) {
                         // A valid dump, so the injected EIO is the only reason to refuse it.
                         cvtest::write_file(d / "dump.z64", as_string(bytes));
                         return d / "dump.z64";
                     },
                     EIO, 0, RomImportResult::FailedToRead, "the file cannot be read: Input/output error."},
        DumpFileCase{"FullDisk",
                     [](const fs::path& d, const std::vector<uint8_t>& bytes) {
                         // A valid dump again, so the import passes its checks and reaches the
                         // write, where the injected ENOSPC stops it.
                         cvtest::write_file(d / "dump.z64", as_string(bytes));
                         return d / "dump.z64";
                     },
                     0, ENOSPC, RomImportResult::UnknownError,
                     "Could not store the dump: Could not write \""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(DumpImport, FullTmpfsKeepsTheStoredCopy) {
    const fs::path folder = config / "small";
    // 0x18000 is 98304 bytes. The earlier copy takes 65536 and leaves 32768, half of what the new
    // temporary file needs, so the write runs out of room partway.
    cvtest::SmallTmpfs disk(folder, 0x18000);  // the stored copy and not a second one
    // Mounting may not be permitted where the tests run; the test is then skipped with the reason.
    if (!disk.mounted()) GTEST_SKIP() << disk.why_not() << "; the injected full disk covers it";
    register_config_path(folder);
    const std::vector<uint8_t> earlier = make_dump("CORVANTHELLIS USA", 9);
    cvtest::write_file(stored_dump_path(id), as_string(earlier));
    CaptureStderr();
    // The input goes to the files folder, outside the small disk, so only the store's own write
    // can fill it.
    EXPECT_EQ(import_rom(file("dump.z64", dump), id), RomImportResult::UnknownError);
    const std::string err = GetCapturedStderr();
    EXPECT_NE(err.find("the disk is full (No space left on device); the previous file was kept."), std::string::npos)
        << err;
    EXPECT_TRUE(cvtest::read_file(stored_dump_path(id)) == as_string(earlier));
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++entries;
    // The single entry is the earlier copy: the partly written temporary file has been removed,
    // which also gives its space back.
    EXPECT_EQ(entries, 1u);
}
