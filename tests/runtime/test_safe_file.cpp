#include "runtime/safe_file.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_dir.h"

using namespace vuderu;
using cvtest::read_file;
using cvtest::write_file;

namespace {

std::string slurp(std::ifstream& stream) {
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(SafeFile, SuffixGoesAfterTheWholeFileName) {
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
    std::ifstream backup = open_backup_input_file(dir / "f.json");
    EXPECT_EQ(slurp(backup), "old");
    std::ifstream neither = open_input_file_with_backup(dir / "g.json");
    EXPECT_FALSE(neither.good());
}

TEST(SafeFile, TempWriteThenFinalizeKeepsThePreviousVersionAsBackup) {
    cvtest::TempDir dir;
    for (const char* content : {"one", "two", "three"}) {
        std::ofstream out = open_temp_output_file(dir / "f.bin");
        out << content;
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
    EXPECT_FALSE(ascii_equals_ignore_case("caf\xc3\xa9", "CAF\xc3\x89"));  // ASCII letters only
    EXPECT_TRUE(ascii_equals_ignore_case("", ""));
    for (const char* yes : {"true", "TRUE", "On", "yes", "YeS"}) EXPECT_TRUE(parse_bool_word(yes)) << yes;
    for (const char* no : {"", "1", "y", "false", "off", "no", "truee", " true"}) {
        EXPECT_FALSE(parse_bool_word(no)) << no;
    }
}
