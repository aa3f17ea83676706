// A new layout after a change in one part of a document: the boxes it gives
// are the boxes a fresh layout of the changed document gives, and what did not
// change is not laid out again, however much of it there is.
#include "engine_fixture.h"

#include <functional>
#include <string>
#include <vector>

#include "frontend/engine/document.h"
#include "frontend/engine/layout.h"

using namespace docengine;
using enginetest::EngineTest;

namespace {

constexpr const char* kSheet =
    "body { font-family: \"DejaVu Sans\"; font-size: 16px; line-height: 20px; color: white; }"
    "#page { display: flex; flex-direction: row; width: 100%; height: 100%; }"
    "#list { display: flex; flex-direction: column; width: 40%; height: 100%; flex-shrink: 0; overflow-y: auto; }"
    ".row { display: flex; flex-direction: row; align-items: center; padding: 4px; border-width: 1px; }"
    ".name { flex-grow: 1; }"
    "#details { display: flex; flex-direction: column; flex-grow: 1; padding: 8px; }"
    "#holder { position: relative; height: 40px; }"
    "#pin { position: absolute; right: 0px; top: 50%; width: 20px; height: 10px; }"
    "#loose { position: absolute; width: 30px; height: 10px; }";

// The page of the mods menu in small: a list of `rows` rows (a name and a
// version each) beside a details panel whose description is `text`, with an
// absolute box in a relative holder and one placed where its static parent's
// lines leave it.
struct Page {
    Element* list = nullptr;
    Element* description = nullptr;
    Element* before_loose = nullptr;
    std::vector<Element*> names;
};

class LayoutReuseTest : public EngineTest {
protected:
    Page Build(ElementDocument* doc, int rows, const std::string& text) {
        Page p;
        Element* page = Add(doc, "div", "", "page");
        p.list = Add(page, "div", "", "list");
        for (int i = 0; i < rows; ++i) {
            Element* row = Add(p.list, "div");
            row->SetClass("row", true);
            Element* name = Add(row, "div");
            name->SetClass("name", true);
            name->SetInnerRML("mod number " + std::to_string(i) + " <span>with a name</span>");
            Add(row, "div")->SetInnerRML("1.0." + std::to_string(i));
            p.names.push_back(name);
        }
        Element* details = Add(page, "div", "", "details");
        Add(details, "div")->SetInnerRML("The title");
        p.description = Add(details, "div");
        p.description->SetInnerRML(text);
        Element* holder = Add(details, "div", "", "holder");
        Add(holder, "div", "", "pin");
        Element* flow = Add(details, "div");
        p.before_loose = Add(flow, "div");
        p.before_loose->SetInnerRML("a line above the loose box");
        Add(flow, "div", "", "loose");
        return p;
    }
    ElementDocument* Document() { return MakeDocument(kSheet); }

    // Every shown element's box in the window, in tree order.
    static void Boxes(Element* e, std::vector<std::string>& out) {
        if (!e->IsTextNode() && !e->IsVisible()) {
            out.push_back(e->GetTagName() + " hidden");
            return;
        }
        const LayoutBox& b = e->GetBox();
        out.push_back(e->GetTagName() + "#" + e->GetId() + " " + std::to_string(e->GetAbsoluteLeft()) + "," +
                      std::to_string(e->GetAbsoluteTop()) + " " + std::to_string(b.width) + "x" +
                      std::to_string(b.height) + " pad " + std::to_string(b.padding[kLeft]) + " text " +
                      std::to_string(e->fragments().size()));
        for (const TextFragment& f : e->fragments())
            out.back() += " [" + f.text + " " + std::to_string(f.x) + "," + std::to_string(f.y) + "]";
        for (int i = 0; i < e->GetNumChildren(); ++i) Boxes(e->GetChild(i), out);
    }
};

// Each change, made to a laid-out page and laid out again, gives the boxes a
// fresh layout of a page built with the change gives.
TEST_F(LayoutReuseTest, ALayoutAfterAChangeGivesTheBoxesOfAFreshLayout) {
    const struct {
        const char* name;
        std::function<void(Page&)> change;
    } cases[] = {
        {"a longer description", [](Page& p) { p.description->SetInnerRML(std::string(40, 'w') + " and more words here"); }},
        {"a row's name", [](Page& p) { p.names[3]->SetInnerRML("a much longer name for the fourth mod of the list"); }},
        {"a row's width", [](Page& p) { p.names[2]->SetProperty("width", "50px"); }},
        {"a row hidden", [](Page& p) { p.names[1]->GetParentNode()->SetProperty("display", "none"); }},
        {"a row added", [](Page& p) {
             Element* row = p.list->AppendChild(CreateElement("div"));
             row->SetClass("row", true);
             row->SetInnerRML("a new mod");
         }},
        {"a row removed", [](Page& p) { p.list->RemoveChild(p.list->GetChild(0)); }},
        {"the loose box's line taller", [](Page& p) { p.before_loose->SetProperty("height", "60px"); }},
        {"the list's padding", [](Page& p) { p.list->SetProperty("padding", "10px"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ElementDocument* changed = Document();
        Page p = Build(changed, 12, "A short description.");
        context->Update();
        c.change(p);
        context->Update();
        std::vector<std::string> after;
        Boxes(changed, after);
        context->UnloadDocument(changed);
        context->Update();

        ElementDocument* fresh = Document();
        Page q = Build(fresh, 12, "A short description.");
        c.change(q);
        context->Update();
        // Laid out wholly again once more (another window size and back), as
        // each layout was before what did not change was kept.
        context->SetDimensions({801, 600});
        context->Update();
        context->SetDimensions({800, 600});
        context->Update();
        std::vector<std::string> expected;
        Boxes(fresh, expected);
        context->UnloadDocument(fresh);
        context->Update();
        ASSERT_EQ(after.size(), expected.size());
        for (size_t i = 0; i < after.size(); ++i)
            ASSERT_EQ(after[i], expected[i]) << "element " << i << " of " << after.size();
    }
}

// A new layout of a document in which nothing changed (shown again) keeps
// every box, the document's own too.
TEST_F(LayoutReuseTest, ANewLayoutOfAnUnchangedDocumentKeepsItsBoxes) {
    ElementDocument* doc = Document();
    Build(doc, 12, "A short description.");
    context->Update();
    context->SetDimensions({801, 600});
    context->Update();
    context->SetDimensions({800, 600});
    context->Update();
    std::vector<std::string> first, again;
    Boxes(doc, first);
    doc->Show(FocusFlag::None);
    const int layouts = context->GetLayoutCount();
    context->Update();
    ASSERT_EQ(context->GetLayoutCount(), layouts + 1) << "showing the document did not lay it out again";
    Boxes(doc, again);
    EXPECT_EQ(again, first);
}

// A new description beside a list of 10 rows, and beside one of 1,000: the
// same few boxes are laid out again, not the list's rows.
TEST_F(LayoutReuseTest, ANewDescriptionLaysOutAsFewBoxesBesideALongListAsBesideAShortOne) {
    std::vector<uint64_t> relaid;
    for (const int rows : {10, 1000}) {
        ElementDocument* doc = Document();
        Page p = Build(doc, rows, "A short description.");
        context->Update();
        const uint64_t before = LaidOutBoxCount();
        p.description->SetInnerRML("Another description, two lines long at the least in a panel this narrow.");
        context->Update();
        relaid.push_back(LaidOutBoxCount() - before);
        context->UnloadDocument(doc);
        context->Update();
    }
    ASSERT_EQ(relaid.size(), 2u);
    EXPECT_GT(relaid[0], 0u) << "nothing was laid out again";
    EXPECT_EQ(relaid[1], relaid[0]) << "beside 1,000 rows the layout lays out more than beside 10";
    EXPECT_LT(relaid[0], 20u);
}

// The mods page as the settings show it: the page a column item of its window,
// measured at its content's height before it is given the window's, so that its
// list, a scrolling box as tall as its column, is laid out first as tall as all
// its rows (no scroll bar) and then as tall as the window (a scroll bar).
constexpr const char* kMeasuredSheet =
    "body { font-family: \"DejaVu Sans\"; font-size: 16px; line-height: 20px; color: white; }"
    "#window { display: flex; flex-direction: column; align-items: center; width: 100%; height: 600px; }"
    "#page { display: flex; flex-direction: row; width: 100%; min-height: 0px; }"
    "#column { display: block; width: 320px; flex-shrink: 0; height: 100%; overflow: hidden; }"
    "#list { height: 100%; overflow-y: auto; }"
    ".row { display: flex; flex-direction: row; padding: 4px; border-width: 1px; }"
    ".name { flex-grow: 1; }"
    "#details { display: flex; flex-direction: column; flex-grow: 1; min-width: 0px; padding: 8px; }";

class MeasuredListTest : public LayoutReuseTest {
protected:
    Page BuildMeasured(ElementDocument* doc, int rows, const std::string& text) {
        Page p;
        Element* window = Add(doc, "div", "", "window");
        Element* page = Add(window, "div", "", "page");
        Element* column = Add(page, "div", "", "column");
        p.list = Add(column, "div", "", "list");
        for (int i = 0; i < rows; ++i) {
            Element* row = Add(p.list, "div");
            row->SetClass("row", true);
            Element* name = Add(row, "div");
            name->SetClass("name", true);
            name->SetInnerRML("mod number " + std::to_string(i) + " with a name that wraps at the narrower width");
            p.names.push_back(name);
        }
        Element* details = Add(page, "div", "", "details");
        p.description = Add(details, "div");
        p.description->SetInnerRML(text);
        return p;
    }
};

// A new description beside the list: as few boxes laid out again beside 1,000
// rows as beside 40, though the page is measured at another height first.
TEST_F(MeasuredListTest, ANewDescriptionLaysOutAsFewBoxesBesideAMeasuredListOf1000RowsAsOf40) {
    std::vector<uint64_t> relaid;
    for (const int rows : {40, 1000}) {
        ElementDocument* doc = MakeDocument(kMeasuredSheet);
        Page p = BuildMeasured(doc, rows, "A short description.");
        context->Update();
        ASSERT_TRUE(HasVerticalScrollbar(*p.list)) << rows << " rows do not scroll";
        p.description->SetInnerRML("Another description.");
        context->Update();
        const uint64_t before = LaidOutBoxCount();
        p.description->SetInnerRML("Another description, two lines long at the least in a panel this narrow.");
        context->Update();
        relaid.push_back(LaidOutBoxCount() - before);
        context->UnloadDocument(doc);
        context->Update();
    }
    ASSERT_EQ(relaid.size(), 2u);
    EXPECT_GT(relaid[0], 0u) << "nothing was laid out again";
    EXPECT_EQ(relaid[1], relaid[0]) << "beside 1,000 rows the layout lays out more than beside 40";
    EXPECT_LT(relaid[0], 30u);
}

// Each change to the measured page, laid out again (after one layout, and after
// two), gives the boxes a fresh layout of the changed page gives, the list's
// scroll bar and where it is scrolled too.
TEST_F(MeasuredListTest, ALayoutAfterAChangeGivesTheBoxesOfAFreshLayout) {
    const struct {
        const char* name;
        int rows;
        std::function<void(Page&)> change;
    } cases[] = {
        {"a longer description", 40, [](Page& p) {
             p.description->SetInnerRML("A description of many words that wraps onto a few lines in the panel.");
         }},
        {"a row's name", 40, [](Page& p) { p.names[3]->SetInnerRML("a much longer name for the fourth mod of the list"); }},
        {"rows removed until the list fits", 12, [](Page& p) {
             while (p.list->GetNumChildren() > 2) p.list->RemoveChild(p.list->GetChild(0));
         }},
        {"a row added to a list that fitted", 2, [](Page& p) {
             for (int i = 0; i < 30; ++i) {
                 Element* row = p.list->AppendChild(CreateElement("div"));
                 row->SetClass("row", true);
                 row->SetInnerRML("a new mod");
             }
         }},
        {"the list scrolled and a row's name", 40, [](Page& p) {
             p.list->SetScrollTop(300);
             p.names[0]->SetInnerRML("a new first name");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> after[2];
        for (int twice = 0; twice < 2; ++twice) {
            ElementDocument* changed = MakeDocument(kMeasuredSheet);
            Page p = BuildMeasured(changed, c.rows, "A short description.");
            context->Update();
            if (twice) {
                // Two layouts more before the change, after changes beside the list.
                p.description->SetInnerRML("An intermediate description.");
                context->Update();
                p.description->SetInnerRML("A short description.");
                context->Update();
            }
            c.change(p);
            context->Update();
            Boxes(changed, after[twice]);
            after[twice].push_back("scroll bar " + std::to_string(HasVerticalScrollbar(*p.list)) + " at " +
                                   std::to_string(p.list->GetScrollTop()));
            context->UnloadDocument(changed);
            context->Update();
        }

        ElementDocument* fresh = MakeDocument(kMeasuredSheet);
        Page q = BuildMeasured(fresh, c.rows, "A short description.");
        context->Update();  // where the list can scroll to
        c.change(q);
        context->Update();
        // Laid out wholly again (another window size and back): nothing kept.
        context->SetDimensions({801, 600});
        context->Update();
        context->SetDimensions({800, 600});
        context->Update();
        std::vector<std::string> expected;
        Boxes(fresh, expected);
        expected.push_back("scroll bar " + std::to_string(HasVerticalScrollbar(*q.list)) + " at " +
                           std::to_string(q.list->GetScrollTop()));
        context->UnloadDocument(fresh);
        context->Update();
        for (const auto& got : after) {
            ASSERT_EQ(got.size(), expected.size());
            for (size_t i = 0; i < got.size(); ++i)
                ASSERT_EQ(got[i], expected[i]) << "element " << i << " of " << got.size();
        }
    }
}

}  // namespace
