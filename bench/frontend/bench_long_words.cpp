// How long the document engine takes to lay out a long text in a box that
// breaks words wider than its line (overflow-wrap), as a prompt's body, a
// mod's description and the option descriptions do, at 800x600: one word of
// 10,000, 100,000 and 1,000,000 characters, and 1 MiB of ordinary text. Each
// iteration lays the whole document out again (a new dp ratio restyles it;
// the text's sizes are in px, so its lines stay the same).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/frontend/full_layout.h"
#include "bench/frontend/menu_fonts.h"
#include "frontend/engine/context.h"
#include "tests/frontend/null_render_interface.h"

using namespace docengine;

namespace {

void lay_out(benchmark::State& state, const std::string& text) {
    benchfrontend::load_menu_fonts();
    cvtest::NullRenderInterface ri;
    Context context{"main", {800, 600}, &ri};
    context.SetDensityIndependentPixelRatio(1.0f);
    auto sheet = std::make_shared<StyleSheet>();
    sheet->Parse("body { font-family: \"DejaVu Sans\"; font-size: 18px; line-height: 24px; width: 100%; }\n"
                 "div { display: block; padding: 16px; overflow-wrap: anywhere; }\n",
                 "bench");
    ElementDocument* doc = context.CreateDocument();
    doc->SetStyleSheet(sheet);
    Element* box = doc->AppendChild(CreateElement("div"));
    box->AppendChild(CreateTextNode(text));
    doc->Show(FocusFlag::None);
    for (auto _ : state) benchfrontend::lay_out_anew(context);
    state.counters["lines"] = static_cast<double>(box->GetFirstChild()->fragments().size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

std::string ordinary_text(std::size_t bytes) {
    const std::string sentence =
        "The mod adds a new area to the castle grounds, with three characters to meet and a "
        "puzzle whose pieces are found in the old wing. ";
    std::string text;
    while (text.size() + sentence.size() <= bytes) text += sentence;
    text.append(sentence, 0, bytes - text.size());
    return text;
}

}  // namespace

// Each length and twice it: twice the text takes about twice the time.
BENCHMARK_CAPTURE(lay_out, word_10000, std::string(10000, 'w'))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(lay_out, word_20000, std::string(20000, 'w'))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(lay_out, word_100000, std::string(100000, 'w'))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(lay_out, word_200000, std::string(200000, 'w'))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(lay_out, word_1000000, std::string(1000000, 'w'))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(lay_out, word_2000000, std::string(2000000, 'w'))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(lay_out, text_1MiB, ordinary_text(1 << 20))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(lay_out, text_2MiB, ordinary_text(2 << 20))->Unit(benchmark::kMillisecond);
