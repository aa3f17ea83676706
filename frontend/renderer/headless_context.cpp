/*
 * Takes a renderer's calls without drawing and records them. The constructor and later
 * configuration changes both go through take_options, which maps the options onto settings_ and
 * logs the result. Display lists and placeholder frames are only counted, while a screen update
 * also copies the VI registers.
 */
#include "frontend/renderer/headless_context.h"

#include <algorithm>

#include "common/log.h"
#include "renderer/frame/graphics_mapping.h"

namespace vuderuui::renderer {

HeadlessContext::HeadlessContext(uint8_t*, n64os::WindowHandle, int present_mode, bool developer_mode)
    : present_mode_(present_mode), developer_mode_(developer_mode) {
    setup_status_ = n64os::renderer::kSetupSuccess;
    chosen_api_ = n64os::renderer::kApiAuto;
    const n64os::renderer::GraphicsConfig options = n64os::renderer::graphics_config_snapshot();
    settings_.developerMode = developer_mode;
    settings_.graphicsAPI = VE64::requested_api(options.api_option);
    take_options(options, "renderer settings");
}

void HeadlessContext::take_options(const n64os::renderer::GraphicsConfig& options, const char* what) {
    VE64::apply_graphics_options(options, settings_);
    std::string text = VE64::describe_settings(settings_, present_mode_);
    // Compares the described text, not the settings: a change the description does not show is
    // applied but not logged.
    if (text == logged_) return;
    cvlog::log(cvlog::General, "%s: %s", what, text.c_str());
    logged_ = std::move(text);
}

bool HeadlessContext::apply_graphics_config(const n64os::renderer::GraphicsConfig&,
                                        const n64os::renderer::GraphicsConfig& new_config) {
    developer_mode_ = new_config.developer_mode;
    take_options(new_config, "renderer settings changed");
    return true;
}

void HeadlessContext::send_dl(const n64os::OSTask*) { ++display_lists_; }

void HeadlessContext::submit_placeholder_frame(uint32_t) { ++placeholder_frames_; }

void HeadlessContext::update_screen() {
    // The length comes from last_screen_, so the source must hold at least that many registers.
    std::copy_n(n64os::get_vi_registers(), last_screen_.size(), last_screen_.begin());
    ++screen_updates_;
}

}  // namespace vuderuui::renderer
