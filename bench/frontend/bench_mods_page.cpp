// The settings' mods page at 1280x720 with 3 and with 300 mods listed: a menu
// frame as the UI loop draws it while nothing changes (update and render of
// the document), and a frame that lays the whole document out again (a new
// dp ratio restyles and lays out every element), each with the rows the
// list's shown part holds. The list's rows beyond its shown part are laid out
// but cut away, so 300 mods should cost a frame no more than the rows it
// draws and lays out.
//
// And what a player holding Down meets, with 300 and 3,000 mods: one focus
// move down the list (the key as the window hands it over) and the frame that
// follows, which shows the newly chosen mod's details and scrolls the list to
// the row. Goal: under one frame at 60 Hz (16.7 ms) with 3,000 mods, and
// about the same time with 300.
#include <benchmark/benchmark.h>

#include <functional>
#include <mutex>
#include <string>

#include "bench/frontend/menu_fonts.h"
#include "frontend/engine/input.h"
#include "frontend/mod_menu.h"
#include "frontend/ui_context.h"
#include "frontend/ui_documents.h"
#include "os/clock.h"
#include "runtime/mods/mod_registry.h"
#include "tests/frontend/null_render_interface.h"
#include "tests/runtime/mods/mod_test_registry.h"

using namespace vuderuui;

namespace {

// The page with `mods` mods, laid out and drawn once, then handed to `prepare`;
// `frame` runs per iteration.
template <typename Frame>
void with_page(benchmark::State& state, Frame frame,
               const std::function<void(docengine::Context&, ContextId&, ModMenu&)>& prepare = {}) {
    benchfrontend::load_menu_fonts();
    n64os::ManualClock clock;
    n64os::set_clock_source(&clock);
    const int mods = static_cast<int>(state.range(0));
    {
        std::lock_guard lock(vuderu::mods::mod_registry_mutex());
        vuderu::mods::ModRegistry& r = vuderu::mods::mod_registry();
        r.clear_opened_mods();
        r.register_mod_game_id("g");
        for (int i = 0; i < mods; ++i) cvtest::add_mod(r, cvtest::ModSpec("bench_mod_" + std::to_string(i)));
    }
    update_game_mod_id("g");
    cvtest::NullRenderInterface ri;
    docengine::Context& document = ui_document_context();
    docengine::RenderInterface* before = document.GetRenderInterface();
    document.SetRenderInterface(&ri);
    document.SetDimensions({1280, 720});

    ContextId context = create_context();
    context.get_document()->SetSourceURL(CV_BENCH_ASSETS_DIR "/");
    context.get_document()->Show(docengine::FocusFlag::None);
    context.open();
    auto* page = context.create_element<ModMenu>(context.get_root_element());
    context.process_updates();
    document.Update();
    document.Render();
    ri.triangles = 0;

    // The rows wholly or partly inside the list's shown part.
    const Element* list = page->get_list_scroll();
    const float top = list->get_absolute_top(), bottom = top + list->get_client_height();
    int shown = 0;
    for (const ModEntryButton* row : page->get_mod_rows()) {
        const float y = row->get_absolute_top();
        if (y < bottom && y + row->get_client_height() > top) ++shown;
    }
    if (prepare) prepare(document, context, *page);
    const int layouts = document.GetLayoutCount();
    for (auto _ : state) frame(document, context, *page, state);
    if (static_cast<int>(page->get_mod_rows().size()) != mods) state.SkipWithError("the page lists another count");
    state.counters["rows"] = static_cast<double>(page->get_mod_rows().size());
    state.counters["rows_shown"] = shown;
    state.counters["layouts_per_frame"] =
        benchmark::Counter(document.GetLayoutCount() - layouts, benchmark::Counter::kAvgIterations);
    if (ri.triangles > 0)
        state.counters["triangles_per_frame"] =
            benchmark::Counter(static_cast<double>(ri.triangles), benchmark::Counter::kAvgIterations);

    context.get_root_element()->clear_children();
    context.process_updates();
    context.close();
    destroy_context(context);
    document.Update();
    document.SetRenderInterface(before);
    {
        std::lock_guard lock(vuderu::mods::mod_registry_mutex());
        vuderu::mods::mod_registry().clear_opened_mods();
    }
    n64os::set_clock_source(nullptr);
}

// A frame of the menus while the page is shown and nothing changes.
void BM_ModsPageFrame(benchmark::State& state) {
    with_page(state, [](docengine::Context& document, ContextId& context, ModMenu&, benchmark::State&) {
        context.process_updates();
        document.Update();
        document.Render();
    });
}
BENCHMARK(BM_ModsPageFrame)->Arg(3)->Arg(300)->Unit(benchmark::kMicrosecond);

// The layout: every element restyled and laid out again (not drawn).
void BM_ModsPageLayout(benchmark::State& state) {
    float ratio = 1.0f;
    with_page(state, [&ratio](docengine::Context& document, ContextId&, ModMenu&, benchmark::State&) {
        ratio = ratio == 1.0f ? 1.001f : 1.0f;
        document.SetDensityIndependentPixelRatio(ratio);
        document.Update();
    });
}
BENCHMARK(BM_ModsPageLayout)->Arg(3)->Arg(300)->Unit(benchmark::kMicrosecond);

// The focused row of the page, or -1.
int focused_row(const ModMenu& page, ContextId& context) {
    const Element* focused = context.get_focused_element();
    const auto& rows = page.get_mod_rows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i] == focused) return static_cast<int>(i);
    return -1;
}

// Down pressed on a row of the list and the frame after it, row after row
// down the list (past its shown part, so that most moves scroll it); at the
// list's end, untimed, the focus goes back to its first row.
void BM_ModsPageDown(benchmark::State& state) {
    int moves = 0;
    const auto frame = [](docengine::Context& document, ContextId& context) {
        context.process_updates();
        document.Update();
        document.Render();
    };
    const auto first_row = [&frame](docengine::Context& document, ContextId& context, ModMenu& page) {
        page.get_mod_rows().front()->focus();
        frame(document, context);
    };
    with_page(state, [&](docengine::Context& document, ContextId& context, ModMenu& page, benchmark::State& s) {
        const int from = focused_row(page, context);
        if (from < 0 || from + 1 >= static_cast<int>(page.get_mod_rows().size())) {
            s.PauseTiming();
            first_row(document, context, page);
            s.ResumeTiming();
            if (focused_row(page, context) != 0) s.SkipWithError("the first row took no focus");
            return;
        }
        document.ProcessKeyDown(docengine::input::KI_DOWN, 0);
        frame(document, context);
        if (focused_row(page, context) != from + 1) s.SkipWithError("Down did not move the focus to the next row");
        ++moves;
    }, first_row);
    state.counters["moves"] = moves;
}
BENCHMARK(BM_ModsPageDown)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);

}  // namespace
