/*
 * Connects the controls page to the configuration modal and writes the input profiles when the tab
 * closes. The close callback drops the save's result, so a failed write is shown to the player but
 * does not hold the modal open.
 */
#include "frontend/controls_tab.h"

#include <atomic>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "common/log.h"
#include "frontend/config_modal.h"
#include "frontend/config_page_controls.h"
#include "frontend/ui_context.h"
#include "input/controls_file.h"
#include "os/errors.h"
#include "runtime/config_path.h"
#include "common/printable.h"

namespace vuderuui::config {

void create_controls_tab(const std::string& display_name) {
    static std::atomic<bool> created{false};
    // The exchange sets the flag and returns its former value in one step, so of two threads
    // calling at once just one goes on to register.
    if (created.exchange(true)) return;
    register_tab(
        display_name, "controls",
        [](ContextId context, Element* parent) { context.create_element<ConfigPageControls>(parent); },
        [](TabCloseContext) { return true; },
        [](TabCloseContext) { save_controls_telling_the_player(); });
}

bool save_controls_telling_the_player() {
    const std::filesystem::path path = vuderu::get_config_path() / "controls.json";
    if (vuderuinput::save_controls(path)) return true;
    // The log line comes before the box, so the failure is on record before anything is shown.
    cvlog::log(cvlog::Frontend, "The input profiles could not be written to %s", cvlog::printable(path.string()).c_str());
    n64os::report_error("Failed to write the controls to \"" + cvlog::printable(path.string()) +
                        "\". Check your file permissions and the free space on the disk. The file still holds the "
                        "controls saved before: the changes since then are lost unless they are saved again.");
    return false;
}

}  // namespace vuderuui::config
