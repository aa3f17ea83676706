/*
 * Registers a configuration tab whose page is a single ModMenu, and which may be left at any time.
 */
#include "frontend/mods_tab.h"

#include <atomic>
#include <stdexcept>

#include "common/log.h"
#include "common/printable.h"
#include "frontend/config_modal.h"
#include "frontend/mod_menu.h"
#include "frontend/ui_context.h"

namespace vuderuui::config {
namespace {

void build_mod_menu(ContextId context, Element* parent) {
    try {
        context.create_element<ModMenu>(parent);
    } catch (const std::runtime_error& error) {
        cvlog::log(cvlog::Mods, "%s", cvlog::printable(error.what()).c_str());
    }
}

}  // namespace

void create_mods_tab(const std::string& display_name) {
    static std::atomic<bool> created{false};
    // exchange sets the flag and returns its old value in one step, so even with concurrent
    // callers one registers the tab; a later display_name is ignored.
    if (created.exchange(true)) return;
    register_tab(display_name, "mods", &build_mod_menu, [](TabCloseContext) { return true; }, [](TabCloseContext) {});
}

}  // namespace vuderuui::config
