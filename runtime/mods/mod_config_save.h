#pragma once
// The user's mod choices on disk: "mods.json" (the enabled mods, the game mode
// started last, the mod order) and each mod's option file in "mod_config". No
// registry call writes a file: each change queues a request, and the registry's
// save thread writes once the requests have paused for a second, so that a burst
// of changes costs one write per file.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <unordered_set>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace vuderu::mods {

struct ModConfigQueueSaveMod {
    std::string mod_id;  // this mod's option values changed
};
struct ModConfigQueueSave {};  // the enabled set or the mod order changed
struct ModConfigQueueEnd {};   // stop the thread
struct ModConfigSetLatestGamemode {};  // the latest game mode changed (the value stays in the registry)
using ModConfigQueueRequest =
    std::variant<ModConfigQueueSaveMod, ModConfigQueueSave, ModConfigQueueEnd, ModConfigSetLatestGamemode>;

// How long the requests must pause before the thread writes.
inline constexpr std::chrono::microseconds kConfigSaveQuietTime{1000000};

// Where the save thread takes its requests from: the registry's queue, or a test's
// script of requests in virtual time.
class ConfigRequestSource {
public:
    virtual ~ConfigRequestSource() = default;
    // Waits as long as it takes for the next request.
    virtual void wait(ModConfigQueueRequest& out) = 0;
    // Waits at most `timeout`; false when none came.
    virtual bool wait_for(ModConfigQueueRequest& out, std::chrono::microseconds timeout) = 0;
};

// What the thread has gathered and not written yet.
struct ConfigSaveState {
    std::unordered_set<std::string> pending_mod_ids;
    bool save_mods_config_pending = false;
    bool active = true;
};

// The save thread's loop: gathers requests; once a full quiet time passes without
// one, calls `flush`. An end request writes what is pending, then returns.
void run_config_save_loop(ConfigRequestSource& source, const std::function<void(ConfigSaveState&)>& flush);

// Reads one JSON value from the start of the file at `path` (what follows it is
// ignored), or from its ".bak" copy when the file is missing or does not parse.
// A file that exists but does not parse is moved aside (".damaged.bak") so that the
// next save cannot push the good ".bak" out.
bool read_json_with_backup(const std::filesystem::path& path, nlohmann::json& out);

// Reads "mods.json" into the three outputs; members that are absent, or of a type
// that cannot be used, leave their output as described in the reader. False, with
// nothing changed, when neither the file nor its ".bak" holds JSON.
bool load_mods_config(const std::filesystem::path& path, std::unordered_set<std::string>& enabled_mods,
                      std::vector<std::string>& mod_order, std::string& latest_game_mode);

// Writes "mods.json" (".temp", ".bak", rename); false when it could not, with
// the reason in `reason` when given. A failed write leaves the last good file.
bool save_mods_config(const std::filesystem::path& path, const std::string& latest_game_mode,
                      const std::unordered_set<std::string>& enabled_mods, const std::vector<std::string>& mod_order,
                      std::string* reason = nullptr);

// Tells the player (the error report of the runtime's hooks, else standard error)
// that "mods.json" could not be written, for `reason`: while the program runs the
// choices are written again later; `at_end`, they are lost.
void tell_mods_config_failure(const std::string& reason, bool at_end);

}  // namespace vuderu::mods
