// Tab sets, and the frame of configuration pages.
#include "frontend/widgets/config_page.h"
#include "frontend/widgets/tab_set.h"
#include "tests/frontend/widgets/widget_fixture.h"

namespace {

using namespace vuderuui;
using namespace widgettest;
namespace ki = docengine::input;

// Fixture for the tab tests. The select callback appends to a member list, which lets a test tell
// a silent change of selection from a reported one.
class Tabs : public WidgetTest {
protected:
    TabSet* Three() {
        TabSet* set = Make<TabSet>(root);
        for (const char* name : {"General", "Graphics", "Sound"}) set->add_tab(name);
        // The callback captures the fixture and not a local, since it runs long after this helper
        // has returned.
        set->set_select_callback([this](int i) { selections.push_back(i); });
        return set;
    }
    // Reads the checked style of each tab and not the stored index, so a test notices when look
    // and index disagree.
    std::vector<bool> Selected(TabSet* set) {
        std::vector<bool> out;
        for (Tab* t : set->get_tabs()) out.push_back(t->is_style_enabled("checked"));
        return out;
    }
    // Indices passed to the select callback, in order; -1 stands for no tab being selected.
    std::vector<int> selections;
};

TEST_F(Tabs, TheFirstTabIsSelectedWithoutACallback) {
    TabSet* set = Make<TabSet>(root);
    int calls = 0;
    // Set before the first tab is added, so that a call made by the automatic selection would be
    // counted.
    set->set_select_callback([&](int) { ++calls; });
    // An empty set has no selection. Adding the first tab moves this to 0, and adding the second
    // leaves it there.
    EXPECT_EQ(set->get_selected_index(), -1);
    EXPECT_EQ(set->add_tab("General"), 0);
    EXPECT_EQ(set->add_tab("Graphics"), 1);
    EXPECT_EQ(set->get_selected_index(), 0);
    EXPECT_EQ(Selected(set), (std::vector<bool>{true, false}));
    EXPECT_EQ(Colour(set->get_tabs()[0]->get_indicator(), P::BackgroundColor), Theme(ThemeColor::BorderSolid));
    EXPECT_EQ(Colour(set->get_tabs()[0], P::Color), Theme(ThemeColor::White));
    EXPECT_EQ(calls, 0);
}

TEST_F(Tabs, ClicksSelectAndNotifyOnce) {
    TabSet* set = Three();
    Click(set->get_tabs()[2]);
    EXPECT_EQ(selections, std::vector<int>{2});
    EXPECT_EQ(Selected(set), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Colour(set->get_tabs()[0]->get_indicator(), P::BackgroundColor), Theme(ThemeColor::Transparent));
    // The primary focus goes along with the selection.
    EXPECT_TRUE(set->get_tabs()[2]->is_primary_focus());
    // Clicking the tab that is already selected is no change and is not reported.
    Click(set->get_tabs()[2]);
    EXPECT_EQ(selections.size(), 1u);
    // There is no tab 7, so the call neither selects nor notifies, although notifying is the
    // default. The next call does select, but passes false to stay silent.
    set->select_tab(7);
    set->select_tab(1, false);
    EXPECT_EQ(set->get_selected_index(), 1);
    EXPECT_EQ(selections.size(), 1u);
}

TEST_F(Tabs, FindEnabledTabWrapsAndSkipsDisabledTabs) {
    TabSet* set = Three();
    struct Case {
        int index, step, expected;
    };
    // With three tabs the search wraps at both ends: from 0 backwards to 2, and from 2 forwards to
    // 0.
    const Case all_enabled[] = {{2, -1, 1}, {0, -1, 2}, {2, 1, 0}, {1, 1, 2}};
    for (const Case& c : all_enabled) EXPECT_EQ(set->find_enabled_tab(c.index, c.step), c.expected);
    // An index outside the row, or no step, used to search for ever.
    EXPECT_EQ(set->find_enabled_tab(-1, 1), 0);
    EXPECT_EQ(set->find_enabled_tab(7, -1), 0);
    // A step of 0 would never leave the start; it counts as one step forward, so 1 gives 2.
    EXPECT_EQ(set->find_enabled_tab(1, 0), 2);
    set->set_tab_enabled(1, false);
    EXPECT_EQ(set->find_enabled_tab(0, 1), 2) << "skips the disabled tab";
    set->set_tab_enabled(0, false);
    set->set_tab_enabled(2, false);
    // With no enabled tab left the search has to end and answer -1, from a valid start as well as
    // from one outside the row.
    EXPECT_EQ(set->find_enabled_tab(0, 1), -1);
    EXPECT_EQ(set->find_enabled_tab(-4, 1), -1);
    // An empty set has no tab to find, so the answer is -1 here too.
    EXPECT_EQ(Make<TabSet>(root)->find_enabled_tab(0, 1), -1);
}

TEST_F(Tabs, DisablingTheSelectedTabMovesTheSelectionRight) {
    TabSet* set = Three();
    set->select_tab(2, false);
    // The search for a successor goes right from 2, wraps, and finds 0. This change is reported,
    // unlike the silent select above.
    set->set_tab_enabled(2, false);
    EXPECT_EQ(selections, std::vector<int>{0}) << "wraps to the first";
    EXPECT_EQ(Local(set->get_tabs()[2], P::Display)->keyword(), docengine::kw::DisplayNone);
    set->set_tab_enabled(1, false);
    EXPECT_EQ(set->get_selected_index(), 0) << "an unselected tab only hides";
    // Tabs 1 and 2 are already disabled, so no successor exists: the index becomes -1 and the
    // callback is told so.
    set->set_tab_enabled(0, false);
    EXPECT_EQ(selections, (std::vector<int>{0, -1})) << "none left";
    EXPECT_EQ(Selected(set), (std::vector<bool>{false, false, false}));
    // Enabling a tab shows it again but does not select it, even though nothing is selected; its
    // indicator stays transparent.
    set->set_tab_enabled(1, true);
    EXPECT_EQ(Local(set->get_tabs()[1], P::Display)->keyword(), docengine::kw::DisplayBlock);
    EXPECT_EQ(Colour(set->get_tabs()[1]->get_indicator(), P::BackgroundColor), Theme(ThemeColor::Transparent));
    // An index outside the row is ignored.
    set->set_tab_enabled(9, false);
    set->focus_selected_tab();  // nothing selected: nothing happens
}

TEST_F(Tabs, ArrowKeysSkipDisabledTabs) {
    TabSet* set = Three();
    set->set_tab_enabled(1, false);
    Focus(set->get_tabs()[0]);
    // The key goes in through the document context, so that the document's own navigation chooses
    // the next element. The widget context is closed meanwhile and opened again before the focus
    // is read.
    context.close();
    ui_document_context().ProcessKeyDown(ki::KI_RIGHT, 0);
    context.open();
    // Tab 1 is hidden, so one press to the right goes from 0 to 2.
    EXPECT_EQ(context.get_focused_element(), set->get_tabs()[2]);
}

TEST_F(Tabs, AFocusedSelectedTabPulses) {
    TabSet* set = Three();
    Layout();
    set->focus_selected_tab();
    Tab* tab = set->get_tabs()[0];
    EXPECT_TRUE(tab->is_style_enabled("focus"));
    // Two points of the pulse: Secondary at 375 ms and SecondaryL at 750 ms. Each needs an update
    // pass after the clock is set.
    clock.set_ns(375'000'000);
    context.process_updates();
    EXPECT_EQ(Colour(tab->get_indicator(), P::BackgroundColor), Theme(ThemeColor::Secondary));
    EXPECT_EQ(Colour(tab, P::Color), Theme(ThemeColor::Secondary));
    clock.set_ns(750'000'000);
    context.process_updates();
    EXPECT_EQ(Colour(tab, P::Color), Theme(ThemeColor::SecondaryL));
    // Losing the focus restores the selected colours at once, without a pass.
    tab->blur();
    EXPECT_EQ(Colour(tab, P::Color), Theme(ThemeColor::White)) << "the selected look again";
}

class ConfigPages : public WidgetTest {};

TEST_F(ConfigPages, HeaderAndFooterShowAndHide) {
    ConfigPage* page = Make<ConfigPage>(root, 0u);
    EXPECT_EQ(Local(page->header, P::Display)->keyword(), docengine::kw::DisplayNone);
    EXPECT_EQ(Local(page->footer, P::Display)->keyword(), docengine::kw::DisplayNone);
    EXPECT_EQ(Length(page, P::BorderBottomLeftRadius), 16.0f);
    // Header and footer exist from the start and are only hidden, so the order of the children
    // never depends on what is shown first.
    EXPECT_EQ(page->get_children(), (std::vector<Element*>{page->header, page->body, page->footer}));
    EXPECT_EQ(page->show_header(), page->header);
    // Showing a header that is already shown returns the same element and adds none.
    EXPECT_EQ(page->show_header(), page->header);
    EXPECT_EQ(Local(page->header, P::Display)->keyword(), docengine::kw::DisplayFlex);
    EXPECT_EQ(page->show_footer(), page->footer);
    // The lowest visible part carries the rounded corners. With the footer shown the page's own go
    // square and the footer gets the 16; hiding it gives them back to the page.
    EXPECT_EQ(Length(page, P::BorderBottomLeftRadius), 0.0f);
    EXPECT_EQ(Length(page, P::BorderBottomRightRadius), 0.0f);
    EXPECT_EQ(Length(page->footer, P::BorderBottomLeftRadius), 16.0f);
    EXPECT_EQ(Length(page->header, P::BorderBottomWidth), 1.1f);
    EXPECT_EQ(Local(page->header, P::BorderTopWidth), nullptr);
    page->hide_footer();
    page->hide_header();
    EXPECT_EQ(Length(page, P::BorderBottomRightRadius), 16.0f);
    EXPECT_EQ(Local(page->footer, P::Display)->keyword(), docengine::kw::DisplayNone);
    EXPECT_EQ(Local(page->header, P::Display)->keyword(), docengine::kw::DisplayNone);
}

TEST_F(ConfigPages, TheBodysColumnsShareTheWidth) {
    Element* frame = Make<Element>(root, 0u, "div", false);
    frame->set_width(800, Unit::Px);
    frame->set_height(400, Unit::Px);
    ConfigPage* page = Make<ConfigPage>(frame, 0u);
    // Gives the footer some content with a height, so that it takes up room below the body.
    page->show_footer()->right->set_height(10, Unit::Px);
    Layout();
    // Two equal columns of an 800 px frame are 400 px each; the tolerance of 1 px leaves room for
    // borders and rounding.
    EXPECT_NEAR(page->body->left->get_client_width(), 400.0f, 1.0f);
    EXPECT_NEAR(page->body->right->get_client_width(), 400.0f, 1.0f);
    EXPECT_GT(page->footer->get_offset_top(), page->body->get_offset_top()) << "the footer sits below the body";
    // The header was never shown here, yet its left part is already a navigation container.
    EXPECT_TRUE(page->header->left->is_navigation_container());
}

}  // namespace
