// The renderer's user folder, its files, folder creation and the port's texture packs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "renderer/app/application_paths.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    // A null value unsets the variable for the scope, so a test can cover both a set and a missing
    // variable.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        // The text is copied before the variable changes, because setenv or unsetenv may
        // invalidate the pointer that getenv returned.
        if (had_) old_ = old;
        if (value != nullptr) setenv(name, value, 1);
        else unsetenv(name);
    }
    // had_ tells a variable that was set to an empty string from one that was not set at all; the
    // first is set again, the second removed.
    ~ScopedEnv() {
        if (had_) setenv(name_, old_.c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    bool had_ = false;
    std::string old_;
};

TEST(ApplicationPaths, FilesUnderTheUserFolder) {
    VE64::ApplicationPaths paths;
    EXPECT_TRUE(paths.isEmpty());
    paths.setup("/data/ve64");
    EXPECT_FALSE(paths.isEmpty());
    EXPECT_EQ(paths.gamesPath, fs::path("/data/ve64/games"));
    EXPECT_EQ(paths.configurationPath, fs::path("/data/ve64/ve64.json"));
    EXPECT_EQ(paths.imguiPath, fs::path("/data/ve64/ve64-imgui.ini"));
    EXPECT_EQ(paths.logPath, fs::path("/data/ve64/ve64.log"));
    // An empty folder leaves the files as they were.
    paths.setup("");
    // isEmpty follows the user folder alone, so a filled imguiPath does not show that a folder is
    // set.
    EXPECT_TRUE(paths.isEmpty());
    EXPECT_EQ(paths.imguiPath, fs::path("/data/ve64/ve64-imgui.ini"));
}

TEST(ApplicationPaths, DefaultUserFolder) {
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
        EXPECT_EQ(VE64::ApplicationPaths::defaultUserPath("ve64"), fs::path("/xdg/data/ve64"));
        // Ids that are not one plain folder name are refused.
        for (const char* id : {"", ".", "..", "../x", "a/b", "/abs"}) {
            // XDG_DATA_HOME is valid here, so an empty result can only come from the id.
            EXPECT_TRUE(VE64::ApplicationPaths::defaultUserPath(id).empty()) << id;
        }
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", "/home/someone");
        EXPECT_EQ(VE64::ApplicationPaths::defaultUserPath("ve64"), fs::path("/home/someone/.local/share/ve64"));
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "relative/data");  // not absolute: ignored
        ScopedEnv home("HOME", "/h");
        EXPECT_EQ(VE64::ApplicationPaths::defaultUserPath("ve64"), fs::path("/h/.local/share/ve64"));
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", nullptr);
        // With neither variable there is no base folder, and the result is empty rather than a
        // path relative to the working directory.
        EXPECT_TRUE(VE64::ApplicationPaths::defaultUserPath("ve64").empty());
    }
}

TEST(ApplicationPaths, CreatesTheUserFolder) {
    cvtest::TempDir dir;
    VE64::ApplicationPaths paths;
    // The test makes neither a nor a/b, so the missing parents have to be created as well.
    paths.setup(dir / "a/b/ve64");
    EXPECT_TRUE(VE64::createUserDirectories(paths));
    EXPECT_TRUE(fs::is_directory(paths.userPath));
    EXPECT_TRUE(VE64::createUserDirectories(paths));  // already there
    // A link to a folder is not the folder: nothing is made, false.
    fs::create_directory_symlink(paths.userPath, dir / "link");
    paths.setup(dir / "link");
    EXPECT_FALSE(VE64::createUserDirectories(paths));
    // A file in the way throws.
    cvtest::write_file(dir / "file", "x");
    paths.setup(dir / "file");
    EXPECT_THROW(VE64::createUserDirectories(paths), fs::filesystem_error);
    if (geteuid() != 0) {  // root reads anything
        fs::create_directory(dir / "locked");
        // Mode 0 forbids looking anything up inside the folder. That error has to surface as an
        // exception and not pass for a folder that is merely missing.
        chmod((dir / "locked").c_str(), 0);
        paths.setup(dir / "locked/inner/ve64");
        EXPECT_THROW(VE64::createUserDirectories(paths), fs::filesystem_error);
        chmod((dir / "locked").c_str(), 0700);
    }
}

TEST(ApplicationPaths, PortTexturePacksSkipNullsAndArriveOnce) {
    std::vector<std::string> packs;
    const char* list[] = {"/packs/a", nullptr, "/packs/b"};
    // The count includes the null entry: three go in, and two come out in their order.
    VE64::setPortTexturePacks(list, 3);
    ASSERT_TRUE(VE64::takePortTexturePacks(&packs));
    EXPECT_EQ(packs, (std::vector<std::string>{"/packs/a", "/packs/b"}));
    // False means that no list was set since the last take, which differs from true with an empty
    // vector.
    EXPECT_FALSE(VE64::takePortTexturePacks(&packs));
    VE64::setPortTexturePacks(nullptr, 0);  // an empty list is handed on too
    ASSERT_TRUE(VE64::takePortTexturePacks(&packs));
    EXPECT_TRUE(packs.empty());
    EXPECT_TRUE(VE64::loadDynamicLibraries());
}

}  // namespace
