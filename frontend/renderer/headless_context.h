#pragma once
// A renderer context without a GPU, for runs that draw nothing (the game tests
// and the port's headless runs choose it explicitly; the program never falls
// back to it). It comes up without a GPU (status success, API Auto), takes
// every call on the Gfx thread and keeps what it was given (the VI registers of
// the last screen update, counts of display lists, screen updates and
// placeholder frames, the applied configuration and the renderer settings it
// maps to, which it logs as the renderer's context does).
#include <array>
#include <atomic>
#include <cstdint>
#include <string>

#include "os/callbacks.h"
#include "os/events.h"
#include "os/renderer_context.h"
#include "renderer/frame/configuration.h"

namespace vuderuui::renderer {

class HeadlessContext final : public n64os::renderer::RendererContext {
public:
    HeadlessContext(uint8_t* rdram, n64os::WindowHandle window, int present_mode, bool developer_mode);

    bool is_ready() const override { return true; }
    bool apply_graphics_config(const n64os::renderer::GraphicsConfig& old_config,
                               const n64os::renderer::GraphicsConfig& new_config) override;
    void request_immediate_present() override {}
    void send_dl(const n64os::OSTask* task) override;
    void submit_placeholder_frame(uint32_t framebuffer) override;
    void update_screen() override;
    void stop() override { stopped_ = true; }
    int display_refresh_rate() const override { return 60; }
    float render_scale() const override { return 1.0f; }

    // What the Gfx thread has handed over so far (read on any thread).
    uint64_t display_lists() const { return display_lists_; }
    uint64_t screen_updates() const { return screen_updates_; }
    uint64_t placeholder_frames() const { return placeholder_frames_; }
    bool stopped() const { return stopped_; }
    // The VI registers of the last screen update (Gfx thread only).
    const n64os::ViRegisters& last_screen() const { return last_screen_; }
    int present_mode() const { return present_mode_; }
    bool developer_mode() const { return developer_mode_; }
    // The renderer settings the graphics options map to (Gfx thread only).
    const VE64::UserConfiguration& settings() const { return settings_; }

private:
    // Maps `options` as the renderer's context does; logs the settings under
    // `what` when they differ from the last ones logged.
    void take_options(const n64os::renderer::GraphicsConfig& options, const char* what);

    int present_mode_;
    bool developer_mode_;
    VE64::UserConfiguration settings_;
    std::string logged_;
    n64os::ViRegisters last_screen_{};
    std::atomic<uint64_t> display_lists_{0};
    std::atomic<uint64_t> screen_updates_{0};
    std::atomic<uint64_t> placeholder_frames_{0};
    std::atomic<bool> stopped_{false};
};

}  // namespace vuderuui::renderer
