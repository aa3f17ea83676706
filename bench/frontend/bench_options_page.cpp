// Building the options page of a graphics tab of 11 options (a hidden toggle,
// eight choice rows, a nameless number row shown only for a manual framerate,
// and two hidden choice rows): the page alone, and the page with the first
// restyle and layout of the document (goal: the page under 5 ms).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "frontend/config_page_options_menu.h"
#include "frontend/engine/font.h"
#include "frontend/ui_context.h"
#include "frontend/ui_documents.h"
#include "os/clock.h"

using namespace vuderuui;
using vuderu::config::Config;
using vuderu::config::ConfigValue;
using vuderu::config::EnumOptionChoice;

namespace {

const std::string kMarkup =
    "Sets the output resolution. <vuderu-color primary>Original</vuderu-color> matches the original 240p "
    "resolution.<br /><br /><vuderu-color primary>Auto</vuderu-color> follows the window.";

void fill_graphics(Config& c) {
    auto list = [](std::vector<const char*> names) {
        std::vector<EnumOptionChoice> out;
        for (size_t i = 0; i < names.size(); ++i) out.emplace_back(static_cast<uint32_t>(i), names[i]);
        return out;
    };
    c.add_bool_option("developer_mode", "Dev Mode", "Enables developer features.", false);
    c.set_option_hidden("developer_mode", true);
    c.add_enum_option("res_option", "Resolution", kMarkup, list({"Original", "Original 2x", "Auto"}), 2);
    c.add_enum_option("ds_option", "Downsampling Quality", kMarkup, list({"Off", "2x", "4x"}), 0);
    c.add_enum_option("ar_option", "Aspect Ratio", kMarkup, list({"Original", "Expand", "Manual"}), 1);
    c.add_enum_option("wm_option", "Window Mode", kMarkup, list({"Windowed", "Fullscreen"}), 0);
    c.add_enum_option("rr_option", "Framerate", kMarkup, list({"Original", "Display", "Manual"}), 1);
    c.add_number_option("rr_manual_value", "", kMarkup, 20, 240, 1, 0, false, 60);
    c.add_enum_option("msaa_option", "MS Anti-Aliasing", kMarkup, list({"None", "2X", "4X", "8X"}), 1);
    c.add_enum_option("hr_option", "HUD Placement", kMarkup, list({"Original", "16:9", "Expand"}), 1);
    c.add_enum_option("api_option", "Graphics API", "Selects the graphics API to use.", list({"Auto", "Vulkan"}), 0);
    c.set_option_hidden("api_option", true);
    c.add_enum_option("hpfb_option", "High Precision Framebuffer", "Sets the precision.",
                      list({"Auto", "On", "Off"}), 2);
    c.set_option_hidden("hpfb_option", true);
    c.add_option_disabled_dependency("ds_option", "res_option", {ConfigValue(uint32_t{2})});
    c.add_option_hidden_dependency("rr_manual_value", "rr_option", {ConfigValue(uint32_t{0}), ConfigValue(uint32_t{1})});
    c.clear_option_updates();
}

void build_page(benchmark::State& state, bool layout) {
    static bool fonts = [] {
        docengine::LoadFontFace("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        docengine::LoadFontFace("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
        return true;
    }();
    (void)fonts;
    n64os::ManualClock clock;
    n64os::set_clock_source(&clock);
    ContextId context = create_context();
    context.get_document()->Show(docengine::FocusFlag::None);
    context.open();
    Element* root = context.get_root_element();
    Config config("Graphics", "graphics", true);
    fill_graphics(config);
    size_t rows = 0;
    for (auto _ : state) {
        auto* page = context.create_element<ConfigPageOptionsMenu>(root, config, true);
        if (layout) ui_document_context().Update();
        state.PauseTiming();
        rows = page->get_option_elements().size();
        root->clear_children();
        ui_document_context().Update();
        state.ResumeTiming();
    }
    if (rows != 11) state.SkipWithError("the page does not hold one row per option");
    state.counters["rows"] = static_cast<double>(rows);
    context.close();
    destroy_context(context);
    n64os::set_clock_source(nullptr);
}

void BM_BuildGraphicsOptionsPage(benchmark::State& state) { build_page(state, false); }
void BM_BuildAndLayOutGraphicsOptionsPage(benchmark::State& state) { build_page(state, true); }
BENCHMARK(BM_BuildGraphicsOptionsPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildAndLayOutGraphicsOptionsPage)->Unit(benchmark::kMicrosecond);

}  // namespace
