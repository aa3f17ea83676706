// Frame cost of a menu of about 500 elements: full style + layout + render, an unchanged
// frame, and a frame where one element's colour animates.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "bench/frontend/full_layout.h"
#include "bench/frontend/menu_fonts.h"
#include "frontend/engine/context.h"
#include "tests/frontend/null_render_interface.h"

using namespace docengine;

namespace {

using cvtest::NullRenderInterface;

// Lengths are in dp, so a new dp ratio changes the size of the boxes and the text. The rows ask
// for 62 * (56 + 4) = 3720 dp in a page as high as the 1080 px view, hence the scrolling overflow.
const char* kSheet = R"(
body { font-family: "DejaVu Sans"; font-size: 20dp; line-height: 20dp; color: #f2f2f2; width: 100%; height: 100%; }
div { display: block; }
.page { display: flex; flex-direction: column; padding: 16dp; height: 100%; overflow-y: auto; }
.row { display: flex; flex-direction: row; align-items: center; height: 56dp; margin-bottom: 4dp;
       border-width: 1.1dp; border-color: rgba(255,255,255,0.2); border-radius: 12dp; padding: 0 16dp; }
.row:hover { background-color: rgba(29,93,226,0.2); }
.label { flex: 1 1 auto; text-transform: uppercase; letter-spacing: 1dp; }
.value { width: 120dp; text-align: right; }
button { display: block; width: 40dp; height: 40dp; border-radius: 8dp; background-color: #1d5de2; margin-left: 8dp; }
)";

// Building one does the whole set-up, first frame included, so a benchmark that makes its Menu
// before the loop times none of that. The element pointers are plain references into the tree,
// which holds its children through smart pointers.
struct Menu {
    // Declared before the context, which takes its address: members are destroyed in reverse
    // order, so the interface outlives the context.
    NullRenderInterface ri;
    Context context{"main", {1920, 1080}, &ri};
    ElementDocument* doc = nullptr;
    Element* animated = nullptr;
    int elements = 0;

    Menu() {
        benchfrontend::load_menu_fonts();
        context.SetDensityIndependentPixelRatio(1.0f);
        auto sheet = std::make_shared<StyleSheet>();
        sheet->Parse(kSheet, "bench");
        doc = context.CreateDocument();
        doc->SetStyleSheet(sheet);
        Element* page = doc->AppendChild(CreateElement("div"));
        page->SetClass("page", true);
        // 62 rows of 8 elements (row, label + text, value + text, two buttons, one more text) ~ 500.
        for (int i = 0; i < 62; ++i) {
            Element* row = page->AppendChild(CreateElement("div"));
            row->SetClass("row", true);
            Element* label = row->AppendChild(CreateElement("div"));
            label->SetClass("label", true);
            label->SetInnerRML("Option number " + std::to_string(i));
            Element* value = row->AppendChild(CreateElement("div"));
            value->SetClass("value", true);
            // Gives texts of one or two digits that differ from row to row: row 3 shows 21%, row
            // 20 shows 40% (140 % 100).
            value->SetInnerRML(std::to_string(i * 7 % 100) + "%");
            row->AppendChild(CreateElement("button"));
            Element* b = row->AppendChild(CreateElement("button"));
            b->SetInnerRML("x");
            // The fourth row starts at most 16 + 3 * 60 = 196 dp down the page, so the animated
            // button is in view and its change has to be drawn.
            if (i == 3) animated = b;
        }
        doc->Show(FocusFlag::None);
        // The first style, layout and drawing happen here, so a layout count read after
        // construction already includes them.
        context.Update();
        context.Render();
        // Counts with an explicit stack, text nodes too: the rows give 62 * 8 = 496, the page and
        // the document two more.
        std::vector<Element*> stack{doc};
        while (!stack.empty()) {
            Element* e = stack.back();
            stack.pop_back();
            ++elements;
            for (auto& c : e->children()) stack.push_back(c.get());
        }
    }
};

void BM_MenuFullFrame(benchmark::State& state) {
    Menu menu;
    for (auto _ : state) {
        // A new dp ratio restyles, lays out and regenerates every element.
        benchfrontend::lay_out_anew(menu.context);
        menu.context.Render();
    }
    state.counters["elements"] = menu.elements;
}
BENCHMARK(BM_MenuFullFrame)->Unit(benchmark::kMicrosecond);

void BM_MenuUnchangedFrame(benchmark::State& state) {
    Menu menu;
    // Read after the constructor's own layout, so any later rise comes from the timed frames.
    int layouts = menu.context.GetLayoutCount();
    for (auto _ : state) {
        menu.context.Update();
        menu.context.Render();
    }
    // Checked once after the loop, outside the timing; a single extra layout turns the result into
    // an error instead of a misleading figure.
    if (menu.context.GetLayoutCount() != layouts) state.SkipWithError("an unchanged frame laid out again");
    state.counters["elements"] = menu.elements;
}
BENCHMARK(BM_MenuUnchangedFrame)->Unit(benchmark::kMicrosecond);

void BM_MenuPaintOnlyFrame(benchmark::State& state) {
    Menu menu;
    int layouts = menu.context.GetLayoutCount();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // The cast wraps at 256 (frame 255 gives red 255, frame 256 gives 0), so the colour
        // differs from the previous frame's however long the run is.
        menu.animated->SetProperty(PropertyId::BackgroundColor,
                                   Property::Colour({static_cast<uint8_t>(frame), 93, 226, 255}));
        // Steps through 0.1 to 0.9 and then 0, so opacity too changes on every frame.
        menu.animated->SetProperty(PropertyId::Opacity, Property::Number((frame % 10) / 10.0f));
        menu.context.Update();
        menu.context.Render();
    }
    if (menu.context.GetLayoutCount() != layouts) state.SkipWithError("a paint-only change laid out again");
}
BENCHMARK(BM_MenuPaintOnlyFrame)->Unit(benchmark::kMicrosecond);

// A deeper tree: nested flex columns and rows, eight levels, two children each (~510 elements),
// to show that nested flex layout does not multiply its work per level.
void BM_NestedFlexFullFrame(benchmark::State& state) {
    NullRenderInterface ri;
    Context context{"main", {1920, 1080}, &ri};
    auto sheet = std::make_shared<StyleSheet>();
    // Sizes are in px here, so a new dp ratio restyles the tree but leaves its lengths as they
    // are.
    sheet->Parse("body { font-family: \"DejaVu Sans\"; font-size: 16px; }\n"
                 ".col { display: flex; flex-direction: column; flex: 1 1 auto; padding: 2px; }\n"
                 ".row { display: flex; flex-direction: row; flex: 1 1 auto; padding: 2px; }\n",
                 "bench");
    ElementDocument* doc = context.CreateDocument();
    doc->SetStyleSheet(sheet);
    int count = 0;
    // A std::function, because the lambda calls itself through the captured name. Depths 7 down to
    // 0 create 2 + 4 + ... + 256 = 510 divs.
    std::function<void(Element*, int)> grow = [&](Element* parent, int depth) {
        for (int i = 0; i < 2; ++i) {
            Element* e = parent->AppendChild(CreateElement("div"));
            ++count;
            if (depth == 0) {
                e->SetInnerRML("leaf");
                // Counts the leaf's text node; with 256 leaves the counter reports 510 + 256 =
                // 766, the document itself left out.
                ++count;
            } else {
                // Odd depths become columns and even ones rows, so the direction switches at every
                // level from the columns at depth 7 down to the row at depth 2 and column at depth
                // 1; leaves get no class.
                e->SetClass(depth % 2 ? "col" : "row", true);
                grow(e, depth - 1);
            }
        }
    };
    grow(doc, 7);
    doc->Show(FocusFlag::None);
    for (auto _ : state) {
        benchfrontend::lay_out_anew(context);
        context.Render();
    }
    state.counters["elements"] = count;
}
BENCHMARK(BM_NestedFlexFullFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
