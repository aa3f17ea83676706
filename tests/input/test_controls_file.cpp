/*
 * Drives loading and saving of the controls JSON through real files in a temporary directory and
 * checks the resulting profiles, bindings and controller entries. Small builder functions put
 * together JSON documents, a fixture writes them, and each test then reads the library's global
 * state back through its getters. The first tests cover well-formed files and the older layout,
 * the next ones wrong or partial content, and two cases the JSON helpers on their own. A
 * parameterised table then puts different things in the file's place beside a good backup, and the
 * last tests follow saves after a broken file or onto a full disk.
 */
#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "input/controller_registry.h"
#include "input/controls_file.h"
#include "input/profiles.h"
#include "tests/input/input_state_test.h"
#include "tests/support/file_faults.h"
#include "tests/support/temp_dir.h"

using namespace vuderuinput;
using json = nlohmann::json;

namespace {

json binding(uint32_t type, int32_t id) { return {{"input_type", type}, {"input_id", id}}; }

// The mappings come in by value so that a freshly built object can be moved into the entry instead
// of copied.
json profile(const std::string& key, const std::string& name, const std::string& device, bool custom,
             json mappings) {
    return {{"key", key}, {"name", name}, {"device", device}, {"custom", custom}, {"mappings", std::move(mappings)}};
}

// Names every input and fills both slots of each, so nothing is left for the loader to complete
// from defaults. The round-trip test depends on this, because a defaulted slot would make the
// saved text differ from the original.
json full_mappings(int32_t base) {
    // A name's position here decides the ids it gets, so reordering the list changes the values
    // that the tests expect. Y_AXIS_POS is at 0 and B is at 5.
    static const char* names[] = {"Y_AXIS_POS", "Y_AXIS_NEG", "X_AXIS_NEG",  "X_AXIS_POS",  "A",          "B",
                                  "Z",          "L",          "R",           "START",       "C_UP",       "C_DOWN",
                                  "C_LEFT",     "C_RIGHT",    "DPAD_UP",     "DPAD_DOWN",   "DPAD_LEFT",  "DPAD_RIGHT",
                                  "TOGGLE_MENU", "ACCEPT_MENU", "BACK_MENU", "APPLY_MENU", "TAB_LEFT_MENU",
                                  "TAB_RIGHT_MENU"};
    json m = json::object();
    // The bound is the length of the list above and has to change together with it.
    for (int i = 0; i < 24; ++i) {
        // Slot 0 is type 1 with the id base + i. Slot 1 is {3, i} for odd i and the
        // unbound-looking {0, 0} for even i. With base 30, B (i = 5) becomes {1, 35} and {3, 5},
        // while A (i = 4) becomes {1, 34} and {0, 0}.
        m[names[i]] = json::array({binding(1, base + i), binding(i % 2 ? 3 : 0, i % 2 ? i : 0)});
    }
    return m;
}

// The link to a profile is stored as the profile's key, not its index, so an entry only resolves
// if a profile with that key is known when it is loaded.
json controller(const std::string& serial, int vendor, int product, int version, int crc, const std::string& key) {
    return {{"guid", {{"serial", serial}, {"vendor", vendor}, {"product", product}, {"version", version}, {"crc16", crc}}},
            {"profile", key}};
}

// GoogleTest builds a new fixture object for each test, so each one starts with its own directory
// and no controls file in it.
class ControlsFile : public cvtest::InputStateTest {
protected:
    std::filesystem::path file(const std::string& name = "controls.json") { return dir_ / name; }
    void write(const json& document, const std::string& name = "controls.json") {
        // Indented by four spaces like the files the library saves, so a document written here can
        // be compared with a saved file byte for byte.
        cvtest::write_file(file(name), document.dump(4));
    }
    cvtest::TempDir dir_;
};

}  // namespace

// A missing file gives the result false, yet the two built-in profiles exist afterwards with their
// default bindings. Callers can therefore go on after false.
TEST_F(ControlsFile, NoFileGivesTheDefaults) {
    EXPECT_FALSE(load_controls(file()));
    EXPECT_EQ(get_profile_index("keyboard_sp"), 0);
    EXPECT_EQ(get_profile_index("controller_sp"), 1);
    EXPECT_EQ(get_player_profile_index(0, InputDevice::Keyboard), 0);
    EXPECT_EQ(get_input_binding(0, GameInput::A, 0), (InputField{1, 44}));
    // The second default of C_UP on a controller. Slot 0 holds the axis binding and slot 1 the
    // button, so this shows that the whole default list is copied and not just its first element.
    EXPECT_EQ(get_input_binding(1, GameInput::C_UP, 1), (InputField{3, 8}));
}

// Loads a complete document, saves it under another name and expects identical text. This covers
// the custom flag, non-ASCII names, unbound slots and the controller list in one go.
TEST_F(ControlsFile, SavingAfterLoadingReproducesTheFile) {
    // The order of keys written here has no effect on the text, since nlohmann::json keeps object
    // keys sorted. That is also why "controllers" comes before "profiles" in the saved file.
    json doc = {{"version", 3},
                {"profiles", json::array({profile("keyboard_sp", "Keyboard (SP)", "Keyboard", false, full_mappings(4)),
                                          profile("controller_sp", "Controller (SP)", "Controller", false,
                                                  full_mappings(100)),
                                          profile("mine", "Mine \xC3\xA9", "Keyboard", true, full_mappings(30))})},
                {"controllers", json::array({controller("S1", 1118, 736, 3, 48879, "mine")})}};
    const std::string text = doc.dump(4);
    cvtest::write_file(file(), text);
    ASSERT_TRUE(load_controls(file()));
    EXPECT_EQ(get_profile_count(), 3);
    EXPECT_EQ(get_custom_profiles(InputDevice::Keyboard), std::vector<int32_t>{2});
    // Profile 2 is "mine" with base 30. B is entry 5 of the name list, an odd one, so its slot 1
    // is {3, 5}.
    EXPECT_EQ(get_input_binding(2, GameInput::B, 1), (InputField{3, 5}));
    ASSERT_EQ(get_controller_entry_count(), 1);
    // The file holds only the four numbers and the serial. The hash is worked out from the numbers
    // on loading, so it has to match the same function called directly.
    EXPECT_EQ(get_controller_entry(0).guid.hash, compute_controller_hash(1118, 736, 3, 48879));
    // The key "mine" has been resolved to the index of the third profile.
    EXPECT_EQ(get_controller_entry_profile(0), 2);

    ASSERT_TRUE(save_controls(file("again.json")));
    const std::string saved = cvtest::read_file(file("again.json"));
    // Equality with the input covers the order as well; the checks below tell which property broke
    // when this one fails.
    EXPECT_EQ(saved, text);
    EXPECT_LT(saved.find("\"controllers\""), saved.find("\"profiles\""));
    // The newline and exactly four spaces pick the version at the top level. A plain search for
    // the key would stop at the one inside the controller's guid, which is indented more deeply
    // and comes earlier.
    EXPECT_LT(saved.find("\"profiles\""), saved.find("\n    \"version\""));
    EXPECT_LT(saved.find("\"custom\""), saved.find("\"device\""));
    EXPECT_NE(saved.find("\n    \"controllers\""), std::string::npos);  // four-space indentation
}

// Each save moves the text of the previous one to ".bak", and the temporary file is gone once the
// save is done.
TEST_F(ControlsFile, SavingKeepsThePreviousFileAsBackup) {
    // There is no file yet, so the result is false and not checked. The call is made for the
    // defaults, which give the save something to write.
    load_controls(file());
    ASSERT_TRUE(save_controls(file()));
    const std::string first = cvtest::read_file(file());
    // Changes one binding so that the second save differs from the first. With equal texts the
    // checks below could not tell the backup from the new file.
    set_input_binding(0, GameInput::A, 0, {1, 5});
    ASSERT_TRUE(save_controls(file()));
    EXPECT_EQ(cvtest::read_file(file("controls.json.bak")), first);
    EXPECT_NE(cvtest::read_file(file()), first);
    EXPECT_FALSE(std::filesystem::exists(file("controls.json.temp")));
    // A folder that does not exist: false, nothing written.
    EXPECT_FALSE(save_controls(dir_ / "missing" / "controls.json"));
}

// Any number under "version" is accepted with the same layout; 1 and 7 are tried here beside the 3
// used elsewhere.
TEST_F(ControlsFile, VersionValueIsNotExamined) {
    for (int version : {1, 7}) {
        // A different key in each pass, so a profile left from the first load cannot satisfy the
        // checks of the second.
        const std::string key = "p" + std::to_string(version);
        write({{"version", version},
               {"profiles", json::array({profile(key, "P", "Keyboard", false, full_mappings(version))})},
               {"controllers", json::array()}});
        EXPECT_TRUE(load_controls(file())) << version;
        const int32_t p = get_profile_index(key);
        ASSERT_GE(p, 0);
        // Y_AXIS_POS is entry 0, so its id is the base itself, which is the version number: {1, 1}
        // in the first pass and {1, 7} in the second.
        EXPECT_EQ(get_input_binding(p, GameInput::Y_AXIS_POS, 0), (InputField{1, version}));
    }
}

// A root without "version" is read as the earlier layout, where "keyboard" and "controller" hold
// mappings directly. They go into the built-in profiles 0 and 1.
TEST_F(ControlsFile, EarlierLayout) {
    json keyboard = json::object();
    keyboard["A"] = json::array({binding(1, 27)});
    write({{"keyboard", keyboard}});
    EXPECT_TRUE(load_controls(file()));
    EXPECT_EQ(get_input_binding(0, GameInput::A, 0), (InputField{1, 27}));
    EXPECT_EQ(get_input_binding(0, GameInput::B, 0), (InputField{1, 225}));  // absent input: defaults
    EXPECT_EQ(get_input_binding(1, GameInput::A, 0), (InputField{3, 0}));    // no "controller": defaults
}

// An array has no "version" and no mappings to find, so it takes the path of the earlier layout.
// Both built-in profiles get their defaults and the load still counts as a success.
TEST_F(ControlsFile, RootArrayIsTheEarlierLayoutWithDefaults) {
    write(json::array({1, 2}));
    EXPECT_TRUE(load_controls(file()));
    EXPECT_EQ(get_input_binding(0, GameInput::START, 0), (InputField{1, 40}));
    EXPECT_EQ(get_input_binding(1, GameInput::START, 0), (InputField{3, 6}));
}

// Goes through incomplete or unusual profile entries in one file. An entry with an empty name or
// without a device is skipped, and the remaining entries are still read.
TEST_F(ControlsFile, ProfileEntries) {
    json one = json::object();
    one["A"] = json::array({binding(3, 7)});
    json sp = json::object();
    sp["START"] = json::array({binding(1, 5), binding(1, 6)});
    write({{"version", 3},
           {"profiles", json::array({
                            {{"key", "odd"}, {"name", "Odd"}, {"device", "Gamepad"}, {"mappings", one}},
                            {{"key", "nameless"}, {"name", ""}, {"device", "Keyboard"}},
                            {{"key", "nodevice"}, {"name", "X"}},
                            {{"key", "nomap"}, {"name", "No map"}, {"device", "Keyboard"}},
                            {{"key", "keyboard_sp"}, {"name", "Whatever"}, {"device", "Keyboard"}, {"mappings", sp}},
                        })},
           {"controllers", json::array()}});
    EXPECT_TRUE(load_controls(file()));
    const int32_t odd = get_profile_index("odd");
    ASSERT_GE(odd, 0);
    // "Gamepad" is not a known device name, and it is taken as a controller. The defaults for the
    // missing inputs follow that choice, as the check of B shows.
    EXPECT_EQ(get_profile_device(odd), InputDevice::Controller);
    EXPECT_EQ(get_input_binding(odd, GameInput::A, 0), (InputField{3, 7}));
    EXPECT_EQ(get_input_binding(odd, GameInput::A, 1), InputField{});  // one element: slot 1 as it was
    EXPECT_EQ(get_input_binding(odd, GameInput::B, 0), (InputField{3, 2}));  // absent: defaults
    EXPECT_EQ(get_profile_index("nameless"), -1);
    EXPECT_EQ(get_profile_index("nodevice"), -1);
    // An entry without "mappings" is kept and gets the defaults of its device.
    EXPECT_EQ(get_input_binding(get_profile_index("nomap"), GameInput::A, 0), (InputField{1, 44}));
    // A key that already exists updates that profile in place: the bindings come from the file,
    // but the index and the built-in name stay as they were.
    EXPECT_EQ(get_profile_index("keyboard_sp"), 0);
    EXPECT_EQ(get_profile_name(0), "Keyboard (SP)");
    EXPECT_EQ(get_input_binding(0, GameInput::START, 1), (InputField{1, 6}));
    // Two built-in profiles plus "odd" and "nomap". The two skipped entries and the repeated
    // "keyboard_sp" add nothing.
    EXPECT_EQ(get_profile_count(), 4);
}

// The first two entries have the same four numbers and so the same hash. They become one entry,
// which keeps the first serial but takes the profile of the second.
TEST_F(ControlsFile, ControllerEntries) {
    write({{"version", 3},
           {"profiles", json::array({profile("a", "A", "Controller", false, json::object()),
                                     profile("b", "B", "Controller", false, json::object())})},
           {"controllers", json::array({controller("one", 1, 2, 3, 4, "a"), controller("two", 1, 2, 3, 4, "b"),
                                        controller("", 9, 9, 9, 9, "unknown"),
                                        {{"guid", {{"serial", 1}}}, {"profile", "unknown"}},  // not read
                                        {{"guid", "not an object"}, {"profile", "a"}}, {{"profile", "a"}}})}});
    EXPECT_TRUE(load_controls(file()));
    // Entries with an unknown profile, with a guid that is not an object or with no guid at all
    // are dropped without making the load fail.
    ASSERT_EQ(get_controller_entry_count(), 1);
    EXPECT_EQ(get_controller_entry(0).guid.serial, "one");
    EXPECT_EQ(get_controller_entry_profile(0), get_profile_index("b"));
}

// A file with "version" has to contain both lists. The load stops at the first one missing and
// returns false, without going back to the defaults and without undoing what was already read.
TEST_F(ControlsFile, MissingListsEndTheLoad) {
    write({{"version", 3}});
    EXPECT_FALSE(load_controls(file()));
    EXPECT_EQ(get_input_binding(0, GameInput::A, 0), InputField{});  // created unbound, left so
    write({{"version", 3}, {"profiles", json::array({profile("kept", "Kept", "Keyboard", false, json::object())})}});
    EXPECT_FALSE(load_controls(file()));
    // Profiles are read before the controllers, so this one is in place although the missing
    // "controllers" list made the result false.
    EXPECT_GE(get_profile_index("kept"), 0);
}

// The main file breaks off inside an array, so it does not parse. The backup is then read and the
// load counts as a success. Key 30 differs from the default 44, which shows that the backup was
// really used.
TEST_F(ControlsFile, UnparsableFileFallsBackToBackup) {
    cvtest::write_file(file(), "{\"version\": 3, \"profiles\": [");
    json sp = json::object();
    sp["A"] = json::array({binding(1, 30)});
    write({{"version", 3}, {"profiles", json::array({profile("keyboard_sp", "K", "Keyboard", false, sp)})},
           {"controllers", json::array()}},
          "controls.json.bak");
    EXPECT_TRUE(load_controls(file()));
    EXPECT_EQ(get_input_binding(0, GameInput::A, 0), (InputField{1, 30}));
}

// Well-formed files whose values have the wrong types must not end start-up: the
// backup is read instead, and without a usable backup the defaults apply.
TEST_F(ControlsFile, WrongValueTypesFallBackToBackupThenDefaults) {
    // Belongs to the backup, not to the bad documents: key 30 for A proves later that the backup
    // was applied.
    json good_binding = json::object();
    good_binding["A"] = json::array({binding(1, 30)});
    // Wraps one profile entry in an otherwise correct document, so the entry is the only thing
    // that can make the load fail.
    auto with_profile = [](json p) {
        return json{{"version", 3}, {"profiles", json::array({std::move(p)})}, {"controllers", json::array()}};
    };
    // The "input_id" is missing. Unlike an input that is absent altogether, an incomplete binding
    // makes the whole file unusable.
    json bad_binding = json::object();
    bad_binding["A"] = json::array({{{"input_type", 1}}});
    json bad_type = json::object();
    bad_type["A"] = json::array({{{"input_type", "key"}, {"input_id", 4}}});
    // A valid JSON number, but far outside the range of any integer type, so it must be refused
    // before it is converted.
    json huge_id = json::object();
    huge_id["A"] = json::array({{{"input_type", 1}, {"input_id", 1e300}}});
    json just_too_big = json::object();  // 2^63 as a real: the first that fits no 64-bit integer
    just_too_big["A"] = json::array({{{"input_type", 1}, {"input_id", 9223372036854775808.0}}});
    json far_below = json::object();  // a finite real below -2^63
    far_below["A"] = json::array({{{"input_type", 1}, {"input_id", -1e300}}});
    json not_object = json::object();
    not_object["A"] = json::array({7});
    // Each document parses as JSON and fails only on its content: wrong types in profile fields,
    // bad bindings, a guid with missing numbers or a numeric serial, and finally a bad binding in
    // the earlier layout.
    const json bad_docs[] = {
        with_profile(42),
        with_profile({{"key", 5}, {"name", "N"}, {"device", "Keyboard"}}),
        with_profile({{"key", "k"}, {"name", true}, {"device", "Keyboard"}}),
        with_profile({{"key", "k"}, {"name", "N"}, {"device", 1}}),
        with_profile({{"key", "k"}, {"name", "N"}, {"device", "Keyboard"}, {"custom", "yes"}}),
        with_profile(profile("k", "N", "Keyboard", false, bad_binding)),
        with_profile(profile("k", "N", "Keyboard", false, bad_type)),
        with_profile(profile("k", "N", "Keyboard", false, huge_id)),
        with_profile(profile("k", "N", "Keyboard", false, just_too_big)),
        with_profile(profile("k", "N", "Keyboard", false, far_below)),
        with_profile(profile("k", "N", "Keyboard", false, not_object)),
        {{"version", 3},
         {"profiles", json::array()},
         {"controllers", json::array({{{"guid", {{"serial", "s"}, {"vendor", 1}}}, {"profile", "keyboard_sp"}}})}},
        {{"version", 3},
         {"profiles", json::array()},
         {"controllers",
          json::array({{{"guid", {{"serial", 3}, {"vendor", 1}, {"product", 1}, {"version", 1}, {"crc16", 1}}},
                        {"profile", "keyboard_sp"}}})}},
        {{"keyboard", bad_type}},
    };
    // Profile 0 has to exist before the loop, which sets a binding on it ahead of the first load.
    create_sp_profiles();
    for (std::size_t i = 0; i < std::size(bad_docs); ++i) {
        SCOPED_TRACE(i);
        // A new directory for each document. Otherwise the backup written at the end of one pass
        // would be found by the next and hide the case without a backup.
        cvtest::TempDir dir;
        const auto path = dir / "controls.json";
        cvtest::write_file(path, bad_docs[i].dump());
        // No backup: the defaults, result false.
        set_input_binding(0, GameInput::A, 0, {1, 99});
        EXPECT_FALSE(load_controls(path));
        // The marker key 99 has been replaced by the default 44, so a failed load resets the
        // bindings and does not just leave them alone.
        EXPECT_EQ(get_input_binding(0, GameInput::A, 0), (InputField{1, 44}));
        EXPECT_EQ(get_profile_index("k"), -1);  // nothing of the bad file was applied
        // A usable backup is read instead.
        cvtest::write_file(dir / "controls.json.bak",
                           with_profile(profile("keyboard_sp", "K", "Keyboard", false, good_binding)).dump());
        EXPECT_TRUE(load_controls(path));
        EXPECT_EQ(get_input_binding(0, GameInput::A, 0), (InputField{1, 30}));
    }
}

TEST_F(ControlsFile, BindingValuesReadAsIntegers) {
    json m = json::object();
    m["A"] = json::array({{{"input_type", 3.9}, {"input_id", 2.7}}, {{"input_type", 1}, {"input_id", true}}});
    write({{"version", 3}, {"profiles", json::array({profile("t", "T", "Keyboard", false, m)})},
           {"controllers", json::array()}});
    ASSERT_TRUE(load_controls(file()));
    const int32_t t = get_profile_index("t");
    EXPECT_EQ(get_input_binding(t, GameInput::A, 0), (InputField{3, 2}));
    EXPECT_EQ(get_input_binding(t, GameInput::A, 1), (InputField{1, 1}));
}

using ControlsJson = cvtest::InputStateTest;

// Parsing stops after the first complete value, so text behind it is no error. An incomplete value
// and a stream that has already failed both give false.
TEST_F(ControlsJson, ReadJsonTakesTheFirstValue) {
    json out;
    std::istringstream trailing("{\"a\": 1} trailing words");
    EXPECT_TRUE(read_json(trailing, out));
    EXPECT_EQ(out["a"], 1);
    std::istringstream broken("{\"a\": ");
    EXPECT_FALSE(read_json(broken, out));
    std::istringstream bad;
    // Puts the stream into the failed state by hand, as a file that could not be opened would be.
    bad.setstate(std::ios::failbit);
    EXPECT_FALSE(read_json(bad, out));
}

// False means that there was nothing to look in: the key is absent or the root is not an object. A
// key that exists with an unusable value gives true, and the profile gets its defaults.
TEST_F(ControlsJson, LoadProfileMappings) {
    const int32_t p = add_profile("p", "P", InputDevice::Keyboard, false);
    // An object with some other key, so the first call fails on the missing "keyboard" and not on
    // the type of the root.
    json object = {{"other", json::object()}};
    EXPECT_FALSE(load_profile_mappings(object, p, InputDevice::Keyboard, "keyboard"));
    EXPECT_FALSE(load_profile_mappings(json::array(), p, InputDevice::Keyboard, "keyboard"));
    object["keyboard"] = "not an object";
    EXPECT_TRUE(load_profile_mappings(object, p, InputDevice::Keyboard, "keyboard"));
    EXPECT_EQ(get_input_binding(p, GameInput::A, 0), (InputField{1, 44}));
}

// ---- One table of file cases: what is at "controls.json"'s place, with a good
// ".bak" beside it. Every failure falls back with one clear message, and neither
// the backup nor the user's broken file is lost to later saves.

namespace {

// One row of the table: what to put at the path, which error to inject on opening, and what must
// be seen after the load and after the saves.
struct ControlsFileCase {
    const char* label;
    std::function<void(const std::filesystem::path&)> place;
    // An errno value for opening the file, or 0 for no injected error.
    int read_fault;
    int32_t binding;                   // keyboard A's key after loading
    // A part of the text expected on stderr. An empty string is found in any text, so rows with ""
    // check nothing here.
    const char* message;
    // No value means that the file must not exist, which is different from an empty string: the
    // "Empty" row expects a kept file of zero length.
    std::optional<std::string> aside;  // what ".damaged.bak" holds
    const char* save_message;          // the first save fails with this, or nullptr
};

// The smallest complete document that binds a chosen key to A. The key then tells which file was
// loaded: 31 for the main file and 30 for the backup.
json keyboard_a(int32_t key) {
    json m = json::object();
    m["A"] = json::array({binding(1, key)});
    return {{"version", 3},
            {"profiles", json::array({profile("keyboard_sp", "K", "Keyboard", false, m)})},
            {"controllers", json::array()}};
}

const std::string kMainText = keyboard_a(31).dump(4);

class ControlsFileCases : public ControlsFile, public testing::WithParamInterface<ControlsFileCase> {};

}  // namespace

// Places the case beside a good backup, loads, and then saves twice. Since either the main file or
// the backup is usable in each row, the load itself has to succeed throughout.
TEST_P(ControlsFileCases, NothingIsLost) {
    const ControlsFileCase& c = GetParam();
    const std::string backup_text = keyboard_a(30).dump(4);
    cvtest::write_file(file("controls.json.bak"), backup_text);
    c.place(file());
    // Only a regular file is read here. Opening a FIFO that has no writer would block the test,
    // and a folder has no content to read.
    const std::string before = std::filesystem::is_regular_file(file()) ? cvtest::read_file(file()) : "";
    std::string err;
    {
        // The fault lives only inside this block, so the checks and saves further down open files
        // normally again.
        cvtest::InjectedFileFault fault(vuderu::FileOperation::open_for_reading, c.read_fault, "controls.json");
        testing::internal::CaptureStderr();
        EXPECT_NO_THROW(EXPECT_TRUE(load_controls(file())));
        err = testing::internal::GetCapturedStderr();
    }
    EXPECT_EQ(get_input_binding(0, GameInput::A, 0), (InputField{1, c.binding}));
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    if (c.aside) {
        EXPECT_EQ(cvtest::read_file(file("controls.json.damaged.bak")), *c.aside);
        // The message has to name the full path of the kept copy, so the user can find it.
        EXPECT_NE(err.find("kept as \"" + file("controls.json.damaged.bak").string() + "\""), std::string::npos) << err;
    } else {
        EXPECT_FALSE(std::filesystem::exists(file("controls.json.damaged.bak")));
    }

    testing::internal::CaptureStderr();
    const bool saved = save_controls(file());
    err = testing::internal::GetCapturedStderr();
    if (c.save_message != nullptr) {
        EXPECT_FALSE(saved);
        EXPECT_NE(err.find("Could not save the controls: Could not write \"" + file().string() + "\": " + c.save_message),
                  std::string::npos) << err;
        // A save that fails must leave the backup alone, as it is the only usable file in this
        // case.
        EXPECT_EQ(cvtest::read_file(file("controls.json.bak")), backup_text);
    } else {
        ASSERT_TRUE(saved) << err;
        const std::string first = cvtest::read_file(file());
        // The file that was read is the one kept as ".bak"; a file that could not
        // be used never is.
        EXPECT_EQ(cvtest::read_file(file("controls.json.bak")), c.binding == 30 ? backup_text : before);
        // Key 32 is neither 30 nor 31, so the second save writes a new text and its backup can be
        // recognised as the first save.
        set_input_binding(0, GameInput::A, 0, {1, 32});
        ASSERT_TRUE(save_controls(file()));
        EXPECT_EQ(cvtest::read_file(file("controls.json.bak")), first);
    }
    // Checked again after the saves, because they replace ".bak" and must not touch the damaged
    // copy.
    if (c.aside) {
        EXPECT_EQ(cvtest::read_file(file("controls.json.damaged.bak")), *c.aside);
    }
    for (const char* left : {"controls.json.temp", "controls.json.bak.temp"}) {
        EXPECT_FALSE(std::filesystem::exists(file(left))) << left;
    }
}

// "Long" is the one row where the main file is used, since text behind the first value is ignored.
// "Folder" is the one row where saving fails. A folder or FIFO is not set aside, while the empty,
// cut, broken and unreadable files are. The last argument turns each label into the test's name,
// so labels must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Files, ControlsFileCases,
    testing::Values(
        ControlsFileCase{"Missing", [](const std::filesystem::path&) {}, 0, 30, "", std::nullopt, nullptr},
        ControlsFileCase{"Empty", [](const std::filesystem::path& p) { cvtest::write_file(p, ""); }, 0, 30,
                         "controls.json\" is empty; it was kept as", "", nullptr},
        ControlsFileCase{"Short", [](const std::filesystem::path& p) { cvtest::write_file(p, kMainText.substr(0, 50)); },
                         0, 30, "is not valid JSON; it was kept as", kMainText.substr(0, 50), nullptr},
        ControlsFileCase{"Long", [](const std::filesystem::path& p) { cvtest::write_file(p, kMainText + "\n}}trailing"); },
                         0, 31, "", std::nullopt, nullptr},
        ControlsFileCase{"Broken", [](const std::filesystem::path& p) { cvtest::write_file(p, "{\"version\": 3,, }"); }, 0,
                         30, "Using the controls of", "{\"version\": 3,, }", nullptr},
        ControlsFileCase{"Folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }, 0, 30,
                         "is a folder, not a file; trying its backup", std::nullopt,
                         "a folder of that name is in the way"},
        ControlsFileCase{"Fifo", [](const std::filesystem::path& p) { cvtest::make_fifo(p); }, 0, 30,
                         "is a FIFO (named pipe), not a regular file; trying its backup", std::nullopt, nullptr},
        ControlsFileCase{"Unreadable", [](const std::filesystem::path& p) { cvtest::write_file(p, kMainText); }, EIO, 30,
                         "cannot be read: Input/output error", kMainText, nullptr}),
    [](const auto& info) { return std::string(info.param.label); });

// With no backup to fall back on, the load returns false and uses the defaults. Two saves are made
// because the second one replaces ".bak", and the user's broken text must outlive that too.
TEST_F(ControlsFile, BrokenFileWithoutBackupSurvivesTwoSaves) {
    cvtest::write_file(file(), "{broken");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(load_controls(file()));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("using the default controls"), std::string::npos) << err;
    ASSERT_TRUE(save_controls(file()));
    ASSERT_TRUE(save_controls(file()));
    EXPECT_EQ(cvtest::read_file(file("controls.json.damaged.bak")), "{broken");
}

// The write of the temporary file fails with ENOSPC. The main file and the backup must both stay
// as they were, and the message must say that the previous file was kept.
TEST_F(ControlsFile, FullDiskSaveSaysSoAndLeavesNoTemp) {
    write(keyboard_a(31));
    // Not valid JSON, which does no harm because the main file loads and the backup is not needed.
    // It only has to be recognisable afterwards.
    cvtest::write_file(file("controls.json.bak"), "old");
    ASSERT_TRUE(load_controls(file()));
    // Limited to paths with ".temp", the file that a save writes first.
    cvtest::InjectedFileFault fault(vuderu::FileOperation::write, ENOSPC, ".temp");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(save_controls(file()));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Could not save the controls: Could not write \"" + file().string() +
                       "\": the disk is full (No space left on device); the previous file was kept."),
              std::string::npos) << err;
    EXPECT_EQ(cvtest::read_file(file()), kMainText);
    EXPECT_EQ(cvtest::read_file(file("controls.json.bak")), "old");
    EXPECT_FALSE(std::filesystem::exists(file("controls.json.temp")));
}

// The same failure from a real file system that runs full. No earlier file exists here, so the
// message ends differently from the one in the injected case.
TEST_F(ControlsFile, FullTmpfsSaveSaysSoAndLeavesNoTemp) {
    cvtest::SmallTmpfs disk(dir_ / "small", 4096);  // one page: the file, then nothing
    // Mounting may not be possible where the tests run; the test is then skipped with the reason.
    if (!disk.mounted()) GTEST_SKIP() << disk.why_not() << "; the injected full disk covers it";
    const std::filesystem::path path = dir_ / "small" / "controls.json";
    // Gives the save two full profiles to write, whose indented text outgrows the single page.
    create_sp_profiles();
    testing::internal::CaptureStderr();
    const bool saved = save_controls(path);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(saved);
    EXPECT_NE(err.find("the disk is full (No space left on device); no file was written"), std::string::npos) << err;
    EXPECT_TRUE(std::filesystem::is_empty(dir_ / "small"));
}
