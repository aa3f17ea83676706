/*
 * Keeps one process-wide list of settings tabs and of the stores behind some of them, and builds
 * the tabbed modal from it. Registration comes first, then `finalize` reads the files, then
 * `init_modal` creates the modal; a second `finalize` throws, and so does `init_modal` before the
 * first. The list outlives the modal, so when the UI ends and its contexts go, `init_modal` can
 * build the modal again from the same entries. Leaving a store's tab runs the callbacks
 * `register_config` attaches, which write the store or ask about its pending values.
 */
#include "frontend/config_modal.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/log.h"
#include "frontend/config_page_options_menu.h"
#include "frontend/prompt.h"
#include "frontend/prompts.h"
#include "frontend/ui_context.h"
#include "frontend/widgets/button.h"
#include "frontend/widgets/tab_set.h"
#include "input/controls_file.h"
#include "os/errors.h"
#include "runtime/config_path.h"
#include "runtime/game_registry.h"
#include "frontend/general_config.h"
#include "services/runtime_start.h"
#include "common/printable.h"

namespace vuderuui::config {
namespace {

// A store that can be looked up by id. The pointer owns nothing: the store belongs to `owned` or
// comes from the caller of `add_config_tab`, and `finalize` loads the entries in the order they
// were added.
struct ConfigEntry {
    std::string id;
    vuderu::config::Config* config;
};

struct ModalState {
    std::vector<TabEntry> tabs;
    std::vector<ConfigEntry> configs;
    // Held by pointer, so that growth of the vector moves no store: `configs` and the callers of
    // `create_config_tab` keep the addresses.
    std::vector<std::unique_ptr<vuderu::config::Config>> owned;
    bool finalized = false;
    // The modal lives in a context of its own; when the UI ends, that context
    // goes with every other and the modal with it.
    TabbedModal* modal = nullptr;
    ContextId modal_context;
    std::function<void(const std::filesystem::path&)> load_observer;
};

ModalState& state() {
    static ModalState* instance = new ModalState;  // lives to process end
    return *instance;
}

// Returns null for an unknown id, which is how `save_open_tab_at_end` tells a page without a
// store. If an id was added twice, the first entry is found.
vuderu::config::Config* find_config(const std::string& id) {
    for (ConfigEntry& entry : state().configs)
        if (entry.id == id) return entry.config;
    return nullptr;
}

// The modal while its context lives; null before `init_modal` and after the UI ended.
TabbedModal* live_modal() {
    ModalState& s = state();
    // Both fields are dropped together once the context is gone, so that no caller follows the old
    // pointer and `init_modal` sees room for a new modal.
    if (s.modal && !context_exists(s.modal_context)) {
        s.modal = nullptr;
        s.modal_context = ContextId();
    }
    return s.modal;
}

TabbedModal& require_modal() {
    TabbedModal* modal = live_modal();
    if (!modal) throw std::runtime_error("Config modal has not been initialized.");
    return *modal;
}

std::runtime_error no_tab(const std::string& id) {
    return std::runtime_error("No tab with ID '" + id + "' has been added to the config modal.");
}

// Applies and writes a store; a failed write keeps the values pending and says so.
void apply_config(const std::string& id) {
    vuderu::config::Config& config = get_config(id);
    if (config.apply_and_save()) return;
    cvlog::log(cvlog::Frontend, "Could not write %s.", cvlog::printable(config.get_file_path().string()).c_str());
    open_info_prompt("The settings could not be saved.",
                     "Writing \"" + config.get_file_path().string() +
                         "\" failed. The changes are in effect until the program ends and stay unapplied, so they "
                         "can be applied again.",
                     "OK", nullptr, ButtonStyle::Primary);
}

// Ties a store to a tab. The three callbacks capture the id, not the store, and look it up each
// time they run, so the entry pushed here has to be in `configs` before any of them is called.
void register_config(const std::string& name, const std::string& id, vuderu::config::Config& config) {
    state().configs.push_back({id, &config});
    register_tab(
        name, id,
        [id](ContextId context, Element* parent) {
            vuderu::config::Config* found = find_config(id);
            if (!found) throw std::runtime_error("No config with ID '" + id + "' has been added to the config modal.");
            // A store's tab shows its options page, descriptions as mark-up.
            context.create_element<ConfigPageOptionsMenu>(parent, *found, true);
        },
        [id, name](TabCloseContext why) {
            // True lets the tab be left at once: either the store has no pending mode, and the
            // close callback writes it, or nothing waits to be applied.
            vuderu::config::Config& c = get_config(id);
            if (!c.is_pending_mode() || !c.has_pending_changes()) return true;
            // The focus starts on "Apply": one press never throws the changes away.
            open_prompt(
                name + " options have unapplied changes.", "Would you like to apply or discard the changes?",
                "Apply", "Discard",
                [id, why] {
                    apply_config(id);
                    // After a failed write the changes are still pending, so the modal stays open
                    // while the error prompt is shown. With them gone, the close that was held
                    // back is asked for again, and the check above finds nothing more to ask
                    // about.
                    if (why == TabCloseContext::ModalClose && !get_config(id).has_pending_changes()) close_modal();
                },
                [id, why] {
                    get_config(id).revert_pending_values();
                    if (why == TabCloseContext::ModalClose) close_modal();
                },
                ButtonStyle::Success, ButtonStyle::Danger, 0);
            // The prompt is answered later, so leaving is refused for now. The answer closes the
            // modal if that was the reason; for any other reason it only settles the values.
            return false;
        },
        [id](TabCloseContext) {
            vuderu::config::Config& c = get_config(id);
            if (!c.is_pending_mode()) apply_config(id);
        });
}

}  // namespace

vuderu::config::Config& create_config_tab(const std::string& name, const std::string& id,
                                          bool requires_confirmation) {
    state().owned.push_back(std::make_unique<vuderu::config::Config>(name, id, requires_confirmation));
    vuderu::config::Config& config = *state().owned.back();
    register_config(name, id, config);
    return config;
}

void add_config_tab(const std::string& name, const std::string& id, vuderu::config::Config& config) {
    register_config(name, id, config);
}

void register_tab(const std::string& name, const std::string& id,
                  std::function<void(ContextId, Element*)> create_contents,
                  std::function<bool(TabCloseContext)> can_close, std::function<void(TabCloseContext)> on_close) {
    state().tabs.push_back({name, id, std::move(create_contents), std::move(can_close), std::move(on_close), false});
}

void connect_config_hooks() { set_config_tab_registrar(&add_config_tab); }

vuderu::config::Config& get_config(const std::string& id) {
    vuderu::config::Config* config = find_config(id);
    if (!config) throw std::runtime_error("Could not find config with ID '" + id + "'.");
    return *config;
}

void set_load_observer(std::function<void(const std::filesystem::path&)> observer) {
    state().load_observer = std::move(observer);
}

void finalize() {
    ModalState& s = state();
    if (s.finalized) throw std::runtime_error("Configurations have already been loaded.");
    for (ConfigEntry& entry : s.configs) {
        if (s.load_observer) s.load_observer(entry.config->get_file_path());
        entry.config->load();
    }
    std::filesystem::path controls = vuderu::get_config_path() / "controls.json";
    if (s.load_observer) s.load_observer(controls);
    vuderuinput::load_controls(controls);
    // Set last: a load that throws leaves the flag clear, and `init_modal` goes on refusing to
    // build a modal on half-read settings.
    s.finalized = true;
}

void save_open_tab_at_end() {
    // Uses `live_modal`, not `require_modal`: ending with no modal built, or with it closed, is
    // normal and writes nothing.
    TabbedModal* modal = live_modal();
    if (!modal || !modal->is_open()) return;
    const int selected = modal->get_selected_tab();
    const std::vector<TabContext>& tabs = modal->get_tabs();
    if (selected < 0 || static_cast<size_t>(selected) >= tabs.size()) return;
    vuderu::config::Config* config = find_config(tabs[static_cast<size_t>(selected)].id);
    if (!config) return;  // a page of its own (controls, mods) keeps its own files
    const std::string file = cvlog::printable(config->get_file_path().string());
    if (config->is_pending_mode()) {
        if (config->has_pending_changes())
            cvlog::log(cvlog::Frontend, "the menus end: the %s changes waiting for Apply are left unapplied",
                       config->get_id().c_str());
        return;
    }
    if (config->apply_and_save()) {
        cvlog::log(cvlog::Frontend, "the menus end: the %s tab's settings saved in %s", config->get_id().c_str(),
                   file.c_str());
        return;
    }
    // The menus are ending, so the failure goes through `report_error` and not to a prompt as in
    // `apply_config`.
    n64os::report_error("The " + config->get_name() + " settings could not be saved as the program ended: writing \"" +
                        file + "\" failed. It still holds the settings saved before.");
}

void init_modal() {
    ModalState& s = state();
    if (!s.finalized)
        throw std::runtime_error("Configurations have not been loaded. Call vuderuui::config::finalize() first.");
    // A modal whose context ended with the UI counts as none, so this passes when the UI has
    // started again.
    if (live_modal()) throw std::runtime_error("Config modal has already been initialized.");
    TabbedModal* modal = create_tabbed_modal(ModalType::Default);
    s.modal = modal;
    s.modal_context = modal->context;
    // The tabs and header buttons are created between this open and the `close` at the end; keep
    // additions inside that span.
    modal->context.open();
    for (const TabEntry& tab : s.tabs) {
        // The callbacks are handed over from a const entry, so `tabs` keeps its own for a later
        // rebuild. A tab disabled before the modal existed gets that state right after it is
        // added.
        modal->add_tab(tab.name, tab.id, tab.create_contents, tab.can_close, tab.on_close);
        if (tab.disabled) modal->set_tab_enabled_by_id(tab.id, false);
    }
    modal->select_tab_index(0);
    IconButton* quit = modal->context.create_element<IconButton>(modal->header->right, "icons/Quit.svg",
                                                                 ButtonStyle::Basic, 56);
    quit->add_pressed_callback([] {
        if (vuderu::is_game_running())
            open_quit_game_prompt();
        else
            vuderu::quit();
    });
    IconButton* close = modal->context.create_element<IconButton>(modal->header->right, "icons/X.svg",
                                                                  ButtonStyle::Basic, 56);
    close->add_pressed_callback([] { close_modal(); });
    modal->context.close();
}

ContextId get_modal_context() { return require_modal().context; }
TabbedModal& get_modal() { return require_modal(); }
bool is_modal_initialized() { return live_modal() != nullptr; }

void select_tab(const std::string& id) {
    TabbedModal* modal = live_modal();
    // With no modal there are no tabs to search, so even an empty id throws.
    if (!modal) throw no_tab(id);
    const std::vector<TabContext>& tabs = modal->get_tabs();
    if (id.empty()) {
        // The first enabled tab.
        const TabSet* set = modal->get_tab_set();
        if (!set) return;
        const std::vector<Tab*>& shown = set->get_tabs();
        // `shown` and `tabs` are read in step, position by position, and the loop ends with the
        // shorter one. With tab 0 disabled and tab 1 enabled, `tabs[1].id` is selected; with none
        // enabled the selection is left alone.
        for (size_t i = 0; i < shown.size() && i < tabs.size(); ++i) {
            if (shown[i]->is_tab_enabled()) {
                modal->select_tab_by_id(tabs[i].id);
                return;
            }
        }
        return;
    }
    const bool known = std::any_of(tabs.begin(), tabs.end(), [&](const TabContext& tab) { return tab.id == id; });
    if (!known) throw no_tab(id);
    modal->select_tab_by_id(id);
}

void open_modal() {
    TabbedModal& modal = require_modal();
    modal.open();
    const int selected = modal.get_selected_tab();
    const std::vector<TabContext>& tabs = modal.get_tabs();
    if (selected >= 0 && static_cast<size_t>(selected) < tabs.size())
        cvlog::log(cvlog::Frontend, "settings opened on the %s tab", tabs[static_cast<size_t>(selected)].id.c_str());
}
void close_modal() { require_modal().close(); }

void set_tab_enabled(const std::string& id, bool enabled) {
    // Kept with the registered tab as well: a modal built again when the UI
    // starts again shows it the same way.
    bool known = false;
    for (TabEntry& tab : state().tabs) {
        if (tab.id == id) {
            tab.disabled = !enabled;
            known = true;
        }
    }
    if (TabbedModal* modal = live_modal()) {
        modal->set_tab_enabled_by_id(id, enabled);
        return;
    }
    // Reached only without a live modal. The flag set above is then enough, since `init_modal`
    // applies it; an id that matched no entry would be lost silently, hence the throw.
    if (!known) throw no_tab(id);
}

}  // namespace vuderuui::config
