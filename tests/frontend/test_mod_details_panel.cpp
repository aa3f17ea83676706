// The details panel: its texts, the toggle and Configure, and the line that
// says why the toggle is locked.
#include "frontend/mod_details_panel.h"
#include "tests/frontend/widgets/widget_fixture.h"

namespace {

using namespace vuderuui;
using namespace widgettest;

// The tests pass mod details and states to a ModDetailsPanel through set_mod_details and read the
// result from its child elements. Mod builds the details, while Text and Shown read back what an
// element displays. The callbacks are set apart from the details, and the tests record their calls
// to tell a user's click from a state set by code.
class ModDetails : public WidgetTest {
protected:
    std::string Text(Element* e) {
        context.process_updates();
        return e->get_rml_element()->GetInnerText();
    }
    static bool Shown(Element* e) { return e->get_display() != Display::None; }
    static vuderu::mods::ModDetails Mod(std::vector<std::string> authors) {
        vuderu::mods::ModDetails mod;
        mod.mod_id = "m";
        // The markup characters must come back unchanged in the title; if the name were parsed as
        // markup, the tag would be missing from the inner text.
        mod.display_name = "Name <i>";
        mod.description = "Long & description";
        // The suffix brings its own hyphen, so the label reads "1.2.3-beta" with nothing added
        // between the number and the suffix.
        mod.version = vuderu::VersionNumber{1, 2, 3, "-beta"};
        mod.authors = std::move(authors);
        return mod;
    }
};

TEST_F(ModDetails, TheTextsOfTheMod) {
    struct Case {
        std::vector<std::string> authors;
        std::string text;
    };
    // With no authors the label ends at the colon, without a trailing space. One panel serves all
    // the rows, so each call has to replace the previous text.
    const Case cases[] = {{{}, "Authors:"}, {{"A"}, "Authors: A"}, {{"A", "B"}, "Authors: A, B"}};
    ModDetailsPanel* panel = Make<ModDetailsPanel>(root);
    // A panel that has not been given a mod reports a major version of -1.
    EXPECT_EQ(panel->get_details().version.major, -1);
    for (const Case& c : cases) {
        panel->set_mod_details(Mod(c.authors), "?/mods/m/thumb", true, true, false, true, 0);
        EXPECT_EQ(Text(panel->get_authors_label()), c.text);
    }
    EXPECT_EQ(Text(panel->get_title_label()), "Name <i>");
    EXPECT_EQ(Text(panel->get_version_label()), "1.2.3-beta");
    EXPECT_EQ(Text(panel->get_description_label()), "Long & description");
    EXPECT_EQ(panel->get_thumbnail()->get_rml_element()->GetAttribute("src", std::string()), "?/mods/m/thumb");
    EXPECT_EQ(panel->get_type_name(), "ModDetailsPanel");
}

TEST_F(ModDetails, TheToggleConfigureAndRequirementLine) {
    struct Case {
        bool enabled, can_toggle, locked, has_options;
        int32_t reason;
        const char* requirement;  // null: hidden
    };
    // The reason selects the text only while locked is true: reason 3 gives the "known to cause
    // issues" line in the second row, but the label stays hidden in the last row, which is not
    // locked.
    const Case cases[] = {
        {true, false, true, false, 0, "A currently enabled mod requires this mod"},
        {false, false, true, true, 3, "This mod is known to cause issues. Please uninstall it"},
        {true, false, true, false, 1, "This mod has already been integrated into the game"},
        {false, true, false, true, 0, nullptr},  // a free mod after a locked one
        {true, true, false, false, 3, nullptr},
    };
    ModDetailsPanel* panel = Make<ModDetailsPanel>(root);
    std::vector<bool> toggled;
    // Set before the loop so that it is in place while the states change. The checked state goes
    // true, false, true, false, true, so each row after the first flips the toggle without a call.
    panel->set_mod_toggled_callback([&](bool on) { toggled.push_back(on); });
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.enabled << c.can_toggle << c.locked << c.has_options << c.reason);
        panel->set_mod_details(Mod({}), "", c.enabled, c.can_toggle, c.locked, c.has_options, c.reason);
        EXPECT_EQ(panel->get_enable_toggle()->is_checked(), c.enabled);
        EXPECT_EQ(panel->get_enable_toggle()->is_enabled(), c.can_toggle);
        EXPECT_EQ(panel->get_configure_button()->is_enabled(), c.has_options);
        EXPECT_EQ(Shown(panel->get_requirement_label()), c.requirement != nullptr);
        if (c.requirement) {
            EXPECT_EQ(Text(panel->get_requirement_label()), c.requirement);
        }
    }
    EXPECT_TRUE(toggled.empty()) << "states set by the page never call back";
    // The last row left the toggle enabled, so this call has a visible effect.
    panel->disable_toggle();
    EXPECT_FALSE(panel->get_enable_toggle()->is_enabled());
}

TEST_F(ModDetails, TheUsersChangesReachTheCallbacksOnceSet) {
    ModDetailsPanel* panel = Make<ModDetailsPanel>(root);
    // The toggle starts unchecked, with both controls enabled, so the clicks below are not lost to
    // a disabled control.
    panel->set_mod_details(Mod({}), "", false, true, false, true, 0);
    // This click turns the toggle on with nobody told. The later one turns it off again, which is
    // why the recorded list is {false} and not {true}.
    Click(panel->get_enable_toggle());
    Click(panel->get_configure_button());  // no callbacks yet: nothing
    std::vector<bool> toggled;
    int configured = 0;
    panel->set_mod_toggled_callback([&](bool on) { toggled.push_back(on); });
    panel->set_configure_pressed_callback([&] { ++configured; });
    Click(panel->get_enable_toggle());
    Click(panel->get_configure_button());
    EXPECT_EQ(toggled, std::vector<bool>{false});
    EXPECT_EQ(configured, 1);
}

}  // namespace
