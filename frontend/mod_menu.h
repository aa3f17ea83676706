#pragma once
// The page of the "mods" tab: the installed mods of the game's mod game id in
// load order, one row each, beside the selected mod's details; "Install Mods",
// a refresh button and "Open Mods Folder" below. Other threads ask it for a
// refresh (update_mod_list), which it performs at its next update event with
// its context open. Once a game has started, installs and rescans stop and mods
// that cannot be switched at run time are locked.

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "frontend/element.h"
#include "frontend/mod_details_panel.h"
#include "frontend/mod_entry.h"
#include "frontend/widgets/button.h"
#include "frontend/widgets/container.h"
#include "runtime/mods/mod_registry.h"

namespace vuderuui {

// The mod game id whose mods the page lists; set before the page is built (a
// page keeps the id it was built with).
void update_game_mod_id(const std::string& mod_game_id);
std::string get_game_mod_id();

// Asks the page for a refresh at its next update, rescanning the mods folder
// when `rescan` and no game has started; a second request before the update
// replaces the first's `rescan`. Without a page, a rescan waits for the next
// page built (which rescans as it lists). The calling thread
// must not have another context open.
void update_mod_list(bool rescan);
// Only queues an update of the page (which then disables installs once a game
// has started). Without a page, nothing.
void queue_mod_menu_update();
// The first game start, as the window's event loop reports it.
void notify_mod_menu_game_started();

// Focuses "Configure" of the current page's details panel; nothing without a page.
void focus_mod_configure_button();

// A test aid: one step made through the current page's own event handlers,
// with its context open: "toggle:<id>" selects the mod's row and clicks the
// details panel's toggle; "move:<id>@<position>" drags the row to that
// position; "option:<id>:<option>" clicks "Configure", clicks the Bool
// option's toggle in the dialog, then "Back"; "show:<id>" selects the row and
// sets `message` to what the details panel shows ("on|off, free|locked,
// requirement \"<line>\"", the line empty while hidden). False with `message`
// the reason when the step is malformed, names no listed mod or option, finds
// the toggle locked, or the page is missing.
bool run_mod_menu_test_step(const std::string& step, std::string& message);

// How many refreshes were asked for, and whether the last one asked to rescan.
int mod_list_updates_requested();
bool mod_list_rescan_requested();

// The row nearest to `probe` among rows whose tops are `row_tops` (in order):
// the first from the top whose distance stops decreasing (a tie keeps the upper
// row); 0 without rows and for a probe that is not a finite distance away.
uint32_t nearest_row_index(float probe, const std::vector<float>& row_tops);
// The spacer that opens as the gap for drop position `k` while row `dragged`
// is dragged: spacer k up to the row's own position, k + 1 below it.
uint32_t gap_spacer_index(uint32_t k, uint32_t dragged);

// "?/mods/<id>/thumb": the name the thumbnail of a mod is queued under.
std::string mod_thumbnail_src(const std::string& mod_id);

class ModMenu : public Element {
public:
    // Throws std::runtime_error when no game mod id is set. Built with the
    // page's context open; that context is the page's from then on.
    ModMenu(ResourceId id, Element* parent);
    ~ModMenu() override;
    void process_event(const Event& event) override;
    std::string get_type_name() const override { return "ModMenu"; }

    void refresh_mods(bool rescan);
    void create_mod_list();
    void mod_selected(int32_t index);
    void mod_toggled(bool enabled);
    void open_install_dialog();
    void open_mods_folder();
    // Opens the configuration dialog for the selected mod (frontend/mod_config_modal.h).
    void mod_configure_requested();
    // One step of dragging row `row`: start, move or end (mod_menu_drag.cpp).
    void mod_dragged(uint32_t row, const EventDrag& drag);

    const std::vector<vuderu::mods::ModDetails>& get_mods() const { return mods_; }
    const std::vector<ModEntryButton*>& get_mod_rows() const { return mod_rows_; }
    const std::vector<ModEntrySpacer*>& get_spacers() const { return spacers_; }
    int32_t get_selected_mod_index() const { return selected_mod_index_; }
    ModDetailsPanel* get_details_panel() const { return details_panel_; }
    ScrollContainer* get_list_scroll() const { return list_scroll_; }
    Container* get_body() const { return body_; }
    Container* get_empty_state() const { return empty_state_; }
    Container* get_failures() const { return failures_; }
    Button* get_install_button() const { return install_button_; }
    IconButton* get_refresh_button() const { return refresh_button_; }
    Button* get_open_folder_button() const { return open_folder_button_; }
    ContextId get_context() const { return context_; }
    ModEntryView* get_drag_view() const { return drag_view_; }
    uint32_t get_drop_index() const { return drop_index_; }
    const std::vector<float>& get_row_tops() const { return row_tops_; }

private:
    friend void update_mod_list(bool rescan);
    friend void queue_mod_menu_update();

    bool row_enabled(size_t index) const;
    // "mod list of <game>: <id> (enabled|disabled[, locked]), ..." on the log.
    void log_mod_list() const;
    // Lists what the mods folder holds but could not open; false when nothing.
    bool show_open_failures();
    void show_mod_in(ModEntryView& view, size_t index);
    void show_mod_in(ModEntryButton& row, size_t index);
    void drag_start(uint32_t row, const EventDrag& drag);
    void drag_move(uint32_t row, const EventDrag& drag);
    void drag_end(uint32_t row);

    Container* body_ = nullptr;
    Container* list_column_ = nullptr;
    ScrollContainer* list_scroll_ = nullptr;
    ModDetailsPanel* details_panel_ = nullptr;
    Container* empty_state_ = nullptr;
    Container* failures_ = nullptr;  // the entries of the mods folder that could not be opened
    Container* footer_ = nullptr;
    Button* install_button_ = nullptr;
    IconButton* refresh_button_ = nullptr;
    Button* open_folder_button_ = nullptr;
    ModEntryView* drag_view_ = nullptr;
    int32_t selected_mod_index_ = -1;
    std::vector<ModEntryButton*> mod_rows_;
    std::vector<ModEntrySpacer*> spacers_;
    std::vector<float> row_tops_;
    float drag_start_y_ = 0.0f;
    float drag_view_top_ = 0.0f;
    uint32_t drop_index_ = 0;
    std::vector<vuderu::mods::ModDetails> mods_;
    std::set<std::string> loaded_thumbnails_;
    std::string game_mod_id_;
    ContextId context_;
    bool refresh_requested_ = false;
    bool rescan_requested_ = false;
};

// Runs `work` on the current page with the page's context open on this thread
// (opened and closed here unless already open); nothing without a page.
void with_mod_page(const std::function<void(ModMenu&)>& work);

}  // namespace vuderuui
