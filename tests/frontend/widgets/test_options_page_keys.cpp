// A configuration page of a hundred options, as a mod's Configure dialog shows
// them: End focuses the last option, Home the first, and Page Down and Page Up
// move the focus a page of options, each shown where the list shows it.
#include <string>

#include "frontend/config_option_element.h"
#include "frontend/config_page_options_menu.h"
#include "frontend/ui_documents.h"
#include "frontend/widgets/toggle.h"
#include "tests/frontend/widgets/widget_fixture.h"

namespace {

using namespace vuderuui;
using namespace widgettest;
using vuderu::config::Config;
namespace ki = docengine::input;

constexpr int kOptions = 100;

class OptionsPageKeys : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        ui_document_context().SetDimensions({800, 600});
        for (int i = 0; i < kOptions; ++i)
            config.add_bool_option("flag_" + std::to_string(i), "Flag " + std::to_string(i), "A flag.", false);
        page = Make<ConfigPageOptionsMenu>(root, config, true);
        Layout();
        Layout();
    }
    Element* Toggle(int i) const {
        return static_cast<ConfigOptionBool*>(page->get_option_elements()[static_cast<size_t>(i)])->get_toggle();
    }
    // The option that holds the focus after the key, or -1.
    int Press(int key) {
        context.close();
        ui_document_context().ProcessKeyDown(key, 0);
        ui_document_context().Update();
        context.open();
        docengine::Element* focused = ui_document_context().GetFocusElement();
        for (int i = 0; i < kOptions; ++i)
            if (focused && page->get_option_elements()[static_cast<size_t>(i)]->get_rml_element()->IsAncestorOf(focused))
                return i;
        return -1;
    }
    // The option wholly inside the part of the list that is shown.
    bool Shown(int i) const {
        const docengine::Element* option = page->get_option_elements()[static_cast<size_t>(i)]->get_rml_element();
        const docengine::Element* list = option->GetParentNode();
        const float top = option->GetAbsoluteTop(), list_top = list->GetAbsoluteTop();
        return top >= list_top - 0.5f && top + option->GetOffsetHeight() <= list_top + list->GetClientHeight() + 0.5f;
    }

    Config config{"Mod", "mod", false};
    ConfigPageOptionsMenu* page = nullptr;
};

TEST_F(OptionsPageKeys, EndHomeAndThePageKeysMoveTheFocusThroughTheOptions) {
    Focus(Toggle(0));
    ASSERT_FALSE(Shown(kOptions - 1)) << "the list is taller than its view";
    EXPECT_EQ(Press(ki::KI_END), kOptions - 1);
    EXPECT_TRUE(Shown(kOptions - 1));
    EXPECT_EQ(Press(ki::KI_HOME), 0);
    EXPECT_TRUE(Shown(0));
    const int page_down = Press(ki::KI_NEXT);
    EXPECT_GE(page_down, 2) << "a page holds several options";
    EXPECT_TRUE(Shown(page_down));
    EXPECT_EQ(Press(ki::KI_PRIOR), 0);
}

}  // namespace
