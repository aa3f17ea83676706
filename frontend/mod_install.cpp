#include "frontend/mod_install.h"

#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>

#include "common/log.h"
#include "common/printable.h"
#include "frontend/box_text.h"
#include "frontend/config_modal.h"
#include "frontend/frontend_system.h"
#include "frontend/mod_menu.h"
#include "frontend/prompt.h"
#include "frontend/ui_actions.h"
#include "frontend/ui_context.h"
#include "frontend/ui_state.h"
#include "runtime/game_registry.h"
#include "runtime/mods/mod_registry.h"

namespace vuderuui {
namespace {

namespace fs = std::filesystem;

std::string join_lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty()) text += '\n';
        text += line;
    }
    return text;
}

std::string installed_names(const ModInstallBatch& batch) {
    std::string names;
    for (const PendingModInstall& record : batch.pending) {
        if (!names.empty()) names += ", ";
        const std::u8string name = record.target_path.filename().u8string();
        names += std::string(name.begin(), name.end());
    }
    return names;
}

using detail::OpenQuestion;


bool answer(const std::shared_ptr<OpenQuestion>& question) {
    if (question->answered.exchange(true)) return false;
    std::lock_guard lock(detail::mods_state().question_mutex);
    if (detail::mods_state().question == question) detail::mods_state().question.reset();
    return true;
}

// A drop while the question is up (or whose opening the UI has not made yet)
// cancels it here, before staging: the prompt overlay cancels a replaced
// prompt only in the UI's pass, which may come after the new batch has staged
// files of the same names.
void withdraw_open_question() {
    std::shared_ptr<OpenQuestion> question;
    {
        std::lock_guard lock(detail::mods_state().question_mutex);
        question = std::move(detail::mods_state().question);
    }
    if (!question || question->answered.exchange(true)) return;
    std::vector<std::string> ignored;
    cancel_mod_install(question->batch, ignored);
}

// The settings on the mods tab, alone on screen.
void show_mods_page() {
    ContextId modal = config::get_modal_context();
    modal.open();
    try {
        config::select_tab("mods");
    } catch (...) {
        modal.close();
        throw;
    }
    modal.close();
    hide_all_contexts();
    config::open_modal();
}

void bring_up_mods_page() {
    auto failure = std::make_shared<std::exception_ptr>();
    const bool ran = run_on_ui_thread([failure] {
        try {
            show_mods_page();
        } catch (const std::exception& e) {
            cvlog::log(cvlog::Mods, "the mods page cannot be shown: %s", cvlog::printable(e.what()).c_str());
            *failure = std::current_exception();
        }
    });
    if (ran && *failure) std::rethrow_exception(*failure);
}

// Has the mods page rescan, with the calling thread's context closed meanwhile.
void refresh_mod_list() {
    ContextId open = try_close_current_context();
    update_mod_list(true);
    if (!open.is_null()) open.open();
}

// The entries the batch refused come first: the user is told of them once the
// rest is in place.
void report_commit(const ModInstallBatch& batch, const std::vector<std::string>& commit_messages) {
    refresh_mod_list();
    cvlog::log(cvlog::Mods, "mods installed: %s", cvlog::printable(installed_names(batch)).c_str());
    std::vector<std::string> messages = batch.refused;
    messages.insert(messages.end(), commit_messages.begin(), commit_messages.end());
    if (messages.empty()) return;
    const std::string text = join_lines(messages);
    cvlog::log(cvlog::Mods, "mods not put in place: %s", cvlog::printable(text).c_str());
    open_info_prompt("Error Installing Mods", cut_prompt_text(text), "OK", nullptr, ButtonStyle::Tertiary);
}

// "Overwrite": decided under the registry's lock, which a game's start holds
// while it loads the mods, so no load slips between the check and the files'
// replacement. Once a game has started (the question may outlive a start), or
// while mods are loaded, nothing is installed and the user is told.
void overwrite_mods(const ModInstallBatch& batch) {
    std::vector<std::string> messages;
    bool committed = false;
    {
        std::lock_guard lock(vuderu::mods::mod_registry_mutex());
        if (!vuderu::is_game_started() && mod_registry_clear_opened_mods()) {
            commit_mod_install(batch, messages);
            committed = true;
        }
    }
    if (!committed) {
        cancel_mod_install(batch, messages);
        cvlog::log(cvlog::Mods, "a game has started: the mods were not installed");
        open_info_prompt("Mods Not Installed",
                         "A game has started, so nothing was installed. Install the mods again before starting a "
                         "game.",
                         "OK", nullptr, ButtonStyle::Tertiary);
        return;
    }
    report_commit(batch, messages);
}

void ask_before_overwriting(const ModInstallBatch& batch, const std::vector<ModOverwrite>& lines) {
    std::vector<std::string> texts;
    for (const ModOverwrite& line : lines) texts.push_back(mod_overwrite_text(line));
    auto question = std::make_shared<OpenQuestion>();
    question->batch = batch;
    {
        std::lock_guard lock(detail::mods_state().question_mutex);
        detail::mods_state().question = question;
    }
    const std::string text = join_lines(texts);
    cvlog::log(cvlog::Mods, "mods to overwrite: %s", cvlog::printable(text).c_str());
    open_prompt(
        "Overwrite Mods?", cut_prompt_text(text), "Overwrite", "Cancel",
        [batch, question] {
            if (answer(question)) overwrite_mods(batch);
        },
        [batch, question] {
            if (!answer(question)) return;
            std::vector<std::string> ignored;
            cancel_mod_install(batch, ignored);
        },
        ButtonStyle::Success, ButtonStyle::Danger, 1);
}

}  // namespace

std::vector<ModOverwrite> collect_mod_overwrites(const ModInstallBatch& batch) {
    std::vector<ModOverwrite> lines;
    for (const PendingModInstall& record : batch.pending) {
        if (!record.replaces_existing) continue;
        const std::u8string name = record.target_path.filename().u8string();
        const std::string id = vuderu::mods::get_mod_id_from_filename(std::string(name.begin(), name.end()));
        const std::optional<vuderu::mods::ModDetails> installed =
            id.empty() ? std::nullopt : vuderu::mods::get_mod_details(id);
        if (installed)
            lines.push_back({installed->display_name, record.display_name, installed->version, record.version});
        else
            lines.push_back({"?", record.display_name, vuderu::VersionNumber{0, 0, 0, ""}, record.version});
    }
    return lines;
}

std::string mod_overwrite_text(const ModOverwrite& line) {
    const std::string old_version = line.old_version.to_string();
    const std::string new_version = line.new_version.to_string();
    if (line.old_display_name == line.new_display_name)
        return line.old_display_name + " (" + old_version + " -> " + new_version + ")";
    return line.old_display_name + " (" + old_version + ") -> " + line.new_display_name + " (" + new_version + ")";
}

void drop_files(const std::vector<fs::path>& paths) {
    // A drop of text alone begins and completes with no file: nothing to install.
    if (paths.empty() || vuderu::is_game_started()) return;
    withdraw_open_question();
    bring_up_mods_page();
    open_notification("Installing Mods", "Please Wait");
    ModInstallBatch batch;
    prepare_mod_install(paths, batch);
    close_prompt();
    if (!batch.errors.empty()) {
        std::vector<std::string> lines = batch.errors;
        lines.insert(lines.end(), batch.refused.begin(), batch.refused.end());
        const std::string text = join_lines(lines);
        cvlog::log(cvlog::Mods, "mods not installed: %s", cvlog::printable(text).c_str());
        open_info_prompt("Error Installing Mods", cut_prompt_text(text), "OK", nullptr, ButtonStyle::Tertiary);
        std::vector<std::string> ignored;
        cancel_mod_install(batch, ignored);
        return;
    }
    const std::vector<ModOverwrite> lines = collect_mod_overwrites(batch);
    if (!lines.empty()) {
        ask_before_overwriting(batch, lines);
        return;
    }
    std::vector<std::string> messages;
    commit_mod_install(batch, messages);
    report_commit(batch, messages);
}

}  // namespace vuderuui
