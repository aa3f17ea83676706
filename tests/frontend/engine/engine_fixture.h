// Shared set-up of the document engine tests: fonts, a logging sink, a context.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/engine/context.h"
#include "frontend/engine/cpu_render_interface.h"
#include "frontend/engine/font.h"
#include "frontend/engine/system_interface.h"

namespace enginetest {

// Compares each channel by itself, alpha included, with the tolerance inclusive: at the default 3,
// 252 is near 255 and 251 is not.
inline bool near(docengine::Colourb a, docengine::Colourb b, int tol = 3) {
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(a.red, b.red) <= tol && d(a.green, b.green) <= tol && d(a.blue, b.blue) <= tol && d(a.alpha, b.alpha) <= tol;
}

inline const char* kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline const char* kSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Keeps the engine's messages in order, so a test can check that nothing was logged. Time stands
// still at `now` until a test changes it.
class LogCapture : public docengine::SystemInterface {
public:
    void LogMessage(docengine::LogType, const std::string& message) override { lines.push_back(message); }
    double GetElapsedTime() override { return now; }
    std::vector<std::string> lines;
    double now = 0;
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink goes in before fonts and context are made, so that whatever they log is
        // captured too.
        docengine::SetSystemInterface(&log);
        // The static initialiser runs once per process: the first test loads the faces and later
        // tests rely on them still being loaded.
        static bool fonts = [] {
            docengine::LoadFontFace(kSans);
            docengine::LoadFontFace(kSansBold);
            return true;
        }();
        (void)fonts;
        // The drawing surface is 200 x 150 while the context lays out in 800 x 600; tests that
        // look at pixels shrink the context to match.
        ri = std::make_unique<docengine::CpuRenderInterface>(200, 150);
        context = std::make_unique<docengine::Context>("main", docengine::Vector2i{800, 600}, ri.get());
    }
    void TearDown() override {
        // The context goes first, while the renderer it was given and the sink still exist. The
        // sink is a member of this fixture, so the engine must drop its pointer before the fixture
        // is destroyed.
        context.reset();
        docengine::SetSystemInterface(nullptr);
    }
    // A shown document with a style sheet made of `sheet` text.
    docengine::ElementDocument* MakeDocument(const std::string& sheet_text) {
        auto sheet = std::make_shared<docengine::StyleSheet>();
        sheet->Parse(sheet_text, "test.rcss");
        docengine::ElementDocument* doc = context->CreateDocument();
        doc->SetStyleSheet(sheet);
        doc->Show(docengine::FocusFlag::None);
        return doc;
    }
    // Appends before setting attributes and returns the element in the tree, ready to be the
    // parent of a further Add. An empty style or id is left unset. Layout waits for the next
    // context update.
    docengine::Element* Add(docengine::Element* parent, const std::string& tag, const std::string& style = "",
                            const std::string& id = "") {
        docengine::Element* e = parent->AppendChild(docengine::CreateElement(tag));
        if (!style.empty()) e->SetAttribute("style", style);
        if (!id.empty()) e->SetId(id);
        return e;
    }
    // Position is absolute and the size is the border box, each within 0.01 px. Call it after an
    // update, or the boxes are not those of the current tree.
    void ExpectBox(docengine::Element* e, float x, float y, float w, float h) {
        SCOPED_TRACE(e->GetTagName() + "#" + e->GetId());
        EXPECT_NEAR(e->GetAbsoluteLeft(), x, 0.01f);
        EXPECT_NEAR(e->GetAbsoluteTop(), y, 0.01f);
        EXPECT_NEAR(e->GetOffsetWidth(), w, 0.01f);
        EXPECT_NEAR(e->GetOffsetHeight(), h, 0.01f);
    }

    // Members are destroyed in reverse order, so the context still goes before the renderer it
    // points to, and the log last.
    LogCapture log;
    std::unique_ptr<docengine::CpuRenderInterface> ri;
    std::unique_ptr<docengine::Context> context;
};

// A 200 x 150 window showing one document of white 16 px text in 20 px lines;
// Frame() lays it out and draws it on black.
class WindowTest : public EngineTest {
protected:
    static constexpr const char* kTextSheet =
        "body { font-family: \"DejaVu Sans\"; font-size: 16px; line-height: 20px; color: white; }";
    docengine::ElementDocument* doc = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        context->SetDimensions({200, 150});
        doc = MakeDocument(kTextSheet);
    }
    // Update has to precede Render so that changes made since the last frame are laid out; the
    // clear removes the previous frame's pixels.
    void Frame() {
        context->Update();
        ri->Clear({0, 0, 0, 255});
        context->Render();
    }
};

}  // namespace enginetest
