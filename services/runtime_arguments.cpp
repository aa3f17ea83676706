/*
 * Turns the command line into at most one start_game call. handle_runtime_arguments first collects
 * the options, then resolves the game, then the mode within that game, and returns with a message
 * or listing as soon as one of them cannot be used. unread_runtime_arguments is a separate pass
 * that goes by the kRuntimeOptions table, while the handler compares the option names itself, so a
 * new option has to be added in both places.
 */
#include "services/runtime_arguments.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "common/log.h"
#include "runtime/dump_import.h"
#include "runtime/game_registry.h"
#include "runtime/mods/mod_registry.h"
#include "common/printable.h"

namespace vuderu {
namespace {

void list_games() {
    for (const std::string& id : registered_game_ids()) {
        const GameRecord* game = registered_game(id);
        if (game == nullptr) continue;
        cvlog::verbatim(cvlog::Stream::Err, "\"%s\" (%s)%s\n", cvlog::printable(game->mod_game_id).c_str(),
                        cvlog::printable(game->display_name).c_str(),
                        game_has_rom(id) ? "" : " (No ROM)");
    }
}

void list_modes(const std::vector<mods::ModDetails>& details) {
    for (const mods::ModDetails& d : details) {
        if (!d.custom_gamemode) continue;
        // A mod counts as on through either route; handle_runtime_arguments applies the same test
        // before it accepts a mode.
        const bool on = mods::is_mod_enabled(d.mod_id) || mods::is_mod_auto_enabled(d.mod_id);
        cvlog::verbatim(cvlog::Stream::Err, "\"%s\" (%s)%s\n", cvlog::printable(d.mod_id).c_str(),
                        cvlog::printable(d.display_name).c_str(),
                        on ? "" : " (Disabled)");
    }
}

}  // namespace

// With arguments 1 to 4 being "a --game b c" and from = 1, index 2 is an option and takes 3 with
// it, so the result is {1, 4}. An option in last place just moves i past argc and ends the loop.
std::vector<int> unread_runtime_arguments(int argc, char** argv, int from) {
    std::vector<int> unread;
    for (int i = from; i < argc; ++i) {
        const std::string arg = argv[i];
        bool read = false;
        for (const RuntimeOption& option : kRuntimeOptions) read = read || arg == option.name;
        if (read)
            ++i;  // and its value
        else
            unread.push_back(i);
    }
    return unread;
}

void handle_runtime_arguments(int argc, char** argv) {
    std::optional<std::string> game_name;
    std::optional<std::string> mode_name;
    bool mode_list = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--game") {
            if (i + 1 < argc) {
                // The next argument is the value whatever it looks like, and a repeated option
                // overwrites the earlier one.
                game_name = argv[++i];
            } else {
                cvlog::verbatim(cvlog::Stream::Err, "No argument was specified for the game. Possible options are:\n");
                list_games();
            }
        } else if (arg == "--game-mode") {
            if (i + 1 < argc) {
                mode_name = argv[++i];
            } else {
                // Only noted for now: the modes depend on the game, and --game may still follow.
                mode_list = true;
            }
        }
    }

    // No game name means no start. A bare --game has already had its listing in the loop above.
    if (!game_name) {
        if (mode_list) {
            cvlog::verbatim(cvlog::Stream::Err,
                            "No argument was specified for the game mode. The game must be specified first to show the "
                            "options.\n");
        }
        return;
    }

    std::optional<std::string> selected;
    std::string mod_game_id;
    for (const std::string& id : registered_game_ids()) {
        const GameRecord* game = registered_game(id);
        // The player names a game by its mod game id, but start_game takes the registry id, so
        // both are kept from the match.
        if (game == nullptr || game->mod_game_id != *game_name) continue;
        if (game_has_rom(id)) {
            selected = id;
            mod_game_id = game->mod_game_id;
        } else {
            cvlog::verbatim(cvlog::Stream::Err,
                            "Game \"%s\" does not have a valid ROM. Please select a ROM on the launcher first.\n",
                            cvlog::printable(*game_name).c_str());
        }
        // The first match decides. Without a ROM it leaves selected unset, so the message above is
        // followed by the general one and the list.
        break;
    }
    if (!selected) {
        cvlog::verbatim(cvlog::Stream::Err, "Game \"%s\" is not available. Possible options are:\n",
                        cvlog::printable(*game_name).c_str());
        list_games();
        return;
    }

    std::string mode;
    if (mode_name || mode_list) {
        const std::vector<mods::ModDetails> details = mods::get_all_mod_details(mod_game_id);
        // A mode name given anywhere on the line wins over a bare --game-mode.
        if (!mode_name) {
            cvlog::verbatim(cvlog::Stream::Err, "No argument was specified for the game mode. Possible options are:\n");
            list_modes(details);
            return;
        }
        bool taken = false;
        for (const mods::ModDetails& d : details) {
            // A mod with the right id that offers no game mode is passed over, and so ends up
            // reported as not available.
            if (!d.custom_gamemode || d.mod_id != *mode_name) continue;
            if (mods::is_mod_enabled(d.mod_id) || mods::is_mod_auto_enabled(d.mod_id)) {
                taken = true;
            } else {
                cvlog::verbatim(cvlog::Stream::Err,
                                "Game mode \"%s\" is disabled. Please enable it on the mods menu first.\n",
                                cvlog::printable(*mode_name).c_str());
            }
            break;
        }
        if (!taken) {
            cvlog::verbatim(cvlog::Stream::Err, "Game mode \"%s\" is not available. Possible options are:\n",
                            cvlog::printable(*mode_name).c_str());
            list_modes(details);
            return;
        }
        mode = *mode_name;
    }
    // Reached only with a game that has its ROM; mode stays empty unless an enabled one was named.
    start_game(*selected, mode);
}

}  // namespace vuderu
