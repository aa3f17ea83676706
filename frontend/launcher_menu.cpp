/*
 * Builds the launcher shown before a game starts: a title, a version label, an optional logo and a
 * column of options for one game. init_launcher_menu creates the context and the LauncherMenu,
 * then lets the registered callback or the first launcher game fill it. Depending on has_rom_ and
 * the number of game modes, the start option opens a file dialog to import a ROM, hands over to
 * the game mode menu or starts the game. The context, menu and hooks live in the state held by
 * frontend_system(), and elements are created and changed with the launcher's context open.
 */
#include "frontend/launcher_menu.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "common/log.h"
#include "common/printable.h"
#include "frontend/config_modal.h"
#include "frontend/document.h"
#include "frontend/error_report.h"
#include "frontend/file_dialogs.h"
#include "frontend/frontend_system.h"
#include "frontend/game_mode_menu.h"
#include "frontend/mod_install.h"
#include "frontend/mod_menu.h"
#include "frontend/program_config.h"
#include "frontend/ui_context.h"
#include "frontend/ui_state.h"
#include "frontend/widgets/button.h"
#include "frontend/widgets/label.h"
#include "frontend/widgets/pulse.h"
#include "runtime/game_registry.h"
#include "runtime/mods/mod_registry.h"
#include "runtime/version_number.h"
#include "services/runtime_start.h"

namespace vuderuui {

std::vector<vuderu::GameRecord>& launcher_games() { return frontend_system().program.launcher_games; }

namespace {

using detail::LauncherState;

LauncherState& launcher() { return frontend_system().launcher; }

vuderu::RomImportResult import_dump(const std::filesystem::path& path, const std::string& game_id, std::string& why) {
    if (launcher().importer) return launcher().importer(path, game_id, why);
    int store_error = 0;
    return vuderu::import_rom(path, game_id, store_error, why);
}

// A build without a pinned target names no dump hash in its game record.
bool build_has_no_pinned_target(const std::string& game_id) {
    // A game that is not registered gives false, so select_rom falls back to the ordinary message
    // for the result.
    const vuderu::GameRecord* game = vuderu::registered_game(game_id);
    return game != nullptr && game->rom_hash == 0;
}

}  // namespace

// select_rom passes its RomImportResult cast to int32_t, so the cases must stay in step with that
// enum. 0, which select_rom takes as success, and unlisted numbers give null.
const char* rom_import_message(int32_t result) {
    switch (result) {
        case 1: return "Failed to open ROM file.";
        case 2: return "This is not a valid ROM file.";
        case 3: return "This ROM is not the correct game.";
        case 4: return "This game isn't supported yet.";
        case 5:
            return "This ROM is the correct game, but the wrong version.\nThis project requires the NTSC-U N64 "
                   "version of the game.";
        case 6: return "An unknown error has occurred.";
        default: return nullptr;
    }
}

const char* const kNoPinnedTargetMessage =
    "This build has no pinned target, so it runs no dump yet.\n"
    "Pin it to your dump from the project's folder with:\n"
    "  tools/run.sh <your dump.z64>";

// An empty importer brings back vuderu::import_rom, and an empty dump check means that no check is
// made before the import.
void set_rom_importer(RomImporter importer) { launcher().importer = std::move(importer); }
void set_dump_check(DumpCheckHook check) { launcher().dump_check = std::move(check); }

// --- GameOption --------------------------------------------------------------------------------

GameOption::GameOption(ResourceId id, Element* parent, const std::string& label, std::function<void()> pressed,
                       GameOptionsMenuLayout layout)
    : Element(id, parent, events(EventType::Click, EventType::Focus, EventType::Hover, EventType::Enable), "button"),
      label_text_(label),
      pressed_(std::move(pressed)) {
    set_opacity(1.0f);
    set_cursor(Cursor::Pointer);
    enable_focus();
    set_display(Display::Flex);
    set_position(Position::Relative);
    set_align_items(AlignItems::Center);
    switch (layout) {
        case GameOptionsMenuLayout::Left: set_justify_content(JustifyContent::FlexStart); break;
        case GameOptionsMenuLayout::Right: set_justify_content(JustifyContent::FlexEnd); break;
        case GameOptionsMenuLayout::Center: set_justify_content(JustifyContent::Center); break;
    }
    set_height_auto();
    set_width(100, Unit::Percent);
    set_padding(16);
    set_border_radius(theme_metrics.border_radius_small);
    set_background_color(ThemeColor::Transparent);
    set_color(ThemeColor::TextDim);

    // Under the pointer an option only brightens its text: the lit background
    // is the focus's alone, so that what the pointer rests on never looks
    // chosen.
    hover_style_.set_background_color(ThemeColor::Transparent);
    hover_style_.set_color(ThemeColor::TextActive);
    focus_style_.set_background_color(ThemeColor::Elevated);
    focus_style_.set_color(ThemeColor::TextActive);
    disabled_style_.set_opacity(0.5f);
    disabled_style_.set_background_color(ThemeColor::Transparent);
    disabled_style_.set_tab_index_none();
    disabled_style_.set_cursor(Cursor::None);
    // A disabled option under the pointer matches both the hover and the disabled style. This
    // style covers the pair and keeps it at half opacity without a lit background.
    hover_disabled_style_.set_opacity(0.5f);
    hover_disabled_style_.set_background_color(ThemeColor::Transparent);
    add_state_styles(*this, hover_style_, focus_style_, disabled_style_);
    add_style(&hover_disabled_style_, std::vector<std::string>{"hover", "disabled"});

    label_ = get_current_context().create_element<Label>(this, label_text_, Typography::Header4);
}

void GameOption::set_name(const std::string& text) {
    label_text_ = text;
    label_->set_text(text);
}

void GameOption::process_event(const Event& event) {
    switch (event.type) {
        case EventType::Click:
            // A disabled option ignores clicks, and so does one without a callback, such as an
            // option between add_option and set_pressed_callback.
            if (is_enabled() && pressed_) {
                std::function<void()> pressed = pressed_;  // the callback may replace itself
                pressed();
            }
            break;
        case EventType::Focus: apply_focus(*this, event); break;
        case EventType::Hover:
        case EventType::Enable: apply_hover_or_enable(*this, event); break;
        case EventType::Update: pulse_focus_text(*this, focus_style_); break;
        default: break;
    }
}

// --- GameOptionsMenu ---------------------------------------------------------------------------

GameOptionsMenu::GameOptionsMenu(ResourceId id, Element* parent, const std::string& game_id,
                                 const std::string& mod_game_id, const std::string& display_name,
                                 ThumbnailBytes thumbnail, GameOptionsMenuLayout layout)
    : Element(id, parent),
      game_id_(game_id),
      mod_game_id_(mod_game_id),
      display_name_(display_name),
      thumbnail_(thumbnail),
      has_rom_(vuderu::game_has_rom(game_id)),
      layout_(layout) {
    set_position(Position::Absolute);
    set_display(Display::Flex);
    set_height_auto();
    set_width(50, Unit::Percent);
    set_flex_direction(FlexDirection::Column);
    set_gap(8);
    set_align_items(AlignItems::Center);
    set_as_navigation_container(NavigationType::Vertical);
    set_nav_wrapping(true);
    switch (layout) {
        case GameOptionsMenuLayout::Left:
            set_left(24);
            set_bottom(24);
            break;
        case GameOptionsMenuLayout::Right:
            set_right(24);
            set_bottom(24);
            break;
        case GameOptionsMenuLayout::Center:
            // Puts the menu's left edge at the middle and then shifts it back by half its own
            // width: being 50% wide, it spans 25% to 75% of the container.
            set_left(50, Unit::Percent);
            set_bottom(25, Unit::Percent);
            set_translate_2d(-50, 0, Unit::Percent);
            break;
    }
}

GameOption* GameOptionsMenu::add_option(const std::string& label, std::function<void()> pressed) {
    GameOption* option = get_current_context().create_element<GameOption>(this, label, std::move(pressed), layout_);
    options_.push_back(option);
    return option;
}

GameOption* GameOptionsMenu::add_start_game_or_load_rom_option(const std::string& load_label,
                                                               const std::string& start_label) {
    // The callback is set in a second step because it captures the option, which does not exist
    // before add_option returns. has_rom_ was read when the menu was made and picks the first
    // label.
    GameOption* option = add_option(has_rom_ ? start_label : load_label, nullptr);
    option->set_as_primary_focus(true);
    get_current_context().set_autofocus_element(option);
    option->set_pressed_callback([this, option, start_label] {
        // Tested at each press through the captured menu, so after a successful import the same
        // option starts the game.
        if (has_rom_) {
            update_game_mod_id(mod_game_id_);
            // With at least one game mode the launcher stays open and the player picks from the
            // mode menu. With none the game starts at once and the contexts are hidden.
            if (vuderu::mods::num_game_modes(mod_game_id_, false) != 0) {
                get_launcher_menu()->show_game_mode_menu(game_id_, display_name_, thumbnail_);
                return;
            }
            vuderu::start_game(game_id_, "");
            hide_all_contexts();
            return;
        }
        select_rom([this, option, start_label](bool success) {
            // After a failure the label and has_rom_ stay as they are, so pressing the option
            // again asks for a file once more.
            if (!success) return;
            has_rom_ = true;
            ContextId context = get_launcher_context_id();
            // The dialog's answer can come while the launcher's context is not open, and set_name
            // changes one of its elements. The context is therefore opened for the change and
            // closed only if it was opened here.
            const bool opened = context.open_if_not_already();
            option->set_name(start_label);
            if (opened) context.close();
        });
    });
    start_option_ = option;
    return option;
}

// Runs done exactly once on each path: false when the dialog gives no file, the dump check refuses
// or the import fails, and true only for import result 0. The id is copied into the dialog's
// callback, which may run after this method has returned.
void GameOptionsMenu::select_rom(std::function<void(bool)> done) {
    const std::string game_id = game_id_;
    open_file_dialog([game_id, done = std::move(done)](bool ok, const std::filesystem::path& path) {
        if (!ok) {
            done(false);
            return;
        }
        // A refusal is told in its box and written to standard error (the log),
        // where a player who reports it finds the line to send.
        const auto refuse = [&path](const std::string& text) {
            cvlog::log(cvlog::Frontend, "\"Load ROM\" refused %s:\n%s", cvlog::printable(path.string()).c_str(),
                       text.c_str());
            message_box(text);
        };
        // The check the command line makes: its answer, not the import's, when it refuses.
        if (const DumpCheckHook& check = launcher().dump_check) {
            if (const std::optional<std::string> refusal = check(path)) {
                refuse(*refusal);
                done(false);
                return;
            }
        }
        std::string why;
        const auto result = static_cast<int32_t>(import_dump(path, game_id, why));
        if (result == 0) {
            done(true);
            return;
        }
        // With no pinned hash there is no version for the player to look for, so the answer tells
        // how to pin the build instead of naming a wrong version.
        if (result == static_cast<int32_t>(vuderu::RomImportResult::OtherVersion) &&
            build_has_no_pinned_target(game_id)) {
            refuse(kNoPinnedTargetMessage);
        } else if (const char* message = rom_import_message(result)) {
            // The detail in why goes on its own line below the message. A result without a message
            // shows no box, but done(false) below still runs.
            refuse(why.empty() ? std::string(message) : std::string(message) + "\n" + why);
        }
        done(false);
    });
}

GameOption* GameOptionsMenu::add_config_tab_option(const std::string& label, const std::string& tab_id) {
    GameOption* option = add_option(label, {});
    option->set_pressed_callback([this, tab_id, option] {
        update_game_mod_id(mod_game_id_);
        config::select_tab(tab_id);
        // The launcher comes back with this entry focused once the settings close.
        get_launcher_context_id().get_root_element()->set_return_focus(option);
        // Hiding has to come before open_modal, because hiding all contexts afterwards would take
        // the settings away again.
        hide_all_contexts();
        config::open_modal();
    });
    return option;
}

GameOption* GameOptionsMenu::add_setup_controls_option(const std::string& label) {
    return add_config_tab_option(label, "controls");
}
GameOption* GameOptionsMenu::add_settings_option(const std::string& label) {
    return add_config_tab_option(label, "general");
}
GameOption* GameOptionsMenu::add_mods_option(const std::string& label) { return add_config_tab_option(label, "mods"); }

GameOption* GameOptionsMenu::add_exit_option(const std::string& label) {
    return add_option(label, [] { vuderu::quit(); });
}

void GameOptionsMenu::add_default_options() {
    // The column shows the options in the order they are added. This first one is the load option
    // or the start option, whichever applies, and takes the initial focus.
    add_start_game_or_load_rom_option("Load ROM", "Start Game");
    add_setup_controls_option("Controls");
    add_settings_option("Settings");
    add_mods_option("Mods");
    add_exit_option("Exit");
}

// --- LauncherMenu ------------------------------------------------------------------------------

LauncherMenu::LauncherMenu(ResourceId id, Element* parent, ContextId context) : Element(id, parent), context_(context) {
    set_position(Position::Relative);
    set_width(100, Unit::Percent);
    set_height(100, Unit::Percent);
    set_background_color(ThemeColor::Background1);

    // A layer of its own for the logo, so that set_logo can clear it without touching the title or
    // the options.
    background_ = context_.create_element<Element>(this);
    background_->set_position(Position::Absolute);
    background_->set_top(0);
    background_->set_left(0);
    background_->set_height(100, Unit::Percent);
    background_->set_width(100, Unit::Percent);

    title_ = context_.create_element<Element>(this);
    title_->set_position(Position::Absolute);
    // The offsets put the title's top left corner at a quarter of the height and half the width.
    // The shift by half its own size then centres it on that point.
    title_->set_top(25, Unit::Percent);
    title_->set_left(50, Unit::Percent);
    title_->set_translate_2d(-50, -50, Unit::Percent);
    title_->set_width_auto();
    title_->set_height_auto();
    // One line: a long program name would otherwise wrap at the window's middle
    // and lose its centring.
    title_->set_white_space(WhiteSpace::Nowrap);
    Label* title_label =
        context_.create_element<Label>(title_, programconfig::get_program_name(), Typography::Header1);
    title_label->set_color(ThemeColor::Primary);

    options_container_ = context_.create_element<Element>(this);
    // This frame is inset by 24 on each side, and a Left or Right menu adds its own 24, so such a
    // menu sits 48 from the launcher's edges.
    options_container_->set_position(Position::Absolute);
    options_container_->set_top(24);
    options_container_->set_right(24);
    options_container_->set_bottom(24);
    options_container_->set_left(24);

    version_label_ = context_.create_element<Label>(this, "v" + vuderu::get_project_version().to_string(),
                                                    LabelStyle::Normal);
    version_label_->set_position(Position::Absolute);
    version_label_->set_bottom(4);
    version_label_->set_left(4);
}

GameOptionsMenu* LauncherMenu::init_game_options_menu(const std::string& game_id, const std::string& mod_game_id,
                                                      const std::string& display_name, ThumbnailBytes thumbnail,
                                                      GameOptionsMenuLayout layout) {
    // A replaced menu leaves the tree with its options.
    if (game_options_menu_) options_container_->remove_child(game_options_menu_->get_resource_id(), true);
    game_options_menu_ = context_.create_element<GameOptionsMenu>(options_container_, game_id, mod_game_id,
                                                                  display_name, thumbnail, layout);
    update_game_mod_id(mod_game_id);
    return game_options_menu_;
}

void LauncherMenu::init_default_menu() {
    // front() on an empty vector is undefined, so without games no menu is built. Otherwise only
    // the first game gets one; a program with several has to build its menu through the init
    // callback.
    if (launcher_games().empty()) return;
    const vuderu::GameRecord& game = launcher_games().front();
    GameOptionsMenu* menu =
        init_game_options_menu(game.game_id, game.mod_game_id, game.display_name, {}, GameOptionsMenuLayout::Center);
    update_game_mod_id(game.mod_game_id);
    menu->add_default_options();
}

Svg* LauncherMenu::set_logo(const std::string& svg_path) {
    // clear_children removes everything in background_, not just the old logo. The pointer is
    // reset so that it does not refer to the removed element.
    if (logo_) {
        background_->clear_children();
        logo_ = nullptr;
    }
    logo_ = context_.create_element<Svg>(background_, svg_path);
    logo_->set_position(Position::Absolute);
    logo_->set_top(50, Unit::Percent);
    logo_->set_left(0);
    logo_->set_height_auto();
    logo_->set_width(100, Unit::Percent);
    logo_->set_translate_2d(0, -50, Unit::Percent);
    return logo_;
}

void LauncherMenu::remove_title() {
    // title_ is null after the first call, so calling again does nothing.
    if (!title_) return;
    remove_child(title_->get_resource_id(), true);
    title_ = nullptr;
}

void LauncherMenu::show_game_mode_menu(const std::string& game_id, const std::string& display_name,
                                       ThumbnailBytes thumbnail) {
    // The options menu is hidden, not removed, so that hide_game_mode_menu can show it again. The
    // mode menu is made on first use and kept; later calls only give it another game through
    // set_game.
    if (game_options_menu_) game_options_menu_->hide();
    if (!game_mode_menu_) game_mode_menu_ = context_.create_element<GameModeMenu>(this);
    game_mode_menu_->set_game(game_id, display_name, thumbnail);
}

void LauncherMenu::hide_game_mode_menu() {
    if (game_mode_menu_) {
        game_mode_menu_->hide();
        game_mode_menu_->release_thumbnails();
    }
    if (game_options_menu_) {
        game_options_menu_->show();
        // Focus returns to the option that led to the mode menu. A menu built without a start
        // option leaves the focus alone.
        if (GameOption* start = game_options_menu_->get_start_option()) start->focus();
    }
}

// --- Module ------------------------------------------------------------------------------------

void register_launcher_init_callback(LauncherCallback callback) { launcher().init_callback = std::move(callback); }
void register_launcher_update_callback(LauncherCallback callback) {
    launcher().update_callback = std::move(callback);
}

void init_launcher_menu() {
    LauncherState& s = launcher();
    // Only a living context counts as initialized, so the launcher can be built again after its
    // old context was destroyed.
    if (!s.context.is_null() && context_exists(s.context))
        throw std::runtime_error("Launcher menu has already been initialized.");
    s.context = create_context();
    s.context.open();
    s.menu = s.context.create_element<LauncherMenu>(s.context.get_root_element(), s.context);
    // The init callback must be registered before this point. It takes the place of the default
    // menu, so a program that sets one has to add its own options.
    if (s.init_callback)
        s.init_callback(s.menu);
    else
        s.menu->init_default_menu();
    s.context.close();
}

void update_launcher_menu() {
    LauncherState& s = launcher();
    // The update callback receives the menu pointer, so it is not run before the menu is made or
    // once its context is gone.
    if (s.context.is_null() || !context_exists(s.context)) return;
    const bool opened = s.context.open_if_not_already();
    if (s.update_callback) s.update_callback(s.menu);
    if (opened) s.context.close();
}

ContextId get_launcher_context_id() {
    const ContextId context = launcher().context;
    return !context.is_null() && context_exists(context) ? context : ContextId();
}
LauncherMenu* get_launcher_menu() { return launcher().menu; }

}  // namespace vuderuui
