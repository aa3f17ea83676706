#include "frontend/prompts.h"

#include <mutex>

#include "frontend/mod_menu.h"
#include "frontend/prompt.h"
#include "frontend/ui_context.h"
#include "runtime/game_registry.h"
#include "runtime/mods/mod_registry.h"
#include "services/runtime_start.h"

namespace vuderuui {

void open_quit_game_prompt() {
    open_prompt("Are you sure you want to quit?", "Any progress since your last save will be lost.", "Quit", "Cancel",
                [] { vuderu::quit(); }, [] {}, ButtonStyle::Danger, ButtonStyle::Tertiary, 1);
}

void overwrite_staged_mods(const StagedInstall& install) {
    bool replaced = false;
    {
        // Decided under the registry's lock, which a game start holds while it
        // loads the mods: no load slips in between the check and the files'
        // replacement. The registry forgets the mods it opened so their files may
        // be replaced; it refuses while mods are loaded.
        std::lock_guard lock(vuderu::mods::mod_registry_mutex());
        if (!vuderu::is_game_started() && mod_registry_clear_opened_mods()) {
            complete_staged_install(install);
            replaced = true;
        }
    }
    if (!replaced) {
        // The staged files take their place at the next start.
        open_info_prompt("Mods Not Replaced Yet",
                         "A game has started: the mods you dropped will replace the installed ones the next time "
                         "the program starts.",
                         "OK", [] {});
        return;
    }
    ContextId open = try_close_current_context();
    update_mod_list(true);
    if (!open.is_null()) open.open();
}

void cancel_staged_mods(const StagedInstall& install) { discard_staged_install(install); }

void open_overwrite_mods_prompt(const StagedInstall& install) {
    std::string body = "Some of the mods you dropped are already installed. Do you want to replace them?";
    if (vuderu::is_game_started())
        body += "\nA game is running: the mods will be replaced the next time the program starts.";
    open_prompt("Overwrite Mods?", body, "Overwrite", "Cancel", [install] { overwrite_staged_mods(install); },
                [install] { cancel_staged_mods(install); }, ButtonStyle::Danger, ButtonStyle::Tertiary, 1);
}

}  // namespace vuderuui
