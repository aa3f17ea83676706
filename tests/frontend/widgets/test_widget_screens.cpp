// One picture per widget family, drawn by the document engine's CPU rasteriser
// in the menus' font and compared with a stored picture (golden/<family>.png).
// Set CV_UPDATE_GOLDEN=1 to write the pictures anew after an intended change.
#include "frontend/engine/cpu_render_interface.h"
#include "frontend/engine/image_elements.h"
#include "frontend/engine/style_sheet.h"
#include "frontend/widgets/button.h"
#include "frontend/widgets/config_page.h"
#include "frontend/widgets/element_color.h"
#include "frontend/widgets/pill_button.h"
#include "frontend/widgets/radio.h"
#include "frontend/widgets/select.h"
#include "frontend/widgets/slider.h"
#include "frontend/widgets/tab_set.h"
#include "frontend/widgets/text_input.h"
#include "frontend/widgets/toggle.h"
#include "tests/frontend/widgets/golden_picture.h"
#include "tests/frontend/widgets/widget_fixture.h"

namespace {

using namespace vuderuui;
using namespace widgettest;

// Size of the picture in pixels. The page keeps 10 px free on each side, which leaves 540 by 180
// for the widgets.
constexpr int kWidth = 560;
constexpr int kHeight = 200;

// Fixture for the pictures: each test fills a flex row called page, then Compare updates, lays
// out, draws and compares it.
class WidgetScreens : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // A fatal failure inside a helper only leaves that helper. The macro makes SetUp return
        // too, so nothing is built on a half-prepared picture.
        ASSERT_NO_FATAL_FAILURE(prepare_picture(context, raster, CV_WIDGET_ASSETS_DIR));
        page = Make<Element>(root, 0u, "div", false);
        page->set_position(Position::Absolute);
        page->set_left(10, Unit::Px);
        page->set_top(10, Unit::Px);
        page->set_width(kWidth - 20, Unit::Px);
        page->set_display(Display::Flex);
        page->set_flex_direction(FlexDirection::Row);
        page->set_align_items(AlignItems::Center);
        page->set_gap(16, Unit::Px);
    }
    // The document context is used by other tests as well, while the rasteriser is a member and
    // dies with this fixture. It is detached first, so that the context keeps no pointer to it,
    // and the usual dimensions are put back.
    void TearDown() override {
        ui_document_context().SetRenderInterface(nullptr);
        ui_document_context().SetDimensions({1280, 720});
        WidgetTest::TearDown();
    }

    // Draws the context and compares with the stored picture of `family`.
    void Compare(const std::string& family) {
        for (int pass = 0; pass < 3; ++pass) context.process_updates();  // texts, then what follows them
        Layout();
        // Every picture starts from the same opaque background, since the widgets do not cover the
        // whole area.
        raster.Clear({2, 7, 18, 255});
        ui_document_context().Render();
        compare_with_golden(raster, CV_WIDGET_GOLDEN_DIR, family);
    }

    // Has to live as long as the document context draws with it; TearDown ends that before the
    // member is destroyed.
    docengine::CpuRenderInterface raster{kWidth, kHeight};
    Element* page = nullptr;
};

TEST_F(WidgetScreens, Buttons) {
    Make<Button>(page, "Apply", ButtonStyle::Primary, 48);
    Button* focused = Make<Button>(page, "Quit", ButtonStyle::Danger, 48);
    Button* off = Make<Button>(page, "Off", ButtonStyle::Tertiary, 32);
    Make<IconButton>(page, "icons/X.svg", ButtonStyle::Tertiary, 48);
    Make<Label>(page, "Title", LabelStyle::Title);
    off->set_enabled(false);
    // Switches the look on directly, so the picture does not depend on moving the real focus.
    focused->set_style_enabled("focus", true);
    // The focus look pulses with the clock. A fixed time gives the same colour on every run.
    clock.set_ns(0);
    Compare("buttons");
}

TEST_F(WidgetScreens, Select) {
    Element* box = Make<Element>(page, 0u, "div", false);
    // A fixed width, so that the field's size does not follow from its texts.
    box->set_width(240, Unit::Px);
    Make<Select>(box, std::vector<SelectOption>{{"Keyboard", "k", 0}, {"Controller", "c", 0}}, "c");
    Compare("select");
}

TEST_F(WidgetScreens, RadioAndPills) {
    Radio* radio = Make<Radio>(page);
    for (const char* text : {"Low", "Medium", "High"}) radio->add_option(text);
    // Selects the middle option, so the picture shows unselected ones on both sides.
    radio->set_index(1);
    Make<PillButton>(page, "Profile", "icons/Cont.svg", ButtonStyle::Secondary, 48);
    Compare("radio");
}

TEST_F(WidgetScreens, Slider) {
    Element* box = Make<Element>(page, 0u, "div", false);
    box->set_width(300, Unit::Px);
    Slider* slider = Make<Slider>(box, SliderType::Percent);
    // On the default range of 0 to 100 this puts the handle at 70% and the label at "70%".
    slider->set_value(70);
    Compare("slider");
}

TEST_F(WidgetScreens, TextInputsAndColouredText) {
    page->set_flex_direction(FlexDirection::Column);
    // Without this the column could stretch its children; aligned to the start, they keep their
    // own widths.
    page->set_align_items(AlignItems::FlexStart);
    TextInput* text = Make<TextInput>(page, true);
    TextInput* password = Make<TextInput>(page, false);
    text->set_width(200, Unit::Px);
    password->set_width(200, Unit::Px);
    text->set_text("Player one");
    // Drawn next to a plain field, so the picture shows how a password's text differs.
    password->set_text("secret");
    Element* p = Make<Element>(page, 0u, "div", true);
    p->set_text_unescaped("Show <vuderu-color primary>Windowed</vuderu-color> or "
                          "<vuderu-color warning>Fullscreen</vuderu-color>");
    Compare("text");
}

TEST_F(WidgetScreens, Toggles) {
    Make<Toggle>(page, 0);
    // set_checked moves the knob at once, so the picture needs no frames for an animation to
    // finish.
    Make<Toggle>(page, 0)->set_checked(true);
    Make<IconToggle>(page, "icons/Cont.svg", "icons/Keyboard.svg", 1);
    Compare("toggles");
}

TEST_F(WidgetScreens, TabsAndConfigPage) {
    page->set_flex_direction(FlexDirection::Column);
    // Tabs and page fill the full width of the column here, unlike the centred row that SetUp
    // prepares.
    page->set_align_items(AlignItems::Stretch);
    page->set_height(kHeight - 20, Unit::Px);
    TabSet* tabs = Make<TabSet>(page);
    for (const char* name : {"General", "Graphics", "Sound"}) tabs->add_tab(name);
    // Selects a tab other than the automatic first one, without running a callback.
    tabs->select_tab(1, false);
    ConfigPage* config = Make<ConfigPage>(page, 0u);
    config->set_background_color(ThemeColor::Background2);
    Make<Label>(config->body->left, "Left column", LabelStyle::Small);
    // The footer is hidden until it is shown, and show_footer returns it, so the button can be
    // placed in its right part directly.
    Make<Button>(config->show_footer()->right, "Apply", ButtonStyle::Primary, 32);
    Compare("tabs");
}

// Every icon the menus name loads as an SVG file.
TEST_F(WidgetScreens, EveryIconLoads) {
    const char* icons[] = {"Logo", "Quit", "X", "Caret", "Trash", "Reset", "Cont", "Keyboard", "Question",
                           "RecordBorder", "RecordSpinner", "PlusKeyboard"};
    std::vector<Svg*> svgs;
    for (const char* icon : icons) {
        Svg* svg = Make<Svg>(page, std::string("icons/") + icon + ".svg");
        // Each icon gets a size of its own, so that it takes part in the layout and is drawn.
        svg->set_width(24, Unit::Px);
        svg->set_height(24, Unit::Px);
        svgs.push_back(svg);
    }
    Layout();
    raster.Clear({0, 0, 0, 255});
    // The icons are laid out and drawn before they are asked whether they loaded. No stored
    // picture is compared here.
    ui_document_context().Render();
    for (Svg* svg : svgs) {
        auto* element = dynamic_cast<docengine::ElementSvg*>(svg->get_rml_element());
        ASSERT_NE(element, nullptr);
        // A failed expectation does not end the loop, so one run names every icon that is missing,
        // by its src attribute.
        EXPECT_TRUE(element->IsLoaded()) << svg->get_rml_element()->GetAttribute("src", "");
    }
}

}  // namespace
