/*
 * Keeps the mod choices on disk: it decides when they are written, reads them back with a fallback
 * to a backup, and reports a failed write. The loop folds queued requests into one state and hands
 * that state to a flush callback, so the loop itself touches no file. Loading goes through a
 * reader that falls back to the ".bak" copy, and saving builds the whole document in memory before
 * the file is replaced.
 */
#include "runtime/mods/mod_config_save.h"

#include <sstream>

#include <nlohmann/json.hpp>

#include "common/log.h"
#include "common/printable.h"
#include "runtime/mods/mod_runtime_hooks.h"
#include "runtime/safe_file.h"

namespace vuderu::mods {
namespace {

// Far above any "mods.json".
constexpr uint64_t kMaxModsConfigSize = 16u << 20;

// Repeated requests merge: a mod id queued five times stays one entry in the set, and both
// remaining request kinds raise the same flag, because "mods.json" is written as a whole.
void take_request(ConfigSaveState& state, const ModConfigQueueRequest& request) {
    if (const auto* save_mod = std::get_if<ModConfigQueueSaveMod>(&request)) {
        state.pending_mod_ids.insert(save_mod->mod_id);
    } else if (std::holds_alternative<ModConfigQueueEnd>(request)) {
        state.active = false;
    } else {
        state.save_mods_config_pending = true;
    }
}

bool anything_pending(const ConfigSaveState& state) {
    return !state.pending_mod_ids.empty() || state.save_mods_config_pending;
}

enum class Parsed { document, missing, unusable };

Parsed parse_one_value(const std::filesystem::path& path, nlohmann::json& out, bool* regular_file = nullptr) {
    FileContents contents = read_file_contents(path, kMaxModsConfigSize);
    // Set before the status checks, so the caller learns it for an unusable file too.
    if (regular_file != nullptr) *regular_file = contents.regular_file;
    if (contents.status == FileContents::Status::missing) return Parsed::missing;
    if (contents.status != FileContents::Status::ok) return Parsed::unusable;
    std::istringstream stream(std::move(contents.bytes));
    try {
        nlohmann::json document;
        stream >> document;  // one value; the rest of the stream is not looked at
        // Assigned only after a full parse, so `out` keeps its old value when the text is broken
        // or empty.
        out = std::move(document);
        return Parsed::document;
    } catch (const nlohmann::json::exception&) {
        return Parsed::unusable;
    }
}

}  // namespace

void run_config_save_loop(ConfigRequestSource& source, const std::function<void(ConfigSaveState&)>& flush) {
    ConfigSaveState state;
    while (state.active) {
        ModConfigQueueRequest request;
        source.wait(request);
        take_request(state, request);
        // Each request restarts the quiet time: with requests at 0, 0.4 and 0.9 seconds the flush
        // comes at 1.9. An end request leaves this loop without a flush, and the check after the
        // outer loop then writes what is pending.
        while (state.active) {
            if (source.wait_for(request, kConfigSaveQuietTime)) {
                take_request(state, request);
                continue;
            }
            // The loop never clears the pending marks; what `flush` leaves set in the state is
            // still pending at the next flush or at the end.
            flush(state);
            break;
        }
    }
    // A change made just before the end is the user's last one: write it too.
    if (anything_pending(state)) flush(state);
}

bool read_json_with_backup(const std::filesystem::path& path, nlohmann::json& out) {
    bool regular_file = false;
    const Parsed main = parse_one_value(path, out, &regular_file);
    if (main == Parsed::document) return true;
    // A missing file has nothing to move, and a path that is not a regular file stays where it is;
    // both go straight to the backup.
    if (main == Parsed::unusable && regular_file) {
        std::string error;
        const std::filesystem::path aside = keep_damaged_file(path, error);
        cvlog::log(cvlog::Mods, "\"%s\" cannot be read%s; trying its backup.", cvlog::printable(path.string()).c_str(),
                   aside.empty() ? "" : (", kept as \"" + cvlog::printable(aside.string()) + "\"").c_str());
    }
    return parse_one_value(path_with_suffix(path, ".bak"), out) == Parsed::document;
}

bool load_mods_config(const std::filesystem::path& path, std::unordered_set<std::string>& enabled_mods,
                      std::vector<std::string>& mod_order, std::string& latest_game_mode) {
    nlohmann::json document;
    if (!read_json_with_backup(path, document)) return false;
    // Valid JSON of another kind, such as an array, counts as read: the result is true and the
    // outputs stay as they were.
    if (!document.is_object()) return true;

    if (const auto it = document.find("enabled_mods"); it != document.end() && it->is_array()) {
        // Checked in full before the first insert, so ["a", 5] adds nothing. Ids are added to what
        // the set already holds.
        bool all_strings = true;
        for (const auto& element : *it) all_strings = all_strings && element.is_string();
        if (all_strings) {
            for (const auto& element : *it) enabled_mods.insert(element.get<std::string>());
        }
    }
    if (const auto it = document.find("mod_order"); it != document.end() && it->is_array()) {
        mod_order.clear();
        for (const auto& element : *it) {
            if (!element.is_string()) {
                // Unlike the enabled set, an order with one element that is not a string ends up
                // empty, not unchanged.
                mod_order.clear();
                break;
            }
            mod_order.push_back(element.get<std::string>());
        }
    }
    if (const auto it = document.find("latest_game_mode"); it != document.end()) {
        latest_game_mode = it->is_string() ? it->get<std::string>() : std::string();
    }
    return true;
}

bool save_mods_config(const std::filesystem::path& path, const std::string& latest_game_mode,
                      const std::unordered_set<std::string>& enabled_mods, const std::vector<std::string>& mod_order,
                      std::string* reason) {
    nlohmann::json document = nlohmann::json::object();  // keys sorted: the order of the file
    // Made an array up front so that an empty set is written as [] and not as null.
    document["enabled_mods"] = nlohmann::json::array();
    for (const std::string& id : enabled_mods) document["enabled_mods"].push_back(id);
    document["latest_game_mode"] = latest_game_mode;
    document["mod_order"] = mod_order;
    std::string error;
    // With the replace handler, invalid UTF-8 in an id becomes a replacement character; the
    // default handler would throw here.
    const std::string text = document.dump(4, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!replace_file(path, text, {}, error)) {
        cvlog::log(cvlog::Mods, "Could not save the mod choices: %s.", error.c_str());
        if (reason != nullptr) *reason = error;
        return false;
    }
    return true;
}

void tell_mods_config_failure(const std::string& reason, bool at_end) {
    const std::string message =
        at_end ? "Failed to write the mod choices as the program ended. " + reason +
                     ". \"mods.json\" still holds the choices saved before: the changes since then are lost."
               : "Failed to write the mod choices (the enabled mods, their order and the game mode started last). " +
                     reason + ". They are written again at the next change, or when the program ends.";
    if (const auto report = mod_runtime_hooks().report_error) {
        report(message);
    } else {
        // The message goes in as an argument, so a percent sign in `reason` is printed as it is.
        cvlog::verbatim(cvlog::Stream::Err, "%s\n", message.c_str());
    }
}

}  // namespace vuderu::mods
