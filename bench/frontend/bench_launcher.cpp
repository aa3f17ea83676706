// The launcher's own work at 1280x720, with a render interface that takes the
// geometry and draws nothing (the GPU's drawing is not the menus'): building it
// up to its first drawn picture (the menus' share of the launcher's start, goal of the whole
// start to a presented frame: under 0.5 s), and one idle frame while its start
// option holds the focus and pulses (the update pass, restyle, layout and draw
// that the UI loop repeats; times 60 gives the share of a core at 60 frames a
// second, goal of the whole loop: under 5 %).
#include <benchmark/benchmark.h>

#include "bench/frontend/menu_fonts.h"
#include "frontend/launcher_menu.h"
#include "frontend/program_config.h"
#include "frontend/ui_context.h"
#include "frontend/ui_documents.h"
#include "frontend/ui_state.h"
#include "os/clock.h"
#include "tests/frontend/null_render_interface.h"

using namespace vuderuui;

namespace {

using cvtest::NullRenderInterface;

void set_up() {
    static bool done = [] {
        benchfrontend::load_menu_fonts();
        programconfig::set_program_name("Corvanthellis: Vuderuiled");
        vuderu::GameRecord game;
        game.game_id = "cv.us.0";
        game.mod_game_id = "cv";
        game.display_name = "Corvanthellis";
        launcher_games() = {game};
        return true;
    }();
    (void)done;
}

void BM_LauncherToFirstPicture(benchmark::State& state) {
    set_up();
    NullRenderInterface raster;
    ui_document_context().SetRenderInterface(&raster);
    for (auto _ : state) {
        init_launcher_menu();
        show_context(get_launcher_context_id());
        apply_pending_focus();
        ui_document_context().Update();
        ui_document_context().Render();
        state.PauseTiming();
        destroy_all_contexts();
        state.ResumeTiming();
    }
    ui_document_context().SetRenderInterface(nullptr);
}

void BM_LauncherIdleFrame(benchmark::State& state) {
    set_up();
    n64os::ManualClock clock;
    n64os::set_clock_source(&clock);
    NullRenderInterface raster;
    ui_document_context().SetRenderInterface(&raster);
    init_launcher_menu();
    ContextId context = get_launcher_context_id();
    show_context(context);
    apply_pending_focus();
    get_launcher_menu()->get_game_options_menu()->get_start_option()->focus();
    for (auto _ : state) {
        clock.advance_ns(16'666'667);
        update_launcher_menu();
        context.open();
        context.process_updates();
        context.close();
        ui_document_context().Update();
        ui_document_context().Render();
    }
    state.counters["core_share_at_60fps_percent"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 6000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    ui_document_context().SetRenderInterface(nullptr);
    destroy_all_contexts();
    n64os::set_clock_source(nullptr);
}

BENCHMARK(BM_LauncherToFirstPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LauncherIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
