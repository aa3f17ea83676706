// How long the program's own message box takes to lay its text out before it
// shows: the wrapping at each font size it tries, in Debian's Lato (what it
// draws in where the menus' font is not beside the program), for an 800x600
// screen. Long texts are cut where the screen ends, so they take about as long
// as a text that just fills it.
#include <benchmark/benchmark.h>

#include <SDL2/SDL_ttf.h>

#include <string>

#include "frontend/own_box_layout.h"

namespace {

TTF_Font* lato() {
    static TTF_Font* const font = [] {
        return TTF_Init() == 0 ? TTF_OpenFont("/usr/share/fonts/truetype/lato/Lato-Regular.ttf", 15) : nullptr;
    }();
    return font;
}

std::string repeated(int count, const std::string& piece) {
    std::string text;
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

void lay_out(benchmark::State& state, const std::string& text) {
    TTF_Font* font = lato();
    if (font == nullptr) {
        state.SkipWithError("Lato (fonts-lato) is not installed");
        return;
    }
    const SDL_Rect screen{0, 0, 800, 600};
    for (auto _ : state) {
        vuderuui::OwnBoxLayout layout =
            vuderuui::lay_out_own_box(font, screen, "Corvanthellis: Vuderuiled", text, "The rest is not shown here.");
        benchmark::DoNotOptimize(layout);
    }
}

const std::string kCrash =
    "The game has crashed (SIGSEGV (invalid memory access)). What the game saved before it is kept.\n\n"
    "The crash report is in the file /home/player/.local/share/corvanthellis-vuderu/cv.log.";

}  // namespace

BENCHMARK_CAPTURE(lay_out, crash_box, kCrash)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(lay_out, word_20000, std::string(20000, 'w'))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(lay_out, word_130000, std::string(130000, 'w'))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(lay_out, lines_60000, repeated(60000, "x\n"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(lay_out, words_20000, repeated(20000, "word "))->Unit(benchmark::kMillisecond);
