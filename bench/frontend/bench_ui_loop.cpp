// CPU time of one UI frame (`draw_ui`) with a menu of about 250 elements shown:
// draining a few queued events, the shown context's queued work, the document
// update and the drawing calls (into a render interface that records nothing).
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "frontend/element.h"
#include "frontend/engine/font.h"
#include "frontend/engine/render_interface.h"
#include "frontend/program_config.h"
#include "frontend/ui_context.h"
#include "frontend/ui_loop.h"
#include "frontend/ui_state.h"
#include "input/ui_event_queue.h"
#include "tests/frontend/null_render_interface.h"

using namespace vuderuui;

namespace {

using cvtest::NullRenderInterface;

// Holds the render interface by value and lends out its address, so the interface lives exactly as
// long as the renderer.
struct NullRenderer : UiRenderer {
    NullRenderInterface ri;
    docengine::RenderInterface* render_interface() override { return &ri; }
};

// A frame of fixed size whose `begin` and `end` do nothing, so no GPU work enters the figure.
struct Frame : UiFrame {
    int width() const override { return 1920; }
    int height() const override { return 1080; }
    void begin(int, int) override {}
    void end() override {}
};

void BM_DrawUiWithAMenuShown(benchmark::State& state) {
    programconfig::set_program_name("bench");
    docengine::LoadFontFace("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    auto renderer = std::make_unique<NullRenderer>();
    // Kept because the renderer is moved into the UI state on the next line; the object itself
    // stays where it is.
    NullRenderInterface* ri = &renderer->ri;
    create_ui_state(nullptr, std::move(renderer));
    ContextId menu = create_context();
    menu.open();
    Element* root = menu.get_root_element();
    // Each row makes four elements, the row itself and its three children, so 60 rows give 240
    // besides the root.
    for (int i = 0; i < 60; ++i) {
        Element* row = menu.create_element<Element>(root, 0u, "div");
        row->set_display(Display::Flex);
        row->set_height(56, Unit::Dp);
        Element* label = menu.create_element<Element>(row, 0u, "div", true);
        label->set_text("Option number " + std::to_string(i));
        label->set_width(400, Unit::Dp);
        Element* button = menu.create_element<Element>(row, 1u << static_cast<int>(EventType::Focus), "div", true);
        button->set_text("x");
        button->enable_focus();
        button->set_width(40, Unit::Dp);
        Element* value = menu.create_element<Element>(row, 0u, "div", true);
        // Spreads the values over 0 to 99: row 15 gives 105 % 100, shown as "5%".
        value->set_text(std::to_string(i * 7 % 100) + "%");
    }
    menu.close();
    show_context(menu);
    Frame frame;
    // Draws once before the loop, so that the work of first showing the menu is not timed.
    draw_ui(&frame);

    int x = 0;
    for (auto _ : state) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        // The pointer goes 7 to the right per frame and wraps inside the 1920 wide frame: 1897 is
        // followed by 1904 % 1900 = 4. The position therefore differs from the last one in each
        // frame.
        x = (x + 7) % 1900;
        e.motion.x = x;
        e.motion.y = 300;
        queue_event(e);
        draw_ui(&frame);
    }
    // Read before the teardown below, since `ri` points into the renderer that the UI state was
    // given.
    state.counters["vertices_per_frame"] =
        benchmark::Counter(static_cast<double>(ri->vertices), benchmark::Counter::kAvgIterations);
    hide_context(menu);
    destroy_context(menu);
    destroy_ui_state();
}
BENCHMARK(BM_DrawUiWithAMenuShown)->Unit(benchmark::kMicrosecond);

}  // namespace
