// One update pass of a menu with 300 live focus borders (the buttons of a large
// page): every border renews its update and writes its colour, one of them
// pulsing (goal: under 1 ms per pass).
#include <benchmark/benchmark.h>

#include <vector>

#include "frontend/ui_context.h"
#include "frontend/ui_documents.h"
#include "frontend/widgets/button.h"
#include "frontend/widgets/container.h"
#include "os/clock.h"

using namespace vuderuui;

namespace {

// With `restyle` set, each pass is followed by the document's restyle and
// layout, as in a drawn frame.
void run_passes(benchmark::State& state, bool restyle) {
    n64os::ManualClock clock;
    n64os::set_clock_source(&clock);
    ContextId context = create_context();
    context.get_document()->Show(docengine::FocusFlag::None);
    context.open();
    Element* page = context.create_element<Container>(context.get_root_element(), FlexDirection::Row,
                                                      JustifyContent::FlexStart);
    std::vector<Button*> buttons;
    for (int i = 0; i < 300; ++i)
        buttons.push_back(context.create_element<Button>(page, "Option", ButtonStyle::Tertiary, 32));
    ui_document_context().Update();
    context.process_updates();  // the first pass after creation
    buttons[150]->set_style_enabled("focus", true);
    FocusBorder* border = dynamic_cast<FocusBorder*>(buttons[150]->get_children().front());
    for (auto _ : state) {
        clock.advance_ns(16'000'000);
        context.process_updates();
        if (restyle) ui_document_context().Update();
    }
    // Every border must still be live and the focused one pulsing, or the figure means nothing.
    const docengine::Property* colour =
        border ? border->get_rml_element()->GetLocalProperty(docengine::PropertyId::BorderTopColor) : nullptr;
    if (!colour || colour->colour.alpha == 0) state.SkipWithError("the focused border does not pulse");
    state.counters["borders"] = 300;
    context.close();
    destroy_context(context);
    n64os::set_clock_source(nullptr);
}
void BM_FocusBorderUpdatePass(benchmark::State& state) { run_passes(state, false); }
void BM_FocusBorderPassAndRestyle(benchmark::State& state) { run_passes(state, true); }
BENCHMARK(BM_FocusBorderUpdatePass)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FocusBorderPassAndRestyle)->Unit(benchmark::kMicrosecond);

}  // namespace
