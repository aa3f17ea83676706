#pragma once
// The port's renderer context, which the OS emulation's Gfx thread drives: it
// makes the renderer application over the emulated machine and the program's
// window, turns the runtime's graphics options into the renderer's settings,
// hands it every graphics task and screen update, applies the texture-pack
// choices and answers the runtime's questions (set-up result, API, display
// refresh rate, resolution scale). It hands the renderer the menus' render
// hooks and tells the menus the device's antialiasing and the display's refresh
// rate, both through the frame callbacks (frame_callbacks.h).
//
// A failed set-up leaves no application: `is_ready` is false and the runtime
// reports the stored result. All operations run on the Gfx thread.
#include <cstdint>
#include <memory>
#include <vector>

#include "os/callbacks.h"
#include "os/renderer_context.h"
#include "renderer/app/application.h"
#include "renderer/frame/graphics_mapping.h"
#include "renderer/textures/texture_pack_switches.h"

namespace cv {

// The highest antialiasing level both the colour and the depth targets take
// (0 none ... 3 eight samples): published by the first context that comes up.
int get_max_msaa_level();

class VE64Context final : public n64os::renderer::RendererContext {
public:
    VE64Context(uint8_t* rdram, n64os::WindowHandle window, int present_mode, bool developer_mode);
    ~VE64Context() override;

    bool is_ready() const override { return app_ != nullptr; }
    bool apply_graphics_config(const n64os::renderer::GraphicsConfig& old_config,
                               const n64os::renderer::GraphicsConfig& new_config) override;
    void request_immediate_present() override;
    void send_dl(const OSTask* task) override;
    void submit_placeholder_frame(uint32_t framebuffer) override;
    void update_screen() override;
    void stop() override;
    int display_refresh_rate() const override;
    float render_scale() const override;

    // The application (null when set-up failed).
    VE64::Application* application() { return app_.get(); }

private:
    // Where the switches' choice goes: the application's texture cache, which
    // loads the packs on this (the Gfx) thread before the display list runs,
    // merged with the port's list.
    struct PackTarget final : vuderuui::renderer::TexturePackTarget {
        using Directories = std::vector<vuderuui::renderer::ReplacementDirectory>;
        void load_replacement_directories(const Directories& chosen) override;
        void clear_replacement_directories() override;
        // Hands the cache the mods' list with the packs switched off.
        bool load(const Directories& chosen);
        VE64::Application* app = nullptr;
        const vuderuui::renderer::TexturePackSwitches* switches = nullptr;
    };

    // Says the settings the application works with (after set-up and changes).
    void log_settings(const char* what) const;

    std::unique_ptr<VE64::Application> app_;
    vuderuui::renderer::TexturePackSwitches switches_;
    PackTarget packs_;
    VE64::RefreshRateReporter refresh_;
    // The menus' refresh-rate callback, taken when the context is made.
    void (*report_refresh_rate_)(uint32_t rate_hz) = nullptr;
};

}  // namespace cv
