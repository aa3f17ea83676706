#include "frontend/mods_tab.h"

#include <atomic>

#include "frontend/config_modal.h"
#include "frontend/mod_install.h"
#include "frontend/ui_context.h"
#include "frontend/widgets/container.h"
#include "frontend/widgets/label.h"
#include "runtime/mods/mod_registry.h"

namespace vuderuui::config {
namespace {

void list_mods(ContextId context, Element* parent) {
    auto* column = context.create_element<Container>(parent, FlexDirection::Column, JustifyContent::FlexStart);
    const std::vector<vuderu::mods::ModDetails> mods = vuderu::mods::get_all_mod_details(get_game_mod_id());
    if (mods.empty()) {
        context.create_element<Label>(column, "No mods are installed.", LabelStyle::Normal);
        return;
    }
    for (const vuderu::mods::ModDetails& mod : mods) {
        const bool enabled = vuderu::mods::is_mod_enabled(mod.mod_id);
        context.create_element<Label>(column, mod.display_name + (enabled ? " (enabled)" : " (disabled)"),
                                      LabelStyle::Normal);
    }
}

}  // namespace

void create_mods_tab(const std::string& display_name) {
    static std::atomic<bool> created{false};
    if (created.exchange(true)) return;
    register_tab(display_name, "mods", &list_mods, [](TabCloseContext) { return true; }, [](TabCloseContext) {});
}

}  // namespace vuderuui::config
