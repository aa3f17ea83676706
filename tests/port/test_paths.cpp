/*
 * Checks which folder holds the settings, where the running program lies, and how a dump path is
 * made absolute. The settings rule gets its inputs as arguments, so its cases change no
 * environment variables; the dump path test records the starting folder first, because relative
 * paths are joined to it.
 */
#include "port/paths.h"

#include <gtest/gtest.h>

using cv::settings_directory_for;
namespace fs = std::filesystem;

TEST(SettingsDirectory, FollowsThePortableLocalAppDataXdgHomeOrder) {
    struct Case {
        const char* what;
        bool portable;
        const char* localappdata;
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    const fs::path cur = "/opt/cv";
    // cur is the answer at both ends of the order: first when portable is set, and last when the
    // three variables give nothing. An empty string falls through just as null does.
    const Case cases[] = {
        {"portable wins", true, "/lad", "/xdg", "/home/u", cur},
        {"LOCALAPPDATA", false, "/lad", "/xdg", "/home/u", "/lad/corvanthellis-vuderu"},
        {"empty LOCALAPPDATA is unset", false, "", "/xdg", "/home/u", "/xdg/corvanthellis-vuderu"},
        {"XDG_DATA_HOME", false, nullptr, "/xdg", "/home/u", "/xdg/corvanthellis-vuderu"},
        {"relative XDG_DATA_HOME ignored", false, nullptr, "rel/xdg", "/home/u",
         "/home/u/.local/share/corvanthellis-vuderu"},
        {"HOME", false, nullptr, nullptr, "/home/u", "/home/u/.local/share/corvanthellis-vuderu"},
        {"nothing set", false, nullptr, "", "", cur},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(settings_directory_for(cur, c.portable, c.localappdata, c.xdg, c.home), c.expected) << c.what;
    }
}

TEST(ExecutableDirectory, IsTheFolderOfTheRunningProgram) {
    const fs::path dir = cv::executable_directory("ignored");
    ASSERT_FALSE(dir.empty());
    EXPECT_TRUE(fs::exists(dir / "cv_tests_port"));
}

TEST(ResolveDumpPath, RelativePathsJoinTheStartingFolder) {
    cv::record_starting_folder();
    const fs::path start = fs::current_path();
    EXPECT_EQ(cv::resolve_dump_path("a.z64"), (start / "a.z64").string());
    // The .. stays in the result: the path is joined, not normalised.
    EXPECT_EQ(cv::resolve_dump_path("sub/../b.z64"), (start / "sub/../b.z64").string());
    EXPECT_EQ(cv::resolve_dump_path("/abs/c.z64"), "/abs/c.z64");
}
