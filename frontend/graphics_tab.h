#pragma once
// The graphics tab of the configuration modal: its store (id "graphics",
// changes wait until applied), eleven options, the rules between them, the texts
// that follow other options and the GPU, and the hand-over of the applied values
// to the renderer as an `n64os::renderer::GraphicsConfig`.
//
// The store is read and written by several threads (menus, the renderer
// context's thread for the MSAA entries and refresh-rate texts, the main thread
// for the window-mode toggle); it takes its own lock, and only
// `n64os::renderer::set_graphics_config` is shared beyond it.

#include <cstdint>
#include <functional>
#include <string>

#include "os/renderer_context.h"
#include "runtime/config.h"

namespace vuderuui::config {

// Which value an accessor reads: the pending one (1) or the applied one (any other).
inline constexpr int kPendingValue = 1;
inline constexpr int kAppliedValue = 2;

// Creates the tab (second, after the general tab); once. Its store pushes the
// applied values to the renderer after every load and save of "graphics.json".
vuderu::config::Config& create_graphics_tab(const std::string& display_name = "Graphics");
// Throws std::runtime_error "Graphics config has not been created yet. Call
// create_graphics_tab() first." before the tab exists.
vuderu::config::Config& get_graphics_config();

vuderu::config::ConfigValue get_graphics_option_value(const std::string& option_id, int source);
// Typed readers: an Enum option's value, "rr_manual_value" truncated toward zero,
// "developer_mode". A value of another type throws std::bad_variant_access.
uint32_t get_graphics_enum_value(const std::string& option_id, int source = kAppliedValue);
int32_t get_rr_manual_value(int source = kAppliedValue);
bool get_graphics_developer_mode(int source = kAppliedValue);

// The record of the applied values (the two last fields 0 and 2).
n64os::renderer::GraphicsConfig build_graphics_config();
// Hands the record to the renderer (`n64os::renderer::set_graphics_config`).
void push_graphics_config();

// Whether going from one record to the other changes what the render targets
// are made from (resolution, downsampling, aspect ratio, antialiasing, colour
// precision), so they must be made again.
bool render_targets_affected(const n64os::renderer::GraphicsConfig& before,
                             const n64os::renderer::GraphicsConfig& after);
// Called with the new record by every push whose record affects the render
// targets compared with the record pushed before (not for the first push: the
// renderer makes its targets from that one). The program connects the renderer
// here. Null removes it.
using RenderTargetRebuildHook = std::function<void(const n64os::renderer::GraphicsConfig&)>;
void set_render_target_rebuild_hook(RenderTargetRebuildHook hook);

// F11, or Enter with an Alt key: flips "wm_option" from its pending value and
// applies only that option at once, without writing "graphics.json"; then pushes.
void toggle_fullscreen();

// Once the renderer is set up, from the sample counts both the colour and the
// depth targets support (bit n: 2^n samples): 2X is offered where two samples
// and sample positions are; 4X where four samples are (at the standard
// positions when the device has no programmable ones). The entries it cannot
// draw are greyed out, and a text says why; without sample positions and
// without four samples the whole option is. A stored choice that is not
// available is shown as such (the renderer draws it without antialiasing) and
// logged.
void update_msaa_options(bool sample_positions_supported, uint32_t sample_counts);

// A newly detected display refresh rate; 0, or the rate set last, changes nothing.
void set_display_refresh_rate(uint32_t rate_hz);
std::string get_framerate_description(uint32_t rate_hz);

std::string get_downsampling_details(uint32_t res_option, uint32_t ds_option);
void update_downsampling_details(uint32_t res_option, int source);

// The stored form of "ds_option": an unsigned JSON number, 0, 2 or 4. Anything
// else (another number, a boolean, a string ...) reads as the default, Off,
// and is logged.
vuderu::config::ConfigValue read_ds_option(const vuderu::config::Json& value);
vuderu::config::Json write_ds_option(const vuderu::config::ConfigValue& value);

}  // namespace vuderuui::config
