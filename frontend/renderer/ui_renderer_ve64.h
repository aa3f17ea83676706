#pragma once
// The UI loop's drawing on the render hardware interface: the UI state's renderer
// (owning the UI render interface, made when the renderer's init hook runs) and one
// presented frame of the present pass (its command list, with the target framebuffer
// bound by the caller, and that framebuffer).
#include <cstdint>

#include "frontend/renderer/ui_render_interface.h"
#include "frontend/ui_loop.h"

namespace vuderuui {

class VE64UiRenderer final : public UiRenderer {
public:
    VE64UiRenderer(rhi::RenderInterface* renderInterface, rhi::RenderDevice* device,
                   const UIRenderSettings& settings = {});
    // Whether the render interface was made (logged when not; nothing is drawn then).
    bool ready() { return ui_.get_rml_interface() != nullptr; }
    docengine::RenderInterface* render_interface() override { return ui_.get_rml_interface(); }
    RmlRenderInterface_VE64& ui() { return ui_; }

private:
    RmlRenderInterface_VE64 ui_;
};

class VE64UiFrame final : public UiFrame {
public:
    VE64UiFrame(RmlRenderInterface_VE64& ui, rhi::RenderCommandList* commandList, rhi::RenderFramebuffer* framebuffer)
        : ui_(ui), commandList_(commandList), framebuffer_(framebuffer) {}
    int width() const override;
    int height() const override;
    void begin(int width, int height) override;
    void end() override;

private:
    RmlRenderInterface_VE64& ui_;
    rhi::RenderCommandList* commandList_;
    rhi::RenderFramebuffer* framebuffer_;
};

}  // namespace vuderuui
