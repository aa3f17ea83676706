// Mods folders, the scan, registry forwarders, and the runtime heap that mod
// code allocates from.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <functional>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "modcompiler/live/live_generator_counters.h"
#include "runtime/config_path.h"
#include "runtime/game_registry.h"
#include "runtime/mod_exports.h"
#include "runtime/mods/mod_folders.h"
#include "runtime/mods/runtime_heap.h"
#include "runtime/mods/install_record.h"
#include "runtime/mods/skipped_entries.h"
#include "runtime/rdram.h"
#include "runtime/rdram_window.h"
#include "runtime/version_number.h"
#include "tests/support/file_faults.h"
#include "tests/support/fresh_process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_writer.h"

using namespace vuderu;
using namespace vuderu::mods;
namespace fs = std::filesystem;
using cvtest::write_file;
using testing::HasSubstr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

std::string manifest(const std::string& id, const std::string& extra = "", const std::string& game = "modtest") {
    return "{\"game_id\": \"" + game + "\", \"id\": \"" + id + "\", \"display_name\": \"Mod " + id +
           "\", \"version\": \"1.0.0\", \"authors\": [\"someone\"], \"minimum_vuderu_version\": \"1.0.0\"" + extra +
           "}";
}

// A zip archive with nothing in it: only its end-of-central-directory record.
const std::string kEmptyZip = std::string("PK\x05\x06", 4) + std::string(18, '\0');

class ModFolders : public testing::Test {
protected:
    cvtest::TempDir config;

    void SetUp() override {
        register_config_path(config.path());
        GameRecord record;
        record.display_name = "Mod test";
        record.game_id = "mod.test";
        record.mod_game_id = "modtest";
        register_game(record);
        prepare_mod_folders();
    }
    void add_folder_mod(const std::string& name, const std::string& json) {
        fs::create_directories(config / "mods" / name);
        write_file(config / "mods" / name / "mod.json", json);
    }
    std::string scan() {
        CaptureStdout();
        scan_mods();
        return GetCapturedStdout();
    }
};

}  // namespace

TEST_F(ModFolders, PreparationCreatesTheFoldersAndTellsTheRegistry) {
    auto& counters = N64Vuderu::live_generator_counters();
    counters.functions = 5;
    counters.labels = 6;
    counters.trampolines = 7;
    prepare_mod_folders();
    EXPECT_TRUE(fs::is_directory(config / "mods"));
    EXPECT_TRUE(fs::is_directory(config / "mod_config"));
    EXPECT_EQ(get_mods_directory(), config / "mods");
    EXPECT_EQ(mod_registry_mods_file(), config / "mods.json");
    EXPECT_EQ(mod_registry_config_folder(), config / "mod_config");
    EXPECT_EQ(counters.functions + counters.labels + counters.trampolines, 0u);
}

// What an install that did not finish left is taken back at the start by the
// install's record, each step told once: a file staged by an install never
// decided is removed; a decided one is finished, each name with its new file
// in place and what it replaced (a link too, not what it leads to) gone, or the
// replaced file put back where the new one is missing. Files of the
// installer's names that no record names are the player's and stay, byte for
// byte, at every start.
TEST_F(ModFolders, AtTheStartWhatAnUnfinishedInstallLeftIsTakenBackOnce) {
    const fs::path mods = config / "mods";
    fs::create_directories(mods);
    const fs::path outside = config / "outside.nrm";
    write_file(outside, "the player's package, linked");
    // The player's own files, of every name the installer uses.
    const std::vector<std::pair<std::string, std::string>> players = {
        {"mine.nrm", "the player's mod"},      {"mine.nrm.old", "the player's backup"},
        {"other.nrm.old", "a mod set aside"},  {"draft.nrm.new", "the player's draft"},
        {"lib2.so.old", "an old library"},
    };
    for (const auto& [name, bytes] : players) write_file(mods / name, bytes);
    fs::create_symlink(outside, mods / "linked.nrm.old");
    const auto listing = [&] {
        std::vector<std::string> names;
        for (const fs::directory_entry& e : fs::directory_iterator(mods)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> theirs = listing();
    for (int start = 0; start < 3; ++start) {
        testing::internal::CaptureStderr();
        prepare_mod_folders();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "no record: nothing is taken back";
        EXPECT_EQ(listing(), theirs);
        for (const auto& [name, bytes] : players) EXPECT_EQ(cvtest::read_file(mods / name), bytes) << name;
    }

    // An install staged big.nrm, was decided, and ended in the middle of its names.
    write_file(mods / "big.nrm.new", "PK\x03\x04 cut short");
    ASSERT_TRUE(note_install_stage(mods, "big.nrm"));
    for (const char* name : {"cut.nrm", "kept.nrm", "lib.so", "link.nrm", "next.nrm"})
        ASSERT_TRUE(note_install_stage(mods, name));
    ASSERT_TRUE(note_install_commit(mods, {"cut.nrm", "kept.nrm", "lib.so", "link.nrm", "next.nrm"}));
    // cut.nrm: ended between its two moves.
    ASSERT_TRUE(note_install_set_aside(mods, "cut.nrm"));
    write_file(mods / "cut.nrm.old", "the old cut");
    write_file(mods / "cut.nrm.new", "the new cut");
    // kept.nrm: ended before the replaced file went.
    ASSERT_TRUE(note_install_set_aside(mods, "kept.nrm"));
    write_file(mods / "kept.nrm", "the new kept");
    write_file(mods / "kept.nrm.old", "the old kept");
    // lib.so: its new file could not be put in place and the old one not back.
    ASSERT_TRUE(note_install_set_aside(mods, "lib.so"));
    write_file(mods / "lib.so.old", "the old library");
    // link.nrm: a link to a package outside, set aside.
    ASSERT_TRUE(note_install_set_aside(mods, "link.nrm"));
    fs::create_symlink(outside, mods / "link.nrm.old");
    write_file(mods / "link.nrm.new", "the new link");
    // next.nrm: not come to yet.
    write_file(mods / "next.nrm", "the old next");
    write_file(mods / "next.nrm.new", "the new next");

    testing::internal::CaptureStderr();
    prepare_mod_folders();
    const std::string said = testing::internal::GetCapturedStderr();
    const std::string left = ", which an install that did not finish left in the mods folder\n";
    EXPECT_EQ(said, "[cv-mods] Removed big.nrm.new" + left + "[cv-mods] Put cut.nrm in place from cut.nrm.new" +
                        left + "[cv-mods] Removed cut.nrm.old" + left + "[cv-mods] Removed kept.nrm.old" + left +
                        "[cv-mods] Put lib.so back from lib.so.old" + left +
                        "[cv-mods] Put link.nrm in place from link.nrm.new" + left + "[cv-mods] Removed link.nrm.old" +
                        left + "[cv-mods] Put next.nrm in place from next.nrm.new" + left +
                        "[cv-mods] Removed next.nrm.old" + left);
    std::vector<std::string> expected = theirs;
    for (const char* name : {"cut.nrm", "kept.nrm", "lib.so", "link.nrm", "next.nrm"}) expected.push_back(name);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listing(), expected);
    EXPECT_EQ(cvtest::read_file(mods / "cut.nrm"), "the new cut");
    EXPECT_EQ(cvtest::read_file(mods / "kept.nrm"), "the new kept");
    EXPECT_EQ(cvtest::read_file(mods / "lib.so"), "the old library");
    EXPECT_EQ(cvtest::read_file(mods / "link.nrm"), "the new link");
    EXPECT_EQ(cvtest::read_file(mods / "next.nrm"), "the new next");
    EXPECT_EQ(cvtest::read_file(outside), "the player's package, linked");
    for (const auto& [name, bytes] : players) EXPECT_EQ(cvtest::read_file(mods / name), bytes) << name;
    EXPECT_FALSE(install_record_exists(mods));

    // Told once: the next start finds nothing to take back.
    testing::internal::CaptureStderr();
    prepare_mod_folders();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(listing(), expected);
}

// A record that is not the program's (another first line, a folder of its name)
// takes nothing back; names that would lead outside the folder or through a
// link are not followed; a last line without its end was never flushed.
TEST_F(ModFolders, ARecordTakesBackOnlyWhatItNamesInsideTheFolder) {
    const fs::path mods = config / "mods";
    fs::create_directories(mods / "sub");
    const fs::path outside = config / "away";
    fs::create_directories(outside);
    write_file(outside / "x.nrm.new", "outside");
    fs::create_directory_symlink(outside, mods / "lnk");
    write_file(config / "up.nrm.new", "above the folder");
    write_file(mods / "sub" / "in.nrm.new", "staged below");
    write_file(mods / "cut.nrm.new", "the player's");
    write_file(mods / "odd%name\n.nrm.new", "staged, an odd name");
    write_file(mods / ".cv-install", "cv install record 1\nstage ../up.nrm\nstage lnk/x.nrm\nstage sub/in.nrm\n"
                                     "stage odd%25name%0A.nrm\nstage /etc/passwd\nstage cut.nrm");
    testing::internal::CaptureStderr();
    prepare_mod_folders();
    const std::string left = ", which an install that did not finish left in the mods folder\n";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[cv-mods] Removed sub/in.nrm.new" + left +
                                                          "[cv-mods] Removed odd%name\\x0A.nrm.new" + left);
    EXPECT_EQ(cvtest::read_file(outside / "x.nrm.new"), "outside");
    EXPECT_EQ(cvtest::read_file(config / "up.nrm.new"), "above the folder");
    EXPECT_EQ(cvtest::read_file(mods / "cut.nrm.new"), "the player's") << "its line never ended";
    EXPECT_FALSE(fs::exists(mods / "sub" / "in.nrm.new"));
    EXPECT_FALSE(install_record_exists(mods));

    write_file(mods / "big.nrm.new", "the player's");
    write_file(mods / ".cv-install", "some other program's\nstage big.nrm\n");
    testing::internal::CaptureStderr();
    prepare_mod_folders();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[cv-mods] The install record .cv-install in the mods folder could not be read; nothing was taken back "
              "by it\n");
    EXPECT_EQ(cvtest::read_file(mods / "big.nrm.new"), "the player's");
    fs::create_directories(mods / ".cv-install");
    testing::internal::CaptureStderr();
    prepare_mod_folders();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(cvtest::read_file(mods / "big.nrm.new"), "the player's");
    EXPECT_TRUE(fs::is_directory(mods / ".cv-install"));
}

// The largest record a start reads (its bound, filled with stage lines of
// names the folder holds nothing of) takes back what it names that the folder
// holds, wherever its line lies, an odd name and one in a folder below among
// them, as a record of those lines alone would.
TEST_F(ModFolders, TheLargestRecordTakesBackWhatItNamesThatTheFolderHolds) {
    const fs::path mods = config / "mods";
    fs::create_directories(mods / "sub");
    write_file(mods / "a.nrm.new", "staged");
    write_file(mods / "%.nrm.new", "staged, an odd name");
    write_file(mods / "sub" / "d.nrm.new", "staged below");
    std::string record = "cv install record 1\nstage a.nrm\n";
    for (size_t i = 0; record.size() < kMaxInstallRecordSize - 64; ++i) {
        record += "stage " + std::to_string(i) + "\n";
        if (i == 500000) record += "stage %25.nrm\n";
    }
    record += "stage sub/d.nrm\nstage a.nrm\n";
    ASSERT_LE(record.size(), kMaxInstallRecordSize);
    write_file(mods / ".cv-install", record);
    testing::internal::CaptureStderr();
    prepare_mod_folders();
    const std::string left = ", which an install that did not finish left in the mods folder\n";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[cv-mods] Removed a.nrm.new" + left +
                                                          "[cv-mods] Removed %.nrm.new" + left +
                                                          "[cv-mods] Removed sub/d.nrm.new" + left);
    for (const fs::path& staged : {mods / "a.nrm.new", mods / "%.nrm.new", mods / "sub" / "d.nrm.new"})
        EXPECT_FALSE(fs::exists(staged)) << staged;
    EXPECT_FALSE(install_record_exists(mods));
}

// A name goes into the record and comes back byte for byte.
TEST(InstallRecordNames, EveryByteComesBack) {
    std::string all;
    for (int c = 1; c < 256; ++c) all += static_cast<char>(c == '/' ? 'a' : c);
    for (const std::string& name : {std::string("x.nrm"), std::string("a%b\nc\r\x7f.nrm"), all}) {
        const std::string text = record_name_text(name);
        EXPECT_EQ(text.find('\n'), std::string::npos);
        fs::path back;
        ASSERT_TRUE(record_name_from_text(text, back));
        EXPECT_EQ(back.string(), name);
    }
    fs::path back;
    for (const char* bad : {"", "%", "%4", "%4g", "%zz"}) EXPECT_FALSE(record_name_from_text(bad, back)) << bad;
}

// A text the record never holds is no name: a NUL (no name holds one), a byte
// written as "%XX" that is written as it is ("%2F" for a slash, "%41"), a
// control byte or DEL as it is, "%XX" in small letters.
TEST(InstallRecordNames, ATextTheProgramNeverWritesIsNoName) {
    fs::path back;
    for (const std::string& bad : {std::string("mymod.nrm%00"), std::string("sub%2Fx.nrm"), std::string("%41.nrm"),
                                  std::string("mine.nrm\t"), std::string("a\x7f.nrm"), std::string("a%0a.nrm"),
                                  std::string("a\r.nrm"), std::string("%2E.nrm")})
        EXPECT_FALSE(record_name_from_text(bad, back)) << record_name_text(bad);
    for (const std::string& good : {std::string("a%0A.nrm"), std::string("100%25.nrm"), std::string("sub/x.nrm"),
                                   std::string("\xc3\xa9t\xc3\xa9.nrm"), std::string("a%7F.nrm")}) {
        ASSERT_TRUE(record_name_from_text(good, back)) << good;
        EXPECT_EQ(record_name_text(back), good);
    }
}

// A player's "<name>.old" beside a name an install staged, not there yet, is
// the player's by the record, whatever is left of the install: an install
// not decided leaves it, and one decided puts the name in place beside it.
TEST_F(ModFolders, APlayersOldFileBesideAStagedNameStaysWhateverTheInstallCameTo) {
    const fs::path mods = config / "mods";
    for (const bool decided : {false, true}) {
        SCOPED_TRACE(decided ? "decided" : "not decided");
        write_file(mods / "x.nrm.old", "the player's x");
        write_file(mods / "x.nrm.new", "the new x");
        ASSERT_TRUE(note_install_stage(mods, "x.nrm", true, true));
        if (decided) ASSERT_TRUE(note_install_commit(mods, {"x.nrm"}));
        testing::internal::CaptureStderr();
        prepare_mod_folders();
        const std::string said = testing::internal::GetCapturedStderr();
        const std::string left = ", which an install that did not finish left in the mods folder\n";
        EXPECT_EQ(said, decided ? "[cv-mods] Put x.nrm in place from x.nrm.new" + left
                                : "[cv-mods] Removed x.nrm.new" + left);
        EXPECT_EQ(cvtest::read_file(mods / "x.nrm.old"), "the player's x");
        EXPECT_EQ(fs::exists(mods / "x.nrm"), decided);
        EXPECT_FALSE(fs::exists(mods / "x.nrm.new"));
        fs::remove(mods / "x.nrm");
    }
}

// The mods folder's hold: holds within one process share the folder's lock,
// which goes with the last of them (or when one lets go for all its sharers).
// Where another program holds the lock (here a lock of the test's own), a hold
// is refused with why, and a start takes nothing back and says so.
TEST_F(ModFolders, AModsFolderHeldElsewhereIsLeftAloneAndOneProcessSharesItsHold) {
    const fs::path mods = config / "mods";
    // Whether the folder is locked, as another program finds it.
    const auto locked = [&] {
        const int fd = ::open(mods.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        ::close(fd);
        return !free;
    };
    EXPECT_FALSE(locked());
    std::string why;
    const std::shared_ptr<ModsFolderHold> first = hold_mods_folder(mods, why);
    ASSERT_TRUE(first && first->held());
    EXPECT_TRUE(locked());
    const std::shared_ptr<ModsFolderHold> second = hold_mods_folder(mods / ".", why);
    ASSERT_TRUE(second && second->held()) << "one process shares its lock, by whatever name";
    first->let_go();
    EXPECT_FALSE(first->held());
    EXPECT_TRUE(locked()) << "the second hold keeps it";
    second->let_go();
    EXPECT_FALSE(locked());

    write_file(mods / "x.nrm.new", "staged");
    ASSERT_TRUE(note_install_stage(mods, "x.nrm"));
    const int elsewhere = ::open(mods.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(::flock(elsewhere, LOCK_EX | LOCK_NB), 0);
    const std::string held = "another copy of this program is changing the mods folder (installing mods, or taking "
                             "back an install that did not finish)";
    EXPECT_EQ(hold_mods_folder(mods, why), nullptr);
    EXPECT_EQ(why, held);
    testing::internal::CaptureStderr();
    prepare_mod_folders();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[cv-mods] The mods folder is left as it is: " + held + "\n");
    EXPECT_EQ(cvtest::read_file(mods / "x.nrm.new"), "staged");
    EXPECT_TRUE(install_record_exists(mods));
    ::close(elsewhere);
    testing::internal::CaptureStderr();
    prepare_mod_folders();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[cv-mods] Removed x.nrm.new, which an install that did not finish left in the mods folder\n");
    EXPECT_FALSE(install_record_exists(mods));
}

// A record grows no larger than any start reads: a step that would take it
// past its bound is not written (and so not made).
TEST_F(ModFolders, ARecordGrowsNoLargerThanAStartReads) {
    const fs::path mods = config / "mods";
    const std::string header = "cv install record 1\n", line = "stage x.nrm\n";
    std::string record = header;
    while (record.size() + line.size() <= kMaxInstallRecordSize) record += line;
    write_file(mods / ".cv-install", record);
    errno = 0;
    EXPECT_FALSE(note_install_stage(mods, "y.nrm"));
    EXPECT_EQ(errno, EFBIG);
    EXPECT_EQ(fs::file_size(mods / ".cv-install"), record.size());
    write_file(mods / ".cv-install", record.substr(0, record.size() - line.size()));
    EXPECT_TRUE(note_install_stage(mods, "x.nrm")) << "up to the bound it is written";
    EXPECT_EQ(fs::file_size(mods / ".cv-install"), record.size());
    fs::remove(mods / ".cv-install");
}

TEST_F(ModFolders, UncreatableFolderRaises) {
    cvtest::TempDir other;
    write_file(other / "mods", "a file in the way");
    register_config_path(other.path());
    try {
        prepare_mod_folders();
        FAIL() << "no exception";
    } catch (const fs::filesystem_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("cannot create directories"));
        EXPECT_EQ(e.path1(), other / "mods");
    }
}

// A package of a hundred bytes whose "mod.json" declares 256 MiB is refused at
// the manifest's own cap, with its error, beside a mod that opens; the scan's
// time is recorded (the figure for a hostile package: under 50 ms).
TEST_F(ModFolders, AHostilePackageIsRefusedWithoutInflatingWhatItDeclares) {
    cvtest::ZipEntry hostile{"mod.json", "{}", cvtest::ZipEntry::Method::Deflated};
    hostile.declared_size = 256ull << 20;
    const std::string archive = cvtest::make_zip({hostile});
    ASSERT_LT(archive.size(), 200u);
    write_file(config / "mods" / "hostile.nrm", archive);
    add_folder_mod("tools", manifest("tools"));
    const auto start = std::chrono::steady_clock::now();
    const std::string out = scan();
    const auto took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    RecordProperty("scan_ms", std::to_string(took));
    std::fprintf(stderr, "scan of the mods folder with one hostile package: %.2f ms\n", took);
    EXPECT_THAT(out, HasSubstr("Error opening mod " + (config / "mods" / "hostile.nrm").string() +
                               ": Mod is missing a mod.json\n"));
    EXPECT_EQ(get_mod_id_by_index(0), "tools");
}

// Names from the mods folder and ids from manifests reach the terminal escaped.
TEST_F(ModFolders, ScanLinesEscapeTheTextsOfTheMods) {
    add_folder_mod("other\x1b[2J", manifest("other", "", "\\u001b[31mgame"));
    write_file(config / "mods" / "note\x1b[1m.txt", "hello");
    const std::string out = scan();
    EXPECT_THAT(out, HasSubstr("Opening mod other\\x1B[2J\n"));
    EXPECT_THAT(out, HasSubstr("Skipping non-mod note\\x1B[1m.txt\n"));
    EXPECT_THAT(out, HasSubstr("Error opening mod " + config.path().string() + "/mods/other\\x1B[2J: "));
    EXPECT_THAT(out, HasSubstr("(\\x1B[31mgame)\n"));
    EXPECT_EQ(out.find('\x1b'), std::string::npos) << out;
}

TEST_F(ModFolders, ScanOpensFoldersAndPackagesAndListsFailures) {
    write_file(config / "mods" / "a.nrm", kEmptyZip);
    write_file(config / "mods" / "B.NRM", kEmptyZip);
    write_file(config / "mods" / "notes.txt", "hello");
    write_file(config / "mods" / ".nrm", kEmptyZip);
    write_file(config / "mods" / "x.offline.nrm", "not a zip");
    add_folder_mod("tools", manifest("tools"));
    fs::create_directories(config / "mods" / "empty");
    const std::string out = scan();
    EXPECT_THAT(out, HasSubstr("Opening mod a\n"));
    EXPECT_THAT(out, HasSubstr("Skipping non-mod B.NRM: a package's name ends in \".nrm\", in those letters\n"));
    EXPECT_THAT(out, HasSubstr("Skipping non-mod notes.txt\n"));
    EXPECT_THAT(out, HasSubstr("Skipping non-mod .nrm\n"));
    EXPECT_THAT(out, HasSubstr("Opening mod x.offline\n"));
    EXPECT_THAT(out, HasSubstr("Opening mod tools\n"));
    EXPECT_THAT(out, HasSubstr("Error opening mod " + (config / "mods" / "x.offline.nrm").string() +
                               ": Mod is an invalid zip file\n"));
    EXPECT_THAT(out, HasSubstr("Error opening mod " + (config / "mods" / "empty").string() +
                               ": Mod is missing a mod.json\n"));
    EXPECT_EQ(get_mod_order_index("tools"), 0);
    EXPECT_EQ(get_mod_id_by_index(0), "tools");
    EXPECT_EQ(get_mod_path_by_index(0), config / "mods" / "tools");
    EXPECT_TRUE(is_mod_enabled("tools"));
}

// Whatever the folder holds that is not opened is listed for the mods page
// with why, failures first; a library an opened mod loads is no such entry.
TEST_F(ModFolders, EverythingTheFolderHoldsButDoesNotOpenIsListedWithWhy) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> place;
        std::vector<std::string> why;  // what the reason says; empty: not listed
    };
    const auto file = [](std::string bytes) { return [bytes](const fs::path& p) { write_file(p, bytes); }; };
    const std::string junk = cvtest::make_zip({{"readme.txt", "hello"}, {"lib.so", "\x7f" "ELF"}});
    const std::string of_mods = cvtest::make_zip({{"sub/a.nrm", kEmptyZip}, {"readme.txt", "hello"}});
    const Case cases[] = {
        {"junk.zip", file(junk), {"zip archive", "no mods"}},
        {"mods.zip", file(of_mods), {"zip archive", "\"Install Mods\" installs the mods it holds"}},
        {"fake.zip", file("not a zip"), {"not a mod", "\".nrm\""}},
        {"notes.txt", file("hello"), {"not a mod", "folders", "\".nrm\""}},
        {"B.NRM", file(kEmptyZip), {"not a mod", "\".nrm\", in those letters"}},
        {"stray.so", file("\x7f" "ELF"), {"library", "no mod here loads it"}},
        {"named.so", file("\x7f" "ELF"), {}},   // named by user.nrm's manifest
        {"x.offline.so", file("\x7f" "ELF"), {}},  // the library of x.offline.nrm
        {"pipe", [](const fs::path& p) { ASSERT_TRUE(cvtest::make_fifo(p)); }, {"neither a file nor a folder"}},
    };
    for (const Case& c : cases) c.place(config / "mods" / c.name);
    write_file(config / "mods" / "user.nrm",
               cvtest::make_zip({{"mod.json", manifest("user", ", \"native_libraries\": {\"named\": []}")}}));
    write_file(config / "mods" / "x.offline.nrm", cvtest::make_zip({{"mod.json", manifest("offline")}}));
    fs::create_directories(config / "mods" / "empty");
    scan();
    ASSERT_TRUE(get_mod_details("user").has_value());
    ASSERT_TRUE(get_mod_details("offline").has_value());

    const std::vector<ModOpenFailure> listed = get_mod_open_failures();
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(listed[0].name, "empty");  // a failure to open comes first
    EXPECT_EQ(listed[0].reason, "Mod is missing a mod.json");
    for (const Case& c : cases) {
        const auto it = std::find_if(listed.begin(), listed.end(), [&](const ModOpenFailure& f) { return f.name == c.name; });
        if (c.why.empty()) {
            EXPECT_EQ(it, listed.end()) << c.name << ": " << it->reason;
            continue;
        }
        ASSERT_NE(it, listed.end()) << c.name;
        for (const std::string& part : c.why) EXPECT_THAT(it->reason, HasSubstr(part)) << c.name;
        // Written as the loader's own reasons are ("Mod is missing a mod.json"):
        // a capital first, no full stop at the end.
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(it->reason.front()))) << it->reason;
        EXPECT_NE(it->reason.back(), '.') << it->reason;
    }
    size_t expected = 1;
    for (const Case& c : cases) expected += c.why.empty() ? 0 : 1;
    EXPECT_EQ(listed.size(), expected);
}

// A file that is no mod is told what mods are: every package kind the scan
// opens, named in the order given.
TEST_F(ModFolders, ASkippedFileIsToldEveryKindOfPackage) {
    write_file(config / "notes.txt", "hello");
    const struct {
        std::vector<std::string> extensions;
        std::string why;
    } cases[] = {
        {{}, "File is not a mod: mods are folders"},
        {{".nrm"}, "File is not a mod: mods are folders and \".nrm\" packages"},
        {{".nrm", ".rtz"}, "File is not a mod: mods are folders and \".nrm\" or \".rtz\" packages"},
        {{".a", ".b", ".c"}, "File is not a mod: mods are folders and \".a\", \".b\" or \".c\" packages"},
    };
    for (const auto& c : cases) EXPECT_EQ(skipped_entry_reason(config / "notes.txt", c.extensions), c.why);
}

TEST_F(ModFolders, ManifestProblemsAreNamed) {
    struct Case {
        const char* folder;
        std::string json;
        std::string expected;
    };
    const Case cases[] = {
        {"broken", "{\"id\": ", "Failed to parse mod's mod.json"},
        {"array", "[1, 2]", "Mod's mod.json has an invalid schema"},
        {"noid", "{\"game_id\": \"modtest\"}", "Missing required field in mod.json (id)"},
        {"numberid", "{\"game_id\": \"modtest\", \"id\": 4}", "Incorrect type for field in mod.json (id)"},
        {"badversion", manifest("v").replace(manifest("v").find("1.0.0"), 5, "one"),
         "Invalid version string in mod.json (one)"},
        {"baddep", manifest("d", ", \"dependencies\": [\"other:x.y\"]"),
         "Invalid dependency string in mod.json (other:x.y)"},
        {"othergame", manifest("g", "", "elsewhere"), "Mod is for a different game (elsewhere)"},
    };
    for (const Case& c : cases) add_folder_mod(c.folder, c.json);
    const std::string out = scan();
    for (const Case& c : cases) {
        EXPECT_THAT(out, HasSubstr((config / "mods" / c.folder).string() + ": " + c.expected + "\n")) << c.folder;
    }
    EXPECT_EQ(get_all_mod_details("modtest").size(), 0u);
}

TEST_F(ModFolders, DuplicateIdsKeepTheFirstAndDetailsAreKept) {
    // Listing order decides which one is first, so both say the same.
    const std::string extra = ", \"custom_gamemode\": true, \"enabled_by_default\": false, "
                              "\"dependencies\": [\"base:1.2.0\"]";
    add_folder_mod("one", manifest("same", extra));
    add_folder_mod("two", manifest("same", extra));
    const std::string out = scan();
    EXPECT_THAT(out, HasSubstr("Duplicate mod found (same)"));
    const auto details = get_mod_details("same");
    ASSERT_TRUE(details.has_value());
    EXPECT_EQ(details->display_name, "Mod same");
    EXPECT_FALSE(is_mod_enabled("same"));
    EXPECT_FALSE(is_mod_auto_enabled("same"));
    EXPECT_EQ(get_mod_order_index("unknown"), -1);
    const size_t index = static_cast<size_t>(get_mod_order_index("same"));
    EXPECT_EQ(is_dependency_met(index, "base"), 2);
    EXPECT_EQ(is_dependency_met(index, "undeclared"), 1);
    EXPECT_EQ(get_all_mod_details("modtest").size(), 1u);
    EXPECT_TRUE(get_all_mod_details("modtest")[0].custom_gamemode);
    clear_opened_mods();
    EXPECT_FALSE(get_mod_details("same").has_value());
}

namespace {
int g_enabled_calls = 0;
std::string g_enabled_id;
void on_pack_enabled(ModRegistry&, OpenedMod& mod) {
    ++g_enabled_calls;
    g_enabled_id = get_mod_id_by_index(static_cast<size_t>(get_mod_order_index(mod.manifest.mod_id)));  // re-enters the mutex
}
}  // namespace

TEST_F(ModFolders, LoadingCallsContentTypesAndRefusesCodeItCannotLoad) {
    if (cvtest::ran_in_fresh_copy()) return;  // content types stay registered for the process
    ModContentType pack;
    pack.content_filename = "ve64.json";
    pack.allow_runtime_toggle = true;
    pack.on_enabled = on_pack_enabled;
    register_content_type(pack);
    add_folder_mod("textures", manifest("textures"));
    write_file(config / "mods" / "textures" / "ve64.json", "{}");
    add_folder_mod("code", manifest("code"));
    write_file(config / "mods" / "code" / "mod_syms.bin", "x");
    set_project_version(VersionNumber{1, 0, 0, ""});
    scan();
    std::vector<ModLoadErrorDetails> errors;
    uint32_t used = 123;
    {
        std::lock_guard lock(mod_registry_mutex());
        errors = load_mods(*registered_game("mod.test"), "", nullptr, 0x81000000u, used);
    }
    EXPECT_EQ(used, 0u);
    EXPECT_EQ(g_enabled_calls, 1);
    EXPECT_EQ(g_enabled_id, "textures");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].mod_id, "code");
    EXPECT_EQ(errors[0].error, ModLoadError::FailedToLoadCode);
}

TEST(ModErrors, MessagesAndUnknownNumbers) {
    EXPECT_EQ(error_to_string(ModOpenError::Good), "Good");
    EXPECT_EQ(error_to_string(ModLoadError::Good), "Good");
    EXPECT_EQ(error_to_string(ModOpenError::DuplicateEnumStrings),
              "Duplicate enum strings found in mod.json (enum strings are case insensitive)");
    EXPECT_EQ(error_to_string(static_cast<ModOpenError>(21)), "Unknown mod opening error: 21");
    EXPECT_EQ(error_to_string(static_cast<ModOpenError>(-1)), "Unknown mod opening error: -1");
    EXPECT_EQ(error_to_string(static_cast<ModLoadError>(8)), "Unknown mod loading error 8");
    EXPECT_EQ(mod_load_error_text(ModLoadError::FailedToLoadCode), "Failed to load mod code");
}

namespace {

class RuntimeHeap : public testing::Test {
protected:
    uint8_t* rdram = nullptr;
    vuderu_context ctx{};
    void SetUp() override {
        rdram = reserve_rdram_window();
        ASSERT_NE(rdram, nullptr);
    }
    void TearDown() override { release_rdram_window(rdram); }
    // What the set-up logs.
    std::string init(uint64_t end, bool expect_heap = true) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(init_runtime_heap(rdram, end), expect_heap) << std::hex << end;
        return testing::internal::GetCapturedStderr();
    }
    gpr alloc(gpr size) {
        ctx.r4 = size;
        vuderu_alloc(rdram, &ctx);
        return ctx.r2;
    }
    void free_block(gpr address) {
        ctx.r4 = address;
        vuderu_free(rdram, &ctx);
    }
};

}  // namespace

TEST_F(RuntimeHeap, PlacedBehindModMemory) {
    EXPECT_EQ(init(0x81000000u), "[cv-mods] Initializing vuderu heap at offset 0x01000000 with size 0x1F000000\n");
    EXPECT_EQ(runtime_heap_offset(), 0x01000000u);
    EXPECT_EQ(init(0x81234567u), "[cv-mods] Initializing vuderu heap at offset 0x01234570 with size 0x1EDCBA90\n");
    EXPECT_EQ(runtime_heap_offset(), 0x01234570u);
}

// The heap needs its record and one fragment (192 bytes) before the window's
// end at 0xA0000000; mod memory that leaves less, or lies outside RDRAM, gets
// no heap, and mod code's allocations answer 0.
TEST_F(RuntimeHeap, MemoryThatLeavesLessThanTheLeastHeapGetsNone) {
    struct Row {
        uint64_t end;
        std::optional<RuntimeHeapPlace> place;
    };
    const Row rows[] = {
        {0x81000000u, RuntimeHeapPlace{0x01000000u, 0x1F000000u}},
        {0xA0000000u - 192, RuntimeHeapPlace{0x1FFFFF40u, 192}},
        {0xA0000000u - 191, std::nullopt},  // rounded up to 16: 176 bytes left
        {0xA0000000u, std::nullopt},
        {0xA0000400u, std::nullopt},  // a mod's memory past the window's end
        {0xFFFFFFF8u, std::nullopt},  // rounding it up passes 4 GiB
        {0x100000000ull + 0x81000000u, std::nullopt},
        {0x7FFFFFF0u, std::nullopt},  // below RDRAM
        {0x80000000u, RuntimeHeapPlace{0, 0x20000000u}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << row.end);
        const std::optional<RuntimeHeapPlace> place = runtime_heap_place(row.end);
        ASSERT_EQ(place.has_value(), row.place.has_value());
        if (place) {
            EXPECT_EQ(place->offset, row.place->offset);
            EXPECT_EQ(place->size, row.place->size);
        }
        init(0x81000000u);
        const std::string said = init(row.end, row.place.has_value());
        if (row.place) {
            EXPECT_EQ(runtime_heap_offset(), row.place->offset);
            ASSERT_NE(runtime_heap(), nullptr);
            EXPECT_TRUE(vuderu_heap_check_invariants(runtime_heap()));
            EXPECT_NE(alloc(16), 0u);
        } else {
            EXPECT_THAT(said, HasSubstr("[cv-mods] no runtime heap: mod memory ends at 0x"));
            if (row.end == 0xA0000400u) {
                EXPECT_EQ(said, "[cv-mods] no runtime heap: mod memory ends at 0xA0000400, which leaves less than "
                                "0xC0 bytes before the window's end 0xA0000000\n");
            }
            EXPECT_EQ(said.find("Initializing"), std::string::npos) << said;
            EXPECT_EQ(runtime_heap(), nullptr);
            EXPECT_EQ(alloc(16), 0u);
        }
    }
}

TEST_F(RuntimeHeap, AllocAndFreeThroughTheExports) {
    register_runtime_exports();
    EXPECT_EQ(overlays::find_base_export("vuderu_alloc"), &vuderu_alloc);
    EXPECT_EQ(overlays::find_base_export("vuderu_free"), &vuderu_free);
    init(0x81000000u);

    const gpr a = alloc(100);
    ASSERT_NE(a, 0u);
    EXPECT_EQ(a >> 32, 0xFFFFFFFFu);  // sign-extended N64 address
    const auto addr = static_cast<uint32_t>(a);
    EXPECT_GE(addr, 0x81000000u);
    EXPECT_LT(addr + 100, 0xA0000000u);
    EXPECT_EQ(addr % 16, 0u);
    store_u32(rdram, addr, 0x12345678u);  // usable memory
    const gpr b = alloc(100);
    EXPECT_NE(a, b);

    free_block(0);  // nothing happens
    EXPECT_TRUE(vuderu_heap_check_invariants(runtime_heap()));
    free_block(a);
    EXPECT_EQ(alloc(100), a);  // the freed block serves the next request
    EXPECT_EQ(alloc(0x40000000u), 0u);  // more than the heap holds
    EXPECT_TRUE(vuderu_heap_check_invariants(runtime_heap()));
}

namespace {
std::vector<int64_t> g_positions;
void pack_on(ModRegistry&, OpenedMod& mod) { g_positions.push_back(get_mod_order_index(mod.manifest.mod_id)); }
void pack_reordered(ModRegistry&) { g_positions.push_back(get_mod_order_index("late")); }
}  // namespace

TEST_F(ModFolders, PackCallbacksReenterTheRegistryWhileAGameRuns) {
    if (cvtest::ran_in_fresh_copy()) return;  // content types stay registered for the process
    ModContentType pack;
    pack.content_filename = "pack.json";
    pack.allow_runtime_toggle = true;
    pack.on_enabled = pack_on;
    pack.on_reordered = pack_reordered;
    register_content_type(pack);
    for (const char* id : {"early", "late"}) {
        add_folder_mod(id, manifest(id, ", \"enabled_by_default\": false"));
        write_file(config / "mods" / id / "pack.json", "{}");
    }
    write_file(config / "mods.json", R"({"mod_order": ["early", "late"]})");
    scan();
    {
        std::lock_guard lock(mod_registry_mutex());
        mod_registry().current_mod_game_index = 0;
    }
    g_positions.clear();
    enable_mod("late", true);  // the callback asks the registry again on the same thread
    set_mod_index("modtest", "late", 0);
    EXPECT_EQ(g_positions, (std::vector<int64_t>{1, 0}));
    EXPECT_TRUE(is_mod_enabled("late"));
    std::lock_guard lock(mod_registry_mutex());
    mod_registry().current_mod_game_index = -1;
}
