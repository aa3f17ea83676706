/*
 * Passes the UI loop's calls on to the shared render interface, turning the framebuffer's unsigned
 * size into the loop's ints and back.
 */
#include "frontend/renderer/ui_renderer_ve64.h"

#include <algorithm>

namespace vuderuui {

VE64UiRenderer::VE64UiRenderer(rhi::RenderInterface* renderInterface, rhi::RenderDevice* device,
                               const UIRenderSettings& settings) {
    ui_.init(renderInterface, device, settings);
}

// Clamped to INT32_MAX so the cast to int cannot go negative.
int VE64UiFrame::width() const {
    return framebuffer_ != nullptr ? int(std::min<uint32_t>(framebuffer_->getWidth(), INT32_MAX)) : 0;
}

int VE64UiFrame::height() const {
    return framebuffer_ != nullptr ? int(std::min<uint32_t>(framebuffer_->getHeight(), INT32_MAX)) : 0;
}

// A negative size becomes 0 instead of wrapping to a huge unsigned one.
void VE64UiFrame::begin(int width, int height) {
    ui_.start(commandList_, uint32_t(std::max(width, 0)), uint32_t(std::max(height, 0)));
}

void VE64UiFrame::end() { ui_.end(commandList_, framebuffer_); }

}  // namespace vuderuui
