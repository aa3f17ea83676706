// Classes: the built-in table, overrides, hud.json read at start-up and written
// by a save, and the timed test override's text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <unistd.h>
#include <string>

#include "port/hud/hud_classes.h"
#include "port/hud_inspector.h"
#include "runtime/config_path.h"
#include "tests/port/fresh_port_system.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

using cvtest::read_file;
using cvtest::write_file;

// Gives each test an empty settings folder and no overrides. CV_INSPECTOR is unset so that a value
// from the caller's environment cannot change a result. port_ is declared before dir_, so the
// folder is removed first and the port's state is torn down after it.
class HudClasses : public testing::Test {
protected:
    void SetUp() override {
        unsetenv("CV_INSPECTOR");
        vuderu::register_config_path(dir_.path());
        cv::hud::clear_overrides();
    }
    // Start-up with `text` as hud.json; what it printed.
    std::string start_with(const std::string& text) {
        // The file has to be in place before init() reads it, and the overrides are cleared so
        // that a class left by an earlier case cannot pass for one just loaded.
        write_file(json(), text);
        cv::hud::clear_overrides();
        testing::internal::CaptureStderr();
        cv::hud::HudInspector::init();
        return testing::internal::GetCapturedStderr();
    }
    fs::path json() const { return dir_.path() / "hud.json"; }
    cvtest::FreshPortSystem port_;  // the overrides, the status line, the inspector switch
    cvtest::TempDir dir_;
};

// The class of an override, or -1 where there is none. The separate value matters because 0 is a
// real class, center, which an absent key must not be mistaken for.
int32_t override_of(const char* key) {
    int32_t c = -1;
    return cv::hud::find_override(key, c) ? c : -1;
}

TEST_F(HudClasses, HudJsonIsReadAtStartUp) {
    const std::string loaded_from = " loaded from " + json().string() + "\n";
    struct Case {
        const char* file;
        std::string message;
        std::map<std::string, int32_t> classes;
    };
    // An empty message stands for a file that fails to parse and loads nothing, as a trailing
    // comma or a leading comment does. Text after the closing brace is ignored. Wrong types are
    // skipped without an error: the number 3 in an array, a string where an array belongs, an
    // array as the whole document. In the first case "k" is listed twice and counts once, as
    // stretch, so two classes are reported.
    const Case cases[] = {
        {R"({"left": ["k"], "stretch": ["k"], "right": [3, "r"]})", "[cv] HUD inspector: 2 class(es)" + loaded_from,
         {{"k", 3}, {"r", 2}}},
        {R"(["left"])", "[cv] HUD inspector: 0 class(es)" + loaded_from, {}},
        {R"({"left": "k", "spill": ["s"]})", "[cv] HUD inspector: 1 class(es)" + loaded_from, {{"s", 4}, {"k", -1}}},
        {R"({"left": ["a",]})", "", {{"a", -1}}},
        {R"({"left": ["a"]} trailing text)", "[cv] HUD inspector: 1 class(es)" + loaded_from, {{"a", 1}}},
        {R"({"center": ["a"]} // a comment)", "[cv] HUD inspector: 1 class(es)" + loaded_from, {{"a", 0}}},
        {R"(// a comment
{"center": ["a"]})", "", {{"a", -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string err = start_with(c.file);
        // Only the start of the message is compared, because the parser's own wording follows the
        // bracket.
        if (c.message.empty())
            EXPECT_EQ(err.rfind("[cv] HUD inspector: could not read hud.json (", 0), 0u) << err;
        else
            EXPECT_EQ(err, c.message);
        for (const auto& [key, hud_class] : c.classes) EXPECT_EQ(override_of(key.c_str()), hud_class) << key;
        EXPECT_EQ(cv::hud::overrides_present(), c.message.empty() ? false : !c.message.starts_with("[cv] HUD inspector: 0"));
    }
}

// A parse error quotes the file's bytes: its C0 and C1 controls reach the log escaped.
TEST_F(HudClasses, AParseErrorOfHudJsonReachesTheLogEscaped) {
    // The literals are split after \x9b and \x9d because a hex escape takes in each hex digit that
    // follows it, here the 3 of "31m" or the 0 of "0;t". The first file has its control bytes
    // inside a JSON string, with 0x9B in its UTF-8 form; the second has them bare, where a value
    // should start.
    for (const std::string& file : {std::string("{\"left\": [\"x\xc2\x9b" "31m\x1b]0;t\x07\"]}"),
                                   std::string("{\"left\": \x9b" "31m\x9d" "0;t\x07}")}) {
        const std::string err = start_with(file);
        EXPECT_EQ(err.rfind("[cv] HUD inspector: could not read hud.json (", 0), 0u) << err;
        EXPECT_NE(err.find("\\x"), std::string::npos) << "the quoted bytes are escaped\n" << err;
        for (const char* raw : {"\x1b", "\x9b", "\x9d", "\x07"}) EXPECT_EQ(err.find(raw), std::string::npos) << err;
    }
}

TEST_F(HudClasses, AnOverrideBeatsTheBuiltInTable) {
    // The switch must be on first: with the inspector off, resolve_hud_class() passes over the
    // overrides.
    cv::hud::set_inspector_enabled(true);
    const char* builtin = "tex:0x802866f8#a3036828";
    EXPECT_EQ(cv::hud::resolve_hud_class(builtin), 1);
    EXPECT_EQ(cv::hud::resolve_hud_class("tex:0x00000000#00000000"), 0);
    EXPECT_TRUE(cv::hud::hud_rewrite_wanted());
    // Class 0 is also the answer for an unknown key, so this shows that an override to center
    // counts as an override and does not fall through to the table's class 1.
    cv::hud::set_override(builtin, 0);
    EXPECT_EQ(cv::hud::resolve_hud_class(builtin), 0);
    cv::hud::set_override(builtin, 3);
    EXPECT_EQ(cv::hud::resolve_hud_class(builtin), 3);
    cv::hud::remove_override(builtin);
    EXPECT_FALSE(cv::hud::overrides_present());
    EXPECT_EQ(cv::hud::resolve_hud_class(builtin), 1);
    cv::hud::set_override("x", 2);
    cv::hud::set_inspector_enabled(false);  // lookups of the pass and rewrite skip overrides then
    // The override to 2 still exists, but with the inspector off the key resolves as if it were
    // unknown.
    EXPECT_EQ(cv::hud::resolve_hud_class("x"), 0);
    cv::hud::set_inspector_enabled(true);
    cv::hud::clear_overrides();
    EXPECT_EQ(cv::hud::hud_status(), "overrides cleared");
    EXPECT_EQ(cv::hud::resolve_hud_class(nullptr), 0);
}

TEST_F(HudClasses, SaveKeepsWhatElseTheFileHolds) {
    // Loads x and z as left; the 7 is no key and spill is no array. Moving x to stretch and adding
    // y as right then gives the save something to move, to add and to keep.
    start_with(R"({"notes": "kept", "left": ["x", 7, "z"], "spill": {"odd": 1}})");
    cv::hud::set_override("x", 3);
    cv::hud::set_override("y", 2);
    cv::hud::HudInspector::save();
    // The save takes string keys out of the class arrays and writes them anew from the overrides,
    // so x leaves left. The number 7 and the notes entry survive, while the object under spill
    // gives way to an empty array.
    EXPECT_EQ(read_file(json()),
              "{\n"
              "    \"center\": [],\n"
              "    \"left\": [\n"
              "        7,\n"
              "        \"z\"\n"
              "    ],\n"
              "    \"notes\": \"kept\",\n"
              "    \"right\": [\n"
              "        \"y\"\n"
              "    ],\n"
              "    \"spill\": [],\n"
              "    \"stretch\": [\n"
              "        \"x\"\n"
              "    ]\n"
              "}\n");
    EXPECT_EQ(cv::hud::hud_status(), "saved 3 override(s) to hud.json");  // z was loaded too
    // Read back, the file gives the same classes.
    start_with(read_file(json()));
    EXPECT_EQ(override_of("x"), 3);
    EXPECT_EQ(override_of("y"), 2);
    EXPECT_EQ(override_of("z"), 1);
}

TEST_F(HudClasses, SaveWithoutOverridesWritesTheFiveArrays) {
    cv::hud::HudInspector::save();
    EXPECT_EQ(read_file(json()),
              "{\n    \"center\": [],\n    \"left\": [],\n    \"right\": [],\n    \"spill\": [],\n    \"stretch\": []\n}\n");
    EXPECT_EQ(cv::hud::hud_status(), "saved 0 override(s) to hud.json");
}

TEST_F(HudClasses, AnUnreadableFileIsKeptBesideTheSavedOne) {
    const std::string broken = "{\"left\": [\"a\",], \"notes\": \"mine\"}";
    // The trailing comma stops the parse, so a save cannot carry the notes over into the new file.
    // The old bytes are therefore expected unchanged under another name.
    start_with(broken);
    cv::hud::set_override("b", 1);
    cv::hud::HudInspector::save();
    EXPECT_EQ(read_file(dir_.path() / "hud.json.unreadable"), broken);
    EXPECT_NE(read_file(json()).find("\"b\""), std::string::npos);
    EXPECT_EQ(cv::hud::hud_status(),
              "saved 1 override(s) to hud.json; the unreadable file was kept as hud.json.unreadable");
}

TEST_F(HudClasses, ASaveThatCannotWriteLeavesTheFileAndSaysSo) {
    write_file(json(), R"({"left": ["a"]})");
    // Without write permission on the folder no file can be created or renamed in it, though
    // hud.json itself could still be opened for writing. The test thus relies on a save that needs
    // a new file beside the old one, which also keeps the old content whole on failure.
    fs::permissions(dir_.path(), fs::perms::owner_read | fs::perms::owner_exec);
    cv::hud::set_override("b", 1);
    cv::hud::HudInspector::save();
    // Restored before the skip and the checks, so that the folder can be removed whichever way the
    // test ends.
    fs::permissions(dir_.path(), fs::perms::owner_all);
    if (geteuid() == 0) GTEST_SKIP() << "root writes anyway";
    EXPECT_EQ(cv::hud::hud_status(), "could not write " + json().string());
    EXPECT_EQ(read_file(json()), R"({"left": ["a"]})");
}

TEST(HudTestOverride, TextIsKeyClassAndSeconds) {
    struct Case {
        const char* text;
        bool well_formed;
        const char* key;
        const char* class_text;
        double seconds;
    };
    const Case cases[] = {
        {"a@1=left", false, "", "", 0},
        {"a=LEFT@0", true, "a", "LEFT", 0},
        {"a=left@abc", true, "a", "left", 0},
        {"tex:0x802866f8#a3036828=right@5", true, "tex:0x802866f8#a3036828", "right", 5},
        {"a=right", false, "", "", 0},
        {"a=b=spill@2.5@3", true, "a", "b=spill", 2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const cv::hud::TestOverride t = cv::hud::parse_test_override(c.text);
        EXPECT_EQ(t.well_formed, c.well_formed);
        if (!c.well_formed) continue;
        EXPECT_EQ(t.key, c.key);
        EXPECT_EQ(t.class_text, c.class_text);
        EXPECT_DOUBLE_EQ(t.seconds, c.seconds);
    }
    // Class names are case-sensitive, so the LEFT accepted by the parser above is turned down
    // here. In the other direction a number outside the classes, such as 9, is named center.
    EXPECT_EQ(cv::hud::hud_class_from_name("LEFT"), std::nullopt);
    EXPECT_EQ(cv::hud::hud_class_from_name("spill"), 4);
    EXPECT_STREQ(cv::hud::hud_class_name(9), "center");
}

}  // namespace
