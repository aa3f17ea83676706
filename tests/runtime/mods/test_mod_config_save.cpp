// "mods.json" and the mods' option files: the reader's tolerance, the writer,
// the save thread's quiet second in virtual time (and once in real time), and
// choices that come back after a restart.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/config_path.h"
#include "runtime/mods/mod_config_save.h"
#include "runtime/mods/mod_registry.h"
#include "tests/runtime/fresh_runtime_system.h"
#include "tests/runtime/mods/mod_test_registry.h"
#include "tests/support/file_faults.h"
#include "tests/support/temp_dir.h"

using namespace vuderu;
using namespace vuderu::mods;
namespace fs = std::filesystem;
using std::chrono::microseconds;

// Checks how the mod choices and the mods' option values reach the disk and come back. The first
// tests call the loader and writer directly on files in a temporary folder. The middle ones run
// the save loop on the test's thread: scripted actions change the registry, which queues requests,
// the loop takes them through a source with a virtual clock, and a callback records the time and
// contents of a flush before the registry carries it out. The last ones start the registry's real
// thread. Script events must be added in order of time, the end request last.
TEST(ModsConfigFile, ReaderTable) {
    // The expected columns follow three different rules. Enabled ids are added to the set, so
    // "keep" survives, but an array with one wrong element adds none of its ids. An order array
    // replaces the old order and ends up empty if an element has the wrong type, while a value
    // that is no array leaves [o1]. A game mode of the wrong type becomes the empty string; a
    // missing key leaves "before".
    struct Row {
        const char* name;
        const char* file;    // null: no file
        const char* backup;  // null: no ".bak"
        // True once a file parses, even if nothing in it can be used: the row with a root array
        // returns true and changes nothing.
        bool result;
        std::set<std::string> enabled;
        std::vector<std::string> order;
        std::string latest;
        bool damaged = false;  // a main file that cannot be read is reported and kept aside
    };
    // Before each read: enabled {keep}, order [o1], latest "before".
    const Row rows[] = {
        {"whole", R"({"enabled_mods": ["a", "b"], "latest_game_mode": "m", "mod_order": ["b", "a"]})", nullptr, true,
         {"keep", "a", "b"}, {"b", "a"}, "m"},
        {"enabled mixes types", R"({"enabled_mods": ["a", 1]})", nullptr, true, {"keep"}, {"o1"}, "before"},
        {"order mixes types", R"({"mod_order": ["a", 2]})", nullptr, true, {"keep"}, {}, "before"},
        {"order is a string", R"({"mod_order": "a"})", nullptr, true, {"keep"}, {"o1"}, "before"},
        {"latest is a number", R"({"latest_game_mode": 5})", nullptr, true, {"keep"}, {"o1"}, ""},
        {"root array", "[1, 2]", nullptr, true, {"keep"}, {"o1"}, "before"},
        {"text after the value", R"({"latest_game_mode": "x"} and more)", nullptr, true, {"keep"}, {"o1"}, "x"},
        {"broken file, good backup", R"({"enabled_mods": [)", R"({"mod_order": ["z"]})", true, {"keep"}, {"z"},
         "before", true},
        {"missing file, good backup", nullptr, R"({"latest_game_mode": "bak"})", true, {"keep"}, {"o1"}, "bak"},
        {"nothing readable", "{", "also broken", false, {"keep"}, {"o1"}, "before", true},
        {"no files", nullptr, nullptr, false, {"keep"}, {"o1"}, "before"},
    };
    for (const Row& row : rows) {
        cvtest::TempDir dir;
        const fs::path path = dir / "mods.json";
        if (row.file != nullptr) cvtest::write_file(path, row.file);
        if (row.backup != nullptr) cvtest::write_file(dir / "mods.json.bak", row.backup);
        std::unordered_set<std::string> enabled{"keep"};
        std::vector<std::string> order{"o1"};
        std::string latest = "before";
        testing::internal::CaptureStderr();
        EXPECT_EQ(load_mods_config(path, enabled, order, latest), row.result) << row.name;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said.find("cannot be read") != std::string::npos, row.damaged) << row.name << "\n" << said;
        // The count must stay what the row put there: a damaged main file moves to another name,
        // and the backup is read without being copied into its place. "broken file, good backup"
        // starts with two files and ends with two.
        size_t files = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) ++files;
        EXPECT_EQ(files, size_t{row.file != nullptr} + size_t{row.backup != nullptr}) << row.name << ": kept aside, not added";
        EXPECT_EQ(std::set<std::string>(enabled.begin(), enabled.end()), row.enabled) << row.name;
        EXPECT_EQ(order, row.order) << row.name;
        EXPECT_EQ(latest, row.latest) << row.name;
    }
}

// Something at the file's place that is no file (a folder) is not ours to
// move aside: it is left where it is and the backup is read.
TEST(ModsConfigFile, AFolderInTheFilesPlaceIsLeftAlone) {
    cvtest::TempDir dir;
    const fs::path path = dir / "mods.json";
    // This makes "mods.json" itself a folder, as the parent of "inside". The inner folder is the
    // witness: had the reader moved the outer one, it would no longer be found under this path.
    fs::create_directories(path / "inside");
    cvtest::write_file(dir / "mods.json.bak", R"({"latest_game_mode": "bak"})");
    std::unordered_set<std::string> enabled;
    std::vector<std::string> order;
    std::string latest;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(load_mods_config(path, enabled, order, latest));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(latest, "bak");
    EXPECT_TRUE(fs::is_directory(path / "inside"));
    EXPECT_EQ(said.find("cannot be read"), std::string::npos) << said;
}

// Two saves in a row: the second turns the first one's file into the backup, so "first" is
// expected in the ".bak" and the empty game mode in the main file.
TEST(ModsConfigFile, WrittenFileReadsBackAndKeepsTheOldOneAsBackup) {
    cvtest::TempDir dir;
    const fs::path path = dir / "mods.json";
    ASSERT_TRUE(save_mods_config(path, "first", {"a"}, {"b", "a"}));
    ASSERT_TRUE(save_mods_config(path, "", {"a", "c"}, {"c", "b", "a"}));
    // Compares the exact text: four spaces of indent, this order of keys, no newline at the end.
    // The enabled ids come from an unordered set and may be written in either order, so they are
    // taken from the file itself; the mod order is a list and is spelled out.
    EXPECT_EQ(cvtest::read_file(path),
              "{\n    \"enabled_mods\": [\n        \"" +
                  nlohmann::json::parse(cvtest::read_file(path))["enabled_mods"][0].get<std::string>() +
                  "\",\n        \"" +
                  nlohmann::json::parse(cvtest::read_file(path))["enabled_mods"][1].get<std::string>() +
                  "\"\n    ],\n    \"latest_game_mode\": \"\",\n    \"mod_order\": [\n        \"c\",\n        "
                  "\"b\",\n        \"a\"\n    ]\n}");
    std::unordered_set<std::string> enabled;
    std::vector<std::string> order;
    // Starts as "x" so that the check for "" below proves a stored empty string overwrites the old
    // value instead of counting as absent.
    std::string latest = "x";
    ASSERT_TRUE(load_mods_config(path, enabled, order, latest));
    // The text comparison above accepts whatever ids the file holds, so the ids themselves are
    // checked here.
    EXPECT_EQ(enabled, (std::unordered_set<std::string>{"a", "c"}));
    EXPECT_EQ(order, (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(latest, "");
    EXPECT_EQ(nlohmann::json::parse(cvtest::read_file(dir / "mods.json.bak"))["latest_game_mode"], "first");
    EXPECT_FALSE(fs::exists(dir / "mods.json.temp"));
    // Into a folder that is not there: refused, nothing left behind.
    EXPECT_FALSE(save_mods_config(dir / "absent" / "mods.json", "", {}, {}));
}

namespace {

// Requests in virtual time: actions (registry calls) run when the loop's wait
// reaches their time; the loop takes what they queued from the registry's queue.
class ScriptedSource : public ConfigRequestSource {
public:
    explicit ScriptedSource(ModRegistry& registry) : registry_(registry) {}
    // Events are kept in the order they are added and are not sorted, so calls must come in
    // ascending time. Adding 0.5 before the cast rounds to the nearest microsecond; without it a
    // product a hair below 600000 would be cut to 599999 and the exact flush times would not
    // match.
    void at(double seconds, std::function<void()> action) {
        script_.push_back({static_cast<int64_t>(seconds * 1e6 + 0.5), std::move(action)});
    }
    int64_t now() const { return now_; }

    // The wait without a time limit: runs events until one of them has queued a request, as an
    // action may queue nothing. With the script used up no request can come any more, so the test
    // fails and the loop is handed an end, which lets it return instead of hanging.
    void wait(ModConfigQueueRequest& out) override {
        while (!registry_.config_save_queue.try_dequeue(out)) {
            if (script_.empty()) {
                ADD_FAILURE() << "the loop waits for ever at " << now_ << " us";
                out = ModConfigQueueEnd{};
                return;
            }
            run_next();
        }
    }
    // The deadline is fixed on entry, so an action that queues nothing does not extend it. An
    // event due exactly at the deadline still runs, and a later one stays in the script while the
    // clock jumps to the deadline: entered at 0.5 s with one second, it runs an event at 1.4 s and
    // then times out at 1.5 s.
    bool wait_for(ModConfigQueueRequest& out, microseconds timeout) override {
        const int64_t deadline = now_ + timeout.count();
        while (!registry_.config_save_queue.try_dequeue(out)) {
            if (script_.empty() || script_.front().time > deadline) {
                now_ = deadline;
                return false;
            }
            run_next();
        }
        return true;
    }

private:
    struct Event {
        int64_t time;
        std::function<void()> action;
    };
    // The event is taken off the script before its action runs, so an action may itself add
    // events. The maximum keeps the clock from going back if an event's time has already passed.
    void run_next() {
        Event event = std::move(script_.front());
        script_.pop_front();
        now_ = std::max(now_, event.time);
        event.action();
    }
    ModRegistry& registry_;
    std::deque<Event> script_;
    int64_t now_ = 0;
};

// One call of the loop's flush callback: when it came and what was due. The ids are in a sorted
// set, so the order in which the mods became due plays no part in the comparison.
struct Flush {
    int64_t time_us;
    std::set<std::string> mods;
    bool mods_json;
    bool operator==(const Flush&) const = default;
};

// Lets GoogleTest print a flush in words when a comparison fails; it is found because it sits in
// the same namespace as the type.
std::ostream& operator<<(std::ostream& os, const Flush& f) {
    os << "{" << f.time_us << " us:";
    for (const std::string& m : f.mods) os << " " << m;
    return os << (f.mods_json ? " mods.json}" : "}");
}

// The option's id "level" is the one set_level() and stored_level() use, so the three must agree.
config::Config options() {
    config::Config config;
    config.add_number_option("level", "Level", "", 0, 100, 1, 0, false, 1);
    return config;
}

// What the player was told through the error report of the runtime's hooks.
std::vector<std::string> g_told;

// Also empties the list, so a test that runs several rounds can call it at the start of each and
// count messages from zero.
void tell_through_the_hooks() {
    g_told.clear();
    ModRuntimeHooks hooks;
    hooks.report_error = [](const std::string& message) { g_told.push_back(message); };
    set_mod_runtime_hooks(hooks);
}

// The words of a failed "mods.json" write: while the program runs, and at its end.
std::string told_while_running(const fs::path& path) {
    // The message names "mods.json" although the injected fault hits "mods.json.temp": the player
    // is told about the file they know, not the temporary one.
    return "Failed to write the mod choices (the enabled mods, their order and the game mode started last). "
           "Could not write \"" + path.string() + "\": the disk is full (No space left on device); the previous file "
           "was kept. They are written again at the next change, or when the program ends.";
}
std::string told_at_the_end(const fs::path& path) {
    return "Failed to write the mod choices as the program ended. Could not write \"" + path.string() +
           "\": the disk is full (No space left on device); the previous file was kept. \"mods.json\" still holds "
           "the choices saved before: the changes since then are lost.";
}

// Members are destroyed in reverse order: the registry goes first, while its folder and the
// runtime system still exist. Keep the registry declared last.
class SaveThread : public testing::Test {
protected:
    cvtest::FreshRuntimeSystem runtime;  // the config path and the hooks, this test's
    cvtest::TempDir dir;
    // Built without its own thread, so run() is the one reader of the queue and virtual time
    // decides when a flush comes.
    ModRegistry registry{WithoutSaveThread{}};

    // "mods.json" and the option files are not created here; tests rely on their absence to show
    // that nothing was written.
    void SetUp() override {
        register_config_path(dir.path());
        fs::create_directories(dir / "mod_config");
        registry.set_mods_config_path(dir / "mods.json");
        registry.set_mod_config_directory(dir / "mod_config");
        cvtest::add_mod(registry, {"a"}, options());
        cvtest::add_mod(registry, {"b"}, options());
    }
    // Records what is due before flushing, because the flush changes that state. The flush itself
    // is real, so tests can look at the files afterwards. Returns once the loop has taken the end
    // request.
    std::vector<Flush> run(ScriptedSource& source) {
        std::vector<Flush> flushes;
        run_config_save_loop(source, [&](ConfigSaveState& state) {
            flushes.push_back({source.now(), {state.pending_mod_ids.begin(), state.pending_mod_ids.end()},
                               state.save_mods_config_pending});
            registry.flush_config_saves(state);
        });
        return flushes;
    }
    void set_level(const std::string& id, double level) { registry.set_mod_config_value(id, "level", level); }
    // Reads the value from the disk, not from the registry, which would hold the new level even if
    // nothing had been written.
    double stored_level(const std::string& id) {
        return nlohmann::json::parse(cvtest::read_file(dir / "mod_config" / (id + ".json")))["storage"]["level"];
    }
    // The end travels through the same queue as the changes, so it is taken after those queued
    // before it.
    void end() { registry.queue_config_request(ModConfigQueueEnd{}); }
};

}  // namespace

TEST_F(SaveThread, TenChangesInARowWriteOnceASecondAfterTheLast) {
    ScriptedSource source(registry);
    // Changes come at 0, 0.5 and so on up to 4.5 s, each restarting the quiet second, hence one
    // flush at 4.5 + 1 = 5.5 s with the last value, 9. The index is captured by value because the
    // actions run after this loop is over.
    for (int i = 0; i < 10; ++i) source.at(0.5 * i, [this, i] { set_level("a", i); });
    source.at(20, [this] { end(); });
    EXPECT_EQ(run(source), (std::vector<Flush>{{5'500'000, {"a"}, false}}));
    EXPECT_EQ(stored_level("a"), 9);
    EXPECT_FALSE(fs::exists(dir / "mod_config" / "b.json"));
    EXPECT_FALSE(fs::exists(dir / "mods.json"));
}

TEST_F(SaveThread, TwoModsHalfASecondApart) {
    ScriptedSource source(registry);
    source.at(0, [this] { set_level("a", 3); });
    source.at(0.5, [this] { set_level("b", 4); });
    // More than a second after the change to "a" but less than one after the change to "b": the
    // quiet second is shared, so "a" is still unwritten. Both go out together at 1.5 s.
    source.at(1.4, [this] { EXPECT_FALSE(fs::exists(dir / "mod_config" / "a.json")); });
    source.at(10, [this] { end(); });
    EXPECT_EQ(run(source), (std::vector<Flush>{{1'500'000, {"a", "b"}, false}}));
    EXPECT_EQ(stored_level("a"), 3);
    EXPECT_EQ(stored_level("b"), 4);
    EXPECT_FALSE(fs::exists(dir / "mods.json"));
}

TEST_F(SaveThread, EnableThenMoveWritesModsJsonOnce) {
    ScriptedSource source(registry);
    source.at(0, [this] { registry.enable_mod("a", true, true); });
    source.at(0.6, [this] { registry.set_mod_index("g", "a", 1); });
    source.at(5, [this] { registry.set_latest_game_mode("b"); });
    source.at(9, [this] { end(); });
    // The move at 0.6 s restarts the wait begun by the enabling, giving one flush at 1.6 s; the
    // game mode set at 5 s gives another at 6 s. The id sets are empty because these calls change
    // no mod's options.
    EXPECT_EQ(run(source), (std::vector<Flush>{{1'600'000, {}, true}, {6'000'000, {}, true}}));
    const auto document = nlohmann::json::parse(cvtest::read_file(dir / "mods.json"));
    EXPECT_EQ(document["enabled_mods"], nlohmann::json::array({"a"}));
    EXPECT_EQ(document["mod_order"], nlohmann::json::array({"b", "a"}));
    EXPECT_EQ(document["latest_game_mode"], "b");
}

TEST_F(SaveThread, EndRightAfterAChangeStillWritesIt) {
    ScriptedSource source(registry);
    source.at(0, [this] { set_level("a", 7); });
    source.at(0.2, [this] { end(); });
    // The end cuts the quiet second short: the flush comes at 0.2 s, not at 1 s.
    EXPECT_EQ(run(source), (std::vector<Flush>{{200'000, {"a"}, false}}));
    EXPECT_EQ(stored_level("a"), 7);
}

TEST_F(SaveThread, ModClosedBeforeTheFlushIsDropped) {
    ScriptedSource source(registry);
    source.at(0, [this] { set_level("a", 7); });
    source.at(0.5, [this] { registry.clear_opened_mods(); });
    source.at(3, [this] { end(); });
    // The id is still due when the flush comes at 1 s, but the registry no longer has the mod, so
    // it writes no file for it.
    EXPECT_EQ(run(source), (std::vector<Flush>{{1'000'000, {"a"}, false}}));
    EXPECT_FALSE(fs::exists(dir / "mod_config" / "a.json"));
}

// A write of "mods.json" that fails (a full disk) is told to the player and the
// file keeps its last good contents. The choices stay due: the end writes them
// once there is room again, or tells the player they are lost.
TEST_F(SaveThread, AFailedModsJsonWriteIsToldAndTheFileKeepsItsLastGoodContents) {
    const fs::path path = dir / "mods.json";
    for (const bool room_at_the_end : {true, false}) {
        SCOPED_TRACE(room_at_the_end ? "room again by the end" : "full to the end");
        tell_through_the_hooks();
        // Both rounds share the folder and the registry, so each begins by writing a known good
        // file, before the fault is in place.
        ASSERT_TRUE(save_mods_config(path, "earlier", {"b"}, {"a", "b"}));
        const std::string good = cvtest::read_file(path);
        // Held in an optional so that the scripted action can lift the fault in the middle of the
        // run.
        std::optional<cvtest::InjectedFileFault> full;
        full.emplace(FileOperation::write, ENOSPC, "mods.json.temp");
        ScriptedSource source(registry);
        source.at(0, [this] { registry.set_latest_game_mode("chosen"); });
        // Two seconds after the failed flush at 1 s: exactly one message means the loop has not
        // tried again on its own.
        source.at(3, [&] {
            EXPECT_EQ(g_told, std::vector<std::string>{told_while_running(path)});
            EXPECT_EQ(cvtest::read_file(path), good);
            if (room_at_the_end) full.reset();
        });
        source.at(4, [this] { end(); });
        testing::internal::CaptureStderr();
        const std::vector<Flush> flushes = run(source);
        testing::internal::GetCapturedStderr();
        full.reset();
        // No change follows the first failure, yet "mods.json" is still due at 4 s: the failed
        // flush left it pending, and the end picks it up.
        EXPECT_EQ(flushes, (std::vector<Flush>{{1'000'000, {}, true}, {4'000'000, {}, true}}));
        if (room_at_the_end) {
            EXPECT_EQ(g_told.size(), 1u);
            EXPECT_EQ(nlohmann::json::parse(cvtest::read_file(path))["latest_game_mode"], "chosen");
        } else {
            EXPECT_EQ(g_told, (std::vector<std::string>{told_while_running(path), told_at_the_end(path)}));
            EXPECT_EQ(cvtest::read_file(path), good);
        }
    }
}

// The program's orderly end writes what is due on the save thread and tells a
// failure there; the registry's destruction, once static objects are being torn
// down, only logs it (the error report may be gone by then).
TEST(SaveThreadRealTime, TheOrderlyEndWritesWhatIsDueAndTellsAFailure) {
    cvtest::FreshRuntimeSystem runtime;
    cvtest::TempDir dir;
    register_config_path(dir.path());
    const fs::path path = dir / "mods.json";
    tell_through_the_hooks();
    {
        ModRegistry registry;
        registry.set_mods_config_path(path);
        registry.set_latest_game_mode("first");
        // Must not return before the thread has written, as the next line reads the file at once.
        registry.end_config_saves();  // well within the quiet second
        EXPECT_EQ(nlohmann::json::parse(cvtest::read_file(path))["latest_game_mode"], "first");
        registry.set_latest_game_mode("after the end");  // not written: the thread has ended
        registry.end_config_saves();                     // again: nothing to do
    }
    EXPECT_EQ(nlohmann::json::parse(cvtest::read_file(path))["latest_game_mode"], "first");
    EXPECT_TRUE(g_told.empty());

    const std::string good = cvtest::read_file(path);
    for (const bool orderly : {true, false}) {
        SCOPED_TRACE(orderly ? "the orderly end" : "the registry destroyed");
        g_told.clear();
        cvtest::InjectedFileFault full(FileOperation::write, ENOSPC, "mods.json.temp");
        testing::internal::CaptureStderr();
        {
            // The inner block ends the registry's life while the fault is active and stderr is
            // captured, so the destructor's own write is covered when there was no orderly end.
            ModRegistry registry;
            registry.set_mods_config_path(path);
            registry.set_latest_game_mode("second");
            if (orderly) registry.end_config_saves();
        }
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(g_told, orderly ? std::vector<std::string>{told_at_the_end(path)} : std::vector<std::string>{});
        // The log line is expected in both rounds; the report to the player differs.
        EXPECT_NE(err.find("Could not save the mod choices: Could not write \"" + path.string() + "\""),
                  std::string::npos) << err;
        EXPECT_EQ(cvtest::read_file(path), good);
    }
}

TEST(SaveThreadRealTime, WritesAfterAQuietSecond) {
    cvtest::TempDir dir;
    register_config_path(dir.path());
    fs::create_directories(dir / "mod_config");
    ModRegistry registry;
    cvtest::add_mod(registry, {"a"}, options());
    // Taken before the change, so the measured time covers the whole quiet second.
    const auto start = std::chrono::steady_clock::now();
    registry.set_mod_config_value("a", "level", 42.0);
    const fs::path file = dir / "mod_config" / "a.json";
    EXPECT_FALSE(fs::exists(file));
    // Polls for up to 20 seconds so that a slow machine does not fail the test; the lower bound of
    // one second is what is really checked.
    while (!fs::exists(file) && std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(fs::exists(file));
    EXPECT_GE(elapsed, std::chrono::seconds(1));
}
