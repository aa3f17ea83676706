#include "engine_fixture.h"

#include "frontend/engine/font.h"
#include "frontend/engine/layout.h"

using namespace docengine;
using enginetest::EngineTest;

class LayoutTest : public EngineTest {
protected:
    ElementDocument* doc = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        doc = MakeDocument("body { font-family: \"DejaVu Sans\"; font-size: 20px; line-height: 20px; }");
    }
    void Run() { context->Update(); }
};

TEST_F(LayoutTest, BlockBoxesMarginsPaddingBordersPercentAndDp) {
    context->SetDensityIndependentPixelRatio(2.0f);
    Element* a = Add(doc, "div", "width: 200px; height: 100px; padding: 10px; border-width: 5px; margin: 20px;", "a");
    Element* b = Add(doc, "div", "box-sizing: border-box; width: 50%; height: 40px; margin: 0 auto;", "b");
    Element* c = Add(doc, "div", "width: 10dp; height: 10dp; margin-top: -5px;", "c");
    Element* d = Add(doc, "div", "display: none; height: 500px;", "d");
    Element* e = Add(doc, "div", "height: 7px; margin-left: auto; width: 100px;", "e");
    Run();
    ExpectBox(doc, 0, 0, 800, 20 + 130 + 20 + 40 + 20 - 5 + 7);
    ExpectBox(a, 20, 20, 230, 130);
    EXPECT_EQ(a->GetClientWidth(), 220);
    EXPECT_EQ(a->GetClientLeft(), 5);
    ExpectBox(b, 200, 170, 400, 40);
    ExpectBox(c, 0, 205, 20, 20);
    EXPECT_FALSE(d->IsVisible());
    ExpectBox(e, 700, 225, 100, 7);
}

TEST_F(LayoutTest, MinAndMaxClampTheWidth) {
    Element* a = Add(doc, "div", "width: 50px; min-width: 80px;");
    Element* b = Add(doc, "div", "max-width: 300px; height: 1px;");
    Run();
    EXPECT_EQ(a->GetOffsetWidth(), 80);
    EXPECT_EQ(b->GetOffsetWidth(), 300);
}

TEST_F(LayoutTest, FlexGrowDistributesFreeSpaceByFactor) {
    Element* row = Add(doc, "div", "display: flex; width: 600px; height: 50px;");
    Element* a = Add(row, "div", "flex-basis: 100px; flex-grow: 1;");
    Element* b = Add(row, "div", "flex-basis: 100px; flex-grow: 3;");
    Element* c = Add(row, "div", "width: 200px;");
    Run();
    ExpectBox(a, 0, 0, 150, 50);
    ExpectBox(b, 150, 0, 250, 50);
    ExpectBox(c, 400, 0, 200, 50);
}

TEST_F(LayoutTest, FlexShrinkIsWeightedByBasis) {
    Element* row = Add(doc, "div", "display: flex; width: 300px; height: 10px;");
    Element* a = Add(row, "div", "flex: 0 1 200px;");
    Element* b = Add(row, "div", "flex: 0 3 200px;");
    Element* c = Add(row, "div", "flex: 0 0 100px;");
    Run();
    // 200 too wide; shrink weights 1*200, 3*200, 0 -> a loses 50, b loses 150.
    ExpectBox(a, 0, 0, 150, 10);
    ExpectBox(b, 150, 0, 50, 10);
    ExpectBox(c, 200, 0, 100, 10);
}

TEST_F(LayoutTest, FlexWrapWithGaps) {
    Element* row = Add(doc, "div", "display: flex; flex-wrap: wrap; width: 250px; column-gap: 10px; row-gap: 5px;");
    std::vector<Element*> items;
    for (int i = 0; i < 4; ++i) items.push_back(Add(row, "div", "width: 100px; height: 20px; flex-shrink: 0;"));
    Run();
    ExpectBox(items[0], 0, 0, 100, 20);
    ExpectBox(items[1], 110, 0, 100, 20);
    ExpectBox(items[2], 0, 25, 100, 20);
    ExpectBox(items[3], 110, 25, 100, 20);
    EXPECT_EQ(row->GetOffsetHeight(), 45);
}

TEST_F(LayoutTest, JustifyAndAlignTable) {
    struct Case { const char* justify; const char* align; float x[3]; float y; } cases[] = {
        {"flex-start", "flex-start", {0, 50, 100}, 0},
        {"flex-end", "flex-end", {250, 300, 350}, 80},
        {"center", "center", {125, 175, 225}, 40},
        {"space-between", "flex-start", {0, 175, 350}, 0},
        {"space-evenly", "flex-start", {62.5f, 175, 287.5f}, 0},
        {"space-around", "flex-start", {41.6667f, 175, 308.3333f}, 0},
    };
    for (const auto& k : cases) {
        doc->RemoveAllChildren();
        Element* row = Add(doc, "div", std::string("display: flex; width: 400px; height: 100px; justify-content: ") +
                                           k.justify + "; align-items: " + k.align + ";");
        Element* items[3];
        for (auto& it : items) it = Add(row, "div", "width: 50px; height: 20px;");
        Run();
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(std::string(k.justify) + " " + k.align);
            EXPECT_NEAR(items[i]->GetAbsoluteLeft(), k.x[i], 0.01f);
            EXPECT_NEAR(items[i]->GetAbsoluteTop(), k.y, 0.01f);
        }
    }
}

// A row narrower than its items (80 px ones that do not shrink, in 100 px): the
// free space is negative, and the items never move closer than their own widths.
// space-between then places them as flex-start does and space-around as center
// does; flex-end and center push the first item out past the row's left edge.
// One item alone: space-between is flex-start, space-around center.
TEST_F(LayoutTest, ARowTooNarrowForItsItemsNeverOverlapsThem) {
    const struct {
        const char* justify;
        int items;
        float x[2];
    } cases[] = {
        {"flex-start", 2, {0, 80}},   {"space-between", 2, {0, 80}}, {"space-around", 2, {-30, 50}},
        {"flex-end", 2, {-60, 20}},   {"center", 2, {-30, 50}},      {"space-between", 1, {0}},
        {"space-around", 1, {10}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.justify << ", " << k.items << " items");
        doc->RemoveAllChildren();
        Element* row = Add(doc, "div", std::string("display: flex; width: 100px; height: 20px; justify-content: ") +
                                           k.justify + ";");
        std::vector<Element*> items;
        for (int i = 0; i < k.items; ++i) items.push_back(Add(row, "div", "width: 80px; height: 20px; flex-shrink: 0;"));
        Run();
        for (int i = 0; i < k.items; ++i) {
            EXPECT_NEAR(items[i]->GetAbsoluteLeft(), k.x[i], 0.01f) << "item " << i;
            EXPECT_NEAR(items[i]->GetOffsetWidth(), 80, 0.01f) << "item " << i;
        }
    }
}

// A box as wide as its content (an inline block) around a child of fixed width:
// the child's padding and borders add to that width unless it is border-box.
TEST_F(LayoutTest, AShrinkToFitBoxHoldsItsChildsPaddingAndBorders) {
    const struct {
        const char* child;
        float width;  // of the inline block
    } cases[] = {
        {"width: 50px;", 50},
        {"width: 50px; padding: 0 10px;", 70},
        {"width: 50px; border-left-width: 3px;", 53},
        {"box-sizing: border-box; width: 50px; padding: 0 10px;", 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.child);
        doc->RemoveAllChildren();
        Element* block = Add(doc, "div", "display: inline-block; height: 10px;");
        Add(block, "div", std::string("height: 10px; ") + c.child);
        Run();
        EXPECT_NEAR(block->GetOffsetWidth(), c.width, 0.01f);
    }
}

TEST_F(LayoutTest, FlexColumnStretchesAcrossAndGrowsAlong) {
    Element* col = Add(doc, "div", "display: flex; flex-direction: column; width: 120px; height: 300px; padding: 10px;");
    Element* a = Add(col, "div", "height: 50px; flex-grow: 1;");
    Element* b = Add(col, "div", "height: 50px; flex-grow: 1; margin-top: 10px;");
    Run();
    ExpectBox(col, 0, 0, 140, 320);
    ExpectBox(a, 10, 10, 120, 145);
    ExpectBox(b, 10, 165, 120, 145);
}

// A column of automatic height with 10 px of padding above and below is as tall as its
// items (20 + 30) within its own minimum: a growing item takes only what the minimum
// adds, and nothing shrinks.
TEST_F(LayoutTest, AnAutoHeightColumnGrowsItsItemsOnlyToItsOwnMinimum) {
    const struct {
        const char* extra;
        float height, grown;  // the column's border box, the growing item's height
    } cases[] = {
        {"", 70, 30},                    // no free room: nothing grows
        {"min-height: 100px;", 120, 80},  // 100 - 50 = 50 more for the growing item
        {"max-height: 200px;", 70, 30},  // a maximum it does not reach changes nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extra);
        Element* col = Add(doc, "div", std::string("display: flex; flex-direction: column; width: 100px; "
                                                   "padding: 10px 0; ") + c.extra);
        Element* a = Add(col, "div", "height: 20px;");
        Element* b = Add(col, "div", "height: 30px; flex-grow: 1;");
        Run();
        EXPECT_NEAR(col->GetOffsetHeight(), c.height, 0.01f);
        EXPECT_NEAR(a->GetAbsoluteTop() - col->GetAbsoluteTop(), 10, 0.01f);
        EXPECT_NEAR(b->GetAbsoluteTop() - col->GetAbsoluteTop(), 30, 0.01f);
        EXPECT_NEAR(a->GetOffsetHeight(), 20, 0.01f) << "nothing shrinks";
        EXPECT_NEAR(b->GetOffsetHeight(), c.grown, 0.01f);
        doc->RemoveChild(col);
    }
}

TEST_F(LayoutTest, FlexReverseAndAutoMargins) {
    Element* row = Add(doc, "div", "display: flex; flex-direction: row-reverse; width: 300px; height: 10px;");
    Element* a = Add(row, "div", "width: 50px;");
    Element* b = Add(row, "div", "width: 50px;");
    Element* row2 = Add(doc, "div", "display: flex; width: 300px; height: 10px;");
    Element* c = Add(row2, "div", "width: 50px; margin-left: auto;");
    Run();
    EXPECT_EQ(a->GetAbsoluteLeft(), 250);
    EXPECT_EQ(b->GetAbsoluteLeft(), 200);
    EXPECT_EQ(c->GetAbsoluteLeft(), 250);
}

// An inline flex box on a line of text sits on the baseline of its first item (the first
// in order, wherever the direction puts it), not on a later item's. Each item is a line of
// DejaVu Sans 20px in a 20 px line, whose baseline is 17 px below the line's top; the tall
// item has 30 px of padding above its line, so its baseline is 47 px below its top.
TEST_F(LayoutTest, AnInlineFlexBoxSitsOnItsFirstItemsBaseline) {
    const struct {
        const char* direction;
        bool tall_first;
        float text_top;  // where the label's text starts in its line
        float line;      // the line's height
    } cases[] = {
        // Short first: the label and the box share the short item's baseline at 17.
        {"row", false, 0, 50},        {"column", false, 0, 70}, {"row-reverse", false, 0, 50},
        // Tall first: the baseline is at 47, so the label starts 47 - 17 = 30 down.
        {"row", true, 30, 50},        {"column", true, 30, 70}, {"row-reverse", true, 30, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.direction) + (c.tall_first ? ", tall first" : ", short first"));
        Element* p = Add(doc, "div", "width: 600px;");
        p->SetInnerRML("Go");
        Element* box = Add(p, "div", std::string("display: inline-flex; align-items: flex-start; flex-direction: ") +
                                         c.direction + ";");
        const char* tall = "padding-top: 30px;";
        Add(box, "div", c.tall_first ? tall : "")->SetInnerRML("one");
        Add(box, "div", c.tall_first ? "" : tall)->SetInnerRML("two");
        Run();
        const auto& label = p->GetFirstChild()->fragments();
        ASSERT_EQ(label.size(), 1u);
        EXPECT_NEAR(label[0].y, c.text_top, 0.01f) << "the label's text";
        EXPECT_NEAR(box->GetAbsoluteTop(), p->GetAbsoluteTop(), 0.01f) << "the box starts at the line's top";
        EXPECT_NEAR(p->GetOffsetHeight(), c.line, 0.01f);
        doc->RemoveChild(p);
    }
}

TEST_F(LayoutTest, AbsoluteInsetsAndPercentagesUseThePaddingBox) {
    Element* box = Add(doc, "div", "position: relative; width: 400px; height: 300px; padding: 10px; margin-top: 5px;");
    Add(box, "div", "height: 30px;");
    Element* a = Add(box, "div", "position: absolute; left: 10px; top: 20px; right: 30px; bottom: 40px;");
    Element* b = Add(box, "div", "position: absolute; right: 0; bottom: 0; width: 50%; height: 25%;");
    Element* c = Add(box, "div", "position: absolute; width: 10px; height: 10px;");  // static position
    Element* r = Add(box, "div", "position: relative; top: 5px; left: 7px; height: 10px;");
    Run();
    ExpectBox(a, 10, 25, 380, 260);
    ExpectBox(b, 210, 245, 210, 80);
    ExpectBox(c, 10, 45, 10, 10);
    ExpectBox(r, 17, 50, 400, 10);
    EXPECT_EQ(r->GetOffsetTop(), 45);  // from the positioned parent's padding edge
}

TEST_F(LayoutTest, OverflowScrollsAndClampsAndShowsAScrollbar) {
    Element* box = Add(doc, "div", "width: 100px; height: 100px; overflow-y: auto;");
    std::vector<Element*> rows;
    for (int i = 0; i < 5; ++i) rows.push_back(Add(box, "div", "height: 50px;"));
    Run();
    EXPECT_EQ(box->GetScrollHeight(), 250);
    EXPECT_EQ(box->GetClientHeight(), 100);
    EXPECT_EQ(rows[0]->GetOffsetWidth(), 100 - 12);  // the scroll bar takes its width
    box->SetScrollTop(500);
    EXPECT_EQ(box->GetScrollTop(), 150);
    EXPECT_EQ(rows[4]->GetAbsoluteTop(), 200 - 150);
}

TEST_F(LayoutTest, AScrollBarComesAndGoesWithTheOverflow) {
    // Each layout starts from the last one's scroll bar: it must still follow the content.
    Element* box = Add(doc, "div", "width: 100px; height: 100px; overflow-y: auto;");
    std::vector<Element*> rows;
    for (int i = 0; i < 3; ++i) rows.push_back(Add(box, "div", "height: 50px;"));
    Run();
    EXPECT_TRUE(HasVerticalScrollbar(*box));
    EXPECT_EQ(rows[0]->GetOffsetWidth(), 100 - 12);
    box->RemoveChild(rows[2]);
    Run();
    EXPECT_FALSE(HasVerticalScrollbar(*box));
    EXPECT_EQ(rows[0]->GetOffsetWidth(), 100);
    Add(box, "div", "height: 1px;");
    Run();
    EXPECT_TRUE(HasVerticalScrollbar(*box));
    EXPECT_EQ(rows[1]->GetOffsetWidth(), 100 - 12);
}

// A box that scrolls when needed shows a bar only when its content is taller than the
// room inside its padding: content that fills the room exactly takes the box's whole
// width (100), one pixel more brings the 12 px bar in (88).
TEST_F(LayoutTest, AScrollBarComesOnlyWhenTheContentOverflowsThePaddedBox) {
    const struct {
        int top, bottom, content;
        bool bar;
    } cases[] = {
        {0, 0, 100, false}, {0, 0, 101, true}, {10, 10, 100, false},
        {10, 10, 101, true}, {10, 4, 100, false}, {0, 7, 100, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("padding " + std::to_string(c.top) + "/" + std::to_string(c.bottom) + ", content " +
                     std::to_string(c.content));
        Element* box = Add(doc, "div",
                           "width: 100px; height: 100px; overflow-y: auto; padding-top: " + std::to_string(c.top) +
                               "px; padding-bottom: " + std::to_string(c.bottom) + "px;");
        Element* content = Add(box, "div", "height: " + std::to_string(c.content) + "px;");
        Run();
        EXPECT_EQ(HasVerticalScrollbar(*box), c.bar);
        EXPECT_EQ(content->GetOffsetWidth(), c.bar ? 88 : 100);
        doc->RemoveChild(box);
    }
}

TEST_F(LayoutTest, ScrollIntoViewInstantAndSmooth) {
    Element* box = Add(doc, "div", "width: 100px; height: 100px; overflow-y: scroll;");
    std::vector<Element*> rows;
    for (int i = 0; i < 10; ++i) rows.push_back(Add(box, "div", "height: 40px;"));
    Run();
    rows[5]->ScrollIntoView(false);  // 200..240 -> bottom edge at 100
    EXPECT_EQ(box->GetScrollTop(), 140);
    rows[0]->ScrollIntoView(true);
    EXPECT_EQ(box->GetScrollTop(), 140);  // not yet
    log.now = 0.1;
    context->Update();
    EXPECT_GT(box->GetScrollTop(), 0);
    EXPECT_LT(box->GetScrollTop(), 140);
    log.now = 1.0;
    context->Update();
    EXPECT_EQ(box->GetScrollTop(), 0);
}

TEST_F(LayoutTest, TextWrapsAtTheBoxWidthAndNowrapDoesNot) {
    Element* p = Add(doc, "div", "width: 100px;");
    p->SetInnerRML("one two three four five six");
    Element* q = Add(doc, "div", "width: 100px; white-space: nowrap;");
    q->SetInnerRML("one two three four five six");
    Run();
    FontFaceHandle* f = GetFontFaceHandle("DejaVu Sans", false, 400, 20);
    ASSERT_NE(f, nullptr);
    Element* text = p->GetFirstChild();
    ASSERT_TRUE(text->IsTextNode());
    const auto& frags = text->fragments();
    ASSERT_GE(frags.size(), 3u);
    float total = f->GetStringWidth("one two three four five six", 0);
    EXPECT_GT(total, 200);  // so at least three lines are needed
    for (const auto& fr : frags) EXPECT_LE(f->GetStringWidth(std::string(Trim(fr.text)), 0), 100.01f) << fr.text;
    EXPECT_EQ(p->GetOffsetHeight(), 20.0f * frags.size());
    EXPECT_EQ(frags[1].y, 20);
    EXPECT_EQ(q->GetOffsetHeight(), 20);
    EXPECT_EQ(q->GetFirstChild()->fragments().size(), 1u);
}

// A word wider than its line breaks between its characters where the box asks
// for it (overflow-wrap: break-word), on lines of its own, and only there;
// what the box's width needs is not changed by it.
TEST_F(LayoutTest, ALongWordBreaksInsideItsBoxWhereTheBoxAsksForIt) {
    const std::string word(60, 'w');
    Element* broken = Add(doc, "div", "width: 100px; overflow-wrap: break-word;");
    broken->SetInnerRML("ab " + word + " cd");
    Element* kept = Add(doc, "div", "width: 100px;");
    kept->SetInnerRML("ab " + word + " cd");
    Element* fitting = Add(doc, "div", "width: 100px; overflow-wrap: break-word;");
    fitting->SetInnerRML("one two three");
    Run();
    FontFaceHandle* f = GetFontFaceHandle("DejaVu Sans", false, 400, 20);
    ASSERT_NE(f, nullptr);
    const float one = f->GetStringWidth("w", 0);
    ASSERT_GT(one * 60, 300.0f);
    std::string joined;
    const auto& frags = broken->GetFirstChild()->fragments();
    for (const auto& fr : frags) {
        EXPECT_LE(fr.width, 100.01f) << fr.text;
        joined += fr.text;
    }
    std::erase(joined, ' ');  // a blank a break falls on is not drawn
    EXPECT_EQ(joined, "ab" + word + "cd");
    // "ab" alone, then the word on lines as full as a whole number of w's makes them, then "cd".
    const size_t per_line = static_cast<size_t>(100.01f / one);
    ASSERT_GE(frags.size(), 3u);
    EXPECT_EQ(std::string(Trim(frags.front().text)), "ab");
    EXPECT_EQ(frags[1].text, word.substr(0, per_line));
    EXPECT_EQ(broken->GetOffsetHeight(), 20.0f * frags.size());
    EXPECT_EQ(kept->GetOffsetHeight(), 60.0f) << "without it the word stays whole on its line";
    EXPECT_GT(kept->GetFirstChild()->fragments()[1].width, 300.0f);
    EXPECT_EQ(fitting->GetOffsetHeight(), 40.0f) << "words that fit break at their blanks as before";
}

// In a row of flex items the automatic minimum is the item's min-content:
// with overflow-wrap anywhere a long word does not hold an item wider than its
// row (its text breaks inside it); with break-word it does, as in a browser.
TEST_F(LayoutTest, OverflowWrapAnywhereLetsAFlexItemShrinkBelowItsLongestWord) {
    const std::string word(60, 'w');
    const auto item_in_a_row = [&](const char* wrap) {
        Element* row = Add(doc, "div", "display: flex; width: 200px;");
        Element* item = Add(row, "div", std::string("flex: 0 1 auto; overflow-wrap: ") + wrap + ";");
        item->SetInnerRML(word);
        return item;
    };
    Element* anywhere = item_in_a_row("anywhere");
    Element* break_word = item_in_a_row("break-word");
    Run();
    EXPECT_EQ(anywhere->GetOffsetWidth(), 200.0f);
    EXPECT_GT(anywhere->GetOffsetHeight(), 40.0f) << "the word on lines of its own";
    EXPECT_GT(break_word->GetOffsetWidth(), 300.0f);
}

TEST_F(LayoutTest, InlineMarkupBreaksAndBoldRuns) {
    Element* p = Add(doc, "div", "width: 400px;");
    p->SetInnerRML("a &lt;b&gt; &amp; &quot;q&quot;<br/>second <b>bold</b> line");
    Run();
    ASSERT_GE(p->GetNumChildren(), 4);
    EXPECT_EQ(p->GetChild(0)->GetText(), "a <b> & \"q\"");
    EXPECT_EQ(p->GetChild(1)->GetTagName(), "br");
    Element* bold = p->GetChild(3);
    EXPECT_EQ(bold->GetTagName(), "b");
    EXPECT_EQ(bold->GetComputedStyle().layout.font_weight, 700);
    EXPECT_EQ(p->GetOffsetHeight(), 40);
    EXPECT_EQ(bold->GetFirstChild()->fragments().at(0).y, 20);
}

TEST_F(LayoutTest, TextAlignCentreAndRight) {
    Element* p = Add(doc, "div", "width: 300px; text-align: center;");
    p->SetInnerRML("mid");
    Element* q = Add(doc, "div", "width: 300px; text-align: right;");
    q->SetInnerRML("end");
    Run();
    FontFaceHandle* f = GetFontFaceHandle("DejaVu Sans", false, 400, 20);
    EXPECT_NEAR(p->GetFirstChild()->fragments()[0].x, (300 - f->GetStringWidth("mid", 0)) / 2, 0.01f);
    EXPECT_NEAR(q->GetFirstChild()->fragments()[0].x, 300 - f->GetStringWidth("end", 0), 0.01f);
}

TEST_F(LayoutTest, InlineBlocksFlowAndShrinkToFit) {
    Element* p = Add(doc, "div", "width: 300px;");
    Element* a = Add(p, "div", "display: inline-block; width: 100px; height: 30px;");
    Element* b = Add(p, "div", "display: inline-block; width: 150px; height: 30px;");
    Element* c = Add(p, "div", "display: inline-block; width: 100px; height: 30px;");
    Run();
    ExpectBox(a, 0, 0, 100, 30);
    ExpectBox(b, 100, 0, 150, 30);
    // The first line also holds the strut of the block's font (DejaVu Sans 20px: 3 px below the
    // baseline at line-height 20px), so it is 33 high, as Chromium measured it (browser case
    // line_strut_inline_blocks, #e).
    ExpectBox(c, 0, 33, 100, 30);
}

TEST_F(LayoutTest, UnknownMarkupTagKeepsItsTextWithOneLogLine) {
    Element* p = Add(doc, "div");
    p->SetInnerRML("x<blink>y</blink>z<b>unclosed");
    EXPECT_EQ(p->GetInnerText(), "xyzunclosed");
    EXPECT_EQ(log.lines.size(), 2u);  // the unknown tag, the unclosed <b>
}

// A "<" that starts no tag (at the very end, before a space or another "<") is
// text, and nothing is said about it; a self-closing tag ends a text as well.
TEST_F(LayoutTest, ALoneLessThanIsText) {
    const struct {
        const char* markup;
        const char* text;
    } cases[] = {
        {"<", "<"},        {"a <", "a <"},          {"a<<", "a<<"},       {"a < b", "a < b"},
        {"<b>x</b><", "x<"}, {"a&lt;<", "a<<"},   {"1 < 2 <", "1 < 2 <"},
        {"a<br/>", "a\n"}, {"a<span/>", "a"}, {"a<span/><", "a<"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.markup);
        log.lines.clear();
        Element* p = Add(doc, "div");
        p->SetInnerRML(c.markup);
        EXPECT_EQ(p->GetInnerText(), c.text);
        EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    }
}

// A tag cut off by the text's end (a name of one letter or more, with or
// without a slash or an attribute) is no text: what comes before it stays, and
// one line says the tag was not closed.
TEST_F(LayoutTest, ATagCutOffByTheTextsEndIsNotText) {
    const struct {
        const char* markup;
        const char* text;
    } cases[] = {{"x<b", "x"}, {"<i", ""}, {"x<br", "x"}, {"x<b/", "x"}, {"x<b c", "x"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.markup);
        log.lines.clear();
        Element* p = Add(doc, "div");
        p->SetInnerRML(c.markup);
        EXPECT_EQ(p->GetInnerText(), c.text);
        EXPECT_EQ(log.lines.size(), 1u);
    }
}

TEST_F(LayoutTest, TextDirectlyInAFlexRowIsAnItem) {
    Element* row = Add(doc, "div", "display: flex; width: 300px; align-items: center; height: 40px;");
    row->SetInnerRML("Label");
    Element* box = Add(row, "div", "width: 50px; height: 10px;");
    Run();
    FontFaceHandle* f = GetFontFaceHandle("DejaVu Sans", false, 400, 20);
    float w = f->GetStringWidth("Label", 0);
    const auto& frags = row->GetFirstChild()->fragments();
    ASSERT_EQ(frags.size(), 1u);
    EXPECT_NEAR(frags[0].x, 0, 0.01f);
    EXPECT_NEAR(frags[0].y, 10, 0.01f);  // centred: (40 - 20) / 2
    EXPECT_NEAR(box->GetAbsoluteLeft(), w, 0.01f);
    EXPECT_NEAR(box->GetAbsoluteTop(), 15, 0.01f);
}

TEST_F(LayoutTest, MovingAnElementKeepsItAndRelaysBothParents) {
    Element* a = Add(doc, "div", "height: 10px;");
    Element* b = Add(doc, "div", "height: 10px;");
    Element* child = Add(a, "div", "height: 30px;", "moved");
    child->SetClass("keep", true);
    Run();
    EXPECT_EQ(a->GetOffsetHeight(), 10);  // explicit height; the child overflows
    ElementPtr owned = a->RemoveChild(child);
    ASSERT_EQ(owned.get(), child);
    b->AppendChild(std::move(owned));
    Run();
    EXPECT_EQ(child->GetParentNode(), b);
    EXPECT_TRUE(child->IsClassSet("keep"));
    EXPECT_EQ(child->GetAbsoluteTop(), 10);
    EXPECT_EQ(doc->GetElementById("moved"), child);
}

TEST_F(LayoutTest, TextStartsInsideThePaddingAndBorder) {
    Element* p = Add(doc, "div", "padding: 7px 0 0 5px; border-width: 3px; width: 200px;");
    p->SetInnerRML("Hi");
    Element* q = Add(doc, "div", "padding-top: 4px; height: 50px;");
    Element* ib = Add(q, "div", "display: inline-block; width: 10px; height: 10px;");
    Run();
    const auto& frag = p->GetFirstChild()->fragments().at(0);
    EXPECT_EQ(frag.x, 8);
    EXPECT_EQ(frag.y, 10);
    EXPECT_EQ(p->GetOffsetHeight(), 3 + 7 + 20 + 3);
    // The box sits on the baseline of a line whose strut puts it 17 px below the line's top
    // (ascent 19 and descent 5 in a 20 px line), 7 px below the box's own 10 px.
    EXPECT_EQ(ib->GetAbsoluteTop(), p->GetOffsetHeight() + 4 + 7);
}
