// One arrow-key press in a menu of 300 focusable elements: the navigation lists
// rebuilt from the document, the move found and the focus moved (goal: under
// 0.5 ms per key press).
#include <benchmark/benchmark.h>

#include <vector>

#include "frontend/document.h"
#include "frontend/ui_context.h"
#include "frontend/ui_documents.h"

using namespace vuderuui;

namespace {

void BM_NavigationKeyPress(benchmark::State& state) {
    ContextId context = create_context();
    context.get_document()->Show(docengine::FocusFlag::None);
    context.open();
    Document* root = context.get_root_element();
    // A page of 30 option rows of 10 items each, as a grid, inside a column.
    Element* page = context.create_element<Element>(root, 0u, "div");
    page->set_as_navigation_container(NavigationType::Vertical);
    Element* grid = context.create_element<Element>(page, 0u, "div");
    grid->set_as_navigation_container(NavigationType::GridVertical);
    std::vector<Element*> items;
    for (int r = 0; r < 30; ++r) {
        Element* row = context.create_element<Element>(grid, 0u, "div");
        row->set_as_navigation_container(NavigationType::GridHorizontal);
        row->set_display(Display::Flex);
        for (int c = 0; c < 10; ++c) {
            Element* item = context.create_element<Element>(row, 0u, "div");
            item->set_width(40, Unit::Px);
            item->set_height(20, Unit::Px);
            item->enable_focus();
            items.push_back(item);
        }
    }
    ui_document_context().Update();
    Element* from = items[155];
    const NavMove moves[2] = {{1, NavigationType::Horizontal, NavDirection::Right, nullptr},
                              {-1, NavigationType::Horizontal, NavDirection::Left, nullptr}};
    // The press must really move the focus, or the figure means nothing.
    NavMove check = moves[0];
    check.from = from;
    root->navigate(check);
    if (context.get_focused_element() != items[156]) {
        state.SkipWithError("the focus did not move right");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        NavMove move = moves[i++ & 1];
        move.from = from;
        root->navigate(move);
        // The key press alternates right and left, so the focus stays in the middle.
        from = (i & 1) ? items[156] : items[155];
    }
    context.process_updates();
    context.close();
    destroy_context(context);
}
BENCHMARK(BM_NavigationKeyPress)->Unit(benchmark::kMicrosecond);

}  // namespace

