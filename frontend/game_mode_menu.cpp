/*
 * Lists the ways to start a game, the plain game first and then the usable game-mode mods, and
 * starts the one chosen. set_game stores the game, empties the list and queues an update; that
 * update calls make_options, and two more updates pass before the focused entry is scrolled into
 * view. Each entry hands its mode id to a shared callback that hides the menu and starts the game.
 * Thumbnails are queued under names kept in image_names_, which must be released once the entries
 * stop showing them.
 */
#include "frontend/game_mode_menu.h"

#include <utility>

#include "frontend/image_sources.h"
#include "frontend/modal.h"
#include "frontend/mod_install.h"
#include "frontend/mod_menu.h"
#include "frontend/ui_context.h"
#include "frontend/ui_state.h"
#include "frontend/widgets/button.h"
#include "frontend/widgets/label.h"
#include "frontend/widgets/pulse.h"
#include "runtime/game_registry.h"
#include "runtime/mods/mod_registry.h"

namespace vuderuui {

// --- GameModeOption ----------------------------------------------------------------------------

GameModeOption::GameModeOption(ResourceId id, Element* parent, std::function<void(const std::string&)> select,
                               const std::string& mode_id, const std::string& display_name,
                               const std::string& thumbnail_src)
    : Element(id, parent, events(EventType::Click, EventType::Focus, EventType::Hover, EventType::Update)),
      mode_id_(mode_id),
      select_(std::move(select)) {
    set_display(Display::Flex);
    set_flex_direction(FlexDirection::Row);
    set_width(100, Unit::Percent);
    // The height is the thumbnail's 120 plus 8 of padding above and below.
    set_height(136);
    set_padding(8);
    set_border_left_width(2);
    set_border_color(ThemeColor::Transparent);
    set_background_color(ThemeColor::Transparent);
    set_cursor(Cursor::Pointer);
    set_color(ThemeColor::Text);
    set_focusable(true);
    set_tab_index_auto();

    // The names given to add_style are the ones process_event switches on and off, so both places
    // must change together.
    hover_style_.set_background_color(ThemeColor::Elevated);
    focus_style_.set_color(ThemeColor::SecondaryA80);
    add_style(&hover_style_, "hover");
    add_style(&focus_style_, "focus");

    ContextId context = get_current_context();
    thumbnail_ = context.create_element<Image>(this, thumbnail_src);
    thumbnail_->set_width(120);
    thumbnail_->set_height(120);
    // The minimum sizes keep a long name beside the thumbnail from squeezing it in the flex row.
    thumbnail_->set_min_width(120);
    thumbnail_->set_min_height(120);

    text_column_ = context.create_element<Element>(this);
    text_column_->set_display(Display::Flex);
    text_column_->set_flex_direction(FlexDirection::Column);
    text_column_->set_justify_content(JustifyContent::Center);
    text_column_->set_align_items(AlignItems::FlexStart);
    text_column_->set_width_auto();
    text_column_->set_margin_left(16);
    text_column_->set_padding_top(8);
    text_column_->set_padding_bottom(8);
    text_column_->set_height(120);
    text_column_->set_max_height(120);
    text_column_->set_overflow_y(Overflow::Hidden);

    label_ = context.create_element<Label>(text_column_, display_name, Typography::Header2);
}

void GameModeOption::clear_thumbnail() {
    if (thumbnail_) thumbnail_->set_src("");
}

void GameModeOption::process_event(const Event& event) {
    switch (event.type) {
        case EventType::Click:
            if (select_) {
                // The callback hides the menu; keep what it needs.
                std::function<void(const std::string&)> select = select_;
                const std::string mode = mode_id_;
                select(mode);
            }
            break;
        case EventType::Focus:
            set_style_enabled("focus", std::get<EventFocus>(event.variant).active);
            // make_options sets instant_scroll_ just before it focuses an entry, so the opening
            // position is reached with a jump. The flag serves one focus event; later moves
            // through the list scroll smoothly.
            scroll_into_view(!instant_scroll_);
            instant_scroll_ = false;
            // Brings the Update event in which pulse_focus_text works on the focus style.
            queue_update();
            break;
        case EventType::Hover: set_style_enabled("hover", std::get<EventHover>(event.variant).active); break;
        case EventType::Update: pulse_focus_text(*this, focus_style_); break;
        default: break;
    }
}

// --- GameModeMenu ------------------------------------------------------------------------------

GameModeMenu::GameModeMenu(ResourceId id, Element* parent)
    : Element(id, parent, events(EventType::MenuAction, EventType::Update)) {
    set_display(Display::Flex);
    set_align_items(AlignItems::Center);
    set_justify_content(JustifyContent::Center);
    set_position(Position::Absolute);
    set_left(0);
    set_top(0);
    set_height(100, Unit::Percent);
    set_width(100, Unit::Percent);
    set_background_color(ThemeColor::ModalOverlay);

    ContextId context = get_current_context();
    // The column stacks header, list and footer, and navigation runs vertically through it; the
    // list and the footer are navigation containers of their own inside it.
    column_ = context.create_element<Element>(this);
    column_->set_position(Position::Relative);
    column_->set_height_auto();
    column_->set_width(100, Unit::Percent);
    column_->set_max_width(1376);
    column_->set_as_navigation_container(NavigationType::Vertical);

    Element* header = context.create_element<Element>(column_);
    header->set_display(Display::Flex);
    header->set_align_items(AlignItems::Center);
    header->set_justify_content(JustifyContent::Center);
    header->set_height(112);
    header->set_width(100, Unit::Percent);
    header->set_gap(16);
    context.create_element<Label>(header, "Select Game Mode", Typography::Header3);

    Element* list_area = context.create_element<Element>(column_);
    list_area->set_position(Position::Relative);
    list_area->set_height_auto();
    // 612 is four and a half entries of 136, so a list of five or more is cut off and has to
    // scroll.
    list_area->set_max_height(612);
    list_area->set_width(100, Unit::Percent);
    list_area->set_overflow_y(Overflow::Scroll);

    // The entries sit in this inner element, so clearing it for a rebuild leaves the scrolling
    // area around it in place.
    list_ = context.create_element<Element>(list_area);
    list_->set_position(Position::Relative);
    list_->set_height_auto();
    list_->set_width(100, Unit::Percent);
    list_->set_as_navigation_container(NavigationType::Vertical);

    Element* footer = context.create_element<Element>(column_);
    footer->set_display(Display::Flex);
    footer->set_justify_content(JustifyContent::SpaceBetween);
    footer->set_align_items(AlignItems::Center);
    footer->set_height(112);
    footer->set_width(100, Unit::Percent);
    footer->set_as_navigation_container(NavigationType::Horizontal);

    Element* left = context.create_element<Element>(footer);
    left->set_flex(1, 1);
    left->set_flex_basis_auto();
    left->set_display(Display::Flex);
    left->set_flex_direction(FlexDirection::Row);
    left->set_justify_content(JustifyContent::FlexStart);
    left->set_align_items(AlignItems::Center);

    Button* back = context.create_element<Button>(left, "Go back", ButtonStyle::Basic, 48);
    back->set_width_auto();
    back->set_white_space(WhiteSpace::Nowrap);
    // The launcher is looked up at the press instead of being captured, and nothing happens if
    // there is none.
    back->add_pressed_callback([] {
        if (LauncherMenu* launcher = get_launcher_menu()) launcher->hide_game_mode_menu();
    });
}

// Withdrawing a name leaves any image an element already loaded with that
// element (frontend/image_sources.h), so releasing here is safe whatever the
// context destroys first.
GameModeMenu::~GameModeMenu() { release_images(); }

// Forgetting the names after the release means a second call, such as the destructor's after
// release_thumbnails, releases nothing twice.
void GameModeMenu::release_images() {
    for (const std::string& name : image_names_) release_image(name);
    image_names_.clear();
}

// The entries let go of their sources before the names are withdrawn. The pointers in entries_
// must still be valid here, which is why set_game empties that list together with the elements.
void GameModeMenu::release_thumbnails() {
    for (GameModeOption* entry : entries_) entry->clear_thumbnail();
    release_images();
}

// The old image names stay registered until make_options runs. Calling this twice before the next
// update gives one rebuild, for the game set last.
void GameModeMenu::set_game(const std::string& game_id, const std::string& display_name, ThumbnailBytes thumbnail) {
    game_id_ = game_id;
    display_name_ = display_name;
    thumbnail_ = thumbnail;
    show();
    list_->clear_children();
    entries_.clear();
    rebuild_pending_ = true;
    queue_update();
}

// Adds to list_ and entries_ without emptying them; set_game does that beforehand.
void GameModeMenu::make_options() {
    // The entries showing the old thumbnails are gone (set_game cleared the list)
    // or stop showing them now.
    release_thumbnails();

    // The menu is hidden before the game starts, and the remaining contexts after it. The game id
    // is copied first, so the start does not depend on the member once the menu is hidden.
    auto select = [this](const std::string& mode_id) {
        focus_id_ = mode_id;
        const std::string game_id = game_id_;
        if (LauncherMenu* launcher = get_launcher_menu()) launcher->hide_game_mode_menu();
        vuderu::start_game(game_id, mode_id);
        hide_all_contexts();
    };

    focus_id_.clear();
    const std::string latest = vuderu::mods::get_latest_game_mode();
    ContextId context = get_current_context();

    // The same string names the queued bytes and serves as the entry's image source, so the two
    // must match. For a game id "abc" it is "?/game/abc/thumb". Without a thumbnail nothing is
    // queued or recorded for release, though the entry still gets the source.
    const std::string game_src = "?/game/" + game_id_ + "/thumb";
    if (!thumbnail_.empty()) {
        queue_image_from_bytes(game_src, std::vector<uint8_t>(thumbnail_.begin(), thumbnail_.end()));
        image_names_.insert(game_src);
    }
    // The empty mode id stands for the plain game and is passed to start_game as it is.
    GameModeOption* game_entry = context.create_element<GameModeOption>(list_, select, "", display_name_, game_src);
    entries_.push_back(game_entry);

    bool matched = false;
    for (const vuderu::mods::ModDetails& details : vuderu::mods::get_all_mod_details(get_game_mod_id())) {
        if (!details.custom_gamemode) continue;
        // A mod that is not enabled itself still gets an entry if it is auto-enabled.
        if (!vuderu::mods::is_mod_enabled(details.mod_id) && !vuderu::mods::is_mod_auto_enabled(details.mod_id))
            continue;
        const std::string src = "?/mods/" + details.mod_id + "/thumb";
        std::vector<uint8_t> bytes = vuderu::mods::get_mod_thumbnail(details.mod_id);
        if (!bytes.empty()) {
            queue_image_from_bytes(src, std::move(bytes));
            image_names_.insert(src);
        }
        GameModeOption* entry =
            context.create_element<GameModeOption>(list_, select, details.mod_id, details.display_name, src);
        entries_.push_back(entry);
        // The comparison is made only for mods that passed the filters above, so a mode chosen
        // last whose mod has since been disabled does not match.
        if (!latest.empty() && details.mod_id == latest) {
            entry->set_instant_scroll(true);
            matched = true;
            entry->focus();
        }
    }

    // Falls back to the plain game. If the latest mode is "m2" but no entry has that id, matched
    // stays false, the first entry takes the focus and focus_id_ stays empty, which equals that
    // entry's mode id and lets the later scroll find it.
    if (!matched || latest.empty()) {
        game_entry->set_instant_scroll(true);
        game_entry->focus();
        focus_id_.clear();
    } else {
        focus_id_ = latest;
    }
}

void GameModeMenu::process_event(const Event& event) {
    switch (event.type) {
        case EventType::Update:
            // The first update builds the list and sets the countdown to 2, the second lowers it
            // to 1 and the third to 0, where the scroll is made. Each step but the last queues the
            // next update; without that the countdown would stall.
            if (rebuild_pending_) {
                make_options();
                rebuild_pending_ = false;
                scroll_countdown_ = 2;
                queue_update();
            } else if (scroll_countdown_ > 0) {
                --scroll_countdown_;
                if (scroll_countdown_ == 0) {
                    // Repeats the scroll for the entry focused during the build, found by its mode
                    // id and without animation.
                    for (GameModeOption* entry : entries_) {
                        if (entry->get_mode_id() == focus_id_) {
                            entry->scroll_into_view(false);
                            break;
                        }
                    }
                } else {
                    queue_update();
                }
            }
            break;
        case EventType::MenuAction: {
            const int action = std::get<EventMenuAction>(event.variant).action;
            // Back and Toggle leave the same way as the "Go back" button, through the launcher;
            // other menu actions are ignored here.
            if (action == static_cast<int>(MenuAction::Back) || action == static_cast<int>(MenuAction::Toggle)) {
                if (LauncherMenu* launcher = get_launcher_menu()) launcher->hide_game_mode_menu();
            }
            break;
        }
        default: break;
    }
}

}  // namespace vuderuui
