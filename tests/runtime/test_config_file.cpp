/*
 * Drives the settings store through real files in a temporary folder and checks the saved bytes,
 * the loaded values and the text sent to stderr. A test usually puts files in place, builds a
 * store, loads or changes it, saves, and then reads the folder back. A save goes through a ".temp"
 * file and turns the previous file into ".bak"; a load that cannot use the main file turns to that
 * backup, and then to the defaults. Stores find their folder through one registered path shared by
 * the whole process, so it has to be registered before a store loads or saves.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/config.h"
#include "runtime/config_path.h"
#include "runtime/version_number.h"
#include "tests/runtime/config_test_store.h"
#include "tests/support/file_faults.h"
#include "tests/support/temp_dir.h"

using namespace vuderu::config;
using cvtest::make_graphics_store;
using cvtest::read_file;
using cvtest::write_file;

namespace {

// googletest builds a new fixture object for each test, so the files of one test do not reach the
// next. The file names used with it follow from the store's id: "graphics.json", with ".temp",
// ".bak" and ".damaged.bak" added to that name.
class ConfigFile : public ::testing::Test {
protected:
    // The registered path outlives the test that set it. Registering it again here lets a test
    // point it elsewhere without putting it back.
    void SetUp() override { vuderu::register_config_path(dir.path()); }
    std::filesystem::path file(const std::string& name) const { return dir / name; }
    bool exists(const std::string& name) const { return std::filesystem::exists(dir / name); }

    cvtest::TempDir dir;
};

// The two documents differ in title, gamma, scale and window choice, so a loaded title of "saved"
// or "backup" tells which file was read. Cases below also cut kGood at fixed lengths, so changing
// its text moves those cuts.
const char* kGood = R"({"gamma": 2.5, "scale": 80, "title": "saved", "vsync": false, "wm_option": "Fullscreen"})";
const char* kBackup = R"({"gamma": 0.5, "scale": 10, "title": "backup", "vsync": false, "wm_option": "Windowed"})";

}  // namespace

TEST_F(ConfigFile, WritesSortedIndentedDocumentWithoutTrailingNewline) {
    Config c = make_graphics_store(false);
    c.set_option_value("title", std::string("caf\xc3\xa9"));
    ASSERT_TRUE(c.apply_and_save());
    // Compared byte for byte: keys in alphabetical order, four spaces of indent, and scale written
    // as 50 and not 50.0.
    EXPECT_EQ(read_file(file("graphics.json")),
              "{\n"
              "    \"gamma\": 1.5,\n"
              "    \"scale\": 50,\n"
              "    \"title\": \"caf\xc3\xa9\",\n"
              "    \"vsync\": true,\n"
              "    \"wm_option\": \"Windowed\"\n"
              "}");
    // The temporary file must have become the real one, not been copied and left behind.
    EXPECT_FALSE(exists("graphics.json.temp"));
}

TEST_F(ConfigFile, NumbersOfPrecisionZeroAreTruncatedIntegers) {
    Config c = make_graphics_store(false);
    struct Case {
        double value;
        Json scale;
    };
    // Truncation goes towards zero, so 75.9 gives 75 and -2.5 gives -2 where rounding down would
    // give -3. Values outside the 32-bit range stop at its ends: 1e12 becomes 2147483647. The
    // option's own maximum of 100 plays no part here.
    const Case cases[] = {{75.9, 75}, {-2.5, -2}, {1e12, 2147483647}, {-1e12, -2147483648LL}};
    for (const Case& k : cases) {
        c.set_option_value("scale", k.value);
        Json doc = c.to_json();
        // The type is checked apart from the value because the JSON library compares numbers
        // across types: 75.0 would equal 75.
        EXPECT_TRUE(doc["scale"].is_number_integer()) << k.value;
        EXPECT_EQ(doc["scale"], k.scale) << k.value;
    }
    // gamma has a fractional precision, so the same 75.9 stays a floating-point number and is not
    // cut.
    c.set_option_value("gamma", 75.9);
    EXPECT_TRUE(c.to_json()["gamma"].is_number_float());
    EXPECT_EQ(c.to_json()["gamma"].get<double>(), 75.9);
}

TEST_F(ConfigFile, EnumValueWithoutChoiceIsLeftOutAndLoadsAsDefault) {
    Config c = make_graphics_store(false);
    // Index 7 names no choice, and the file stores choices by name, so there is no text to write
    // for it. The member is dropped while the save itself still succeeds.
    c.set_option_value("wm_option", uint32_t{7});
    ASSERT_TRUE(c.apply_and_save());
    EXPECT_FALSE(c.to_json().contains("wm_option"));
    Config again = make_graphics_store(false);
    ASSERT_TRUE(again.load());
    // With the member absent from the file, the new store ends up with choice 0, the default.
    EXPECT_EQ(again.get_option_value("wm_option"), ConfigValue{uint32_t{0}});
}

TEST_F(ConfigFile, LoadReadsMembersAsTheyAre) {
    // Each member tests one leniency: a choice name in odd letter case, a number above the
    // maximum, an integer for a floating-point option, and no vsync at all.
    write_file(file("graphics.json"), R"({"wm_option": "fULLscreen", "scale": 250, "gamma": 3, "title": "t"})");
    Config c = make_graphics_store(true);
    ASSERT_TRUE(c.load());
    EXPECT_TRUE(c.is_loaded());
    EXPECT_EQ(c.get_option_value("wm_option"), ConfigValue{uint32_t{1}});
    EXPECT_EQ(c.get_option_value("scale"), ConfigValue{250.0});  // not clamped to max 100
    // Loading sets the temporary value along with the applied one. If the two differed, the store
    // would report a pending change right after loading.
    EXPECT_EQ(c.get_temp_option_value("scale"), ConfigValue{250.0});
    EXPECT_EQ(c.get_option_value("gamma"), ConfigValue{3.0});
    EXPECT_EQ(c.get_option_value("vsync"), ConfigValue{true});  // absent: default
    EXPECT_FALSE(c.has_pending_changes());
    EXPECT_TRUE(c.get_option_updates().empty());

    Config touched = make_graphics_store(true);  // a change made before loading is superseded
    // The file has no vsync, so loading brings back the default true, and the earlier false must
    // not linger as a pending edit.
    touched.set_option_value("vsync", false);
    ASSERT_TRUE(touched.load());
    EXPECT_FALSE(touched.has_pending_changes());
    EXPECT_EQ(touched.get_temp_option_value("vsync"), ConfigValue{true});
}

TEST_F(ConfigFile, FirstSaveMakesNoBackupSecondKeepsTheFirst) {
    Config c = make_graphics_store(false);
    ASSERT_TRUE(c.apply_and_save());
    // There was no earlier file to keep, so the first save has nothing to rotate.
    EXPECT_FALSE(exists("graphics.json.bak"));
    std::string first = read_file(file("graphics.json"));
    // The default is true, so this makes the second document differ from the first. Otherwise the
    // comparisons below could not tell the backup from the new file.
    c.set_option_value("vsync", false);
    ASSERT_TRUE(c.apply_and_save());
    EXPECT_EQ(read_file(file("graphics.json.bak")), first);
    EXPECT_NE(read_file(file("graphics.json")), first);
    EXPECT_FALSE(exists("graphics.json.temp"));
}

TEST_F(ConfigFile, CallbacksSeeEveryLoadedValueOnceButNothingWithoutFiles) {
    std::vector<std::string> seen;
    // Registers the callback on three options and records their ids in call order. The id is
    // captured by value since the loop variable is gone when the callback runs; the string literal
    // it points to lives on.
    auto watch = [&seen](Config& c) {
        for (const char* id : {"wm_option", "scale", "vsync"}) {
            c.add_option_change_callback(id, [&seen, id](const ConfigValue& n, const ConfigValue& o,
                                                        OptionChangeContext ctx) {
                // During a load there is no old value to report, so the callback gets the loaded
                // value in both places.
                EXPECT_EQ(n, o);
                EXPECT_EQ(ctx, OptionChangeContext::loaded);
                seen.push_back(id);
            });
        }
    };
    // With neither a file nor a backup, load succeeds on defaults alone. Nothing was read, so
    // neither the option callbacks nor on_loaded may run.
    Config fresh = make_graphics_store(true);
    watch(fresh);
    int loaded_hook = 0;
    fresh.on_loaded = [&] { ++loaded_hook; };
    ASSERT_TRUE(fresh.load());
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(loaded_hook, 0);
    EXPECT_TRUE(exists("graphics.json"));  // the defaults were written at once

    // Replaces the defaults that the first store has just written. The counter is shared by both
    // stores, so a final count of 1 also shows that the first load added nothing.
    write_file(file("graphics.json"), kGood);
    Config c = make_graphics_store(true);
    watch(c);
    c.on_loaded = [&] { ++loaded_hook; };
    ASSERT_TRUE(c.load());
    EXPECT_EQ(seen, (std::vector<std::string>{"wm_option", "scale", "vsync"}));
    EXPECT_EQ(loaded_hook, 1);
}

TEST_F(ConfigFile, LoadComputesDependencyStates) {
    write_file(file("graphics.json"), kGood);
    Config c = make_graphics_store(false);
    // kGood selects "Fullscreen", which is choice 1, so loading it must leave scale disabled
    // without any call to set_option_value.
    c.add_option_disabled_dependency("scale", "wm_option", uint32_t{1});
    ASSERT_TRUE(c.load());
    EXPECT_TRUE(c.is_option_disabled(c.get_config_schema().option_index.at("scale")));
    // The disabled state is part of the loaded starting point and is not queued as an update.
    EXPECT_TRUE(c.get_option_updates().empty());
}

TEST_F(ConfigFile, AfterSavedRunsWhateverTheResult) {
    Config c = make_graphics_store(false);
    int calls = 0;
    c.after_saved = [&] { ++calls; };
    EXPECT_TRUE(c.apply_and_save());
    // The folder does not exist, so the temporary file cannot be created and the save fails. The
    // hook still runs, which brings the count to 2.
    vuderu::register_config_path(dir / "no" / "such" / "folder");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(c.apply_and_save());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Could not save settings"), std::string::npos) << err;
    EXPECT_EQ(calls, 2);
}

// ---- Bad files ----

struct BadFile {
    // Becomes the last part of the test name, so it must be unique within the list and made of
    // letters and digits.
    const char* label;
    // A std::string and not a C string, because the Utf16 case contains NUL bytes.
    std::string bytes;
    const char* message;  // part of what the user is told
};

// Takes the parameter through WithParamInterface because ConfigFile already derives from
// testing::Test; TestWithParam would bring in a second Test base.
class ConfigBadFile : public ConfigFile, public ::testing::WithParamInterface<BadFile> {};

// A file that cannot be used is moved to ".damaged.bak", out of the ".bak"
// rotation: the good backup survives every later save.
TEST_P(ConfigBadFile, FallsBackToTheBackupAndKeepsTheBadFileAside) {
    write_file(file("graphics.json"), GetParam().bytes);
    write_file(file("graphics.json.bak"), kBackup);
    Config c = make_graphics_store(true);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(c.load());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(GetParam().message), std::string::npos) << err;
    EXPECT_NE(err.find("graphics.json.bak"), std::string::npos) << err;
    EXPECT_EQ(c.get_option_value("title"), ConfigValue{std::string("backup")});
    EXPECT_EQ(c.get_option_value("scale"), ConfigValue{10.0});
    EXPECT_NE(err.find("kept as \"" + file("graphics.json.damaged.bak").string() + "\""), std::string::npos) << err;
    // The bad file was moved, not copied, and reading the backup writes nothing in its place. That
    // empty place is what protects the backup during the next save.
    EXPECT_FALSE(std::filesystem::exists(file("graphics.json")));
    EXPECT_EQ(read_file(file("graphics.json.damaged.bak")), GetParam().bytes);

    ASSERT_TRUE(c.apply_and_save());  // no file to rotate: the good ".bak" stays
    EXPECT_EQ(read_file(file("graphics.json.bak")), kBackup);
    // The second save does rotate: the file from the first save replaces kBackup in ".bak". The
    // damaged copy has its own name and stays as it was.
    c.set_option_value("title", std::string("second"));
    ASSERT_TRUE(c.apply_and_save());
    EXPECT_EQ(read_file(file("graphics.json.damaged.bak")), GetParam().bytes);
    Config again = make_graphics_store(true);
    ASSERT_TRUE(again.load());
    EXPECT_EQ(again.get_option_value("title"), ConfigValue{std::string("second")});
}

TEST_P(ConfigBadFile, WithoutBackupKeepsDefaultsAndWritesThemAtOnce) {
    write_file(file("graphics.json"), GetParam().bytes);
    Config c = make_graphics_store(true);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(c.load());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(GetParam().message), std::string::npos) << err;
    EXPECT_NE(err.find("using the defaults"), std::string::npos) << err;
    EXPECT_TRUE(c.is_loaded());
    EXPECT_EQ(c.get_option_value("title"), ConfigValue{std::string("plain")});
    EXPECT_EQ(read_file(file("graphics.json.damaged.bak")), GetParam().bytes);
    // The bad file was moved away before the defaults were written, so that write found nothing to
    // rotate. A ".bak" here would mean that damaged bytes had been taken for a good previous
    // version.
    EXPECT_FALSE(std::filesystem::exists(file("graphics.json.bak")));
    Config again = make_graphics_store(true);
    ASSERT_TRUE(again.load());
    // Reads back the defaults written by the first load and compares the whole documents, so the
    // fallback file itself must be complete and loadable.
    EXPECT_EQ(again.to_json(), c.to_json());
}

// Utf16 passes its length of 6 because the C-string constructor would stop at the first NUL, after
// 3 bytes. Truncated ends inside the title's value, at "sa. The two TopLevel cases are valid JSON
// and are refused for their type alone. In NotUtf8 the stray byte appears as a question mark in
// the message, so it does not reach the log raw.
INSTANTIATE_TEST_SUITE_P(
    Files, ConfigBadFile,
    ::testing::Values(BadFile{"Empty", "", "is empty"},
                      BadFile{"Truncated", std::string(kGood).substr(0, 40), "is not valid JSON"},
                      BadFile{"NotUtf8", "{\"title\": \"caf\xe9\"}", "ill-formed UTF-8 byte; last read: '\"caf?\"'"},
                      BadFile{"Utf16", std::string("\xff\xfe{\0}\0", 6), "is not valid JSON"},
                      BadFile{"TopLevelArray", "[1, 2, 3]", "holds array instead of an object"},
                      BadFile{"TopLevelNumber", "42", "holds number instead of an object"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ConfigFile, MembersOfTheWrongTypeTakeTheirDefaultsAlone) {
    write_file(file("graphics.json"),
               R"({"wm_option": 1, "scale": "80", "gamma": 2.5, "title": 7, "vsync": "false", "extra": 1})");
    Config c = make_graphics_store(false);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(c.load());
    std::string err = testing::internal::GetCapturedStderr();
    // The number 1 would be a valid choice index, yet the file must give the name, so the default
    // 0 is kept. In the same way the texts "80" and "false" are not converted.
    EXPECT_EQ(c.get_option_value("wm_option"), ConfigValue{uint32_t{0}});
    EXPECT_EQ(c.get_option_value("scale"), ConfigValue{50.0});
    EXPECT_EQ(c.get_option_value("gamma"), ConfigValue{2.5});  // the good one still loads
    EXPECT_EQ(c.get_option_value("title"), ConfigValue{std::string("plain")});
    EXPECT_EQ(c.get_option_value("vsync"), ConfigValue{true});
    for (const char* text : {"\"wm_option\" holds number, not a choice name", "\"scale\" holds string, not a number",
                             "\"title\" holds number, not a string", "\"vsync\" holds string, not true or false",
                             "ignoring unknown setting \"extra\""}) {
        EXPECT_NE(err.find(text), std::string::npos) << text << "\n" << err;
    }
    // The one good member must not be named in any warning.
    EXPECT_EQ(err.find("\"gamma\""), std::string::npos) << err;
}

// A key of the file is outside text: it reaches the log escaped.
TEST_F(ConfigFile, AnUnknownKeyIsLoggedEscaped) {
    write_file(file("graphics.json"), R"({"\u001b]0;title\u0007extra": 1})");
    Config c = make_graphics_store(false);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(c.load());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("ignoring unknown setting \"\\x1B]0;title\\x07extra\"."), std::string::npos) << err;
    // Looks for the escape byte itself. The check above would still pass if the key were logged a
    // second time unescaped.
    EXPECT_EQ(err.find('\x1b'), std::string::npos) << err;
}

TEST_F(ConfigFile, EnumKeyWithoutChoiceTakesTheDefault) {
    write_file(file("graphics.json"), R"({"wm_option": "Borderless"})");
    Config c = make_graphics_store(false);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(c.load());
    std::string err = testing::internal::GetCapturedStderr();
    // An unknown choice name costs just this member its value; the load as a whole still succeeds.
    EXPECT_EQ(c.get_option_value("wm_option"), ConfigValue{uint32_t{0}});
    EXPECT_NE(err.find("has no choice \"Borderless\""), std::string::npos) << err;
}

TEST_F(ConfigFile, MissingFileReadsTheBackup) {
    write_file(file("graphics.json.bak"), kBackup);
    Config c = make_graphics_store(false);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(c.load());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(c.get_option_value("title"), ConfigValue{std::string("backup")});
    EXPECT_NE(err.find("is missing; reading its backup"), std::string::npos) << err;
    EXPECT_FALSE(exists("graphics.json"));  // reading writes nothing
}

TEST_F(ConfigFile, DirectoryInPlaceOfTheFileReadsTheBackup) {
    // A folder exists at the path but cannot be read as a file, so an existence check alone would
    // not lead to the backup.
    std::filesystem::create_directory(file("graphics.json"));
    write_file(file("graphics.json.bak"), kBackup);
    Config c = make_graphics_store(false);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(c.load());
    // Ends the capture and drops the text. The wording for a folder is checked by the Folder case
    // further down.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(c.get_option_value("title"), ConfigValue{std::string("backup")});
}

TEST_F(ConfigFile, StringsThatAreNotUtf8AreSavedReplacedRatherThanLost) {
    Config c = make_graphics_store(false);
    c.set_option_value("title", std::string("bad\xff"));
    ASSERT_TRUE(c.apply_and_save());
    Config again = make_graphics_store(false);
    ASSERT_TRUE(again.load());
    // The byte ff cannot occur in UTF-8. It comes back as ef bf bd, the replacement character
    // U+FFFD, and the rest of the title is kept.
    EXPECT_EQ(again.get_option_value("title"), ConfigValue{std::string("bad\xef\xbf\xbd")});
}

TEST_F(ConfigFile, SerializersAndDeserializersReplaceTheConversion) {
    Config c = make_graphics_store(false);
    // Writes scale as an object with one member, a shape the normal conversion would refuse. The
    // deserializer answers 1.0 for anything that is not an object, so 33.0 after loading shows
    // that both functions were used.
    c.set_option_serializer("scale", [](const ConfigValue& v) { return Json{{"x", std::get<double>(v)}}; });
    c.set_option_deserializer("scale", [](const Json& j) -> ConfigValue {
        return j.is_object() ? ConfigValue{j["x"].get<double>()} : ConfigValue{1.0};
    });
    c.set_option_value("scale", 33.0);
    ASSERT_TRUE(c.apply_and_save());
    EXPECT_EQ(c.to_json()["scale"]["x"], 33.0);
    // Clears the value in memory so that 33.0 can come from nowhere but the file.
    c.set_option_value("scale", 0.0);
    ASSERT_TRUE(c.load());
    EXPECT_EQ(c.get_option_value("scale"), ConfigValue{33.0});
}

// ---- Mod stores ----

namespace {

// A store built without a name, title or id of its own and then given an id and a mod version. The
// last argument of the number option, 3, is the default that the tests expect when nothing was
// loaded.
Config make_mod_store() {
    Config c;
    c.set_id("coolmod");
    c.set_mod_version("1.2.3");
    c.add_bool_option("enabled", "Enabled", "", true);
    c.add_number_option("speed", "Speed", "", 0, 10, 1, 0, false, 3);
    return c;
}

}  // namespace

TEST_F(ConfigFile, ModStoreFileHasItsIdentityBesideTheStorage) {
    std::filesystem::create_directory(file("mod_config"));
    Config c = make_mod_store();
    EXPECT_EQ(c.get_name(), "Mod Config");
    EXPECT_TRUE(c.is_mod_config());
    // The project version is process-wide and is written into the file, so it is fixed before
    // saving to make the expected text exact.
    vuderu::set_project_version(vuderu::VersionNumber{0, 2, 0, ""});
    ASSERT_TRUE(c.apply_and_save());
    EXPECT_EQ(read_file(file("mod_config") / "coolmod.json"),
              "{\n"
              "    \"mod_id\": \"coolmod\",\n"
              "    \"mod_version\": \"1.2.3\",\n"
              "    \"vuderu_version\": \"0.2.0\",\n"
              "    \"storage\": {\n"
              "        \"enabled\": true,\n"
              "        \"speed\": 3\n"
              "    }\n"
              "}");
}

TEST_F(ConfigFile, ModStoreLoadsStorageAndHonoursTheValidator) {
    std::filesystem::create_directory(file("mod_config"));
    write_file(file("mod_config") / "coolmod.json",
               R"({"mod_id": "coolmod", "mod_version": "1.2.3", "vuderu_version": "0.2.0",
                   "storage": {"enabled": false, "speed": 9}})");
    Config refused = make_mod_store();
    // The validator sees the whole document, not just its storage. When it refuses, load returns
    // false and the store stays unloaded on its defaults. Indexing a const document needs the key
    // to exist, so the file above must contain mod_id.
    EXPECT_FALSE(refused.load([](const Json& doc) { return doc["mod_id"] == "othermod"; }));
    EXPECT_FALSE(refused.is_loaded());
    EXPECT_EQ(refused.get_option_value("speed"), ConfigValue{3.0});

    Config c = make_mod_store();
    ASSERT_TRUE(c.load([](const Json& doc) { return doc["mod_id"] == "coolmod"; }));
    EXPECT_EQ(c.get_option_value("enabled"), ConfigValue{false});
    EXPECT_EQ(c.get_option_value("speed"), ConfigValue{9.0});
}

TEST_F(ConfigFile, ModStoreWithoutFileWritesNothing) {
    std::filesystem::create_directory(file("mod_config"));
    Config c = make_mod_store();
    ASSERT_TRUE(c.load());
    EXPECT_TRUE(c.is_loaded());
    // Unlike the graphics store, a mod store does not write its defaults when no file is found,
    // though it counts as loaded.
    EXPECT_TRUE(std::filesystem::is_empty(file("mod_config")));
}

TEST_F(ConfigFile, ModStoreWhoseStorageIsNotAnObjectIsUnreadable) {
    std::filesystem::create_directory(file("mod_config"));
    write_file(file("mod_config") / "coolmod.json", R"({"mod_id": "coolmod", "storage": [1]})");
    Config c = make_mod_store();
    testing::internal::CaptureStderr();
    // The document parses, but its storage is an array, so no option can be read. Load still
    // returns true, with the defaults in use.
    ASSERT_TRUE(c.load());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("\"storage\" member that is array"), std::string::npos) << err;
    EXPECT_EQ(c.get_option_value("speed"), ConfigValue{3.0});
}

// ---- One table of file cases for a store's file: what is at its place, with a
// good ".bak" beside it. The good backup survives, and a file that could not be
// used is kept aside; a write that fails says which file and why.

namespace {

struct SettingsFileCase {
    const char* label;
    // Puts the thing under test at the path it is given: a file, a folder, a FIFO or nothing.
    std::function<void(const std::filesystem::path&)> place;
    // An errno value to inject when the file is opened for reading, or 0 for no fault; write_fault
    // does the same for writes to ".temp".
    int read_fault;
    int write_fault;
    const char* title;                 // the loaded "title"
    const char* message;
    // nullopt means that no such file may exist, which is not the same as a file without content.
    std::optional<std::string> aside;  // what ".damaged.bak" holds
    const char* save_message;          // the save after loading fails with this, or nullptr
};

// A valid document of more than 100000 bytes, nearly all of it in an unknown member. Its title
// must still load, so a long file has to be read to its end.
const std::string kLong = std::string(R"({"gamma": 2.5, "scale": 80, "title": "long", "vsync": false, "wm_option": "Fullscreen", "extra": ")") +
                          std::string(100000, 'e') + "\"}";

class SettingsFileCases : public ConfigFile, public testing::WithParamInterface<SettingsFileCase> {};

}  // namespace

TEST_P(SettingsFileCases, NothingIsLost) {
    const SettingsFileCase& c = GetParam();
    write_file(file("graphics.json.bak"), kBackup);
    c.place(file("graphics.json"));
    // Checks the file type first because opening a FIFO for reading would block until some writer
    // appeared.
    const std::string before =
        std::filesystem::is_regular_file(file("graphics.json")) ? read_file(file("graphics.json")) : "";
    Config store = make_graphics_store(false);
    std::string err;
    {
        // The block ends the fault before the files are read back below. The backup must stay
        // readable meanwhile, since the Unreadable case expects its title.
        cvtest::InjectedFileFault fault(vuderu::FileOperation::open_for_reading, c.read_fault, "graphics.json");
        testing::internal::CaptureStderr();
        ASSERT_TRUE(store.load());
        err = testing::internal::GetCapturedStderr();
    }
    EXPECT_EQ(store.get_option_value("title"), ConfigValue{std::string(c.title)});
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    if (c.aside) {
        EXPECT_TRUE(read_file(file("graphics.json.damaged.bak")) == *c.aside);
        EXPECT_NE(err.find("kept as \"" + file("graphics.json.damaged.bak").string() + "\""), std::string::npos) << err;
    } else {
        EXPECT_FALSE(exists("graphics.json.damaged.bak"));
    }

    store.set_option_value("title", std::string("first"));
    {
        // Saving writes the new document to ".temp" first, so a failure there comes before the
        // real file is touched.
        cvtest::InjectedFileFault fault(vuderu::FileOperation::write, c.write_fault, ".temp");
        testing::internal::CaptureStderr();
        const bool saved = store.apply_and_save();
        err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(saved, c.save_message == nullptr) << err;
    }
    if (c.save_message != nullptr) {
        EXPECT_NE(err.find(std::string("Could not save settings: Could not write \"") + file("graphics.json").string() +
                           "\": " + c.save_message),
                  std::string::npos) << err;
        // Skipped when a folder is in the way, as there is no earlier content to compare. With a
        // full disk the old file must match byte for byte.
        if (std::filesystem::is_regular_file(file("graphics.json"))) {
            EXPECT_TRUE(read_file(file("graphics.json")) == before);
        }
        EXPECT_EQ(read_file(file("graphics.json.bak")), kBackup);
    } else {
        const std::string first = read_file(file("graphics.json"));
        EXPECT_NE(first.find("\"first\""), std::string::npos);
        // Only a file that was read is rotated into ".bak".
        EXPECT_TRUE(read_file(file("graphics.json.bak")) == (std::string(c.title) == "backup" ? std::string(kBackup) : before));
        store.set_option_value("title", std::string("second"));
        ASSERT_TRUE(store.apply_and_save());
        // The file from the first save is now the previous good version and takes the backup's
        // place.
        EXPECT_EQ(read_file(file("graphics.json.bak")), first);
    }
    if (c.aside) {
        EXPECT_TRUE(read_file(file("graphics.json.damaged.bak")) == *c.aside);
    }
    // Holds after failed saves as well as good ones: neither the new document nor the backup copy
    // may leave its temporary file behind.
    EXPECT_FALSE(exists("graphics.json.temp"));
    EXPECT_FALSE(exists("graphics.json.bak.temp"));
}

// Folder and Fifo both load the backup but part ways on saving: a regular file can replace the
// FIFO, while the folder blocks the save. Unreadable holds good JSON behind an injected EIO and is
// still set aside whole. Short is cut after 30 bytes, inside the key "title".
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsFileCases,
    testing::Values(
        SettingsFileCase{"Missing", [](const std::filesystem::path&) {}, 0, 0, "backup", "is missing; reading its backup",
                         std::nullopt, nullptr},
        SettingsFileCase{"Empty", [](const std::filesystem::path& p) { write_file(p, ""); }, 0, 0, "backup",
                         "is empty; it was kept as", "", nullptr},
        SettingsFileCase{"Short", [](const std::filesystem::path& p) { write_file(p, std::string(kGood).substr(0, 30)); },
                         0, 0, "backup", "is not valid JSON", std::string(kGood).substr(0, 30), nullptr},
        SettingsFileCase{"Long", [](const std::filesystem::path& p) { write_file(p, kLong); }, 0, 0, "long",
                         "ignoring unknown setting \"extra\"", std::nullopt, nullptr},
        SettingsFileCase{"Broken", [](const std::filesystem::path& p) { write_file(p, "{\"title\": }"); }, 0, 0, "backup",
                         "is not valid JSON", "{\"title\": }", nullptr},
        SettingsFileCase{"Folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }, 0, 0,
                         "backup", "is a folder, not a file; trying its backup", std::nullopt,
                         "a folder of that name is in the way; no file was written"},
        SettingsFileCase{"Fifo", [](const std::filesystem::path& p) { cvtest::make_fifo(p); }, 0, 0, "backup",
                         "is a FIFO (named pipe), not a regular file; trying its backup", std::nullopt, nullptr},
        SettingsFileCase{"Unreadable", [](const std::filesystem::path& p) { write_file(p, kGood); }, EIO, 0, "backup",
                         "cannot be read: Input/output error; it was kept as", std::string(kGood), nullptr},
        SettingsFileCase{"FullDisk", [](const std::filesystem::path& p) { write_file(p, kGood); }, 0, ENOSPC, "saved", "",
                         std::nullopt, "the disk is full (No space left on device); the previous file was kept."}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ConfigFile, FullDiskWithoutAnyFileSaysNothingWasWritten) {
    Config store = make_graphics_store(false);
    // Stays active to the end of the test, so it covers the write of the defaults that load starts
    // by itself. That failed write does not make load fail.
    cvtest::InjectedFileFault fault(vuderu::FileOperation::write, ENOSPC, ".temp");
    testing::internal::CaptureStderr();
    ASSERT_TRUE(store.load());  // no file: the defaults are written at once, and cannot be
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Could not save settings: Could not write \"" + file("graphics.json").string() +
                       "\": the disk is full (No space left on device); no file was written."),
              std::string::npos) << err;
    // No earlier file existed, so the message must not claim that one was kept.
    EXPECT_EQ(err.find("previous file"), std::string::npos) << err;
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(ConfigFile, FullTmpfsKeepsTheSettingsFile) {
    const std::filesystem::path folder = dir / "small";
    // A real file system with room for 4096 bytes. tmpfs hands out whole pages, so with 4 KiB
    // pages the settings file takes up all of it and the new ".temp" has no room.
    cvtest::SmallTmpfs disk(folder, 4096);
    if (!disk.mounted()) GTEST_SKIP() << disk.why_not() << "; the injected full disk covers it";
    vuderu::register_config_path(folder);
    write_file(folder / "graphics.json", kGood);
    Config store = make_graphics_store(false);
    ASSERT_TRUE(store.load());
    store.set_option_value("title", std::string("new"));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.apply_and_save());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("the disk is full (No space left on device); the previous file was kept."), std::string::npos)
        << err;
    EXPECT_EQ(read_file(folder / "graphics.json"), kGood);
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++files;
    // Just the settings file is left: no ".temp" and no half-made backup.
    EXPECT_EQ(files, 1u);
}
