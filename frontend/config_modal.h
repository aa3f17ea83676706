#pragma once
// The configuration modal: one tabbed modal holding every settings tab. Tabs are
// registered before the UI runs (stores through create_config_tab, other pages
// through register_tab), `finalize` then reads every store's file and the
// controls file once, and `init_modal` builds the modal once the UI has started.
//
// A tab whose store keeps pending values asks to apply or discard them before it
// is left; a store without pending values is written whenever its tab is left.

#include <filesystem>
#include <functional>
#include <string>

#include "frontend/modal.h"
#include "runtime/config.h"

namespace vuderuui::config {

struct TabEntry {
    std::string name;
    std::string id;
    std::function<void(ContextId, Element*)> create_contents;
    std::function<bool(TabCloseContext)> can_close;
    std::function<void(TabCloseContext)> on_close;
    bool disabled = false;
};

// A new store with its tab; the store never moves and lives to process end.
vuderu::config::Config& create_config_tab(const std::string& name, const std::string& id,
                                          bool requires_confirmation);
// A tab for a store kept elsewhere (the general and sound stores); the store
// must outlive the program's UI.
void add_config_tab(const std::string& name, const std::string& id, vuderu::config::Config& config);
void register_tab(const std::string& name, const std::string& id,
                  std::function<void(ContextId, Element*)> create_contents,
                  std::function<bool(TabCloseContext)> can_close, std::function<void(TabCloseContext)> on_close);
// Lets the general and sound stores register their tabs here when created.
void connect_config_hooks();

// Throws "Could not find config with ID '<id>'.".
vuderu::config::Config& get_config(const std::string& id);

// Loads every store in creation order, then "controls.json"; once.
void finalize();
// Called with each file `finalize` reads, before reading it.
void set_load_observer(std::function<void(const std::filesystem::path&)> observer);

void init_modal();
ContextId get_modal_context();
TabbedModal& get_modal();
bool is_modal_initialized();
// An empty id selects the first enabled tab; an id that names no tab throws
// "No tab with ID '<id>' has been added to the config modal.".
void select_tab(const std::string& id);
void open_modal();
void close_modal();
void set_tab_enabled(const std::string& id, bool enabled);
// As the menus end: the tab open in the settings is closed as its close would
// close it, with no question. A store that applies at once is written; values
// that wait for Apply are left unapplied, as Discard leaves them.
void save_open_tab_at_end();

}  // namespace vuderuui::config
