#include "frontend/controls_tab.h"

#include <atomic>

#include "frontend/config_modal.h"

namespace vuderuui::config {

void create_controls_tab(const std::string& display_name) {
    static std::atomic<bool> created{false};
    if (created.exchange(true)) return;
    register_tab(display_name, "controls", [](ContextId, Element*) {}, [](TabCloseContext) { return true; },
                 [](TabCloseContext) {});
}

}  // namespace vuderuui::config
