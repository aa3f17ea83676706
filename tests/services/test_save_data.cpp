// Save memory: SRAM through PI DMA, the save writer, the file surviving a
// restart, files of the wrong size, and writes that fail.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "os/runtime_state.h"
#include "runtime/config_path.h"
#include "runtime/game_registry.h"
#include "runtime/save_type.h"
#include "services/pi_dma.h"
#include "services/save_data.h"
#include "services/services_system.h"
#include "tests/runtime/rdram_window_fixture.h"
#include "tests/support/fresh_owner.h"
#include "tests/support/file_faults.h"
#include "tests/support/subprocess.h"
#include "tests/support/temp_dir.h"

using namespace vuderu;
namespace fs = std::filesystem;
using cvtest::read_file;
using cvtest::write_file;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

namespace {

constexpr size_t kSram = 32768;

std::string pattern(size_t n, uint8_t seed) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>(i * 7 + seed);
    return s;
}

class SaveData : public cvtest::RdramWindow {
protected:
    cvtest::FreshOwner<ServicesSystem> services_;  // the save buffer, path and notes of a run
    cvtest::TempDir config;
    fs::path save_path;
    bool running = false;

    void SetUp() override {
        RdramWindow::SetUp();
        register_config_path(config.path());
        GameRecord record;
        record.display_name = "Save test";
        record.game_id = "save.test";
        record.save_type = SaveType::Sram;
        register_game(record);
        start_game("save.test", "");
        set_current_save_type(SaveType::Sram);
        save_path = config / "saves" / "save.test.bin";
    }
    void TearDown() override {
        stop();
        RdramWindow::TearDown();
    }
    void start() {
        init_saving(rdram);
        running = true;
    }
    // The shutdown order of the runtime: exit flag, then the writer joined.
    void stop() {
        if (!running) return;
        n64os::request_exit();
        stop_saving();
        fresh_os_.system().exit_requested = false;  // a later start() begins as a fresh run
        running = false;
    }
    // Game memory -> SRAM through PI DMA.
    void sram_write(uint32_t save_offset, const std::string& bytes) {
        for (size_t i = 0; i < bytes.size(); ++i) store_u8(rdram, 0x80100000u + static_cast<uint32_t>(i), bytes[i]);
        do_dma(rdram, kQueue, 0x80100000u, kPiSramBase + save_offset, static_cast<uint32_t>(bytes.size()), 1);
    }
    std::string sram_read(uint32_t save_offset, uint32_t n) {
        do_dma(rdram, kQueue, 0x80180000u, kPiSramBase + save_offset, n, 0);
        std::string out(n, '\0');
        for (uint32_t i = 0; i < n; ++i) out[i] = static_cast<char>(load_u8(rdram, 0x80180000u + i));
        return out;
    }
    // A save written onto a real tmpfs of `bytes` that fills up part-way: the
    // error names the file, the save and its backup stay whole and no temporary
    // is left.
    void full_tmpfs_keeps_the_save_and_its_backup(size_t bytes, const std::string& error);
};

}  // namespace

TEST_F(SaveData, SramWritesReachTheFileAndSurviveARestart) {
    start();
    EXPECT_EQ(get_save_file_path(), save_path);
    EXPECT_EQ(save_buffer_size(), kSram);
    EXPECT_EQ(sram_read(0, 64), std::string(64, '\0'));  // no file yet: zeros
    sram_write(0x100, pattern(300, 1));
    sram_write(kSram - 5, "tail!");
    flush_save_file();
    const std::string file = read_file(save_path);
    ASSERT_EQ(file.size(), kSram);
    EXPECT_EQ(file.substr(0x100, 300), pattern(300, 1));
    EXPECT_EQ(file.substr(kSram - 5), "tail!");
    EXPECT_FALSE(fs::exists(save_path.string() + ".temp"));

    stop();
    start();
    EXPECT_EQ(sram_read(0x100, 300), pattern(300, 1));
    EXPECT_EQ(sram_read(kSram - 5, 5), "tail!");
    EXPECT_EQ(delivered_count(), 5);  // every transfer posted its message
}

TEST_F(SaveData, ABurstOfWritesGivesOneFileWrite) {
    start();
    const uint64_t before = save_file_write_count();
    for (int i = 0; i < 10; ++i) sram_write(static_cast<uint32_t>(i) * 16, pattern(16, static_cast<uint8_t>(i)));
    flush_save_file();
    EXPECT_EQ(save_file_write_count() - before, 1u);
    EXPECT_FALSE(fs::exists(save_path.string() + ".bak"));  // one write: nothing older to keep
    EXPECT_EQ(read_file(save_path).substr(9 * 16, 16), pattern(16, 9));
}

// The writer writes only after a change was signalled: a run that reads its
// save memory and never writes it leaves no file, flushed or not.
TEST_F(SaveData, NoChangeWritesNoFile) {
    start();
    const uint64_t before = save_file_write_count();
    EXPECT_EQ(sram_read(0, 16), std::string(16, '\0'));
    flush_save_file();
    flush_save_file();
    EXPECT_EQ(save_file_write_count(), before);
    EXPECT_FALSE(fs::exists(save_path));
}

namespace {

// How many times the save writer's thread has gone to sleep (its voluntary
// context switches, as the kernel counts them): every pass of the writer waits
// for a change, so each pass that ends with none adds at least one. -1 while no
// thread of that name runs.
long writer_sleeps() {
    for (const auto& task : fs::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name != "Save Writer") continue;
        std::ifstream status(task.path() / "status");
        const std::string key = "voluntary_ctxt_switches:";
        for (std::string line; std::getline(status, line);)
            if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
    }
    return -1;
}

// Returns once the writer has ended `passes` more passes (slept that many more
// times) and then a flush pass, so that whatever those passes did is done. A
// writer just started may not have named its thread yet.
void let_the_writer_idle(int passes) {
    long from = writer_sleeps();
    for (; from < 0; from = writer_sleeps()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    while (writer_sleeps() < from + passes) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    flush_save_file();
}

}  // namespace

// A pass of the writer that finds no change writes nothing, however many pass:
// a run that never saves leaves no file, each save is one write, and the backup
// holds the save before the file's.
TEST_F(SaveData, QuietPassesWriteNothing) {
    const struct {
        const char* what;
        std::vector<std::string> saves;  // each written, flushed, then left idle
    } cases[] = {
        {"no save", {}},
        {"one save", {pattern(64, 1)}},
        {"two saves", {pattern(64, 1), pattern(64, 2)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(save_path.parent_path());
        start();
        const uint64_t before = save_file_write_count();
        let_the_writer_idle(5);
        for (const std::string& save : c.saves) {
            sram_write(0, save);
            flush_save_file();
            let_the_writer_idle(5);
        }
        EXPECT_EQ(save_file_write_count() - before, c.saves.size());
        if (c.saves.empty()) {
            EXPECT_FALSE(fs::exists(save_path)) << "a save file made for a game that never saved";
        } else {
            EXPECT_EQ(read_file(save_path).substr(0, 64), c.saves.back());
        }
        if (c.saves.size() == 2) EXPECT_EQ(read_file(save_path.string() + ".bak").substr(0, 64), c.saves.front());
        stop();
    }
}

TEST_F(SaveData, MissingFileFallsBackToTheBackup) {
    fs::create_directories(save_path.parent_path());
    write_file(save_path.string() + ".bak", pattern(kSram, 3));
    start();
    EXPECT_EQ(sram_read(0, 100), pattern(kSram, 3).substr(0, 100));
}

TEST_F(SaveData, ShortFileWithoutBackupKeepsItsBytesAndReadsTheRestAsZero) {
    fs::create_directories(save_path.parent_path());
    write_file(save_path, pattern(100, 5));
    CaptureStderr();
    start();
    const std::string err = GetCapturedStderr();
    EXPECT_NE(err.find("holds 100 bytes, fewer than the 32768"), std::string::npos) << err;
    EXPECT_NE(err.find("its bytes are used and the rest reads as zero"), std::string::npos) << err;
    EXPECT_EQ(sram_read(0, 100), pattern(100, 5));
    EXPECT_EQ(sram_read(100, 100), std::string(100, '\0'));
    EXPECT_EQ(read_file(save_path.string() + ".damaged.bak"), pattern(100, 5));  // kept as it was
    sram_write(200, "x");
    flush_save_file();
    const std::string file = read_file(save_path);
    EXPECT_EQ(file.size(), kSram);
    EXPECT_EQ(file.substr(0, 100), pattern(100, 5));
    EXPECT_FALSE(fs::exists(save_path.string() + ".bak"));
}

// ---- One table of file cases: what is at the save file's place, with a good
// ".bak" beside it. The player's save must never be lost.

namespace {

struct SaveFileCase {
    const char* label;
    std::function<void(const fs::path&)> place;  // puts the case at the save file's path
    int read_fault;                              // injected into reading the save file
    int write_fault;                             // injected into writing its ".temp"
    bool from_backup;                            // the backup's save is the one used
    const char* message;                         // part of what the user is told
    std::optional<std::string> aside;            // the bytes kept as ".damaged.bak"
    bool write_fails;
    const char* write_message;
};

const std::string kGoodBackup = pattern(kSram, 3);
const std::string kGoodMain = pattern(kSram, 4);

// Byte-for-byte equality that names the first difference instead of printing
// kilobytes of both.
testing::AssertionResult same_bytes(const std::string& got, const std::string& want) {
    if (got == want) return testing::AssertionSuccess();
    size_t at = 0;
    while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
    return testing::AssertionFailure() << "sizes " << got.size() << " and " << want.size() << ", first difference at "
                                       << at;
}

class SaveFileCases : public SaveData, public testing::WithParamInterface<SaveFileCase> {};

}  // namespace

TEST_P(SaveFileCases, NothingIsLost) {
    const SaveFileCase& c = GetParam();
    fs::create_directories(save_path.parent_path());
    const std::string bak = save_path.string() + ".bak";
    const std::string damaged = save_path.string() + ".damaged.bak";
    write_file(bak, kGoodBackup);
    c.place(save_path);
    std::string before_main = fs::is_regular_file(save_path) ? read_file(save_path) : "";
    std::string err;
    {
        cvtest::InjectedFileFault fault(FileOperation::open_for_reading, c.read_fault, ".bin");
        CaptureStderr();
        start();
        err = GetCapturedStderr();
    }
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    const std::string loaded = c.from_backup ? kGoodBackup : before_main;
    EXPECT_TRUE(same_bytes(sram_read(0, kSram), loaded.substr(0, kSram)));
    if (c.aside) {
        EXPECT_TRUE(same_bytes(read_file(damaged), *c.aside)) << err;
        EXPECT_NE(err.find("kept as \"" + damaged + "\""), std::string::npos) << err;
    } else {
        EXPECT_FALSE(fs::exists(damaged));
    }

    {
        cvtest::InjectedFileFault fault(FileOperation::write, c.write_fault, ".temp");
        CaptureStderr();
        sram_write(0, "first");
        flush_save_file();
        err = GetCapturedStderr();
    }
    std::string expected = loaded;
    expected.replace(0, 5, "first");
    if (c.write_fails) {
        EXPECT_NE(err.find(c.write_message), std::string::npos) << err;
        EXPECT_NE(err.find("Failed to write to the save file"), std::string::npos) << err;
        if (fs::is_regular_file(save_path)) {
            EXPECT_TRUE(same_bytes(read_file(save_path), before_main));
        }
        EXPECT_TRUE(same_bytes(read_file(bak), kGoodBackup));
    } else {
        EXPECT_EQ(err, "");
        EXPECT_TRUE(same_bytes(read_file(save_path), expected));
        // A file that failed to load never took the place of the good ".bak".
        EXPECT_TRUE(same_bytes(read_file(bak), c.from_backup ? kGoodBackup : before_main));
        sram_write(0, "again");
        flush_save_file();
        EXPECT_TRUE(same_bytes(read_file(bak), expected));  // the rotation goes on from there
    }
    for (const char* left : {".temp", ".bak.temp"}) EXPECT_FALSE(fs::exists(save_path.string() + left)) << left;
}

INSTANTIATE_TEST_SUITE_P(
    Files, SaveFileCases,
    testing::Values(
        SaveFileCase{"Missing", [](const fs::path&) {}, 0, 0, true, "is missing; reading its backup", std::nullopt, false, ""},
        SaveFileCase{"Empty", [](const fs::path& p) { write_file(p, ""); }, 0, 0, true,
                     "holds 0 bytes, fewer than the 32768 of the game's save memory", "", false, ""},
        SaveFileCase{"Short", [](const fs::path& p) { write_file(p, pattern(100, 5)); }, 0, 0, true,
                     "holds 100 bytes, fewer than the 32768", pattern(100, 5), false, ""},
        SaveFileCase{"Long", [](const fs::path& p) { write_file(p, kGoodMain + "extra"); }, 0, 0, false,
                     "holds 32773 bytes, more than the 32768", std::nullopt, false, ""},
        SaveFileCase{"Broken", [](const fs::path& p) { fs::resize_file((write_file(p, "x"), p), 17u << 20); }, 0, 0,
                     true, "holds 17825792 bytes, more than the 16777216", "x" + std::string((17u << 20) - 1, '\0'), false, ""},
        SaveFileCase{"Folder", [](const fs::path& p) { fs::create_directory(p); }, 0, 0, true,
                     "is a folder, not a file. The save of its backup", std::nullopt, true,
                     "a folder of that name is in the way"},
        SaveFileCase{"Fifo", [](const fs::path& p) { cvtest::make_fifo(p); }, 0, 0, true,
                     "is a FIFO (named pipe), not a regular file", std::nullopt, false, ""},
        SaveFileCase{"Unreadable", [](const fs::path& p) { write_file(p, kGoodMain); }, EIO, 0, true,
                     "cannot be read: Input/output error", kGoodMain, false, ""},
        SaveFileCase{"FullDisk", [](const fs::path& p) { write_file(p, kGoodMain); }, 0, ENOSPC, false, "", std::nullopt,
                     true, "the disk is full (No space left on device); the previous file was kept"}),
    [](const auto& info) { return std::string(info.param.label); });

void SaveData::full_tmpfs_keeps_the_save_and_its_backup(size_t bytes, const std::string& error) {
    const fs::path saves = save_path.parent_path();
    cvtest::SmallTmpfs disk(saves, bytes);
    if (!disk.mounted()) GTEST_SKIP() << disk.why_not() << "; the injected full disk covers it";
    write_file(save_path, kGoodMain);
    write_file(save_path.string() + ".bak", kGoodBackup.substr(0, 4096));
    start();
    CaptureStderr();
    sram_write(0, "first");
    flush_save_file();
    const std::string err = GetCapturedStderr();
    EXPECT_NE(err.find(error), std::string::npos) << err;
    EXPECT_TRUE(same_bytes(read_file(save_path), kGoodMain));
    EXPECT_TRUE(same_bytes(read_file(save_path.string() + ".bak"), kGoodBackup.substr(0, 4096)));
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(saves)) ++files;
    EXPECT_EQ(files, 2u);  // neither ".temp" nor ".bak.temp" left behind
    stop();
}

TEST_F(SaveData, FullTmpfsKeepsTheSaveAndItsBackup) {
    // Room for the save and its backup, not for a second save.
    full_tmpfs_keeps_the_save_and_its_backup(48 * 1024,
                                             "Could not write \"" + save_path.string() + "\": the disk is full");
}

TEST_F(SaveData, FullTmpfsDuringTheBackupCopyLeavesTheOldBackupWhole) {
    // The save (8 pages), its old backup (1) and the new ".temp" (8) fit; a
    // second copy of the save for ".bak" does not.
    full_tmpfs_keeps_the_save_and_its_backup(
        76 * 1024,
        "Could not keep the previous \"" + save_path.string() + "\" as \"" + save_path.string() +
            ".bak\": the disk is full");
}

TEST_F(SaveData, LongFileKeepsItsExtraBytesOnEveryWrite) {
    fs::create_directories(save_path.parent_path());
    const std::string original = pattern(kSram + 50, 9);
    write_file(save_path, original);
    CaptureStderr();
    start();
    const std::string err = GetCapturedStderr();
    EXPECT_NE(err.find("holds 32818 bytes, more than the 32768"), std::string::npos) << err;
    EXPECT_EQ(sram_read(kSram - 10, 10), original.substr(kSram - 10, 10));
    sram_write(0, "new");
    flush_save_file();
    std::string expected = original;
    expected.replace(0, 3, "new");
    EXPECT_EQ(read_file(save_path), expected);
    EXPECT_EQ(read_file(save_path.string() + ".bak"), original);
}

// A game without cartridge save memory (this one saves on the Controller Pak)
// is told so, not that a file of 128 KiB holds "more than the 0" bytes of its
// save memory; the file is not touched.
TEST_F(SaveData, AGameWithoutSaveMemoryLeavesAFileThereAsItIs) {
    set_current_save_type(SaveType::None);
    fs::create_directories(save_path.parent_path());
    const std::string original = pattern(0x20000, 5);
    write_file(save_path, original);
    CaptureStderr();
    start();
    stop();
    const std::string err = GetCapturedStderr();
    EXPECT_EQ(save_buffer_size(), 0u);
    EXPECT_NE(err.find("\"" + save_path.string() + "\" (131072 bytes) is not used: the game has no save memory on "
                       "the cartridge and saves on the Controller Pak"), std::string::npos) << err;
    EXPECT_EQ(err.find("more than the 0"), std::string::npos) << err;
    EXPECT_EQ(read_file(save_path), original);
    EXPECT_FALSE(fs::exists(save_path.string() + ".bak"));
}

TEST_F(SaveData, AccessPastTheSaveMemoryMovesOnlyWhatFits) {
    start();
    CaptureStderr();
    sram_write(kSram - 2, "abcd");
    const std::string err = GetCapturedStderr();
    EXPECT_NE(err.find("reaches past the 32768-byte save memory"), std::string::npos) << err;
    EXPECT_EQ(sram_read(kSram - 2, 2), "ab");
    store_u32(rdram, 0x80180000u, 0x11111111u);
    sram_read(kSram + 100, 4);  // wholly past: nothing moves
    EXPECT_EQ(load_u32(rdram, 0x80180000u), 0x11111111u);
}

TEST_F(SaveData, ChangeSaveFileFlushesAndReadsTheOtherFile) {
    start();
    sram_write(0, "first");
    fs::create_directories(config / "saves" / "mods");
    write_file(config / "saves" / "mods" / "other.bin", pattern(kSram, 4));
    change_save_file("mods", "other");
    EXPECT_EQ(read_file(save_path).substr(0, 5), "first");
    EXPECT_EQ(get_save_file_path(), config / "saves" / "mods" / "other.bin");
    EXPECT_EQ(sram_read(0, 16), pattern(16, 4));
}

// The player is told the cause the writer knows: a full disk is not a matter of
// file permissions.
TEST_F(SaveData, AFullDiskIsWhatThePlayerIsToldOf) {
    start();
    std::string err;
    {
        cvtest::InjectedFileFault fault(FileOperation::write, ENOSPC, ".temp");
        CaptureStderr();
        sram_write(0, "first");
        flush_save_file();
        err = GetCapturedStderr();
    }
    EXPECT_NE(err.find("Failed to write to the save file: the disk is full. Free some space on the disk"),
              std::string::npos) << err;
    EXPECT_EQ(err.find("file permissions"), std::string::npos) << err;
    stop();
}

// A write that failed is written when the game ends, as the player was told;
// when it fails again then, the player is told the changes are lost.
TEST_F(SaveData, AFailedWriteIsWrittenWhenTheGameEndsOrToldLost) {
    start();
    {
        cvtest::InjectedFileFault fault(FileOperation::write, ENOSPC, ".temp");
        CaptureStderr();
        sram_write(0, "kept in memory");
        flush_save_file();
        GetCapturedStderr();
    }
    ASSERT_FALSE(fs::exists(save_path));
    ASSERT_TRUE(save_changes_pending());
    stop();  // room on the disk again by the end
    EXPECT_EQ(read_file(save_path).substr(0, 14), "kept in memory");
    EXPECT_FALSE(save_changes_pending());

    start();
    std::string err;
    {
        cvtest::InjectedFileFault fault(FileOperation::write, ENOSPC, ".temp");
        CaptureStderr();
        sram_write(0, "never written!");
        flush_save_file();
        stop();
        err = GetCapturedStderr();
    }
    EXPECT_EQ(read_file(save_path).substr(0, 14), "kept in memory");
    const std::string told =
        "Failed to write to the save file as the game ended: the disk is full. The save file still holds the game's "
        "earlier save: the changes since then are lost.";
    const size_t at = err.find(told);
    EXPECT_NE(at, std::string::npos) << err;
    EXPECT_EQ(err.find(told, at + 1), std::string::npos) << "told more than once\n" << err;
}

// An end that does not come back to the runtime's own (a crash's box the player
// answered by quitting) joins the writer once a quit was asked, after the last
// write it makes as it ends; before a quit it leaves the writer running, as the
// writer would not end.
TEST_F(SaveData, AnEndAfterAQuitJoinsTheWriterAfterItsLastWrite) {
    start();
    hold_save_writer(true);  // the change waits for the writer's end
    sram_write(0, "the last change");
    const std::thread& writer = services_.system().save.writer;

    EXPECT_FALSE(join_saving_within(std::chrono::milliseconds(0)));  // no quit asked
    EXPECT_TRUE(writer.joinable());
    EXPECT_FALSE(fs::exists(save_path));

    n64os::request_exit();
    // A bound no machine's load reaches: the writer ends within one of its passes.
    EXPECT_TRUE(join_saving_within(std::chrono::minutes(2)));
    EXPECT_FALSE(writer.joinable());
    EXPECT_EQ(read_file(save_path).substr(0, 15), "the last change");
    EXPECT_FALSE(save_changes_pending());
    EXPECT_TRUE(join_saving_within(std::chrono::milliseconds(0)));  // none runs any more
    stop();                                                         // nothing left to join
}

// A save name a mod chose is outside text: the log escapes it.
TEST_F(SaveData, ASaveNameReachesTheLogEscaped) {
    start();
    fs::create_directories(config / "saves" / "mods");
    write_file(config / "saves" / "mods" / "evil\x1b[2J.bin", pattern(100, 4));  // short: said in the log
    CaptureStderr();
    change_save_file("mods", "evil\x1b[2J");
    const std::string err = GetCapturedStderr();
    EXPECT_NE(err.find("The save file \"" + (config / "saves" / "mods").string() + "/evil\\x1B[2J.bin\" holds 100 bytes"),
              std::string::npos) << err;
    EXPECT_EQ(err.find('\x1b'), std::string::npos) << err;
    stop();
}

TEST_F(SaveData, FailedWritesAreReportedAndKeepTheOldFile) {
    fs::create_directories(save_path.parent_path());
    const std::string good = pattern(kSram, 2);
    write_file(save_path, good);
    struct Case {
        const char* what;
        std::function<bool()> prepare;  // in the child; false: could not set up
        const char* reason;
    };
    const fs::path saves = save_path.parent_path();
    const Case cases[] = {
        {"full disk",
         [] {
             signal(SIGXFSZ, SIG_IGN);
             rlimit limit{1024, 1024};
             return setrlimit(RLIMIT_FSIZE, &limit) == 0;
         },
         "Could not write"},
        {"read-only folder",
         [] { return geteuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0); },
         ""},
    };
    // Saving starts here, its writer in this process, joined by the fixture
    // after its last write (stop()). The child, a fork, starts no thread (a
    // forked copy of a program with threads may not, and ThreadSanitizer ends
    // one that does): it makes the change and writes it itself, with the
    // save memory and the path it was given.
    start();
    for (const Case& c : cases) {
        if (std::string(c.what) == "read-only folder") {
            fs::permissions(config.path(), fs::perms(0755));  // reachable for the unprivileged child
            fs::permissions(saves, fs::perms(0555));
        }
        cvtest::ChildResult child = cvtest::run_in_child([&] {
            if (!c.prepare()) return 90;
            save_write(reinterpret_cast<const uint8_t*>("changed"), 0, 7);
            write_save_file();
            return 0;
        });
        fs::permissions(saves, fs::perms(0755));
        ASSERT_TRUE(child.exited) << c.what;
        ASSERT_NE(child.status, 90) << c.what << ": could not set up";
        EXPECT_NE(child.err.find("Failed to write to the save file. Check your file permissions"), std::string::npos)
            << c.what << ": " << child.err;
        EXPECT_NE(child.err.find(c.reason), std::string::npos) << c.what << ": " << child.err;
        EXPECT_EQ(read_file(save_path), good) << c.what;
        EXPECT_FALSE(fs::exists(save_path.string() + ".temp")) << c.what;
    }
}

TEST_F(SaveData, UncreatableSaveFolderRaisesTheFileSystemError) {
    write_file(config / "saves", "a file where the folder should be");
    try {
        init_saving(rdram);
        FAIL() << "no exception";
    } catch (const fs::filesystem_error& e) {
        EXPECT_NE(std::string(e.what()).find("cannot create directories"), std::string::npos) << e.what();
        EXPECT_EQ(e.path1(), config / "saves");
    }
}
