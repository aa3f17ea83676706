// The controls page after a binding capture, single-player controller profile
// with its 24 rows (goal: under 5 ms): the update that ends the capture and
// refreshes every row, and the full rebuild of header, rows and footer a
// forced update makes; each with the restyle and layout of the document that
// follows.
#include <benchmark/benchmark.h>

#include "bench/frontend/menu_fonts.h"
#include "frontend/config_page_controls.h"
#include "frontend/ui_context.h"
#include "frontend/ui_documents.h"
#include "input/binding_capture.h"
#include "input/player_slots.h"
#include "input/profiles.h"
#include "os/clock.h"
#include "tests/input/fresh_input_system.h"

using namespace vuderuui;
using vuderuinput::GameInput;
using vuderuinput::InputDevice;

namespace {

void after_capture(benchmark::State& state, bool full_rebuild) {
    benchfrontend::load_menu_fonts();
    n64os::ManualClock clock;
    n64os::set_clock_source(&clock);
    cvtest::FreshInputSystem fresh_input;  // whatever benchmarks before set up
    vuderuinput::create_sp_profiles();
    const int32_t profile = vuderuinput::get_sp_controller_profile_index();
    vuderuinput::apply_default_bindings(profile, InputDevice::Controller);
    vuderuinput::set_single_player_mode(true);

    ContextId context = create_context();
    context.get_document()->Show(docengine::FocusFlag::None);
    context.get_document()->SetSourceURL(CV_BENCH_ASSETS_DIR "/");
    context.open();
    auto* page = context.create_element<ConfigPageControls>(context.get_root_element());
    context.process_updates();
    ui_document_context().Update();

    int button = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A capture that stored a new binding and has just ended.
        page->start_binding(GameInput::A, 1);
        button = (button + 1) % 15;
        vuderuinput::set_captured_binding({3, button});
        if (full_rebuild) page->force_update();
        state.ResumeTiming();
        context.process_updates();
        ui_document_context().Update();
    }
    if (page->get_rows().size() != 24) state.SkipWithError("the page does not hold 24 rows");
    if (vuderuinput::get_input_binding(profile, GameInput::A, 1).input_id != button)
        state.SkipWithError("the capture did not reach the profile");
    state.counters["rows"] = static_cast<double>(page->get_rows().size());
    state.counters["renders"] = static_cast<double>(page->get_render_count());
    context.get_root_element()->clear_children();
    context.close();
    destroy_context(context);
    n64os::set_clock_source(nullptr);
}

void BM_ControlsPageUpdateAfterCapture(benchmark::State& state) { after_capture(state, false); }
void BM_ControlsPageRebuildAfterCapture(benchmark::State& state) { after_capture(state, true); }
BENCHMARK(BM_ControlsPageUpdateAfterCapture)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ControlsPageRebuildAfterCapture)->Unit(benchmark::kMicrosecond);

}  // namespace
