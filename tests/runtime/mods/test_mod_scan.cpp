// The scan of the mods folder and the restore of "mods.json" after it.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/config_path.h"
#include "runtime/mods/mod_registry.h"
#include "tests/runtime/mods/mod_test_registry.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_writer.h"

using namespace vuderu;
using namespace vuderu::mods;
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::string scan_manifest(const std::string& id, bool enabled_by_default = true) {
    return json{{"game_id", "g"},
                {"id", id},
                {"display_name", "Mod " + id},
                {"version", "1.0.0"},
                {"authors", {"me"}},
                {"minimum_vuderu_version", "0.1.0"},
                {"enabled_by_default", enabled_by_default},
                {"config_schema",
                 {{"options", {{{"id", "level"}, {"name", "Level"}, {"type", "Number"}, {"default", 2}}}}}}}
        .dump();
}

std::set<std::string> sorted(const std::unordered_set<std::string>& s) { return {s.begin(), s.end()}; }

class ModScan : public testing::Test {
protected:
    cvtest::TempDir config;
    fs::path mods() const { return config / "mods"; }

    void SetUp() override {
        register_config_path(config.path());
        fs::create_directories(mods());
        fs::create_directories(config / "mod_config");
    }
    void prepare(ModRegistry& r) {
        r.register_mod_game_id("g");
        r.set_mods_config_path(config / "mods.json");
        r.set_mod_config_directory(config / "mod_config");
    }
    void package(const std::string& file, const std::string& id, bool enabled_by_default = true) {
        cvtest::write_file(mods() / file, cvtest::make_zip({{"mod.json", scan_manifest(id, enabled_by_default)}}));
    }
    // Scan and restore, as the start-up does.
    void scan(ModRegistry& r) {
        r.scan_mods_folder(mods());
        r.restore_mods_config();
    }
};

}  // namespace

TEST_F(ModScan, LinesInListingOrder) {
    package("a.nrm", "a");
    package("B.NRM", "b");
    cvtest::write_file(mods() / "notes.txt", "hello");
    package("x.offline.nrm", "x");
    fs::create_directories(mods() / "tools");
    cvtest::write_file(mods() / "tools" / "mod.json", scan_manifest("tools"));
    std::string expected;
    for (const fs::directory_entry& entry : fs::directory_iterator(mods())) {
        const std::string name = entry.path().filename().string();
        if (name == "B.NRM") {
            // Why it is no mod, in the installer's and the mods page's words.
            expected += "Skipping non-mod B.NRM: a package's name ends in \".nrm\", in those letters\n";
        } else if (name == "notes.txt") {
            expected += "Skipping non-mod " + name + "\n";
        } else {
            expected += "Opening mod " + entry.path().stem().string() + "\n";
        }
    }
    ModRegistry r{WithoutSaveThread{}};
    prepare(r);
    testing::internal::CaptureStdout();
    const auto failures = r.scan_mods_folder(mods());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), expected);
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(r.num_opened_mods(), 3u);
    EXPECT_TRUE(r.find_mod("x").has_value());
}

TEST_F(ModScan, RestoreSortsUnlistedFirstAndEnablesStoredIds) {
    for (const char* id : {"a", "b", "c"}) {
        fs::create_directories(mods() / id);
        cvtest::write_file(mods() / id / "mod.json", scan_manifest(id));
    }
    cvtest::write_file(config / "mods.json",
                       R"({"enabled_mods": ["a", "gone"], "latest_game_mode": "c", "mod_order": ["c", "gone", "a"]})");
    ModRegistry r{WithoutSaveThread{}};
    prepare(r);
    std::string param;
    for (const char* id : {"a", "b", "c"}) {
        ASSERT_EQ(r.open_mod_from_path(mods() / id, param, {}, true), ModOpenError::Good);
    }
    r.restore_mods_config();
    EXPECT_EQ(cvtest::order_ids(r), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(r.get_mod_order_index("a"), 2);
    // b is unlisted and enabled by default; c is listed, so its default does not count.
    EXPECT_EQ(sorted(r.enabled_mods), (std::set<std::string>{"a", "b"}));
    EXPECT_EQ(r.latest_game_mode, "c");
    EXPECT_TRUE(cvtest::drain_requests(r).empty());
}

TEST_F(ModScan, ScanningAgainGivesTheSameState) {
    package("one.nrm", "one");
    package("two.nrm", "two", false);
    package("three.nrm", "three");
    cvtest::write_file(config / "mods.json", R"({"enabled_mods": ["two"], "mod_order": ["three", "one"]})");
    ModRegistry r{WithoutSaveThread{}};
    prepare(r);
    scan(r);
    const auto order = cvtest::order_ids(r);
    const auto enabled = sorted(r.enabled_mods);
    EXPECT_EQ(order, (std::vector<std::string>{"two", "three", "one"}));
    EXPECT_EQ(enabled, (std::set<std::string>{"two"}));
    scan(r);
    EXPECT_EQ(cvtest::order_ids(r), order);
    EXPECT_EQ(sorted(r.enabled_mods), enabled);
}

TEST_F(ModScan, ARestartRestoresWhatTheSaveThreadWrote) {
    package("one.nrm", "one");
    package("two.nrm", "two");
    package("three.nrm", "three", false);
    std::vector<std::string> order;
    {
        ModRegistry r;
        prepare(r);
        scan(r);
        r.enable_mod("one", false, true);
        r.enable_mod("three", true, true);
        r.set_mod_index("g", "three", 0);
        r.set_mod_config_value("two", "level", 9.0);
        r.set_latest_game_mode("two");
        order = cvtest::order_ids(r);
        EXPECT_EQ(order.front(), "three");
    }  // the save thread writes on its way out
    ModRegistry r{WithoutSaveThread{}};
    prepare(r);
    scan(r);
    EXPECT_EQ(cvtest::order_ids(r), order);
    EXPECT_EQ(sorted(r.enabled_mods), (std::set<std::string>{"two", "three"}));
    EXPECT_EQ(r.latest_game_mode, "two");
    EXPECT_EQ(r.get_mod_config_value("two", "level"), config::ConfigValue(9.0));
}

// A rescan a moment after the player's changes, before the save thread has
// written them (it writes a moment after the last change), keeps them: the
// mods opened before it keep their choices, the file speaks for a mod new to
// the folder. A new choices file is read afresh.
TEST_F(ModScan, ARescanBeforeTheSaveKeepsThePlayersChoices) {
    package("one.nrm", "one");
    package("two.nrm", "two");
    package("three.nrm", "three", false);
    cvtest::write_file(config / "mods.json",
                       R"({"enabled_mods": ["one", "two", "four"], "latest_game_mode": "story", "mod_order": ["one", "two", "three", "four"]})");
    ModRegistry r{WithoutSaveThread{}};  // nothing is written
    prepare(r);
    scan(r);
    ASSERT_EQ(sorted(r.enabled_mods), (std::set<std::string>{"one", "two"}));
    r.enable_mod("one", false, true);
    r.enable_mod("three", true, true);
    r.set_mod_index("g", "three", 0);
    r.set_latest_game_mode("arena");
    package("four.nrm", "four", false);  // new to the folder, enabled in the file
    scan(r);
    EXPECT_EQ(cvtest::order_ids(r), (std::vector<std::string>{"three", "one", "two", "four"}));
    EXPECT_EQ(sorted(r.enabled_mods), (std::set<std::string>{"two", "three", "four"}));
    EXPECT_EQ(r.latest_game_mode, "arena");

    cvtest::TempDir other;
    cvtest::write_file(other / "mods.json", R"({"enabled_mods": ["one"], "mod_order": ["two", "one"]})");
    r.set_mods_config_path(other / "mods.json");
    r.scan_mods_folder(mods());
    r.set_mods_config_path(other / "mods.json");  // the same file: the choices stay kept
    r.restore_mods_config();
    EXPECT_EQ(cvtest::order_ids(r), (std::vector<std::string>{"three", "one", "two", "four"})) << "the same file";
    cvtest::TempDir third;
    cvtest::write_file(third / "mods.json", R"({"enabled_mods": ["one"], "mod_order": ["two", "one"]})");
    r.scan_mods_folder(mods());
    r.set_mods_config_path(third / "mods.json");
    r.restore_mods_config();
    // The file's order after the mods it does not list (in the folder's order).
    const std::vector<std::string> order = cvtest::order_ids(r);
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(order.begin() + 2, order.end()), (std::vector<std::string>{"two", "one"}))
        << "another file";
    EXPECT_EQ(sorted(r.enabled_mods), (std::set<std::string>{"one"}));
}

// A save asked for while a scan is between forgetting the opened mods and
// restoring the choices (the menus' thread may ask for one at any time) writes
// nothing then: what the registry holds meanwhile is a part of the mods and none
// of their choices, and the restore would read that back as the player's. Once
// the restore has ended the save is made, of the choices as they were.
TEST_F(ModScan, ASaveAskedForDuringAScanWaitsForTheRestore) {
    package("one.nrm", "one");
    package("two.nrm", "two");
    package("three.nrm", "three");
    const std::string stored = R"({"enabled_mods": ["one", "two"], "mod_order": ["two", "one", "three"]})";
    cvtest::write_file(config / "mods.json", stored);
    ModRegistry r{WithoutSaveThread{}};
    prepare(r);
    scan(r);
    ASSERT_EQ(sorted(r.enabled_mods), (std::set<std::string>{"one", "two"}));
    const json before = json::parse(cvtest::read_file(config / "mods.json"));

    r.scan_mods_folder(mods());  // forgotten and opened again; not restored yet
    ConfigSaveState state;
    state.save_mods_config_pending = true;
    r.flush_config_saves(state);
    EXPECT_EQ(json::parse(cvtest::read_file(config / "mods.json")), before) << "written mid-scan";

    r.restore_mods_config();
    EXPECT_EQ(sorted(r.enabled_mods), (std::set<std::string>{"one", "two"}));
    EXPECT_EQ(cvtest::order_ids(r), (std::vector<std::string>{"two", "one", "three"}));
    const std::vector<size_t> asked = cvtest::drain_requests(r);
    ASSERT_EQ(asked.size(), 1u) << "the save put off is asked for again";
    EXPECT_EQ(asked[0], ModConfigQueueRequest(ModConfigQueueSave{}).index());
    state.save_mods_config_pending = true;
    r.flush_config_saves(state);
    const json after = json::parse(cvtest::read_file(config / "mods.json"));
    EXPECT_EQ(std::set<std::string>(after.at("enabled_mods").begin(), after.at("enabled_mods").end()),
              (std::set<std::string>{"one", "two"}));
    EXPECT_EQ(after.at("mod_order"), json({"two", "one", "three"}));
}
