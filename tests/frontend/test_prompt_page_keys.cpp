// A prompt whose text is longer than its box: Page Down, Page Up, End and Home
// scroll the text while the focus stays on the prompt's button, as a player
// reads a long list of files that could not be installed.
#include <string>

#include "frontend/element.h"
#include "frontend/engine/input.h"
#include "frontend/engine/scrollbar.h"
#include "frontend/engine/system_interface.h"
#include "frontend/prompt.h"
#include "frontend/ui_documents.h"
#include "tests/frontend/ui_fixture.h"

namespace {

using namespace vuderuui;
namespace ki = docengine::input;

// A clock the test moves, so that a glide ends when the test says.
struct TestClock : docengine::SystemInterface {
    double now = 0;
    double GetElapsedTime() override { return now; }
};

class PromptPageKeys : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        docengine::SetSystemInterface(&clock);
        ui_document_context().SetDimensions({800, 600});
        init_prompt_context();
    }
    void TearDown() override {
        if (is_prompt_open()) close_prompt();
        docengine::SetSystemInterface(nullptr);
        UiTest::TearDown();
    }
    void Settle() {
        clock.now += 1;
        Layout();
    }
    void Key(int key) {
        ui_document_context().ProcessKeyDown(key, 0);
        Settle();
    }
    // The element of the prompt's document that scrolls.
    static docengine::Element* Scroller(docengine::Element* e) {
        if (docengine::ScrollsVertically(*e)) return e;
        for (int i = 0; i < e->GetNumChildren(); ++i)
            if (docengine::Element* found = Scroller(e->GetChild(i))) return found;
        return nullptr;
    }
    TestClock clock;
};

TEST_F(PromptPageKeys, PageKeysScrollALongTextAndTheFocusStaysOnTheButton) {
    std::string body;
    for (int i = 0; i < 120; ++i) body += "No mods found in file_" + std::to_string(i) + ".zip.\n";
    open_info_prompt("Error Installing Mods", body, "OK", [] {});
    ContextId prompt = get_prompt_context();
    prompt.open();
    prompt.process_updates();
    prompt.close();
    Layout();
    Element* button = prompt.get_autofocus_element();
    ASSERT_NE(button, nullptr);
    button->get_rml_element()->Focus(true);
    docengine::Element* text = Scroller(prompt.get_document());
    ASSERT_NE(text, nullptr) << "the text does not scroll";
    const float view = text->GetClientHeight(), bottom = text->GetScrollHeight() - view;
    ASSERT_GT(bottom, 2 * view);
    Key(ki::KI_NEXT);
    EXPECT_GE(text->GetScrollTop(), 0.75f * view);
    EXPECT_LE(text->GetScrollTop(), view);
    const float page = text->GetScrollTop();
    Key(ki::KI_NEXT);
    EXPECT_FLOAT_EQ(text->GetScrollTop(), 2 * page);
    Key(ki::KI_PRIOR);
    EXPECT_FLOAT_EQ(text->GetScrollTop(), page);
    Key(ki::KI_END);
    EXPECT_FLOAT_EQ(text->GetScrollTop(), bottom);
    Key(ki::KI_HOME);
    EXPECT_FLOAT_EQ(text->GetScrollTop(), 0);
    EXPECT_EQ(ui_document_context().GetFocusElement(), button->get_rml_element());
}

}  // namespace
