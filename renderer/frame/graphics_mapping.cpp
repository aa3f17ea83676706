/*
 * Translates the runtime's numeric graphics options into the renderer's user configuration and
 * back into text and numbers for the caller. apply_graphics_options writes the settings, which
 * describe_settings and resolution_scale later read from the same structure. The remaining
 * functions compare two option sets or convert API and antialiasing values. They keep no state, so
 * they can be called in any order.
 */
#include "renderer/frame/graphics_mapping.h"

#include <algorithm>
#include <cstdio>

namespace VE64 {

using Config = n64os::renderer::GraphicsConfig;
using User = VE64::UserConfiguration;

void apply_graphics_options(const Config& options, User& user) {
    // Zero or a negative option counts as 1, so the multipliers below never become zero.
    const int ds = std::max(options.ds_option, 1);
    switch (options.res_option) {
    case 0:
        user.resolution = User::Resolution::Manual;
        user.resolutionMultiplier = ds;
        user.downsampleMultiplier = ds;
        break;
    // Renders larger by the downsampling factor so that the reduced image keeps twice the original
    // size: with `ds` 2 it draws at 4x and reduces by 2. Case 0 does the same for the original
    // size.
    case 1:
        user.resolution = User::Resolution::Manual;
        user.resolutionMultiplier = 2.0 * ds;
        user.downsampleMultiplier = ds;
        break;
    // Window scaling ignores the downsampling option.
    default:
        user.resolution = User::Resolution::WindowIntegerScale;
        user.downsampleMultiplier = 1;
        break;
    }
    switch (options.hr_option) {
    case 1:
        user.extAspectRatio = User::AspectRatio::Manual;
        user.extAspectTarget = 16.0 / 9.0;
        break;
    case 2:
        user.extAspectRatio = User::AspectRatio::Expand;
        break;
    default:
        user.extAspectRatio = User::AspectRatio::Original;
        break;
    }
    // Plain casts, so the option numbers must equal the enumerators' values. Reordering either
    // side would silently select another setting.
    user.aspectRatio = static_cast<User::AspectRatio>(options.ar_option);
    user.antialiasing = static_cast<User::Antialiasing>(options.msaa_option);
    user.refreshRate = static_cast<User::RefreshRate>(options.rr_option);
    user.refreshRateTarget = options.rr_manual_value;
    switch (options.hpfb_option) {
    case 0: user.internalColorFormat = User::InternalColorFormat::Automatic; break;
    case 1: user.internalColorFormat = User::InternalColorFormat::High; break;
    case 2: user.internalColorFormat = User::InternalColorFormat::Standard; break;
    // An unknown value leaves the colour format that `user` already had.
    default: break;
    }
    user.displayBuffering = 1;
}

namespace {

// A name from a table indexed by an enumeration's value; "?" outside it.
template <typename Enum, std::size_t N>
const char* name_of(Enum value, const char* const (&names)[N]) {
    // A negative value becomes a huge unsigned index, so the one comparison rejects it as well.
    const auto i = static_cast<std::size_t>(value);
    return i < N ? names[i] : "?";
}

// The words in these tables stand in the order of the enumerators' values; a new enumerator needs
// its word at the same position.
constexpr const char* kResolutionWords[] = {"original", "window scale", "manual"};
constexpr const char* kAspectWords[] = {"original", "expand", "manual"};
constexpr const char* kAntialiasingWords[] = {"none", "2x", "4x", "8x"};
constexpr const char* kRefreshWords[] = {"original", "display", "manual"};
constexpr const char* kColorFormatWords[] = {"standard", "high", "automatic"};
constexpr const char* kApiWords[] = {"d3d12", "vulkan", "metal", "automatic"};
constexpr const char* kPresentWords[] = {"console", "skip", "early"};

// "expand", or "manual 1.78" with the target of a manual ratio.
std::string aspect_text(User::AspectRatio ratio, double target) {
    std::string text = name_of(ratio, kAspectWords);
    if (ratio == User::AspectRatio::Manual) {
        char number[32];
        std::snprintf(number, sizeof number, " %.2f", target);
        text += number;
    }
    return text;
}

}  // namespace

// Builds one line from the settings in `user`. Resolution option 1 with downsampling 2, for
// example, begins "resolution manual x4, downsampling 2". Multipliers, ratios and rates are added
// only for manual modes, where they take effect.
std::string describe_settings(const User& user, int present_mode) {
    std::string text = "resolution ";
    text += name_of(user.resolution, kResolutionWords);
    char number[64];
    if (user.resolution == User::Resolution::Manual) {
        std::snprintf(number, sizeof number, " x%g", user.resolutionMultiplier);
        text += number;
    }
    std::snprintf(number, sizeof number, ", downsampling %d", static_cast<int>(user.downsampleMultiplier));
    text += number;
    text += ", aspect " + aspect_text(user.aspectRatio, user.aspectTarget);
    text += ", HUD " + aspect_text(user.extAspectRatio, user.extAspectTarget);
    text += ", antialiasing ";
    text += name_of(user.antialiasing, kAntialiasingWords);
    text += ", refresh rate ";
    text += name_of(user.refreshRate, kRefreshWords);
    if (user.refreshRate == User::RefreshRate::Manual) text += " " + std::to_string(user.refreshRateTarget);
    text += ", colour format ";
    text += name_of(user.internalColorFormat, kColorFormatWords);
    text += ", API ";
    text += name_of(user.graphicsAPI, kApiWords);
    text += ", present mode ";
    text += present_mode >= 0 ? name_of(present_mode, kPresentWords) : "?";
    text += user.developerMode ? ", developer mode on" : ", developer mode off";
    return text;
}

User::GraphicsAPI requested_api(int api_option) {
    switch (api_option) {
    case n64os::renderer::kApiD3D12: return User::GraphicsAPI::D3D12;
    case n64os::renderer::kApiVulkan: return User::GraphicsAPI::Vulkan;
    case n64os::renderer::kApiMetal: return User::GraphicsAPI::Metal;
    default: return User::GraphicsAPI::Automatic;
    }
}

// The inverse of requested_api for the four known values. There is no default case, so a compiler
// can warn about an enumerator that is not handled; other values give -1.
int runtime_api(User::GraphicsAPI api) {
    switch (api) {
    case User::GraphicsAPI::D3D12: return n64os::renderer::kApiD3D12;
    case User::GraphicsAPI::Vulkan: return n64os::renderer::kApiVulkan;
    case User::GraphicsAPI::Metal: return n64os::renderer::kApiMetal;
    case User::GraphicsAPI::Automatic: return n64os::renderer::kApiAuto;
    }
    return -1;
}

// Compares field by field because padding bytes could make a raw memory comparison differ. A field
// added to the options must be added here too, or changes to it go unnoticed.
bool same_graphics_options(const Config& a, const Config& b) {
    return a.developer_mode == b.developer_mode && a.res_option == b.res_option && a.wm_option == b.wm_option &&
           a.hr_option == b.hr_option && a.api_option == b.api_option && a.ar_option == b.ar_option &&
           a.msaa_option == b.msaa_option && a.rr_option == b.rr_option && a.hpfb_option == b.hpfb_option &&
           a.rr_manual_value == b.rr_manual_value && a.ds_option == b.ds_option && a.reserved_a == b.reserved_a &&
           a.reserved_b == b.reserved_b;
}

// Covers resolution, aspect ratio, downsampling and antialiasing; a change of the refresh rate
// alone, for instance, gives false.
bool changes_render_targets(const Config& a, const Config& b) {
    return a.res_option != b.res_option || a.ar_option != b.ar_option || a.ds_option != b.ds_option ||
           a.msaa_option != b.msaa_option;
}

float resolution_scale(const User& user, uint32_t output_height) {
    switch (user.resolution) {
    case User::Resolution::Manual: return static_cast<float>(user.resolutionMultiplier);
    case User::Resolution::WindowIntegerScale:
        if (output_height == 0) return 1.0f;
        // Rounds up to whole multiples of 240 lines: a height of 1080 gives 1319 / 240 = 5, and
        // 720 gives 3.
        return static_cast<float>(std::max<uint32_t>((output_height + 239) / 240, 1));
    default: return 1.0f;
    }
}

VE64::UserConfiguration::Antialiasing drawn_antialiasing(uint32_t sample_count) {
    using A = VE64::UserConfiguration::Antialiasing;
    switch (sample_count) {
    case 2: return A::MSAA2X;
    case 4: return A::MSAA4X;
    case 8: return A::MSAA8X;
    default: return A::None;
    }
}

// Each bit's value is a sample count, and a level needs support from both colour and depth. Levels
// must follow without a gap: masks 15 and 7 share 7, which gives level 2 (4x), while a shared mask
// without bit 2 gives 0 even if 4x is present.
int max_msaa_level(uint32_t color_sample_counts, uint32_t depth_sample_counts) {
    const uint32_t both = color_sample_counts & depth_sample_counts;
    if (!(both & 2u)) return 0;
    if (!(both & 4u)) return 1;
    return (both & 8u) ? 3 : 2;
}

}  // namespace VE64
