#pragma once
// The renderer as the Gfx thread sees it, and the graphics configuration the
// frontend hands it.
#include <cstdint>

#include "os/ultra_types.h"

namespace n64os::renderer {

class GraphicsConfig {
public:
    virtual ~GraphicsConfig() = default;
    bool developer_mode = false;
    int res_option = 0;       // resolution mode
    int wm_option = 0;        // window mode; 1 full screen
    int hr_option = 0;        // HUD placement
    int api_option = 0;       // graphics API
    int ar_option = 0;        // aspect ratio
    int msaa_option = 0;      // antialiasing
    int rr_option = 0;        // refresh rate: 1 the display's, 2 manual, else the game's own
    int hpfb_option = 0;      // high-precision framebuffer
    int rr_manual_value = 0;  // manual refresh rate
    int ds_option = 0;        // downsampling factor
    int reserved_a = 0;
    int reserved_b = 0;
};

// Graphics API values.
inline constexpr int kApiAuto = 0;
inline constexpr int kApiD3D12 = 1;
inline constexpr int kApiVulkan = 2;
inline constexpr int kApiMetal = 3;

// Set-up status values.
inline constexpr int kSetupSuccess = 0;
inline constexpr int kSetupDynamicLibrariesFailed = 1;
inline constexpr int kSetupApiNotSupported = 2;
inline constexpr int kSetupApiInitFailed = 3;
inline constexpr int kSetupNoDevice = 4;

// Driven by the Gfx thread alone.
class RendererContext {
public:
    virtual ~RendererContext() = default;
    virtual bool is_ready() const = 0;
    virtual int setup_status() const { return setup_status_; }
    virtual int selected_graphics_api() const { return chosen_api_; }
    // True when the new configuration was taken.
    virtual bool apply_graphics_config(const GraphicsConfig& old_config, const GraphicsConfig& new_config) = 0;
    virtual void request_immediate_present() = 0;
    // Interprets one graphics task (its display list) before returning.
    virtual void send_dl(const OSTask* task) = 0;
    virtual void submit_placeholder_frame(uint32_t framebuffer) = 0;
    // Presents the picture the renderer-visible VI registers select.
    virtual void update_screen() = 0;
    virtual void stop() = 0;
    virtual int display_refresh_rate() const = 0;
    virtual float render_scale() const = 0;

protected:
    int setup_status_ = kSetupSuccess;
    int chosen_api_ = kApiAuto;
};

void set_graphics_config(const GraphicsConfig& config);
const GraphicsConfig& get_graphics_config();
// A copy taken under the configuration mutex (what the Gfx thread reads).
GraphicsConfig graphics_config_snapshot();

}  // namespace n64os::renderer
