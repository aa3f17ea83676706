#pragma once
// How the runtime's graphics options become the renderer's settings, and the
// answers the renderer context gives back in the runtime's terms: the chosen API,
// the resolution scale, the highest antialiasing level the device takes. Pure
// functions, so every rule is tested without a GPU.
#include <cstdint>
#include <string>

#include "os/renderer_context.h"
#include "renderer/frame/configuration.h"

namespace VE64 {

// Writes the options the runtime owns into the renderer's user settings:
// resolution and its multipliers, extended and plain aspect, antialiasing,
// refresh rate and its target, internal colour format, and triple buffering.
// Fields the options do not decide are left as they are.
void apply_graphics_options(const n64os::renderer::GraphicsConfig& options, VE64::UserConfiguration& user);

// One line naming the settings a renderer context works with: resolution,
// aspect, HUD placement, antialiasing, refresh rate, colour format, API,
// presentation mode (0 console, 1 skip buffering, 2 present early) and developer
// mode. The contexts log it when they come up and when the settings change.
std::string describe_settings(const VE64::UserConfiguration& user, int present_mode);

// The API the renderer is asked for by `api_option` (1 Direct3D 12, 2 Vulkan,
// 3 Metal, anything else automatic).
VE64::UserConfiguration::GraphicsAPI requested_api(int api_option);

// The renderer's API in the runtime's numbering (kApiAuto ... kApiMetal); -1 for
// a value outside the known ones.
int runtime_api(VE64::UserConfiguration::GraphicsAPI api);

// Every field of the two records equal (developer mode, the ten options and the
// two further words).
bool same_graphics_options(const n64os::renderer::GraphicsConfig& a, const n64os::renderer::GraphicsConfig& b);

// A change that alters render-target sizes or sample counts.
bool changes_render_targets(const n64os::renderer::GraphicsConfig& a, const n64os::renderer::GraphicsConfig& b);

// The scale the runtime reads: the manual multiplier, or for window integer scale
// the whole 240-line steps of the swap chain's height (at least 1), else 1.
float resolution_scale(const VE64::UserConfiguration& user, uint32_t output_height);

// The highest antialiasing level (0 none, 1 two samples, 2 four, 3 eight) that
// both masks of supported sample counts (bit n: 2^n samples) allow.
int max_msaa_level(uint32_t color_sample_counts, uint32_t depth_sample_counts);

// The antialiasing a renderer that sets up this many samples draws: none for 1
// (or 0), 2X, 4X or 8X for 2, 4 or 8.
VE64::UserConfiguration::Antialiasing drawn_antialiasing(uint32_t sample_count);

// Reports changes of the display refresh rate once each; a rate of 0 is
// remembered but not reported.
class RefreshRateReporter {
public:
    // True when `rate` is to be reported now.
    bool update(uint32_t rate) {
        const bool report = rate != last_ && rate != 0;
        last_ = rate;
        return report;
    }

private:
    uint32_t last_ = 0;
};

}  // namespace VE64
