#include "frontend/renderer/headless_context.h"

#include <algorithm>

namespace vuderuui::renderer {

HeadlessContext::HeadlessContext(uint8_t*, n64os::WindowHandle, int present_mode, bool developer_mode)
    : present_mode_(present_mode), developer_mode_(developer_mode) {
    setup_status_ = n64os::renderer::kSetupSuccess;
    chosen_api_ = n64os::renderer::kApiAuto;
}

bool HeadlessContext::apply_graphics_config(const n64os::renderer::GraphicsConfig&,
                                        const n64os::renderer::GraphicsConfig& new_config) {
    developer_mode_ = new_config.developer_mode;
    return true;
}

void HeadlessContext::send_dl(const n64os::OSTask*) { ++display_lists_; }

void HeadlessContext::submit_placeholder_frame(uint32_t) { ++placeholder_frames_; }

void HeadlessContext::update_screen() {
    std::copy_n(n64os::get_vi_registers(), last_screen_.size(), last_screen_.begin());
    ++screen_updates_;
}

}  // namespace vuderuui::renderer
