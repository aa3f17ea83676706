/*
 * Builds the page that lists the installed mods, and rebuilds the list when something asks for it.
 * The free functions may be called with or without a page: they find the current one through a
 * pointer shared in `mods_state()` under `page_mutex`, open its context and queue an update. The
 * page does the work later, in its Update event, where a requested refresh reads the mod details
 * again, remakes the rows and selects the first. Selecting a row fills the details panel, whose
 * callbacks toggle or configure the selected mod. The game mod id must be set before a page is
 * made.
 */
#include "frontend/mod_menu.h"

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "common/log.h"
#include "common/printable.h"
#include "frontend/file_dialogs.h"
#include "frontend/frontend_system.h"
#include "frontend/image_sources.h"
#include "frontend/mod_config_modal.h"
#include "frontend/mod_install.h"
#include "frontend/open_folder.h"
#include "frontend/prompt.h"
#include "frontend/ui_actions.h"
#include "frontend/ui_context.h"
#include "runtime/game_registry.h"
#include "runtime/mods/mod_folders.h"

namespace vuderuui {
namespace {


// The mutex covers the read of the pointer, not the use of the page behind it; with_page therefore
// opens the page's context before it asks.
ModMenu* current_page() {
    std::lock_guard lock(detail::mods_state().page_mutex);
    return detail::mods_state().page;
}

// Runs `work` on the current page with its context open on this thread;
// nothing without a page.
template <typename Work>
void with_page(Work work) {
    // The context is copied out under the mutex and opened only after the mutex is released. The
    // constructor takes the mutex with its context already open, so opening a context here with
    // the mutex held would take the two in the opposite order.
    ContextId context;
    {
        std::lock_guard lock(detail::mods_state().page_mutex);
        if (!detail::mods_state().page) return;
        context = detail::mods_state().page->get_context();
    }
    const bool opened = context.open_if_not_already();
    // The page is looked up again because it may have been destroyed or replaced between releasing
    // the mutex and opening the context. The comparison makes sure that the page worked on is the
    // one whose context is open now.
    if (ModMenu* page = current_page(); page && page->get_context() == context) work(*page);
    // A context that the caller already had open is left open.
    if (opened) context.close();
}

}  // namespace

// A page copies the id once, in its constructor, so a later change reaches only pages made after
// it.
void update_game_mod_id(const std::string& mod_game_id) {
    std::lock_guard lock(detail::mods_state().game_mod_id_mutex);
    detail::mods_state().game_mod_id = mod_game_id;
}

std::string get_game_mod_id() {
    std::lock_guard lock(detail::mods_state().game_mod_id_mutex);
    return detail::mods_state().game_mod_id;
}

// The name under which a thumbnail is queued, shown and released, so all three must build it here:
// id "abc" gives "?/mods/abc/thumb".
std::string mod_thumbnail_src(const std::string& mod_id) { return "?/mods/" + mod_id + "/thumb"; }

// Asks for a new list without making it: the page gets flags and a queued update, and
// process_event does the refresh. The request is counted even when there is no page.
void update_mod_list(bool rescan) {
    detail::mods_state().rescan = rescan;
    ++detail::mods_state().updates;
    {
        std::lock_guard lock(detail::mods_state().page_mutex);
        if (!detail::mods_state().page) {
            // Only ever set here, never cleared, so a later call with `rescan` false does not lose
            // a scan still owed. The next page's constructor takes it.
            if (rescan) detail::mods_state().rescan_waiting = true;
            return;
        }
    }
    with_page([rescan](ModMenu& page) {
        page.refresh_requested_ = true;
        page.rescan_requested_ = rescan;
        page.queue_update();
    });
}

// Queues an update without the refresh flag: the page checks its buttons and toggle again but
// keeps its rows and selection.
void queue_mod_menu_update() {
    with_page([](ModMenu& page) { page.queue_update(); });
}

void notify_mod_menu_game_started() { queue_mod_menu_update(); }

void focus_mod_configure_button() {
    if (ModMenu* page = current_page()) page->get_details_panel()->get_configure_button()->focus();
}

// Gives callers outside this file the same access as with_page, which is local to it; `work` is
// not called when there is no page.
void with_mod_page(const std::function<void(ModMenu&)>& work) { with_page(work); }

int mod_list_updates_requested() { return detail::mods_state().updates; }
bool mod_list_rescan_requested() { return detail::mods_state().rescan; }

// --- ModMenu ------------------------------------------------------------------------------------

ModMenu::ModMenu(ResourceId id, Element* parent) : Element(id, parent, 0u, "div", false) {
    game_mod_id_ = get_game_mod_id();
    // Checked before the page registers itself: no destructor runs for an object whose constructor
    // threw, so a pointer set earlier would be left behind.
    if (game_mod_id_.empty())
        throw std::runtime_error("ModMenu created before game mod ID was set. call update_game_mod_id() first.");
    context_ = get_current_context();
    bool rescan_waiting = false;
    {
        std::lock_guard lock(detail::mods_state().page_mutex);
        detail::mods_state().page = this;
        // Taken in the same locked block that registers the page. An update_mod_list from another
        // thread thus either finds this page or has already left its flag to be read here; no
        // rescan falls between the two.
        rescan_waiting = std::exchange(detail::mods_state().rescan_waiting, false);
    }

    set_display(Display::Flex);
    set_position(Position::Relative);
    set_flex(1, 1, 100, Unit::Percent);
    set_flex_direction(FlexDirection::Column);
    set_align_items(AlignItems::Center);
    set_justify_content(JustifyContent::FlexStart);
    set_width(100, Unit::Percent);
    set_height(100, Unit::Percent);

    ContextId context = context_;
    const float border = theme_metrics.border_width;

    body_ = context.create_element<Container>(this, FlexDirection::Row, JustifyContent::FlexStart);
    body_->set_as_navigation_container(NavigationType::Horizontal);
    body_->set_flex(1, 1, 100, Unit::Percent);
    body_->set_width(100, Unit::Percent);
    body_->set_height(100, Unit::Percent);
    // A flex item may not shrink below its content unless told: without this
    // the list's rows (or a long description beside them) would make the body
    // as tall as they are and push the footer off the page. The body takes
    // what the footer leaves; the list and the description scroll inside it.
    body_->set_min_height(0);

    list_column_ = context.create_element<Container>(body_, FlexDirection::Column, JustifyContent::Center);
    list_column_->set_as_navigation_container(NavigationType::Vertical);
    list_column_->set_as_primary_focus();
    list_column_->set_display(Display::Block);
    list_column_->set_flex_basis(100, Unit::Percent);
    list_column_->set_align_items(AlignItems::Center);
    list_column_->set_height(100, Unit::Percent);
    list_column_->set_background_color(ThemeColor::BGShadow);
    list_column_->set_border_bottom_left_radius(16);
    // Its third of the body whatever the rows hold: a name that is one long
    // word is cut at the column's edge instead of widening the column (and
    // pushing the details panel off the page).
    list_column_->set_min_width(0);
    list_column_->set_overflow(Overflow::Hidden);
    list_scroll_ = context.create_element<ScrollContainer>(list_column_, ScrollDirection::Vertical);

    details_panel_ = context.create_element<ModDetailsPanel>(body_);
    // Both panel callbacks act on `selected_mod_index_` at the time of the press, so they need not
    // be set again when the selection or the list changes.
    details_panel_->set_mod_toggled_callback([this](bool enabled) { mod_toggled(enabled); });
    details_panel_->set_configure_pressed_callback([this] { mod_configure_requested(); });

    empty_state_ = context.create_element<Container>(this, FlexDirection::Column, JustifyContent::SpaceBetween);
    empty_state_->set_flex(1, 1, 100, Unit::Percent);
    empty_state_->set_display(Display::None);
    // With SpaceBetween, this empty element and the one after the label take the two ends, which
    // leaves the title in the middle of the page.
    context.create_element<Element>(empty_state_, 0u, "div", false);
    context.create_element<Label>(empty_state_, "You have no mods. Go get some!", LabelStyle::Title);
    context.create_element<Element>(empty_state_, 0u, "div", false);

    // What the mods folder holds that could not be opened, each with why: a
    // package that is not listed is not missing without a word.
    failures_ = context.create_element<Container>(this, FlexDirection::Column, JustifyContent::FlexStart);
    failures_->set_width(100, Unit::Percent);
    failures_->set_padding(16);
    failures_->set_padding_left(20);
    failures_->set_gap(4);
    failures_->set_display(Display::None);
    // However many entries, and however long their names: the list scrolls
    // within its share of the page (create_mod_list) and cuts a name at its
    // edge, so that the footer stays on the page.
    failures_->set_min_height(0);
    failures_->set_overflow_x(Overflow::Hidden);
    failures_->set_overflow_y(Overflow::Auto);

    footer_ = context.create_element<Container>(this, FlexDirection::Row, JustifyContent::FlexStart);
    footer_->set_as_navigation_container(NavigationType::Horizontal);
    footer_->set_width(100, Unit::Percent);
    footer_->set_align_items(AlignItems::Center);
    footer_->set_background_color(ThemeColor::BGShadow);
    footer_->set_border_top_width(border);
    footer_->set_border_top_color(ThemeColor::BorderSoft);
    footer_->set_padding(20);
    footer_->set_gap(20);
    footer_->set_border_bottom_left_radius(16);
    footer_->set_border_bottom_right_radius(16);
    // The footer keeps its height when room is short; the body and the failure list give way
    // instead.
    footer_->set_flex_shrink(0);

    install_button_ = context.create_element<Button>(footer_, "Install Mods", ButtonStyle::Primary, 72);
    install_button_->add_pressed_callback([this] { open_install_dialog(); });
    // An empty element that takes all the free width of the row, so the install button stays at
    // the left and the next two go to the right end.
    Element* push = context.create_element<Element>(footer_, 0u, "div", false);
    push->set_flex_grow(1);
    push->set_flex_shrink(0);
    push->set_flex_basis_auto();
    refresh_button_ = context.create_element<IconButton>(footer_, "icons/Reset.svg", ButtonStyle::Secondary, 72);
    refresh_button_->add_pressed_callback([this] { refresh_mods(true); });
    open_folder_button_ = context.create_element<Button>(footer_, "Open Mods Folder", ButtonStyle::Tertiary, 72);
    open_folder_button_->add_pressed_callback([this] { open_mods_folder(); });

    drag_view_ = context.create_element<ModEntryView>(this);
    drag_view_->set_display(Display::None);
    // Out of the column's flow, so that showing it moves none of the page's other parts.
    drag_view_->set_position(Position::Absolute);
    drag_view_->set_selected(true);

    // The modal is ensured with the page's context closed. It is opened again afterwards because
    // refresh_mods creates elements in it, and because the caller had it open.
    context_.close();
    ensure_mod_config_modal();
    context_.open();
    // Must come last: building the list uses the scroll container, the details panel, the empty
    // state and the failure list made above.
    refresh_mods(rescan_waiting);
}

ModMenu::~ModMenu() {
    std::lock_guard lock(detail::mods_state().page_mutex);
    // Cleared only if it is still this page: when a new page is made before the old one is
    // destroyed, the new one's registration must survive.
    if (detail::mods_state().page == this) detail::mods_state().page = nullptr;
}

void ModMenu::refresh_mods(bool rescan) {
    // Released before the list is made again, since the new list queues its images under the same
    // names.
    for (const std::string& name : loaded_thumbnails_) release_image(name);
    // Once the game has started the folder is not scanned, even on request; the list is then
    // rebuilt from the details already known.
    if (rescan && !vuderu::is_game_started()) vuderu::mods::scan_mods();
    mods_ = vuderu::mods::get_all_mod_details(game_mod_id_);
    create_mod_list();
}

// An auto-enabled mod counts as on even when is_mod_enabled says no. `index` must be below the
// size of `mods_`.
bool ModMenu::row_enabled(size_t index) const {
    const std::string& id = mods_[index].mod_id;
    return vuderu::mods::is_mod_enabled(id) || vuderu::mods::is_mod_auto_enabled(id);
}

void ModMenu::show_mod_in(ModEntryView& view, size_t index) {
    view.set_mod_details(mods_[index]);
    view.set_thumbnail(mod_thumbnail_src(mods_[index].mod_id));
    view.set_mod_enabled(row_enabled(index));
}

void ModMenu::show_mod_in(ModEntryButton& row, size_t index) { show_mod_in(*row.get_view(), index); }

void ModMenu::create_mod_list() {
    list_scroll_->clear_children();
    mod_rows_.clear();
    spacers_.clear();
    // Reset along with the rows: mod_selected unmarks the row at the old index, which would now be
    // a different row or none.
    selected_mod_index_ = -1;

    for (size_t i = 0; i < mods_.size(); ++i) {
        const std::string name = mod_thumbnail_src(mods_[i].mod_id);
        const std::vector<uint8_t>& bytes = vuderu::mods::get_mod_thumbnail(mods_[i].mod_id);
        // A mod without a thumbnail queues no image, but its row still gets the name.
        if (!bytes.empty()) {
            queue_image_from_bytes(name, bytes);
            loaded_thumbnails_.insert(name);
        }
        // One spacer goes before each row and two follow the last, so three mods have five
        // spacers.
        spacers_.push_back(context_.create_element<ModEntrySpacer>(list_scroll_));
        ModEntryButton* row = context_.create_element<ModEntryButton>(list_scroll_, static_cast<uint32_t>(i));
        // A row hands back the index it was made with. It stays right because `mods_` is replaced
        // only in refresh_mods, which remakes the rows at once.
        row->set_selected_callback([this](uint32_t index) { mod_selected(static_cast<int32_t>(index)); });
        row->set_drag_callback([this](uint32_t index, const EventDrag& drag) { mod_dragged(index, drag); });
        show_mod_in(*row, i);
        mod_rows_.push_back(row);
    }
    for (int i = 0; i < 2; ++i) spacers_.push_back(context_.create_element<ModEntrySpacer>(list_scroll_));
    row_tops_.resize(mod_rows_.size(), 0.0f);

    log_mod_list();
    const bool failed = show_open_failures();
    const bool any = !mods_.empty();
    body_->set_display(any ? Display::Flex : Display::None);
    // "You have no mods" only while the folder holds nothing: what it holds but
    // could not open is listed instead, and takes the room the list would.
    empty_state_->set_display(any || failed ? Display::None : Display::Flex);
    // With no mod listed and two packages that failed, the body and the empty state are both
    // hidden and the failure list grows to fill the page.
    failures_->set_flex_grow(any ? 0 : 1);
    // Beside the list, at most about a third of the page, the list keeping
    // the rest; alone, all the page the footer leaves.
    failures_->set_max_height(any ? 35 : 100, Unit::Percent);
    // With no mods the selection stays at -1, which the toggle, configure and update code takes as
    // nothing selected.
    if (any) mod_selected(0);
}

void ModMenu::log_mod_list() const {
    std::string text;
    for (size_t i = 0; i < mods_.size(); ++i) {
        const vuderu::mods::ModDetails& mod = mods_[i];
        const bool locked = vuderu::mods::is_mod_auto_enabled(mod.mod_id) ||
                            vuderu::mods::is_mod_blocked(mod.mod_id, mod.version);
        // Each entry brings its own separator, a space for the first. For game "g", with "a" on
        // and "b" off and blocked, the log line reads "mod list of g: a (enabled), b (disabled,
        // locked)".
        text += (i ? ", " : " ") + mod.mod_id + (row_enabled(i) ? " (enabled" : " (disabled") +
                (locked ? ", locked)" : ")");
    }
    cvlog::log(cvlog::Mods, "mod list of %s:%s", game_mod_id_.c_str(),
               mods_.empty() ? " none" : cvlog::printable(text).c_str());
}

// Fills the failure list anew and returns whether it holds anything, by which create_mod_list
// decides between it and the empty state.
bool ModMenu::show_open_failures() {
    failures_->clear_children();
    const std::vector<vuderu::mods::ModOpenFailure> failures = vuderu::mods::get_mod_open_failures();
    failures_->set_display(failures.empty() ? Display::None : Display::Flex);
    if (failures.empty()) return false;
    // Written as the page's body text is (a mod's description): read at the
    // smallest window as well as the rest of the page.
    Label* heading =
        context_.create_element<Label>(failures_, "Not listed: these could not be opened", kModPageBodyText);
    heading->set_color(ThemeColor::Warning);
    std::string text;
    for (const vuderu::mods::ModOpenFailure& f : failures) {
        const std::string line = cvlog::printable(f.name) + ": " + cvlog::printable(f.reason);
        context_.create_element<Label>(failures_, line, kModPageBodyText)->set_color(ThemeColor::TextDim);
        text += (text.empty() ? " " : ", ") + line;
    }
    cvlog::log(cvlog::Mods, "not listed (could not be opened):%s", text.c_str());
    return true;
}

// Moves the mark from the old row to the new one and fills the details panel. An index outside the
// list leaves no row marked and the panel as it was.
void ModMenu::mod_selected(int32_t index) {
    if (selected_mod_index_ >= 0 && selected_mod_index_ < static_cast<int32_t>(mod_rows_.size()))
        mod_rows_[static_cast<size_t>(selected_mod_index_)]->set_selected(false);
    selected_mod_index_ = index;
    if (index < 0 || index >= static_cast<int32_t>(mods_.size())) return;

    const vuderu::mods::ModDetails& mod = mods_[static_cast<size_t>(index)];
    const bool has_options = !vuderu::mods::get_mod_config_schema(mod.mod_id).options.empty();
    const bool auto_enabled = vuderu::mods::is_mod_auto_enabled(mod.mod_id);
    const bool enabled = vuderu::mods::is_mod_enabled(mod.mod_id) || auto_enabled;
    const bool locked = auto_enabled || vuderu::mods::is_mod_blocked(mod.mod_id, mod.version);
    const int32_t reason = vuderu::mods::get_mod_block_reason(mod.mod_id);
    // A locked mod can never be toggled. An unlocked one that is not `runtime_toggleable` can be
    // until the game starts, and one that is can be at any time.
    const bool can_toggle = !locked && (mod.runtime_toggleable || !vuderu::is_game_started());
    details_panel_->set_mod_details(mod, mod_thumbnail_src(mod.mod_id), enabled, can_toggle, locked, has_options,
                                    reason);
    mod_rows_[static_cast<size_t>(index)]->set_selected(true);
}

void ModMenu::mod_toggled(bool enabled) {
    if (selected_mod_index_ < 0 || selected_mod_index_ >= static_cast<int32_t>(mods_.size())) return;
    vuderu::mods::enable_mod(mods_[static_cast<size_t>(selected_mod_index_)].mod_id, enabled);
    // Every row is read again, not only the selected one, so that a mod whose auto-enabled state
    // changed with this toggle shows it too.
    for (size_t i = 0; i < mod_rows_.size(); ++i) mod_rows_[i]->set_mod_enabled(row_enabled(i));
}

void ModMenu::process_event(const Event& event) {
    if (event.type != EventType::Update) return;
    // Done first, so that the checks below look at the new list and its selection, which a refresh
    // puts back to the first mod.
    if (refresh_requested_) {
        refresh_mods(rescan_requested_);
        refresh_requested_ = false;
        rescan_requested_ = false;
    }
    const bool started = vuderu::is_game_started();
    // Installing and rescanning end when the game starts. notify_mod_menu_game_started queues the
    // update that brings the page here.
    if (started) {
        install_button_->set_enabled(false);
        refresh_button_->set_enabled(false);
    }
    // A mod may have become locked, or the game may have started, since it was selected. This only
    // turns the toggle off; mod_selected is what can offer it again.
    if (selected_mod_index_ >= 0 && selected_mod_index_ < static_cast<int32_t>(mods_.size())) {
        const vuderu::mods::ModDetails& mod = mods_[static_cast<size_t>(selected_mod_index_)];
        if (vuderu::mods::is_mod_auto_enabled(mod.mod_id) || vuderu::mods::is_mod_blocked(mod.mod_id, mod.version) ||
            (!mod.runtime_toggleable && started))
            details_panel_->disable_toggle();
    }
}

void ModMenu::open_install_dialog() {
    // The callback captures nothing of the page, so it does not matter whether the page still
    // exists when the dialog answers.
    open_file_dialog_multiple([](bool success, const std::vector<std::filesystem::path>& paths) {
        if (!success) return;
        // drop_files runs with no context open on this thread; one that was open is closed for the
        // call and opened again after it.
        ContextId closed = try_close_current_context();
        drop_files(paths);
        if (!closed.is_null()) closed.open();
    });
}

void ModMenu::mod_configure_requested() {
    if (selected_mod_index_ < 0 || selected_mod_index_ >= static_cast<int32_t>(mods_.size())) return;
    const vuderu::mods::ModDetails& mod = mods_[static_cast<size_t>(selected_mod_index_)];
    open_mod_config_modal(context_, mod.mod_id, mod.display_name);
}

void ModMenu::open_mods_folder() {
    const std::filesystem::path folder = vuderu::get_mods_directory();
    // An opener that starts but cannot open the folder is told as a missing
    // one is, with where the folder is; its end comes on a thread of its own.
    const auto not_opened = [folder](const std::string& why, bool no_file_manager) {
        // The report may come on another thread, so the prompt is queued as a UI action. It holds
        // copies of the folder and the reason, as both outlive this call.
        queue_ui_action([folder, why, no_file_manager] {
            open_info_prompt(no_file_manager ? "No File Manager" : "Folder Not Opened",
                             "The folder could not be opened: " + why + ". The mods folder is:\n" +
                                 cvlog::printable(folder.string()),
                             "OK", nullptr, ButtonStyle::Tertiary);
        });
    };
    // A false return is told here at once; a failure found after the opener was started comes
    // through `not_opened`.
    if (!open_folder_in_file_manager(folder, not_opened)) tell_once_in_menus(DialogProblem::NoFileManager);
}

}  // namespace vuderuui
