#pragma once
// The renderer context the runtime drives: a wrapper around the frontend's,
// through which the HUD inspector sees every display list before the renderer
// does and may hand it a rewritten copy.
#include <cstdint>
#include <memory>

#include "os/renderer_context.h"

namespace cv {

class CensusContext final : public n64os::renderer::RendererContext {
public:
    // Takes the inner context's set-up status and graphics API as its own.
    CensusContext(uint8_t* rdram, std::unique_ptr<n64os::renderer::RendererContext> inner);

    bool is_ready() const override { return inner_->is_ready(); }
    int setup_status() const override { return inner_->setup_status(); }
    int selected_graphics_api() const override { return inner_->selected_graphics_api(); }
    bool apply_graphics_config(const n64os::renderer::GraphicsConfig& old_config,
                               const n64os::renderer::GraphicsConfig& new_config) override {
        return inner_->apply_graphics_config(old_config, new_config);
    }
    void request_immediate_present() override { inner_->request_immediate_present(); }
    // The HUD pass and rewrite, the census when due, then the inner context:
    // the game's task, or a copy of it naming the rewritten list.
    void send_dl(const n64os::OSTask* task) override;
    void submit_placeholder_frame(uint32_t framebuffer) override { inner_->submit_placeholder_frame(framebuffer); }
    void update_screen() override { inner_->update_screen(); }
    void stop() override { inner_->stop(); }
    int display_refresh_rate() const override { return inner_->display_refresh_rate(); }
    float render_scale() const override { return inner_->render_scale(); }

    n64os::renderer::RendererContext& inner() { return *inner_; }

private:
    uint8_t* rdram_;
    std::unique_ptr<n64os::renderer::RendererContext> inner_;
};

}  // namespace cv
