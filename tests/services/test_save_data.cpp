// Save memory: SRAM through PI DMA, the save writer, the file surviving a
// restart, files of the wrong size, and writes that fail.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "os/runtime_state.h"
#include "runtime/config_path.h"
#include "runtime/game_registry.h"
#include "runtime/save_type.h"
#include "services/pi_dma.h"
#include "services/save_data.h"
#include "tests/runtime/rdram_window_fixture.h"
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
        n64os::clear_exit_request();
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

TEST_F(SaveData, MissingFileFallsBackToTheBackup) {
    fs::create_directories(save_path.parent_path());
    write_file(save_path.string() + ".bak", pattern(kSram, 3));
    start();
    EXPECT_EQ(sram_read(0, 100), pattern(kSram, 3).substr(0, 100));
}

TEST_F(SaveData, ShortFileKeepsItsBytesAndReadsTheRestAsZero) {
    fs::create_directories(save_path.parent_path());
    write_file(save_path, pattern(100, 5));
    CaptureStderr();
    start();
    const std::string err = GetCapturedStderr();
    EXPECT_NE(err.find("holds 100 bytes, fewer than the 32768"), std::string::npos) << err;
    EXPECT_EQ(sram_read(0, 100), pattern(100, 5));
    EXPECT_EQ(sram_read(100, 100), std::string(100, '\0'));
    EXPECT_EQ(read_file(save_path), pattern(100, 5));  // untouched until the game writes
    sram_write(200, "x");
    flush_save_file();
    const std::string file = read_file(save_path);
    EXPECT_EQ(file.size(), kSram);
    EXPECT_EQ(file.substr(0, 100), pattern(100, 5));
    EXPECT_EQ(read_file(save_path.string() + ".bak"), pattern(100, 5));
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

namespace {

struct ChildResult {
    bool exited = false;
    int status = -1;
    std::string err;
};

// Runs `body` in a child process (its return value is the exit status) and
// collects what it wrote to standard error.
ChildResult run_in_child(const std::function<int()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    fflush(stderr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        dup2(fds[1], STDERR_FILENO);
        const int code = body();
        fflush(stderr);
        _exit(code);
    }
    close(fds[1]);
    ChildResult result;
    char buf[4096];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) result.err.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.exited = WIFEXITED(status);
    result.status = result.exited ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace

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
    for (const Case& c : cases) {
        if (std::string(c.what) == "read-only folder") {
            fs::permissions(config.path(), fs::perms(0755));  // reachable for the unprivileged child
            fs::permissions(saves, fs::perms(0555));
        }
        ChildResult child = run_in_child([&] {
            if (!c.prepare()) return 90;
            init_saving(rdram);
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
