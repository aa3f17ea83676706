#include "frontend/controls_tab.h"

#include <atomic>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "common/log.h"
#include "frontend/config_modal.h"
#include "frontend/config_page_controls.h"
#include "frontend/ui_context.h"
#include "input/controls_file.h"
#include "runtime/config_path.h"

namespace vuderuui::config {

void create_controls_tab(const std::string& display_name) {
    static std::atomic<bool> created{false};
    if (created.exchange(true)) return;
    register_tab(
        display_name, "controls",
        [](ContextId context, Element* parent) { context.create_element<ConfigPageControls>(parent); },
        [](TabCloseContext) { return true; },
        [](TabCloseContext) {
            const std::filesystem::path path = vuderu::get_config_path() / "controls.json";
            if (!vuderuinput::save_controls(path))
                cvlog::log(cvlog::Frontend, "The input profiles could not be written to %s", path.string().c_str());
        });
}

}  // namespace vuderuui::config
