#pragma once
// The launcher: the screen shown while no game runs. The program's title and
// version, an optional logo and a column of large text options: load a dump or
// start the game (directly, or through the game-mode menu when enabled mods
// offer game modes), open the controls, settings or mods tab of the
// configuration modal, quit.
//
// It lives in a UI context of its own, built once by `init_launcher_menu`; what
// it holds is decided by the init callback registered before (the port's), or
// by the default contents from the first of `launcher_games`.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "frontend/element.h"
#include "frontend/ui_ids.h"
#include "runtime/dump_import.h"
#include "runtime/game_record.h"

namespace vuderuui {

class GameModeMenu;
class GameOptionsMenu;
class Label;
class Svg;

enum class GameOptionsMenuLayout : uint32_t { Left = 0, Center = 1, Right = 2 };

// An encoded image of a game, not owned: it must outlive the menus shown with it.
using ThumbnailBytes = std::span<const uint8_t>;

// The games the default launcher offers; the port puts its one game here.
std::vector<vuderu::GameRecord>& launcher_games();

class GameOption : public Element {
public:
    GameOption(ResourceId id, Element* parent, const std::string& label, std::function<void()> pressed,
               GameOptionsMenuLayout layout);
    ~GameOption() override = default;
    void process_event(const Event& event) override;
    std::string get_type_name() const override { return "GameOption"; }

    void set_name(const std::string& text);
    void set_pressed_callback(std::function<void()> callback) { pressed_ = std::move(callback); }
    const std::string& get_label_text() const { return label_text_; }

private:
    std::string label_text_;
    std::function<void()> pressed_;
    Style hover_style_{ResourceId()};
    Style focus_style_{ResourceId()};
    Style disabled_style_{ResourceId()};
    Style hover_disabled_style_{ResourceId()};
    Label* label_ = nullptr;
};

class GameOptionsMenu : public Element {
public:
    GameOptionsMenu(ResourceId id, Element* parent, const std::string& game_id, const std::string& mod_game_id,
                    const std::string& display_name, ThumbnailBytes thumbnail, GameOptionsMenuLayout layout);
    ~GameOptionsMenu() override = default;
    std::string get_type_name() const override { return "GameOptionsMenu"; }

    GameOption* add_option(const std::string& label, std::function<void()> pressed);
    // Reads `start_label` when the game has a stored dump, else `load_label`;
    // pressing it loads a dump or starts the game.
    GameOption* add_start_game_or_load_rom_option(const std::string& load_label, const std::string& start_label);
    GameOption* add_setup_controls_option(const std::string& label);
    GameOption* add_settings_option(const std::string& label);
    GameOption* add_mods_option(const std::string& label);
    GameOption* add_exit_option(const std::string& label);
    // "Load ROM"/"Start Game", "Controls", "Settings", "Mods", "Exit".
    void add_default_options();

    const std::vector<GameOption*>& get_options() const { return options_; }
    GameOption* get_start_option() const { return start_option_; }
    bool has_rom() const { return has_rom_; }
    const std::string& get_game_id() const { return game_id_; }

private:
    GameOption* add_config_tab_option(const std::string& label, const std::string& tab_id);
    void select_rom(std::function<void(bool)> done);

    std::vector<GameOption*> options_;
    GameOption* start_option_ = nullptr;
    std::string game_id_;
    std::string mod_game_id_;
    std::string display_name_;
    ThumbnailBytes thumbnail_;
    bool has_rom_ = false;
    GameOptionsMenuLayout layout_;
};

class LauncherMenu : public Element {
public:
    LauncherMenu(ResourceId id, Element* parent, ContextId context);
    ~LauncherMenu() override = default;
    std::string get_type_name() const override { return "LauncherMenu"; }

    GameOptionsMenu* init_game_options_menu(const std::string& game_id, const std::string& mod_game_id,
                                            const std::string& display_name, ThumbnailBytes thumbnail,
                                            GameOptionsMenuLayout layout);
    // The first of `launcher_games` with the default options; nothing when the list is empty.
    void init_default_menu();
    Svg* set_logo(const std::string& svg_path);
    void remove_title();
    void show_game_mode_menu(const std::string& game_id, const std::string& display_name, ThumbnailBytes thumbnail);
    void hide_game_mode_menu();

    GameOptionsMenu* get_game_options_menu() const { return game_options_menu_; }
    GameModeMenu* get_game_mode_menu() const { return game_mode_menu_; }
    Label* get_version_label() const { return version_label_; }
    Element* get_title() const { return title_; }
    Svg* get_logo() const { return logo_; }

private:
    ContextId context_;
    Element* background_ = nullptr;
    Svg* logo_ = nullptr;
    Element* options_container_ = nullptr;
    Label* version_label_ = nullptr;
    Element* title_ = nullptr;
    GameOptionsMenu* game_options_menu_ = nullptr;
    GameModeMenu* game_mode_menu_ = nullptr;
};

using LauncherCallback = std::function<void(LauncherMenu*)>;
void register_launcher_init_callback(LauncherCallback callback);
void register_launcher_update_callback(LauncherCallback callback);
// Creates the launcher's context and menu and fills them; once per set of UI
// contexts (throws "Launcher menu has already been initialized." while the
// launcher's context lives). Needs no context open on the thread.
void init_launcher_menu();
// Runs the update callback with the launcher's context open.
void update_launcher_menu();
ContextId get_launcher_context_id();
LauncherMenu* get_launcher_menu();

// How the launcher imports a dump; the runtime's `vuderu::import_rom` unless
// replaced (null restores it). `why` gets the import's own sentence on what
// went wrong, shown under the result's text.
using RomImporter = std::function<vuderu::RomImportResult(const std::filesystem::path&, const std::string& game_id,
                                                          std::string& why)>;
void set_rom_importer(RomImporter importer);

// The program's check of a chosen dump, made before it is imported: nothing when
// the dump passes, else the whole text the launcher's box shows (what the check
// found and what to do). Without one (null), the import's result alone decides.
using DumpCheckHook = std::function<std::optional<std::string>(const std::filesystem::path&)>;
void set_dump_check(DumpCheckHook check);

// The text the launcher shows for an import result; null for success and for
// results it has no text for.
const char* rom_import_message(int32_t result);

// What the launcher tells of a dump when the build has no pinned target (its
// game record names no dump hash): no dump can be imported until it is pinned.
extern const char* const kNoPinnedTargetMessage;

}  // namespace vuderuui
