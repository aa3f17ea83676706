// Saves that fail part-way: the file in place must stay the complete old one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "runtime/config.h"
#include "runtime/config_path.h"
#include "runtime/safe_file.h"
#include "tests/runtime/config_test_store.h"
#include "tests/support/subprocess.h"
#include "tests/support/temp_dir.h"

using namespace vuderu::config;
using cvtest::read_file;
using cvtest::write_file;

namespace {

// A tab of 100 options whose file is some kilobytes long.
Config make_big_store() {
    // With 40 characters per value the document comes to about 6000 bytes, well past the 1024-byte
    // limit used below, so those writes stop part-way.
    Config c("Big", "big", false);
    for (int i = 0; i < 100; ++i) {
        c.add_string_option("option_" + std::to_string(i), "Option", "", std::string(40, 'x'));
    }
    return c;
}

// Starts each test with two generations on disk: "good" in big.json and "first" in its backup.
// Limits and dropped privileges are applied in a child process, since they could not all be undone
// in the test runner.
class ConfigSaveFailure : public ::testing::Test {
protected:
    void SetUp() override {
        vuderu::register_config_path(dir.path());
        // A good file and its backup from two earlier saves.
        Config c = make_big_store();
        c.set_option_value("option_0", std::string("first"));
        ASSERT_TRUE(c.apply_and_save());
        c.set_option_value("option_0", std::string("good"));
        ASSERT_TRUE(c.apply_and_save());
        good = read_file(dir / "big.json");
        backup = read_file(dir / "big.json.bak");
    }

    // Compares the bytes and also loads the file into a new store, so a leftover ".temp" must not
    // affect loading either.
    void expect_old_files_intact() {
        EXPECT_EQ(read_file(dir / "big.json"), good);
        EXPECT_EQ(read_file(dir / "big.json.bak"), backup);
        Config c = make_big_store();
        ASSERT_TRUE(c.load());
        EXPECT_EQ(c.get_option_value("option_0"), ConfigValue{std::string("good")});
    }

    // Changes every option, so that the new document is larger than the old one.
    static bool save_changed_store() {
        // Static, so that the lambdas run in a child can call it without capturing the fixture.
        Config c = make_big_store();
        for (int i = 0; i < 100; ++i) c.set_option_value("option_" + std::to_string(i), std::string(60, 'n'));
        return c.apply_and_save();
    }

    cvtest::TempDir dir;
    std::string good;
    std::string backup;
};

}  // namespace

TEST_F(ConfigSaveFailure, FileSizeLimitMidWriteReportsFailureAndKeepsTheFile) {
    cvtest::ChildResult child = cvtest::run_in_child([] {
        signal(SIGXFSZ, SIG_IGN);  // writes past the limit fail with EFBIG instead
        rlimit limit{1024, 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        // Status 7 stands for a save that reported failure, which keeps it apart from 0 for
        // success and from death by signal.
        return save_changed_store() ? 0 : 7;
    });
    ASSERT_TRUE(child.exited) << child.signal;
    EXPECT_EQ(child.status, 7) << "a short write was reported as a successful save";
    EXPECT_NE(child.err.find("Could not save settings: Could not write \"" + (dir / "big.json").string() + "\""),
              std::string::npos) << child.err;
    EXPECT_NE(child.err.find("File too large"), std::string::npos) << child.err;
    // The process survived the failed write, so it must have cleaned up its partial file.
    EXPECT_FALSE(std::filesystem::exists(dir / "big.json.temp"));
    expect_old_files_intact();
}

TEST_F(ConfigSaveFailure, ProcessKilledMidWriteLeavesTheOldFileInPlace) {
    cvtest::ChildResult child = cvtest::run_in_child([] {
        // SIGXFSZ keeps its default action here, so the process dies inside the write and no
        // cleanup code runs.
        rlimit limit{1024, 1024};  // the write past it ends the process (SIGXFSZ)
        setrlimit(RLIMIT_FSIZE, &limit);
        save_changed_store();
        return 0;
    });
    ASSERT_FALSE(child.exited);
    EXPECT_EQ(child.signal, SIGXFSZ);
    expect_old_files_intact();
    // The leftover ".temp" does not disturb the next save.
    EXPECT_TRUE(save_changed_store());
    // The successful save rotated the intact old file, not the partial one left by the killed
    // process.
    EXPECT_EQ(read_file(dir / "big.json.bak"), good);
}

TEST_F(ConfigSaveFailure, ReadOnlySettingsFolderKeepsTheFile) {
    // Mode 0555 still allows listing and reading, but no file can be created, renamed or removed
    // in the folder.
    std::filesystem::permissions(dir.path(), std::filesystem::perms(0555));
    cvtest::ChildResult child = cvtest::run_in_child([] {
        if (geteuid() == 0) {  // root writes anywhere: act as an ordinary user
            // The group has to go first: once the user id is dropped, the process may no longer
            // change its group. Status 90 separates a failed setup from a failed save.
            if (setgid(65534) != 0 || setuid(65534) != 0) return 90;
        }
        return save_changed_store() ? 0 : 7;
    });
    ASSERT_TRUE(child.exited);
    ASSERT_NE(child.status, 90) << "could not drop privileges";
    EXPECT_EQ(child.status, 7);
    EXPECT_NE(child.err.find("Permission denied"), std::string::npos) << child.err;
    // Without write permission on the folder, an ordinary user could not remove the files in it
    // afterwards.
    std::filesystem::permissions(dir.path(), std::filesystem::perms(0755));
    expect_old_files_intact();
}

TEST_F(ConfigSaveFailure, ReadOnlySettingsFolderWithBrokenFileLoadsDefaults) {
    write_file(dir / "big.json", "{\"option_0\": ");
    // With no backup and a folder that refuses changes, the broken file can neither be moved aside
    // nor replaced, and the defaults must come from memory.
    std::filesystem::remove(dir / "big.json.bak");
    std::filesystem::permissions(dir.path(), std::filesystem::perms(0555));
    cvtest::ChildResult child = cvtest::run_in_child([] {
        if (geteuid() == 0) {
            if (setgid(65534) != 0 || setuid(65534) != 0) return 90;
        }
        Config c = make_big_store();
        // Load must succeed even though writing the defaults fails. Status 5 marks a failed load
        // and 6 a wrong value.
        if (!c.load() || !c.is_loaded()) return 5;
        return c.get_option_value("option_0") == ConfigValue{std::string(40, 'x')} ? 0 : 6;
    });
    ASSERT_TRUE(child.exited);
    EXPECT_EQ(child.status, 0);
    EXPECT_NE(child.err.find("using the defaults"), std::string::npos) << child.err;
    EXPECT_NE(child.err.find("Could not save settings"), std::string::npos) << child.err;
    std::filesystem::permissions(dir.path(), std::filesystem::perms(0755));
    // The broken file could not be moved, so it must still be in place with its content unchanged.
    EXPECT_EQ(read_file(dir / "big.json"), "{\"option_0\": ");
}

TEST_F(ConfigSaveFailure, FailedBackupCopyLeavesTheTargetAndNoTemp) {
    std::filesystem::remove(dir / "big.json.bak");
    std::filesystem::create_directory(dir / "big.json.bak");  // cannot be replaced by a copy
    testing::internal::CaptureStderr();
    // The backup is made before the target is replaced, so when that step fails the save stops and
    // big.json keeps its old content.
    EXPECT_FALSE(save_changed_store());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Could not keep the previous"), std::string::npos) << err;
    EXPECT_EQ(read_file(dir / "big.json"), good);
    EXPECT_FALSE(std::filesystem::exists(dir / "big.json.temp"));
    EXPECT_FALSE(std::filesystem::exists(dir / "big.json.bak.temp"));
}

TEST_F(ConfigSaveFailure, FinalizeWithoutTempFileChangesNothing) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(vuderu::finalize_output_file(dir / "big.json"));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(read_file(dir / "big.json"), good);
    // Had the rotation run before the missing ".temp" was noticed, the backup would now hold the
    // "good" version instead of the "first" one.
    EXPECT_EQ(read_file(dir / "big.json.bak"), backup);
}

TEST_F(ConfigSaveFailure, FinalizeMovesTheNewFileInsteadOfRewritingTheTarget) {
    // A complete new file beside the old one, larger than the old one.
    std::string fresh = "{\"option_0\": \"" + std::string(good.size() * 2, 'n') + "\"}";
    // Written by the parent, before any limit applies, because this file is larger than the limit
    // set below.
    write_file(dir / "big.json.temp", fresh);
    // Room for the backup copy of the old file but not for rewriting the new one:
    // only a replacement by rename completes.
    rlim_t size_limit = static_cast<rlim_t>((good.size() + fresh.size()) / 2);
    // With an old file of about 6000 bytes the new one has about 12000 and the limit is near 9000.
    // Copying the old file fits, rewriting the new one would end in SIGXFSZ, and a rename writes
    // no file data at all.
    cvtest::ChildResult child = cvtest::run_in_child([size_limit] {
        rlimit limit{size_limit, size_limit};
        setrlimit(RLIMIT_FSIZE, &limit);
        return vuderu::finalize_output_file(std::filesystem::path(vuderu::get_config_path()) / "big.json") ? 0 : 7;
    });
    ASSERT_TRUE(child.exited) << "killed by signal " << child.signal;
    EXPECT_EQ(child.status, 0) << child.err;
    EXPECT_EQ(read_file(dir / "big.json"), fresh);
    EXPECT_EQ(read_file(dir / "big.json.bak"), good);
    EXPECT_FALSE(std::filesystem::exists(dir / "big.json.temp"));
}
