/*
 * Decides which screen class a HUD key has and keeps the overrides that change it.
 * resolve_hud_class starts from the built-in table and lets find_override replace the answer; an
 * atomic flag is tested first, so hud_mutex is taken only when overrides exist. load_hud_json
 * fills the override table, and save merges it back into hud.json, on the HudSaver thread when
 * asked for through save_soon. A change to the table must bring the flag up to date under the same
 * lock. The status line has its own mutex, apart from the table's.
 */
#include "port/hud/hud_classes.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <thread>
#include <unordered_set>
#include <nlohmann/json.hpp>

#include "common/log.h"
#include "common/printable.h"
#include "port/hud/hud_pass.h"
#include "port/hud_inspector.h"
#include "port/port_system.h"
#include "runtime/config_path.h"
#include "runtime/safe_file.h"

namespace cv::hud {

namespace {

constexpr const char* kClassNames[kHudClassCount] = {"center", "left", "right", "stretch", "spill"};

detail::HudState& st() { return port_system().hud; }

// The status line is written by the saving thread and read by the window.
std::mutex& status_mutex() {
    static std::mutex mutex;
    return mutex;
}
void set_status(std::string text) {
    std::lock_guard lock(status_mutex());
    st().status = std::move(text);
}

// Saves "hud.json" on a thread of its own, so that the window's frame never
// waits for the file: one save at a time, a request made meanwhile saves again
// after it (with the table as it is then). A save asked for is finished before
// the process ends.
class HudSaver {
public:
    // Lifts a hold as well as asking for the stop; otherwise run would go on waiting with a save
    // pending but held, and the join would never return.
    ~HudSaver() {
        {
            std::unique_lock lock(mutex_);
            held_ = false;
            stopping_ = true;
        }
        changed_.notify_all();
        if (thread_.joinable()) thread_.join();
    }
    // The thread starts with the first request, under the mutex, so that two callers cannot both
    // start one. Requests made before run picks up the flag merge into a single save.
    void request() {
        {
            std::lock_guard lock(mutex_);
            pending_ = true;
            if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
        }
        changed_.notify_all();
    }
    // A held save counts as pending, so this blocks until the hold is lifted.
    void wait() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [&] { return !pending_ && !saving_; });
    }
    void hold(bool on) {
        {
            std::lock_guard lock(mutex_);
            held_ = on;
        }
        changed_.notify_all();
    }

private:
    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            // While stopping, a pending save still goes first: the thread returns only when
            // nothing is pending.
            changed_.wait(lock, [&] { return (pending_ && !held_) || (stopping_ && !pending_); });
            if (!pending_) return;
            // Cleared before the save, not after it: a request that arrives while the file is
            // being written sets it again and causes another round. saving_ covers the time in
            // which pending_ is already false but the file is not done, so that wait does not
            // return early.
            pending_ = false;
            saving_ = true;
            lock.unlock();
            HudInspector::save();
            lock.lock();
            saving_ = false;
            idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_, idle_;
    std::thread thread_;
    bool pending_ = false, saving_ = false, held_ = false, stopping_ = false;
};

HudSaver& saver() {
    static HudSaver instance;
    return instance;
}

const std::unordered_map<std::string, int32_t>& builtin_hud_classes() {
    // The keys must match the text made in hud_keys.cpp letter for letter, lower-case hex digits
    // included. Content with another hash gives another key, which is not found here and counts as
    // kCenter.
    static const std::unordered_map<std::string, int32_t> table = {
        {"dl:0x030002e0#bbb8c0ba", kRight},          {"dl:0x03000f10#1427da33", kRight},
        {"dl:0x80181860#e59a0172", kLeft},           {"fill:0x00000000@197,143,277,223", kRight},
        {"tex:0x802866f8#a3036828", kLeft},          {"tex:0x80286af8#dfde6ac5", kLeft},
    };
    return table;
}

// One JSON value from the file: nothing when it cannot be opened, the parser's
// message when it does not parse. Text behind the first value is ignored.
struct JsonRead {
    bool opened = false;
    nlohmann::json value;
    std::string error;
};
// A file that does not open and one that does not parse are told apart because save starts a new
// document for the first but sets the old file aside for the second.
JsonRead read_json_file(const std::filesystem::path& path) {
    JsonRead read;
    std::ifstream in(path, std::ios::binary);
    if (!in) return read;
    read.opened = true;
    try {
        in >> read.value;
    } catch (const nlohmann::json::exception& e) {
        read.error = e.what();
    }
    return read;
}

}  // namespace

const char* hud_class_name(int32_t hud_class) {
    return hud_class >= 1 && hud_class < kHudClassCount ? kClassNames[hud_class] : kClassNames[0];
}

std::optional<int32_t> hud_class_from_name(const std::string& text) {
    for (int32_t c = 0; c < kHudClassCount; ++c)
        if (text == kClassNames[c]) return c;
    return std::nullopt;
}

int32_t builtin_hud_class(const char* key) {
    if (key == nullptr) return kCenter;
    const auto& table = builtin_hud_classes();
    const auto found = table.find(key);
    return found == table.end() ? kCenter : found->second;
}

// Leaves class_out untouched when it returns false; resolve_hud_class relies on that to keep the
// built-in class.
bool find_override(const char* key, int32_t& class_out) {
    if (key == nullptr || !inspector_enabled() || !st().overrides_present.load()) return false;
    return find_override_class(key, class_out);
}

int32_t resolve_hud_class(const char* key) {
    int32_t hud_class = builtin_hud_class(key);
    find_override(key, hud_class);
    return hud_class;
}

// The built-in table has entries, so the answer follows the inspector switch even when no override
// is set.
bool hud_rewrite_wanted() {
    return inspector_enabled() && (st().overrides_present.load() || !builtin_hud_classes().empty());
}

// kCenter is stored like the other classes: that is how a key the built-in table puts on the right
// is brought back to the centre.
void set_override(const std::string& key, int32_t hud_class) {
    std::lock_guard lock(hud_mutex());
    st().overrides[key] = hud_class;
    st().overrides_present = true;
}

// The key falls back to its built-in class. The flag goes false with the last entry, which spares
// later lookups the lock.
void remove_override(const std::string& key) {
    std::lock_guard lock(hud_mutex());
    st().overrides.erase(key);
    st().overrides_present = !st().overrides.empty();
}

void clear_overrides() {
    {
        // The inner block releases hud_mutex before set_status takes the status mutex, since no
        // other lock may be taken while hud_mutex is held.
        std::lock_guard lock(hud_mutex());
        st().overrides.clear();
        st().overrides_present = false;
    }
    set_status("overrides cleared");
}

bool find_override_class(const std::string& key, int32_t& class_out) {
    std::lock_guard lock(hud_mutex());
    const auto found = st().overrides.find(key);
    if (found == st().overrides.end()) return false;
    class_out = found->second;
    return true;
}

bool overrides_present() { return st().overrides_present.load(); }

// Returns a copy, so that save can go through it during slow file work without holding the lock.
std::unordered_map<std::string, int32_t> override_table() {
    std::lock_guard lock(hud_mutex());
    return st().overrides;
}

std::string hud_status() {
    std::lock_guard lock(status_mutex());
    return st().status;
}

std::filesystem::path hud_json_path() {
    const std::filesystem::path folder = vuderu::get_config_path();
    return folder.empty() ? folder : folder / "hud.json";
}

void load_hud_json() {
    const std::filesystem::path path = hud_json_path();
    if (path.empty()) return;
    const JsonRead read = read_json_file(path);
    if (!read.opened) return;
    if (!read.error.empty()) {
        cvlog::log(cvlog::General, "HUD inspector: could not read hud.json (%s); ignored",
                   cvlog::printable(read.error).c_str());
        return;
    }
    std::lock_guard lock(hud_mutex());
    if (read.value.is_object()) {
        // The classes are read in ascending order, so a key that stands in several arrays takes
        // the last one: in both "left" and "right" it becomes kRight.
        for (int32_t c = 0; c < kHudClassCount; ++c) {
            const auto member = read.value.find(kClassNames[c]);
            if (member == read.value.end() || !member->is_array()) continue;
            for (const auto& entry : *member)
                if (entry.is_string()) st().overrides[entry.get<std::string>()] = c;
        }
    }
    st().overrides_present = !st().overrides.empty();
    cvlog::log(cvlog::General, "HUD inspector: %zu class(es) loaded from %s", st().overrides.size(),
               cvlog::printable(path.string()).c_str());
}

void HudInspector::init() {
    const char* value = std::getenv("CV_INSPECTOR");
    // Only the first character counts. hud.json is not read in this case, and find_override
    // answers false for as long as the inspector is off.
    if (value != nullptr && value[0] == '0') {
        set_inspector_enabled(false);
        cvlog::log(cvlog::General, "HUD inspector off (CV_INSPECTOR=0)");
        return;
    }
    set_inspector_enabled(true);
    load_hud_json();
}

void HudInspector::save() {
    const std::filesystem::path path = hud_json_path();
    if (path.empty()) {
        set_status("could not write hud.json: no settings folder");
        return;
    }
    const JsonRead read = read_json_file(path);
    // A file that did not open leaves a null value here, which the is_object test further down
    // turns into an empty object.
    nlohmann::json document = read.error.empty() ? read.value : nlohmann::json::object();
    std::string kept_note;
    if (!read.error.empty()) {
        // What the file held is not lost: it stays beside the new one.
        std::error_code ec;
        const std::filesystem::path unreadable = vuderu::path_with_suffix(path, ".unreadable");
        std::filesystem::copy_file(path, unreadable, std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) {
            // Stopping here leaves hud.json untouched; going on would replace the only copy of its
            // text.
            set_status("could not keep the unreadable hud.json as " + unreadable.string() + "; nothing written");
            return;
        }
        kept_note = "; the unreadable file was kept as hud.json.unreadable";
    }
    if (!document.is_object()) document = nlohmann::json::object();
    for (const char* name : kClassNames)
        if (!document.contains(name) || !document[name].is_array()) document[name] = nlohmann::json::array();

    // Every key of the table leaves the arrays it stood in and joins its class's
    // array, in the table's order; the file's other entries stay as they were.
    // One pass over the arrays and one over the table.
    const std::unordered_map<std::string, int32_t> overrides = override_table();
    for (const char* name : kClassNames) {
        nlohmann::json& array = document[name];
        // In the loop below is_string has to be tested first, because get_ref throws for an entry
        // of another type.
        nlohmann::json kept = nlohmann::json::array();
        for (auto& entry : array)
            if (!(entry.is_string() && overrides.contains(entry.get_ref<const std::string&>())))
                kept.push_back(std::move(entry));
        array = std::move(kept);
    }
    // Runs after the removal above, so a key ends up in one class array only: moved from left to
    // right, it has already been dropped from "left" when it is appended to "right".
    for (const auto& [key, hud_class] : overrides) document[hud_class_name(hud_class)].push_back(key);

    // Bytes that are not valid UTF-8 are replaced; the strict handler would throw, and an
    // exception that leaves the saver thread ends the process.
    const std::string text = document.dump(4, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::ofstream out = vuderu::open_temp_output_file(path, std::ios::out | std::ios::binary | std::ios::trunc);
    if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the last bytes, so the stream is tested after it: a full disk may show only
    // at this point.
    out.close();
    if (!out || !vuderu::finalize_output_file(path)) {
        vuderu::discard_temp_output_file(path);
        set_status("could not write " + path.string());
        return;
    }
    set_status("saved " + std::to_string(overrides.size()) + " override(s) to hud.json" + kept_note);
}

void HudInspector::save_soon() {
    // Set before the request; the other way round, a quick save could report its result first and
    // have it overwritten by this text.
    set_status("saving hud.json");
    saver().request();
}

void wait_for_hud_saves() { saver().wait(); }

void hold_hud_saves(bool hold) { saver().hold(hold); }

// For example, "dl:0x030002e0#bbb8c0ba=left@5" gives the key before the '=', the class text "left"
// and 5 seconds. Seconds that are not a number read as 0, so the override fires on the first
// frame.
TestOverride parse_test_override(const std::string& value) {
    TestOverride test;
    const size_t equals = value.find('='), at = value.find('@');
    if (equals == std::string::npos || at == std::string::npos || at < equals) return test;
    test.well_formed = true;
    test.key = value.substr(0, equals);
    test.class_text = value.substr(equals + 1, at - equals - 1);
    test.seconds = std::strtod(value.c_str() + at + 1, nullptr);
    return test;
}

void apply_test_override() {
    static const char* const value = std::getenv("CV_TEST_HUD_OVERRIDE");
    static bool finished = value == nullptr;
    // The clock starts with the first call, not with the process.
    static const auto start = std::chrono::steady_clock::now();
    if (finished) return;
    const TestOverride test = parse_test_override(value);
    if (!test.well_formed) {
        finished = true;
        return;
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (elapsed.count() < test.seconds) return;
    // Set before the class name is looked up, so an unknown name ends the test instead of being
    // tried again on later frames.
    finished = true;
    const std::optional<int32_t> hud_class = hud_class_from_name(test.class_text);
    if (!hud_class) return;
    set_override(test.key, *hud_class);
    // set_override locks hud_mutex itself and std::mutex is not recursive, so the lock can be
    // taken only after that call.
    std::lock_guard lock(hud_mutex());
    cvlog::log(cvlog::General, "test: HUD override %s -> %s", test.key.c_str(), test.class_text.c_str());
}

}  // namespace cv::hud
