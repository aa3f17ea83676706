// Building the options page of the graphics tab, 11 options (a hidden toggle,
// eight choice rows, a nameless number row shown only for a manual framerate,
// and two hidden choice rows): the page alone, and the page with the first
// restyle and layout of the document (goal: the page under 5 ms).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/frontend/menu_fonts.h"
#include "frontend/config_page_options_menu.h"
#include "frontend/graphics_tab.h"
#include "frontend/ui_context.h"
#include "frontend/ui_documents.h"
#include "os/clock.h"

using namespace vuderuui;
using vuderu::config::Config;

namespace {

void build_page(benchmark::State& state, bool layout) {
    benchfrontend::load_menu_fonts();
    n64os::ManualClock clock;
    n64os::set_clock_source(&clock);
    ContextId context = create_context();
    context.get_document()->Show(docengine::FocusFlag::None);
    context.open();
    Element* root = context.get_root_element();
    static Config& config = vuderuui::config::create_graphics_tab("Graphics");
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
