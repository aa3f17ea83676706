// Option rows of every type and the options page over a store, driven by the
// events the document engine sends.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/config_option_element.h"
#include "frontend/config_page_options_menu.h"
#include "frontend/modal.h"
#include "frontend/widgets/button.h"
#include "frontend/widgets/radio.h"
#include "frontend/widgets/slider.h"
#include "frontend/widgets/text_input.h"
#include "frontend/widgets/toggle.h"
#include "runtime/config_path.h"
#include "tests/frontend/widgets/widget_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace vuderuui;
using namespace widgettest;
using vuderu::config::Config;
using vuderu::config::ConfigValue;
namespace ki = docengine::input;

void fill(Config& c) {
    c.add_enum_option("mode", "Mode", "Picks <b>how</b>.", {{5, "Off"}, {6, "Low"}, {7, "High"}}, 6);
    c.add_number_option("scale", "Scale", "The scale.", 0, 10, 1, 1, false, 2);
    c.add_string_option("name", "", "A name.", "p");
    c.add_bool_option("vsync", "VSync", "Waits.", true);
    c.add_percent_option("volume", "Volume", "Loudness.", 50);
}

struct Edit {
    std::string id;
    ConfigValue value;
};

class ConfigOptions : public WidgetTest {
protected:
    ConfigOptionChangeHandler Record() {
        return [this](const std::string& id, ConfigValue v) { edits.push_back({id, std::move(v)}); };
    }
    ConfigOptionFocusHandler Focused() {
        return [this](const std::string& id) { focused.push_back(id); };
    }
    template <typename Row>
    Row* MakeRow(Config& c, const std::string& id) {
        return Make<Row>(root, id, c.get_config_schema().option_index.at(id), c, Record(), Focused());
    }
    static std::vector<bool> Enabled(Radio* r) {
        std::vector<bool> out;
        for (RadioOption* o : r->get_options()) out.push_back(o->is_enabled());
        return out;
    }
    // Texts reach the document at the context's next update pass.
    std::string Inner(Element* e) {
        context.process_updates();
        return e->get_rml_element()->GetInnerRML();
    }

    std::vector<Edit> edits;
    std::vector<std::string> focused;
};

TEST_F(ConfigOptions, EachTypeReportsUserEditsAsValuesOfItsType) {
    Config c("Graphics", "graphics", true);
    fill(c);
    auto* mode = MakeRow<ConfigOptionEnum>(c, "mode");
    auto* scale = MakeRow<ConfigOptionNumber>(c, "scale");
    auto* name = MakeRow<ConfigOptionString>(c, "name");
    auto* vsync = MakeRow<ConfigOptionBool>(c, "vsync");
    EXPECT_EQ(mode->get_radio()->get_index(), 1u) << "the stored value 6 is the second entry";
    EXPECT_DOUBLE_EQ(scale->get_slider()->get_value(), 2.0);
    EXPECT_EQ(name->get_text_input()->get_text(), "p");
    EXPECT_TRUE(vsync->get_toggle()->is_checked());
    EXPECT_TRUE(edits.empty()) << "building a row reports nothing";

    Layout();
    Click(mode->get_radio()->get_options()[2]);
    Focus(scale->get_slider());
    Key(scale->get_slider(), ki::KI_RIGHT);
    name->get_text_input()->get_rml_element()->DispatchEvent(docengine::EventId::Textinput, {{"text", "q"}});
    Click(vsync->get_toggle());
    ASSERT_EQ(edits.size(), 4u);
    EXPECT_EQ(edits[0].id, "mode");
    EXPECT_EQ(edits[0].value, ConfigValue(uint32_t{7})) << "the entry's value, not its position";
    EXPECT_EQ(edits[1].id, "scale");
    EXPECT_EQ(edits[1].value, ConfigValue(3.0));
    EXPECT_EQ(edits[2].value, ConfigValue(std::string("qp"))) << "typed at the caret, which starts in front";
    EXPECT_EQ(edits[3].value, ConfigValue(false));
    EXPECT_EQ(c.get_temp_option_value("mode"), ConfigValue(uint32_t{6})) << "a row never writes its store";
}

TEST_F(ConfigOptions, RowsReadPendingValuesAndSetValuesSilently) {
    Config c("Graphics", "graphics", true);
    fill(c);
    c.set_option_value("scale", 4.0);
    c.set_option_value("vsync", false);
    c.set_option_value("mode", uint32_t{99});
    auto* scale = MakeRow<ConfigOptionNumber>(c, "scale");
    auto* vsync = MakeRow<ConfigOptionBool>(c, "vsync");
    auto* mode = MakeRow<ConfigOptionEnum>(c, "mode");
    EXPECT_DOUBLE_EQ(scale->get_slider()->get_value(), 4.0) << "the unapplied edit shows";
    EXPECT_FALSE(vsync->get_toggle()->is_checked());
    EXPECT_EQ(mode->get_radio()->get_index(), 3u) << "a value without an entry chooses none";
    c.set_option_value("scale", 6.0);
    c.set_option_value("vsync", true);
    scale->update_value();
    vsync->update_value();
    EXPECT_DOUBLE_EQ(scale->get_slider()->get_value(), 6.0);
    EXPECT_TRUE(vsync->get_toggle()->is_checked());
    EXPECT_TRUE(edits.empty());
}

TEST_F(ConfigOptions, SliderKindNamesAndStatesFollowTheSchema) {
    Config c("Sound", "sound", false);
    fill(c);
    auto* scale = MakeRow<ConfigOptionNumber>(c, "scale");
    auto* volume = MakeRow<ConfigOptionNumber>(c, "volume");
    auto* name = MakeRow<ConfigOptionString>(c, "name");
    auto* mode = MakeRow<ConfigOptionEnum>(c, "mode");
    EXPECT_EQ(Inner(scale->get_slider()->get_value_label()), "2.0");
    EXPECT_EQ(Inner(volume->get_slider()->get_value_label()), "50%");
    EXPECT_EQ(Length(name, P::PaddingTop), 0.0f) << "a nameless row loses its top padding";
    EXPECT_EQ(Length(scale, P::PaddingTop), 12.0f);
    EXPECT_EQ(Inner(scale->get_name_label()), "Scale");

    c.set_enum_choice_disabled("mode", 0, true);
    mode->update_disabled();
    EXPECT_EQ(Enabled(mode->get_radio()), (std::vector<bool>{false, true, true}));
    c.set_option_disabled("mode", true);
    mode->update_disabled();
    EXPECT_EQ(Enabled(mode->get_radio()), (std::vector<bool>{false, false, false}));
    c.set_option_disabled("mode", false);
    mode->update_disabled();
    EXPECT_EQ(Enabled(mode->get_radio()), (std::vector<bool>{false, true, true})) << "only the listed entry stays off";

    c.set_option_disabled("scale", true);
    scale->update_disabled();
    EXPECT_FALSE(scale->is_enabled());
    c.set_option_hidden("name", true);
    name->update_hidden();
    EXPECT_EQ(Local(name, P::Display)->keyword(), docengine::kw::DisplayNone);
    EXPECT_FALSE(name->is_enabled());

    c.set_option_status_text("mode", "Needs a restart");
    mode->update_details();
    EXPECT_EQ(Inner(mode->get_details_label()), "Needs a restart");
    // Readable: as large as the body text, and in a colour of at least 7:1
    // contrast on the modal's background (WCAG's enhanced level).
    EXPECT_GE(Length(mode->get_details_label(), P::FontSize), 20.0f);
    const auto luminance = [](Colourb c) {
        const auto linear = [](uint8_t v) {
            const double x = v / 255.0;
            return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
    };
    const double text = luminance(Colour(mode->get_details_label(), P::Color));
    const double back = luminance(Theme(ThemeColor::ModalOverlay));
    EXPECT_GE((text + 0.05) / (back + 0.05), 7.0);

    Hover(scale, true);
    EXPECT_EQ(focused, std::vector<std::string>{"scale"});
}

class OptionsPage : public ConfigOptions {
protected:
    ConfigPageOptionsMenu* Page(Config& c, bool markup = true) {
        return Make<ConfigPageOptionsMenu>(root, c, markup);
    }
    static void Update(ConfigPageOptionsMenu* p) { p->process_event(Event::update_event()); }
};

TEST_F(OptionsPage, ApplyButtonFollowsPendingChangesAndWritesTheFile) {
    cvtest::TempDir dir;
    vuderu::register_config_path(dir.path());
    Config c("Graphics", "graphics", true);
    fill(c);
    ConfigPageOptionsMenu* page = Page(c);
    ASSERT_EQ(page->get_option_elements().size(), 5u);
    EXPECT_EQ(page->get_option_elements()[0]->get_type_name(), "ConfigOptionEnum");
    EXPECT_EQ(page->get_option_elements()[3]->get_type_name(), "ConfigOptionBool");
    Button* apply = page->get_apply_button();
    ASSERT_NE(apply, nullptr);
    EXPECT_FALSE(apply->is_enabled());

    Layout();
    auto* vsync = static_cast<ConfigOptionBool*>(page->get_option_element("vsync"));
    Click(vsync->get_toggle());
    EXPECT_TRUE(c.has_pending_changes());
    EXPECT_TRUE(apply->is_enabled());
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "graphics.json"));

    Layout();
    Click(apply);
    EXPECT_FALSE(c.has_pending_changes());
    EXPECT_FALSE(apply->is_enabled());
    std::ifstream file(dir.path() / "graphics.json");
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("\"vsync\": false"), std::string::npos) << text.str();

    // The Apply menu action applies; the button follows at the next update.
    auto* scale = static_cast<ConfigOptionNumber*>(page->get_option_element("scale"));
    Focus(scale->get_slider());
    Key(scale->get_slider(), ki::KI_RIGHT);
    EXPECT_TRUE(apply->is_enabled());
    page->process_event(Event::menu_action_event(static_cast<int>(MenuAction::Apply)));
    EXPECT_FALSE(c.has_pending_changes());
    EXPECT_EQ(c.get_option_value("scale"), ConfigValue(3.0));
    EXPECT_TRUE(apply->is_enabled());
    Update(page);
    EXPECT_FALSE(apply->is_enabled());
}

TEST_F(OptionsPage, WithoutPendingValuesEditsApplyAtOnce) {
    cvtest::TempDir dir;
    vuderu::register_config_path(dir.path());
    Config c("Sound", "sound", false);
    fill(c);
    ConfigPageOptionsMenu* page = Page(c);
    EXPECT_EQ(page->get_apply_button(), nullptr);
    EXPECT_EQ(Local(page->footer, P::Display)->keyword(), docengine::kw::DisplayNone);
    Layout();
    Click(static_cast<ConfigOptionBool*>(page->get_option_element("vsync"))->get_toggle());
    EXPECT_EQ(c.get_option_value("vsync"), ConfigValue(false));
    page->process_event(Event::menu_action_event(static_cast<int>(MenuAction::Apply)));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "sound.json")) << "the Apply action does nothing here";
}

TEST_F(OptionsPage, DescriptionsFollowFocusHoverAndCodeUpdates) {
    for (bool markup : {true, false}) {
        SCOPED_TRACE(markup);
        Config c("Graphics", "graphics", true);
        fill(c);
        ConfigPageOptionsMenu* page = Page(c, markup);
        Element* pane = page->get_description();
        Hover(page->get_option_element("mode"), true);
        EXPECT_EQ(Inner(pane), markup ? "Picks <b>how</b>." : "Picks &lt;b&gt;how&lt;/b&gt;.");
        Focus(page->get_option_element("scale"));
        EXPECT_EQ(Inner(pane), "The scale.");
        Hover(page, false);
        EXPECT_EQ(Inner(pane), "");
        EXPECT_EQ(page->get_description_option_id(), "scale");

        Hover(page->get_option_element("vsync"), true);
        c.set_option_description("mode", "Other.");
        Update(page);
        EXPECT_EQ(Inner(pane), "Waits.") << "only the described option's change shows";
        c.set_option_description("vsync", "Syncs.");
        Update(page);
        EXPECT_EQ(Inner(pane), "Syncs.");
        vuderuui::try_close_current_context();
        context.open();
    }
}

TEST_F(OptionsPage, CodeUpdatesReachTheRowsAtTheNextUpdate) {
    Config c("Graphics", "graphics", true);
    fill(c);
    c.add_option_disabled_dependency("scale", "mode", {ConfigValue(uint32_t{5})});
    c.set_option_hidden("name", true);
    ConfigPageOptionsMenu* page = Page(c);
    auto* name = page->get_option_element("name");
    auto* scale = page->get_option_element("scale");
    EXPECT_EQ(Local(name, P::Display)->keyword(), docengine::kw::DisplayNone) << "hidden rows exist but are not shown";
    EXPECT_TRUE(scale->is_enabled());

    Layout();
    Click(static_cast<ConfigOptionEnum*>(page->get_option_element("mode"))->get_radio()->get_options()[0]);
    EXPECT_TRUE(scale->is_enabled()) << "the rows follow at the next update";
    c.set_option_hidden("name", false);
    c.set_option_value_and_notify("vsync", false);
    Update(page);
    EXPECT_FALSE(scale->is_enabled());
    EXPECT_EQ(Local(name, P::Display)->keyword(), docengine::kw::DisplayFlex);
    EXPECT_FALSE(static_cast<ConfigOptionBool*>(page->get_option_element("vsync"))->get_toggle()->is_checked());
    EXPECT_TRUE(c.get_option_updates().empty());
}

}  // namespace
