// Documents under libFuzzer: the input is a style sheet's text and a document's
// markup, split at the first NUL byte (no NUL: all of it is markup, with no
// sheet). The sheet is parsed, the markup parsed into a shown document of a
// context, which then lays it out and paints it on the CPU renderer; the markup
// is written back out and parsed again. Inputs above kMaxInput bytes are cut.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "frontend/engine/context.h"
#include "frontend/engine/cpu_render_interface.h"
#include "frontend/engine/document.h"
#include "frontend/engine/font.h"
#include "frontend/engine/style_sheet.h"
#include "frontend/engine/system_interface.h"

namespace {

constexpr size_t kMaxInput = 64 * 1024;

// The engine's log is dropped: malformed text is logged, and is expected here.
class Quiet : public docengine::SystemInterface {
public:
    void LogMessage(docengine::LogType, const std::string&) override {}
    double GetElapsedTime() override { return 0; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Quiet quiet;
    static const bool ready = [] {
        docengine::SetSystemInterface(&quiet);
        docengine::LoadFontFace("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        docengine::LoadFontFace("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
        return true;
    }();
    (void)ready;
    const std::string_view input(reinterpret_cast<const char*>(data), std::min(size, kMaxInput));
    const size_t split = input.find('\0');
    const std::string_view sheet_text = split == std::string_view::npos ? std::string_view{} : input.substr(0, split);
    const std::string markup(split == std::string_view::npos ? input : input.substr(split + 1));

    docengine::CpuRenderInterface painter(64, 48);
    docengine::Context context("fuzz", docengine::Vector2i{320, 240}, &painter);
    auto sheet = std::make_shared<docengine::StyleSheet>();
    sheet->Parse(sheet_text, "fuzz.rcss");
    docengine::ElementDocument* document = context.CreateDocument();
    document->SetStyleSheet(sheet);
    document->SetInnerRML(markup);
    document->Show(docengine::FocusFlag::None);
    context.Update();
    context.Render();
    const std::string written = document->GetInnerRML();
    document->SetInnerRML(written);
    context.Update();
    context.Render();
    context.UnloadDocument(document);
    context.Update();
    return 0;
}
