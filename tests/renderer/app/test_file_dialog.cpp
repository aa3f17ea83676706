// File dialogs through a zenity child process, with a stand-in zenity on PATH.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "renderer/app/file_dialog.h"
#include "tests/support/fake_zenity.h"

namespace {

using VE64::FileDialog;

TEST(FileDialog, TheChosenPathComesBackWithoutItsNewline) {
    cvtest::FakeZenity zenity;
    zenity.answer("/home/me/game.z64\n");
    EXPECT_EQ(FileDialog::getOpenFilename(), std::filesystem::path("/home/me/game.z64"));
    // The whole argument list is compared, so an extra or reordered argument fails too.
    EXPECT_EQ(zenity.last_arguments(), (std::vector<std::string>{"--file-selection"}));
    zenity.answer("/tmp/dir with spaces\n");
    EXPECT_EQ(FileDialog::getDirectoryPath(), std::filesystem::path("/tmp/dir with spaces"));
    EXPECT_EQ(zenity.last_arguments(), (std::vector<std::string>{"--file-selection", "--directory"}));
}

TEST(FileDialog, ArgumentsReachZenityUntouchedByAShell) {
    cvtest::FakeZenity zenity;
    zenity.answer("/x.png\n");
    // The extensions become patterns: "png,jpg" turns into "*.png *.jpg", while "*" stays as it
    // is. The name holds shell syntax and has to arrive as part of one argument. Only the
    // arguments matter here, so the returned path is dropped.
    FileDialog::getSaveFilename({{"Images; $(touch /tmp/owned)", "png,jpg"}, {"All", "*"}});
    EXPECT_EQ(zenity.last_arguments(),
              (std::vector<std::string>{"--file-selection", "--save",
                                        "--file-filter=Images; $(touch /tmp/owned) | *.png *.jpg",
                                        "--file-filter=All | *"}));
}

TEST(FileDialog, CancelFailureAndAMissingZenityGiveNothing) {
    cvtest::FakeZenity zenity;
    zenity.answer("", 1);
    EXPECT_TRUE(FileDialog::getOpenFilename().empty());
    // The exit status outranks the output: a path printed by a failing dialog is not returned.
    zenity.answer("/half/chosen\n", 5);
    EXPECT_TRUE(FileDialog::getOpenFilename().empty());
    EXPECT_TRUE(FileDialog::getOpenFilenames().empty());
    // From here the program cannot be started at all, which gives the same empty results as a
    // cancel.
    zenity.remove();
    EXPECT_TRUE(FileDialog::getOpenFilename().empty());
    EXPECT_TRUE(FileDialog::getOpenFilenames().empty());
    EXPECT_FALSE(FileDialog::isOpen);
}

// How a dialog ended, which picks between nothing and the typed-path stand-in.
TEST(FileDialog, OpenFileTellsChosenCancelledAndUnavailableApart) {
    struct Case {
        const char* answer;
        int status;
        FileDialog::Outcome outcome;
        const char* path;
    };
    // Status 0 with only a newline leaves no path once the newline is cut, so it counts as
    // cancelled. Statuses 1 and 5 are cancelled too, and 255 and 2 mean unavailable, even when a
    // path was printed.
    const std::vector<Case> cases = {
        {"/dumps/a b.z64\n", 0, FileDialog::Outcome::Chosen, "/dumps/a b.z64"},
        {"\n", 0, FileDialog::Outcome::Cancelled, ""},
        {"", 1, FileDialog::Outcome::Cancelled, ""},
        {"/half/chosen\n", 5, FileDialog::Outcome::Cancelled, ""},
        {"", 255, FileDialog::Outcome::Unavailable, ""},
        {"/x\n", 2, FileDialog::Outcome::Unavailable, ""},
    };
    cvtest::FakeZenity zenity;
    for (const Case& c : cases) {
        zenity.answer(c.answer, c.status);
        FileDialog::OpenResult result = FileDialog::openFile();
        EXPECT_EQ(result.outcome, c.outcome) << c.status << " " << c.answer;
        EXPECT_EQ(result.path, std::filesystem::path(c.path)) << c.status;
    }
    // A program that cannot be started is reported like statuses 255 and 2, so callers handle both
    // in one way.
    zenity.remove();
    FileDialog::OpenResult missing = FileDialog::openFile();
    EXPECT_EQ(missing.outcome, FileDialog::Outcome::Unavailable);
    EXPECT_TRUE(missing.path.empty());
    EXPECT_FALSE(FileDialog::isOpen);
}

TEST(FileDialog, SeveralFilesComeBackInOrder) {
    cvtest::FakeZenity zenity;
    // The separator is "//" and each path starts with a slash, so three slashes meet between
    // paths. The split takes the first two and leaves the third as the start of "/mods/b c.nrm". A
    // "|" stays part of the file name.
    zenity.answer("/mods/a.nrm///mods/b c.nrm///mods/|pipe.nrm\n");
    std::vector<std::filesystem::path> paths = FileDialog::getOpenFilenames();
    EXPECT_EQ(paths, (std::vector<std::filesystem::path>{"/mods/a.nrm", "/mods/b c.nrm", "/mods/|pipe.nrm"}));
    EXPECT_EQ(zenity.last_arguments(), (std::vector<std::string>{"--file-selection", "--multiple", "--separator=//"}));
}

TEST(FileDialog, IsOpenWhileTheDialogIsShown) {
    cvtest::FakeZenity zenity;
    zenity.answer("/a\n");
    // Set before the thread starts; otherwise the dialog could close before the loop below ever
    // sees it open.
    zenity.hold(true);
    std::filesystem::path chosen;
    // The other thread writes chosen, so it is read only after the join.
    std::thread shown([&] { chosen = FileDialog::getOpenFilename(); });
    // Until the dialog is up (starting the stand-in is a fork and an exec, slow on
    // a loaded machine); the bound only ends a wait for a dialog that never opens.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!FileDialog::isOpen && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // This must not be an ASSERT: returning early would destroy a joinable std::thread, which ends
    // the whole program.
    EXPECT_TRUE(FileDialog::isOpen);
    zenity.hold(false);
    shown.join();
    EXPECT_FALSE(FileDialog::isOpen);
    EXPECT_EQ(chosen, std::filesystem::path("/a"));
}

}  // namespace
