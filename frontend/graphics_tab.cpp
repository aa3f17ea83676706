/*
 * Builds the options of the "graphics" store and turns their applied values into the record the
 * renderer works from. Saving, loading and the fullscreen toggle all end in push_graphics_config,
 * which compares the new record with the last one pushed and runs the rebuild hook when the render
 * targets are affected. Change callbacks keep the downsampling text in step with the resolution,
 * while update_msaa_options and set_display_refresh_rate adapt texts and choices to the GPU and
 * the display. The store is reached through get_graphics_config, so create_graphics_tab has to
 * come first.
 */
#include "frontend/graphics_tab.h"

#include <atomic>
#include <cmath>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <variant>

#include <nlohmann/json.hpp>

#include "common/log.h"
#include "frontend/config_modal.h"

namespace vuderuui::config {
namespace {

using vuderu::config::ConfigValue;
using vuderu::config::EnumOptionChoice;
using vuderu::config::Json;
using vuderu::config::OptionChangeContext;

// The created flag is atomic and outside the mutex because get_graphics_config tests it on each
// access. The mutex covers only the bookkeeping of pushes and refresh rates, not the option
// values.
struct GraphicsTabState {
    std::atomic<bool> created{false};
    std::mutex mutex;  // guards what follows
    RenderTargetRebuildHook rebuild_hook;
    std::optional<n64os::renderer::GraphicsConfig> last_pushed;
    uint32_t last_refresh_rate = 0;
};

GraphicsTabState& tab_state() {
    static GraphicsTabState* instance = new GraphicsTabState;  // lives to process end
    return *instance;
}

const std::vector<EnumOptionChoice>& resolution_choices() {
    static const std::vector<EnumOptionChoice> list{{0, "Original"}, {1, "Original2x", "Original 2x"}, {2, "Auto"}};
    return list;
}
// The values are the scale factors themselves, not positions in the list. read_ds_option checks
// stored numbers against them.
const std::vector<EnumOptionChoice>& downsampling_choices() {
    static const std::vector<EnumOptionChoice> list{{0, "Off"}, {2, "2x"}, {4, "4x"}};
    return list;
}
const std::vector<EnumOptionChoice>& window_mode_choices() {
    static const std::vector<EnumOptionChoice> list{{0, "Windowed"}, {1, "Fullscreen"}};
    return list;
}
const std::vector<EnumOptionChoice>& api_choices() {
    static const std::vector<EnumOptionChoice> list{{0, "Auto"}, {1, "D3D12"}, {2, "Vulkan"}};
    return list;
}
const std::vector<EnumOptionChoice>& aspect_choices() {
    static const std::vector<EnumOptionChoice> list{{0, "Original"}, {1, "Expand"}};
    return list;
}
// Each value equals its position in the list; update_msaa_options relies on that when it looks up
// a name by value.
const std::vector<EnumOptionChoice>& msaa_choices() {
    static const std::vector<EnumOptionChoice> list{{0, "None"}, {1, "MSAA2X", "2X"}, {2, "MSAA4X", "4X"}};
    return list;
}
const std::vector<EnumOptionChoice>& framerate_choices() {
    static const std::vector<EnumOptionChoice> list{{0, "Original"}, {1, "Display"}, {2, "Manual"}};
    return list;
}
const std::vector<EnumOptionChoice>& precision_choices() {
    static const std::vector<EnumOptionChoice> list{{0, "Auto"}, {1, "On"}, {2, "Off"}};
    return list;
}
const std::vector<EnumOptionChoice>& hud_choices() {
    static const std::vector<EnumOptionChoice> list{{0, "Original"}, {1, "Clamp16x9", "16:9"}, {2, "Expand"}};
    return list;
}

const char* kResDescription =
    "Sets the output resolution of the game. <vuderu-color primary>Original</vuderu-color> matches the game's "
    "original 240p resolution. <vuderu-color primary>Original 2x</vuderu-color> will render at 480p. <vuderu-color "
    "primary>Auto</vuderu-color> will scale based on the game window's resolution.";
const char* kDsDescription =
    "Renders at a higher resolution and scales it down to the output resolution for increased quality. Only "
    "available in <vuderu-color primary>Original</vuderu-color> and <vuderu-color primary>Original "
    "2x</vuderu-color> resolution.<br /><br />Note: <vuderu-color primary>4x</vuderu-color> downsampling quality at "
    "<vuderu-color primary>Original 2x</vuderu-color> resolution may cause performance issues on low end devices, "
    "as it will cause the game to render <vuderu-color warning>at almost 4k internal resolution</vuderu-color>.";
const char* kArDescription =
    "Sets the horizontal aspect ratio. <vuderu-color primary>Original</vuderu-color> uses the game's original 4:3 "
    "aspect ratio. <vuderu-color primary>Expand</vuderu-color> will adjust to match the game window's aspect ratio.";
const char* kWmDescription =
    "Sets whether the game should display <vuderu-color primary>Windowed</vuderu-color> or <vuderu-color "
    "primary>Fullscreen</vuderu-color>. You can also use <vuderu-color primary>F11</vuderu-color> or <vuderu-color "
    "primary>Alt + Enter</vuderu-color> to toggle this option.";
const char* kMsaaDescription =
    "Sets the multisample anti-aliasing (MSAA) quality level. This reduces jagged edges in the final image at the "
    "expense of rendering performance.<br /><br /><vuderu-color primary>Note: Without programmable MSAA sample "
    "positions only 4X is offered, at the standard positions; 2X needs them to avoid rendering "
    "glitches.</vuderu-color>";
const char* kHrDescription =
    "Adjusts the placement of HUD elements to fit the selected aspect ratio. <vuderu-color "
    "primary>Expand</vuderu-color> will use the aspect ratio of the game's output window.";

int source_of(OptionChangeContext context) {
    return context == OptionChangeContext::pending ? kPendingValue : kAppliedValue;
}

const char* json_type_name(const Json& value) { return value.type_name(); }

}  // namespace

vuderu::config::Config& get_graphics_config() {
    if (!tab_state().created.load())
        throw std::runtime_error("Graphics config has not been created yet. Call create_graphics_tab() first.");
    return get_config("graphics");
}

ConfigValue get_graphics_option_value(const std::string& option_id, int source) {
    vuderu::config::Config& config = get_graphics_config();
    return source == kPendingValue ? config.get_temp_option_value(option_id) : config.get_option_value(option_id);
}

uint32_t get_graphics_enum_value(const std::string& option_id, int source) {
    return std::get<uint32_t>(get_graphics_option_value(option_id, source));
}

int32_t get_rr_manual_value(int source) {
    return static_cast<int32_t>(std::trunc(std::get<double>(get_graphics_option_value("rr_manual_value", source))));
}

bool get_graphics_developer_mode(int source) {
    return std::get<bool>(get_graphics_option_value("developer_mode", source));
}

std::string get_framerate_description(uint32_t rate_hz) {
    return "Sets the game's output framerate. This option does not affect gameplay.<br /><br />Note: If you have "
           "issues with <vuderu-color primary>Display</vuderu-color> mode while using an external frame limiter, use "
           "<vuderu-color primary>Manual</vuderu-color> mode instead and configure it to that same frame "
           "limit.<br /><br /><vuderu-color primary>Detected display refresh rate: " +
           std::to_string(rate_hz) + "hz</vuderu-color>";
}

// The lines rendered are the output lines times the factor: Original is 240p, so 2x gives 480 and
// 4x gives 960; Original 2x is 480p, so 4x gives 1920 lines, which the text calls 4K. A factor of
// 0 gives an empty text, and a resolution option other than 0 or 1 counts as auto.
std::string get_downsampling_details(uint32_t res_option, uint32_t ds_option) {
    if (res_option == 0) {
        if (ds_option == 2) return "Rendered in 480p and scaled to 240p";
        if (ds_option == 4) return "Rendered in 960p and scaled to 240p";
        return "";
    }
    if (res_option == 1) {
        if (ds_option == 2) return "Rendered in 960p and scaled to 480p";
        if (ds_option == 4) return "Rendered in 4K and scaled to 480p";
        return "";
    }
    return "Downsampling is not available at auto resolution";
}

// The resolution is an argument because the change callback of "res_option" already holds the new
// value. The factor is read from the given source, so the caller must pass a resolution from that
// same source or the text mixes pending and applied values.
void update_downsampling_details(uint32_t res_option, int source) {
    const uint32_t ds = get_graphics_enum_value("ds_option", source);
    get_graphics_config().set_option_status_text("ds_option", get_downsampling_details(res_option, ds));
}

// Numbers are compared as double, so 2 and 2.0 both read as 2x, while 2.5 or 3 falls through to
// the log line and Off. A null is not logged.
ConfigValue read_ds_option(const Json& value) {
    if (value.is_null()) return uint32_t{0};  // not stored: the default
    if (value.is_number()) {
        const double number = value.get<double>();
        for (const EnumOptionChoice& choice : downsampling_choices())
            if (number == static_cast<double>(choice.value)) return choice.value;
    }
    cvlog::log(cvlog::Frontend, "\"graphics.json\": \"ds_option\" is %s, not 0, 2 or 4; using Off.",
               value.is_number() ? value.dump().c_str() : json_type_name(value));
    return uint32_t{0};
}

// A value holding another type is written as 0 rather than throwing, because get_if returns null
// for it.
Json write_ds_option(const ConfigValue& value) {
    const uint32_t* factor = std::get_if<uint32_t>(&value);
    return Json(static_cast<uint64_t>(factor ? *factor : 0));
}

// Window mode, HUD placement, framerate, API and developer mode are not compared, so a change to
// those alone does not run the rebuild hook. A new record field that shapes the render targets has
// to be added here too.
bool render_targets_affected(const n64os::renderer::GraphicsConfig& a, const n64os::renderer::GraphicsConfig& b) {
    return a.res_option != b.res_option || a.ds_option != b.ds_option || a.ar_option != b.ar_option ||
           a.msaa_option != b.msaa_option || a.hpfb_option != b.hpfb_option;
}

void set_render_target_rebuild_hook(RenderTargetRebuildHook hook) {
    std::lock_guard lock(tab_state().mutex);
    tab_state().rebuild_hook = std::move(hook);
}

// The readers are called with their default source, the applied value, so edits still pending in
// the menu do not reach the renderer. If an option holds another type its reader throws, and
// push_graphics_config then leaves the last record in place.
n64os::renderer::GraphicsConfig build_graphics_config() {
    n64os::renderer::GraphicsConfig record;
    record.developer_mode = get_graphics_developer_mode();
    record.res_option = static_cast<int>(get_graphics_enum_value("res_option"));
    record.wm_option = static_cast<int>(get_graphics_enum_value("wm_option"));
    record.hr_option = static_cast<int>(get_graphics_enum_value("hr_option"));
    record.api_option = static_cast<int>(get_graphics_enum_value("api_option"));
    record.ar_option = static_cast<int>(get_graphics_enum_value("ar_option"));
    record.msaa_option = static_cast<int>(get_graphics_enum_value("msaa_option"));
    record.rr_option = static_cast<int>(get_graphics_enum_value("rr_option"));
    record.hpfb_option = static_cast<int>(get_graphics_enum_value("hpfb_option"));
    record.rr_manual_value = get_rr_manual_value();
    record.ds_option = static_cast<int>(get_graphics_enum_value("ds_option"));
    record.reserved_a = 0;
    record.reserved_b = 2;
    return record;
}

void push_graphics_config() {
    const n64os::renderer::GraphicsConfig record = build_graphics_config();
    RenderTargetRebuildHook hook;
    {
        GraphicsTabState& s = tab_state();
        std::lock_guard lock(s.mutex);
        // The hook is copied under the lock but called after its release, so a hook that sets
        // another hook or pushes again does not deadlock on the mutex. The comparison has to come
        // before last_pushed is overwritten below.
        if (s.last_pushed && render_targets_affected(*s.last_pushed, record)) hook = s.rebuild_hook;
        s.last_pushed = record;
    }
    // The renderer gets the record before the hook runs, so a rebuild started by the hook finds
    // the new configuration already handed over.
    n64os::renderer::set_graphics_config(record);
    if (hook) hook(record);
}

vuderu::config::Config& create_graphics_tab(const std::string& display_name) {
    GraphicsTabState& s = tab_state();
    // The exchange lets just one caller build the tab; a later call gets the existing store back
    // and its display_name is ignored.
    if (s.created.exchange(true)) return get_config("graphics");
    vuderu::config::Config& config = create_config_tab(display_name, "graphics", true);
    config.after_saved = &push_graphics_config;
    config.on_loaded = &push_graphics_config;

    config.add_bool_option("developer_mode", "Dev Mode", "Enables developer features.", false, true);
    config.add_enum_option("res_option", "Resolution", kResDescription, resolution_choices(), 2);
    // The downsampling text depends on two options, so each has a callback that refreshes it. This
    // one passes on the new resolution from its argument; the one for "ds_option" looks the
    // resolution up in the same source.
    config.add_option_change_callback("res_option",
                                      [](const ConfigValue& value, const ConfigValue&, OptionChangeContext context) {
                                          update_downsampling_details(std::get<uint32_t>(value), source_of(context));
                                      });
    config.add_enum_option("ds_option", "Downsampling Quality", kDsDescription, downsampling_choices(), 0);
    config.add_option_change_callback("ds_option", [](const ConfigValue&, const ConfigValue&,
                                                      OptionChangeContext context) {
        const int source = source_of(context);
        update_downsampling_details(get_graphics_enum_value("res_option", source), source);
    });
    // The value 2 is Auto: downsampling is disabled there, which matches the text
    // get_downsampling_details gives for it.
    config.add_option_disabled_dependency("ds_option", "res_option", uint32_t{2});
    config.set_option_deserializer("ds_option", &read_ds_option);
    config.set_option_serializer("ds_option", &write_ds_option);
    config.add_enum_option("ar_option", "Aspect Ratio", kArDescription, aspect_choices(), 1);
    config.add_enum_option("wm_option", "Window Mode", kWmDescription, window_mode_choices(), 0);
    // 60 only fills the text until a rate is reported. last_refresh_rate still starts at 0, so a
    // first report of 60 is handled like any other.
    const std::string framerate = get_framerate_description(60);
    config.add_enum_option("rr_option", "Framerate", framerate, framerate_choices(), 1);
    config.add_number_option("rr_manual_value", "", framerate, 20, 240, 1, 0, false, 60);
    // Hidden while "rr_option" is 0 (Original) or 1 (Display), so the manual rate shows only with
    // 2 (Manual).
    config.add_option_hidden_dependency("rr_manual_value", "rr_option", 0, 1);
    config.add_enum_option("msaa_option", "MS Anti-Aliasing", kMsaaDescription, msaa_choices(), 1);
    config.add_enum_option("hr_option", "HUD Placement", kHrDescription, hud_choices(), 1);
    config.add_enum_option("api_option", "Graphics API", "Selects the graphics API to use.", api_choices(), 0, true);
    config.add_enum_option("hpfb_option", "High Precision Framebuffer", "Sets whether to use a high precision framebuffer.",
                           precision_choices(), 2, true);
    return config;
}

void toggle_fullscreen() {
    vuderu::config::Config& config = get_graphics_config();
    // Starting from the pending value means that a window mode picked but not yet applied counts
    // as the current one: pending 0 becomes 1, pending 1 becomes 0.
    const uint32_t mode = get_graphics_enum_value("wm_option", kPendingValue);
    config.set_option_value("wm_option", uint32_t{mode == 0 ? 1u : 0u});
    config.apply_option("wm_option");
    // Nothing was saved, so after_saved does not run and the push has to be made here.
    push_graphics_config();
}

void update_msaa_options(bool sample_positions_supported, uint32_t sample_counts) {
    vuderu::config::Config& config = get_graphics_config();
    const size_t msaa = config.get_config_schema().option_index.at("msaa_option");
    // sample_counts is a bit mask in which 2 stands for two samples and 4 for four. With 5 (one
    // and four samples) two_x is false and four_x is true, so only 4X stays on offer.
    const bool two_x = sample_positions_supported && (sample_counts & 2u) != 0;
    const bool four_x = (sample_counts & 4u) != 0;
    // Without sample positions 2X is out whatever the mask says, so lacking four samples as well
    // leaves nothing to offer. With sample positions but neither count, the option itself is not
    // disabled, only its two choices are, which leaves None.
    if (!sample_positions_supported && !four_x) {
        config.set_option_status_text("msaa_option", "Not available (missing sample positions support)");
        config.set_option_disabled("msaa_option", true);
    } else {
        config.set_enum_choice_disabled("msaa_option", 1, !two_x);
        config.set_enum_choice_disabled("msaa_option", 2, !four_x);
        if (!two_x && four_x) {
            config.set_option_status_text("msaa_option", sample_positions_supported
                                                             ? "2X is not available on this GPU"
                                                             : "2X is not available (missing sample positions support)");
        }
    }
    // A stored choice this GPU cannot draw is drawn without antialiasing, and said.
    const uint32_t chosen = get_graphics_enum_value("msaa_option");
    // 0 is None and never counts as unavailable. The test reads the disabled states set above, so
    // it must stay after them. With a mask of 1, for example, a stored 2 (4X) ends up here.
    const bool unavailable = chosen != 0 && (config.is_option_disabled(msaa) ||
                                             config.is_enum_choice_disabled(msaa, chosen));
    if (unavailable) {
        const std::string name = chosen < msaa_choices().size() ? msaa_choices()[chosen].name : "?";
        // Replaces a text set above for the same option. The stored choice itself is not changed.
        config.set_option_status_text("msaa_option", "The chosen " + name +
                                                         " is not available on this GPU: drawing without "
                                                         "antialiasing");
        cvlog::log(cvlog::Frontend, "antialiasing %s is not available on this GPU: drawing without antialiasing",
                   name.c_str());
    }
}

void set_display_refresh_rate(uint32_t rate_hz) {
    // The store is fetched first, so a call before the tab exists throws while last_refresh_rate
    // is still untouched. The same rate reported again later is then handled and not skipped as a
    // repeat.
    vuderu::config::Config& config = get_graphics_config();
    {
        GraphicsTabState& s = tab_state();
        std::lock_guard lock(s.mutex);
        if (rate_hz == 0 || rate_hz == s.last_refresh_rate) return;
        s.last_refresh_rate = rate_hz;
    }
    const std::string description = get_framerate_description(rate_hz);
    config.set_option_description("rr_option", description);
    config.set_option_description("rr_manual_value", description);
}

}  // namespace vuderuui::config
