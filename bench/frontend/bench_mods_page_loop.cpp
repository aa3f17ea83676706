// The settings' mods page as the program shows it: the settings window with its
// tabs, the mods tab chosen, at 1280x720, each frame the UI loop's own pass
// (`draw_ui`): the queued window events, the input mode, the focus, every shown
// context's updates, the style, the layout and the drawing (into a render
// interface that copies the geometry into the frame's buffers as the
// program's renderer does, and draws nothing: the GPU's drawing is not the
// menus').
//
// BM_ModsPageLoopDown: one Down key (pressed and released, as the window hands
// them over) and the frame it is taken in, row after row down the list of 30,
// 300, 3,000 and 30,000 mods. Goal: under one frame at 60 Hz (16.7 ms) with
// 3,000 mods, and about the same with any count.
// BM_ModsPageLoopIdle: a frame while nothing is pressed and the focused row
// pulses. Goal: the same time with any count of mods.
// BM_ModsPageLoopLongName: 32 mods, the 3rd with a one-word name and a
// one-word description of 20,000 or 1,000,000 letters (0: all names short):
// Down between two ordinary rows (the 1st and 2nd, back to the 1st untimed),
// the long row in view below them. Goal: what short names cost.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "bench/frontend/menu_fonts.h"
#include "frontend/app_folder.h"
#include "frontend/config_modal.h"
#include "frontend/engine/layout.h"
#include "frontend/mod_menu.h"
#include "frontend/mods_tab.h"
#include "frontend/program_config.h"
#include "frontend/ui_context.h"
#include "frontend/ui_loop.h"
#include "frontend/ui_startup.h"
#include "frontend/ui_state.h"
#include "input/ui_event_queue.h"
#include "os/clock.h"
#include "runtime/config_path.h"
#include "runtime/mods/mod_registry.h"
#include "tests/frontend/null_render_interface.h"
#include "tests/runtime/mods/mod_test_registry.h"

using namespace vuderuui;

namespace {

using cvtest::NullRenderInterface;

// Takes the geometry as the program's renderer does, copying each draw's vertices and
// indices into the frame's buffers, and draws nothing.
struct CopyingRenderInterface : NullRenderInterface {
    std::vector<docengine::Vertex> vertex_buffer;
    std::vector<int> index_buffer;
    void RenderGeometry(const docengine::Vertex* v, int num_vertices, const int* i, int num_indices,
                        docengine::TextureHandle texture, const docengine::Vector2f& at) override {
        NullRenderInterface::RenderGeometry(v, num_vertices, i, num_indices, texture, at);
        vertex_buffer.insert(vertex_buffer.end(), v, v + num_vertices);
        index_buffer.insert(index_buffer.end(), i, i + num_indices);
    }
};

struct NullRenderer : UiRenderer {
    CopyingRenderInterface ri;
    docengine::RenderInterface* render_interface() override { return &ri; }
};

struct Frame : UiFrame {
    CopyingRenderInterface* ri = nullptr;
    int width() const override { return 1280; }
    int height() const override { return 720; }
    void begin(int, int) override {
        ri->vertex_buffer.clear();
        ri->index_buffer.clear();
    }
    void end() override {}
};

n64os::ManualClock& bench_clock() {
    static n64os::ManualClock clock;
    return clock;
}

// The settings window, made once per program: a mods tab among them, chosen.
CopyingRenderInterface*& window_raster() {
    static CopyingRenderInterface* raster = nullptr;
    return raster;
}

NullRenderInterface& set_up_window() {
    static NullRenderInterface* raster = [] {
        benchfrontend::load_menu_fonts();
        programconfig::set_program_name("bench");
        n64os::set_clock_source(&bench_clock());
        set_ui_clock([] { return static_cast<uint64_t>(n64os::clock_ns()); });
        // The assets (style sheet, icons) where the program finds them: "assets" in the current folder.
        std::filesystem::current_path(CV_BENCH_ASSETS_DIR "/..");
        static const std::filesystem::path config =
            std::filesystem::temp_directory_path() / ("cv_bench_mods_loop_" + std::to_string(getpid()));
        std::filesystem::create_directories(config);
        vuderu::register_config_path(config);
        {
            std::lock_guard lock(vuderu::mods::mod_registry_mutex());
            vuderu::mods::mod_registry().register_mod_game_id("g");
        }
        update_game_mod_id("g");
        config::create_mods_tab("Mods");
        config::finalize();
        auto renderer = std::make_unique<NullRenderer>();
        CopyingRenderInterface* ri = &renderer->ri;
        window_raster() = ri;
        create_ui_state(nullptr, std::move(renderer));
        load_style_sheets(get_asset_path("vuderu.rcss"));
        config::init_modal();
        config::open_modal();
        config::select_tab("mods");
        return ri;
    }();
    return *raster;
}

void frame() {
    static Frame f;
    f.ri = window_raster();
    bench_clock().advance_ns(16'666'667);
    draw_ui(&f);
}

void queue_key(Uint32 type, SDL_Keycode key, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = code;
    queue_event(e);
}

// Down as the window hands it over, and the frame that takes it.
void press_down() {
    queue_key(SDL_KEYDOWN, SDLK_DOWN, SDL_SCANCODE_DOWN);
    queue_key(SDL_KEYUP, SDLK_DOWN, SDL_SCANCODE_DOWN);
    frame();
}

// The list holds `mods` mods; the one at `long_at` (if any) has a name and a
// description of `letters` letters, one word each.
void list_mods(int mods, int long_at = -1, size_t letters = 0) {
    {
        std::lock_guard lock(vuderu::mods::mod_registry_mutex());
        vuderu::mods::ModRegistry& r = vuderu::mods::mod_registry();
        r.clear_opened_mods();
        r.register_mod_game_id("g");
        for (int i = 0; i < mods; ++i) {
            cvtest::add_mod(r, cvtest::ModSpec("bench_mod_" + std::to_string(i)));
            if (i == long_at) {
                r.opened_mods.back().manifest.display_name = std::string(letters, 'W');
                r.opened_mods.back().manifest.short_description = std::string(letters, 'w');
            }
        }
    }
    update_mod_list(false);
    frame();
    frame();
}

struct Page {
    ModMenu* page = nullptr;
    ContextId context;
};

Page current_page() {
    Page p;
    with_mod_page([&p](ModMenu& page) {
        p.page = &page;
        p.context = page.get_context();
    });
    return p;
}

int focused_row(Page p) {
    int row = -1;
    with_mod_page([&](ModMenu& page) {
        const Element* focused = p.context.get_focused_element();
        const auto& rows = page.get_mod_rows();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i] == focused) row = static_cast<int>(i);
    });
    return row;
}

void focus_row(int row) {
    with_mod_page([row](ModMenu& page) { page.get_mod_rows()[static_cast<size_t>(row)]->focus(); });
    // The key after it lands on the row (not on the menu's first element).
    queue_key(SDL_KEYDOWN, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT);
    queue_key(SDL_KEYUP, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT);
    frame();
    frame();
}

// What the timed frames drew and laid out: triangles and boxes laid out anew, per iteration.
struct Counts {
    NullRenderInterface& ri;
    uint64_t triangles = ri.triangles;
    uint64_t boxes = docengine::LaidOutBoxCount();
    void report(benchmark::State& state) const {
        state.counters["triangles_per_frame"] =
            benchmark::Counter(static_cast<double>(ri.triangles - triangles), benchmark::Counter::kAvgIterations);
        state.counters["boxes_laid_out"] = benchmark::Counter(
            static_cast<double>(docengine::LaidOutBoxCount() - boxes), benchmark::Counter::kAvgIterations);
    }
};

void BM_ModsPageLoopDown(benchmark::State& state) {
    NullRenderInterface& ri = set_up_window();
    const int mods = static_cast<int>(state.range(0));
    list_mods(mods);
    const Page page = current_page();
    if (!page.page || static_cast<int>(page.page->get_mod_rows().size()) != mods) {
        state.SkipWithError("the page lists another count");
        return;
    }
    focus_row(0);
    if (focused_row(page) != 0) {
        state.SkipWithError("the first row took no focus");
        return;
    }
    const Counts counts{ri};
    int moves = 0;
    for (auto _ : state) {
        const int from = focused_row(page);
        if (from + 1 >= mods) {
            state.PauseTiming();
            focus_row(0);
            state.ResumeTiming();
            continue;
        }
        press_down();
        if (focused_row(page) != from + 1) {
            state.SkipWithError("Down did not move the focus to the next row");
            break;
        }
        ++moves;
    }
    state.counters["moves"] = moves;
    counts.report(state);
}
BENCHMARK(BM_ModsPageLoopDown)->Arg(30)->Arg(300)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);

void BM_ModsPageLoopIdle(benchmark::State& state) {
    NullRenderInterface& ri = set_up_window();
    const int mods = static_cast<int>(state.range(0));
    list_mods(mods);
    focus_row(0);
    const Counts counts{ri};
    for (auto _ : state) frame();
    counts.report(state);
    state.counters["core_share_at_60fps_percent"] = benchmark::Counter(
        static_cast<double>(state.iterations()) / 6000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ModsPageLoopIdle)->Arg(30)->Arg(300)->Arg(3000)->Arg(30000)->Unit(benchmark::kMicrosecond);

void BM_ModsPageLoopLongName(benchmark::State& state) {
    NullRenderInterface& ri = set_up_window();
    const size_t letters = static_cast<size_t>(state.range(0));
    list_mods(32, 2, letters);
    const Page page = current_page();
    focus_row(0);
    const Counts counts{ri};
    for (auto _ : state) {
        state.PauseTiming();
        focus_row(0);
        state.ResumeTiming();
        press_down();
        if (focused_row(page) != 1) {
            state.SkipWithError("Down did not move the focus to the next row");
            break;
        }
    }
    counts.report(state);
}
BENCHMARK(BM_ModsPageLoopLongName)->Arg(0)->Arg(20000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
