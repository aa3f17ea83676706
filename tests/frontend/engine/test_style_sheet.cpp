/*
 * Checks how style text becomes values an element uses, in two layers. The StyleValues tests need
 * no document: they pass text straight to the colour, property and declaration parsers and read
 * the parsed result. The EngineTest ones put a sheet on a document, add elements and read
 * GetComputedStyle, so they cover selector matching, cascade and inheritance as well as parsing.
 * Complaints about bad input are counted through the fixture's log.lines, so a test that compares
 * a count depends on what was logged before it. The colour parser is set through a free function,
 * and the test that replaces it has to put the default back.
 */
#include "engine_fixture.h"

#include "frontend/engine/style_sheet.h"
#include "tests/support/temp_dir.h"

using namespace docengine;
using enginetest::EngineTest;

namespace {

// The odd start value 1, 2, 3, 4 is there to show up: a parser that reports success without
// writing the colour fails the caller's comparison instead of passing on a zero or leftover value.
Colourb colour_of(const char* text) {
    Colourb c{1, 2, 3, 4};
    EXPECT_TRUE(ParseColour(text, c)) << text;
    return c;
}

}  // namespace

// One hex digit stands for a doubled pair, so "#1234" gives 0x11, 0x22, 0x33, 0x44. Fractions are
// cut, not rounded: an alpha of 0.5 is 127.5 and becomes 127, and so does a channel of 50%. The
// huge values matter because converting a float beyond an integer's range is undefined in C++, so
// the clamp has to come before the conversion.
TEST(StyleValues, ColoursInEveryForm) {
    struct Case { const char* text; Colourb want; } cases[] = {
        {"#fff", {255, 255, 255, 255}},     {"#FfF", {255, 255, 255, 255}},   {"#ffffff", {255, 255, 255, 255}},
        {"#1234", {0x11, 0x22, 0x33, 0x44}}, {"#10203040", {16, 32, 48, 64}}, {"rgb(1, 2, 3)", {1, 2, 3, 255}},
        {"rgba(10,20,30,0.5)", {10, 20, 30, 127}}, {"rgba(0,0,0,2)", {0, 0, 0, 255}},
        {"rgb(100%, 0%, 50%)", {255, 0, 127, 255}}, {"WhiteSmoke", {245, 245, 245, 255}},
        {"transparent", {0, 0, 0, 0}},      {"red", {255, 0, 0, 255}},
        // A channel past its range is clamped to it, however far past.
        {"rgb(1e26, 0, 0)", {255, 0, 0, 255}}, {"rgba(0, 0, 0, 1e30)", {0, 0, 0, 255}},
        {"rgb(1e30%, 0, 0)", {255, 0, 0, 255}}, {"rgb(-1e26, 0, -1e30%)", {0, 0, 0, 255}},
        {"rgba(0, 0, 0, -1e30)", {0, 0, 0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(colour_of(c.text), c.want) << c.text;
    Colourb out;
    // Refused forms: five hex digits, letters that are not hex digits, one channel too many or too
    // few, a function or name that is not known, and a function name without its brackets.
    for (const char* bad : {"#12345", "#ggg", "rgb(1,2,3,4)", "rgba(1,2,3)", "hsl(1,2,3)", "nosuchcolour", "", "rgb"})
        EXPECT_FALSE(ParseColour(bad, out)) << bad;
}

TEST(StyleValues, HostColourParserReplacesTheDefault) {
    // The host's parser sees the text first and hands whatever it does not know to
    // DefaultParseColour, so the built-in forms go on working beside the host's own names. The
    // lookup also has to reach colours parsed as property values, which is why the check goes
    // through ParsePropertyValue.
    SetColourParser([](std::string_view t, Colourb& c) {
        if (t == "Primary") { c = {29, 93, 226, 255}; return true; }
        return DefaultParseColour(t, c);
    });
    Property p;
    EXPECT_TRUE(ParsePropertyValue(PropertyId::BackgroundColor, "Primary", p));
    EXPECT_EQ(p.colour, (Colourb{29, 93, 226, 255}));
    // Passing null brings the default parser back. The setting is not tied to this test, so
    // leaving it in place would let "Primary" parse in later tests too. The checks above are
    // EXPECTs, which do not return on failure, so this line is still reached.
    SetColourParser(nullptr);
    EXPECT_FALSE(ParsePropertyValue(PropertyId::BackgroundColor, "Primary", p));
}

// One Property is reused throughout, so each successful parse has to replace what the one before
// left in it. The ASSERTs stop the test when a parse fails, since the next check would otherwise
// read the earlier value.
TEST(StyleValues, LengthsUnitsAndKeywords) {
    Property p;
    ASSERT_TRUE(ParsePropertyValue(PropertyId::Width, "12dp", p));
    EXPECT_EQ(p.unit, Unit::Dp);
    EXPECT_EQ(p.number, 12);
    ASSERT_TRUE(ParsePropertyValue(PropertyId::Width, "50%", p));
    EXPECT_EQ(p.unit, Unit::Percent);
    ASSERT_TRUE(ParsePropertyValue(PropertyId::MarginLeft, "-4px", p));
    EXPECT_EQ(p.number, -4);
    ASSERT_TRUE(ParsePropertyValue(PropertyId::MarginLeft, "auto", p));
    EXPECT_EQ(p.unit, Unit::Keyword);
    // A weight is held as a whole number whether it came as a word or as digits: "bold" reads back
    // as 700.
    ASSERT_TRUE(ParsePropertyValue(PropertyId::FontWeight, "bold", p));
    EXPECT_EQ(p.keyword(), 700);
    ASSERT_TRUE(ParsePropertyValue(PropertyId::FontWeight, "1000", p));
    EXPECT_EQ(p.keyword(), 1000);
    // The range is 1 to 1000, both ends included, so 0 and 1001 are the nearest misses. "nan"
    // needs its own case because it compares false with both bounds: a test for "below 1 or above
    // 1000" alone would let it in.
    for (const char* weight : {"0", "1001", "1e30", "nan", "inf"})
        EXPECT_FALSE(ParsePropertyValue(PropertyId::FontWeight, weight, p)) << weight;
    // Primitives keep the order they are written in, and each argument keeps its own unit:
    // units[1] of the translate is the vertical -50%. A scale with one argument fills both axes,
    // so values[1] is 2 as well.
    ASSERT_TRUE(ParsePropertyValue(PropertyId::Transform, "translate(10px, -50%) rotate(45deg) scale(2)", p));
    ASSERT_EQ(p.transform->primitives.size(), 3u);
    EXPECT_EQ(p.transform->primitives[0].units[1], Unit::Percent);
    EXPECT_EQ(p.transform->primitives[1].values[0], 45);
    EXPECT_EQ(p.transform->primitives[2].values[1], 2);
    // The target is stored as written, with its "#" and its capital letter.
    ASSERT_TRUE(ParsePropertyValue(PropertyId::NavDown, "#Button-7", p));
    EXPECT_EQ(p.text, "#Button-7");
    EXPECT_FALSE(ParsePropertyValue(PropertyId::Display, "grid", p));
    // An unknown unit refuses the whole value; it is not read as a bare 12.
    EXPECT_FALSE(ParsePropertyValue(PropertyId::Width, "12parsecs", p));
    // Navigation properties directly follow justify-content, in the order up, right, down, left.
    EXPECT_EQ(static_cast<int>(PropertyId::NavUp), static_cast<int>(PropertyId::JustifyContent) + 1);
    // Counting from justify-content, up is 1, right 2, down 3 and left 4. A property inserted
    // anywhere in this run moves nav-left and fails here.
    EXPECT_STREQ(GetPropertyName(static_cast<PropertyId>(static_cast<int>(PropertyId::JustifyContent) + 4)), "nav-left");
}

// The results are read by position, so the list is cleared before each further declaration.
// Margins come out as top, right, bottom, left: "1px 2px 3px" gives 1, 2, 3 and 2. Flex comes out
// as grow, shrink, basis, whatever the text left out.
TEST(StyleValues, ShorthandsExpand) {
    std::vector<std::pair<PropertyId, Property>> out;
    ASSERT_TRUE(ParseDeclaration("margin", "1px 2px 3px", out));
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].first, PropertyId::MarginTop);
    EXPECT_EQ(out[3].first, PropertyId::MarginLeft);
    EXPECT_EQ(out[3].second.number, 2);  // left repeats right
    out.clear();
    ASSERT_TRUE(ParseDeclaration("flex", "0", out));
    EXPECT_EQ(out[0].second.number, 0);  // grow
    EXPECT_EQ(out[1].second.number, 1);  // shrink
    EXPECT_EQ(out[2].second.unit, Unit::Percent);  // basis 0%, as browsers read it
    EXPECT_EQ(out[2].second.number, 0);
    out.clear();
    ASSERT_TRUE(ParseDeclaration("flex", "2 3", out));
    EXPECT_EQ(out[1].second.number, 3);
    EXPECT_EQ(out[2].second.unit, Unit::Percent);
    out.clear();
    // The unit decides what the second part is: "3" above is the shrink factor, while "40px" is
    // the basis and still lands at index 2.
    ASSERT_TRUE(ParseDeclaration("flex", "1 40px", out));
    EXPECT_EQ(out[2].second.unit, Unit::Px);
    EXPECT_EQ(out[2].second.number, 40);
    out.clear();
    ASSERT_TRUE(ParseDeclaration("border", "0", out));
    EXPECT_EQ(out.size(), 4u);
    out.clear();
    ASSERT_TRUE(ParseDeclaration("background", "#102030", out));
    EXPECT_EQ(out[0].first, PropertyId::BackgroundColor);
}

// The rules are arranged so that source order alone would give wrong answers. For b, ".wide" at
// 60px comes after "div.wide" at 30px, yet a tag with a class outranks a class alone. For a,
// "div:not(.wide)" counts the class inside the brackets and so outranks "body div", giving a
// height of 9.
TEST_F(EngineTest, CascadeOrdersBySpecificityThenSourceThenInline) {
    ElementDocument* doc = MakeDocument(
        "div { width: 10px; height: 1px; }\n"
        ".wide { width: 20px; }\n"
        "div.wide { width: 30px; }\n"
        "#one { width: 40px; }\n"
        "body div { height: 2px; }\n"
        "* { min-height: 3px; }\n"
        ".late { width: 50px; }\n"
        ".wide { width: 60px; }\n"
        "div:hover { width: 70px; }\n"
        "div:not(.wide) { height: 9px; }\n"
        "div:disabled { max-width: 5px; }\n");
    Element* a = Add(doc, "div");
    Element* b = Add(doc, "div");
    b->SetClass("wide", true);
    Element* c = Add(doc, "div", "", "one");
    c->SetClass("wide", true);
    Element* d = Add(doc, "div", "width: 80px");
    d->SetClass("wide", true);
    d->SetClass("late", true);
    struct Case { Element* e; float width; float height; } cases[] = {
        {a, 10, 9},  // tag rule; :not(.wide) beats the descendant rule
        {b, 30, 2},  // tag + class beats a class rule, later or not
        {c, 40, 2},  // id beats everything from sheets
        {d, 80, 2},  // inline beats id-less rules
    };
    for (const auto& k : cases) {
        const ComputedStyle& cs = k.e->GetComputedStyle();
        EXPECT_EQ(cs.layout.width.value, k.width) << k.e->GetClassNames_();
        EXPECT_EQ(cs.layout.height.value, k.height) << k.e->GetClassNames_();
        EXPECT_EQ(cs.layout.min_height.value, 3);
    }
    // No context update runs between the change and the read, so GetComputedStyle has to notice by
    // itself that the matching rules have changed, both when the class is set and when it is
    // cleared.
    a->SetPseudoClass("hover", true);
    EXPECT_EQ(a->GetComputedStyle().layout.width.value, 70);
    a->SetPseudoClass("hover", false);
    EXPECT_EQ(a->GetComputedStyle().layout.width.value, 10);
    // The attribute drives the pseudo-class: setting it makes "div:disabled" match, and removing
    // it takes max-width back to no limit at all.
    a->SetAttribute("disabled", "");
    EXPECT_TRUE(a->IsPseudoClassSet("disabled"));
    EXPECT_EQ(a->GetComputedStyle().layout.max_width.value, 5);
    a->RemoveAttribute("disabled");
    EXPECT_EQ(a->GetComputedStyle().layout.max_width.kind, Length::Kind::None);
}

TEST_F(EngineTest, NamesWithHyphensUnderscoresAndDigitsAreWholeInSelectors) {
    // Each rule's width names its selector; a rule whose selector were cut at a '-' or a '_'
    // would be dropped or would match another name.
    ElementDocument* doc = MakeDocument(
        "div { width: 1px; }\n"
        ".menu-item { width: 11px; }\n"
        ".menu_item { width: 12px; }\n"
        ".menu { width: 13px; }\n"
        ".-lead_9-x { width: 14px; }\n"
        "#nav-bar_2 { width: 15px; }\n"
        ".tab-bar > .tab_label { width: 16px; }\n"
        ".Row-2_B:hover { width: 17px; }\n"
        "div.kept { width: 18px !important; }\n"
        "div.tight { width: 19px!important; }\n");
    // Parent for the child-combinator case. The same "tab_label" class placed directly in the
    // document must not match, and falls back to 1.
    Element* bar = Add(doc, "div");
    bar->SetAttribute("class", "tab-bar");
    const struct {
        const char* cls;
        const char* id;
        bool in_bar, hover;
        float width;
    } cases[] = {
        {"menu-item", "", false, false, 11}, {"menu_item", "", false, false, 12},
        {"menu", "", false, false, 13},      {"menuitem", "", false, false, 1},
        {"-lead_9-x", "", false, false, 14}, {"", "nav-bar_2", false, false, 15},
        {"", "nav-bar", false, false, 1},    {"tab_label", "", true, false, 16},
        {"tab_label", "", false, false, 1},  {"Row-2_B", "", false, true, 17},
        {"Row-2_B", "", false, false, 1},    {"kept", "", false, false, 18},
        {"tight", "", false, false, 19},
    };
    // A width of 1 means that only the plain "div" rule matched. "menuitem" and "nav-bar" expect
    // it because they merely resemble a selector's name, and "Row-2_B" expects it when not
    // hovered.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + "#" + c.id + (c.in_bar ? " in the bar" : "") + (c.hover ? " hovered" : ""));
        Element* e = Add(c.in_bar ? bar : static_cast<Element*>(doc), "div", "", c.id);
        if (*c.cls) e->SetAttribute("class", c.cls);
        if (c.hover) e->SetPseudoClass("hover", true);
        EXPECT_EQ(e->GetComputedStyle().layout.width.value, c.width);
    }
    // A rule dropped for its selector would leave a line here. The streamed front() is evaluated
    // only when the check fails, so it is not called on an empty log.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

// Both rules have the same specificity, so the merged one wins by coming later, and only for what
// it declares: the colour turns blue while the base height of 5 stays. The document gets a copy of
// the base, which therefore has to be made after the merge.
TEST_F(EngineTest, MergedSheetComesAfterTheBaseSheet) {
    StyleSheet base, app;
    base.Parse("div { color: red; height: 5px; }", "base");
    app.Parse("div { color: blue; }", "vuderu.rcss");
    base.Merge(app);
    ElementDocument* doc = context->CreateDocument();
    doc->SetStyleSheet(std::make_shared<StyleSheet>(base));
    Element* e = Add(doc, "div");
    EXPECT_EQ(e->GetComputedStyle().paint.color, (Colourb{0, 0, 255, 255}));
    EXPECT_EQ(e->GetComputedStyle().layout.height.value, 5);
}

TEST_F(EngineTest, InheritanceOfTextProperties) {
    ElementDocument* doc = MakeDocument("body { color: #102030; font-size: 20px; line-height: 24px; }"
                                        "p { font-size: 10dp; opacity: 0.5; }");
    // The ratio is set after the sheet was parsed, so a dp length has to stay in dp until the
    // style is computed.
    context->SetDensityIndependentPixelRatio(2.0f);
    Element* p = Add(doc, "p");
    Element* span = Add(p, "span");
    const ComputedStyle& s = span->GetComputedStyle();
    EXPECT_EQ(s.paint.color, (Colourb{0x10, 0x20, 0x30, 255}));
    EXPECT_EQ(s.layout.font_size, 20.0f);  // 10dp at ratio 2
    EXPECT_EQ(s.layout.line_height, 24.0f);
    EXPECT_EQ(s.paint.opacity, 1.0f);  // not inherited
}

TEST_F(EngineTest, MalformedSheetTextIsSkippedWithOneLogLineEach) {
    StyleSheet sheet;
    // Recovery happens at different sizes. A bad declaration costs only itself, a bad selector or
    // at-rule costs its whole block, and the rule left open at the end is dropped although its one
    // declaration was complete. The at-rule's nested braces have to be skipped as a pair, or its
    // last "}" would be logged as a second stray one.
    int rules = sheet.Parse(
        "div { width: 10px; bogus-property: 3; height: notalength; }\n"  // 2 lines
        "div[attr] { color: red; }\n"                                     // 1 line: selector
        "@media screen { div { color: red; } }\n"                         // 1 line: at-rule
        "}\n"                                                              // 1 line: stray brace
        "p { color }\n"                                                    // 1 line
        ".ok { color: red; }\n"
        "span { width: 3px;",                                              // 1 line: not closed
        "broken.rcss");
    EXPECT_EQ(rules, 3);  // div, p (without declarations) and .ok
    EXPECT_EQ(log.lines.size(), 7u);
    for (const auto& l : log.lines) EXPECT_NE(l.find("broken.rcss"), std::string::npos) << l;
    ASSERT_EQ(sheet.rules().size(), 3u);
    EXPECT_EQ(sheet.rules()[0].declarations.size(), 1u);
}

// An unknown name and an unreadable value are both refused with one log line each, and the valid
// call after them adds none, hence two.
TEST_F(EngineTest, UnknownPropertyFromCodeIsLoggedAndIgnored) {
    ElementDocument* doc = MakeDocument("");
    Element* e = Add(doc, "div");
    EXPECT_FALSE(e->SetProperty("colour-of-magic", "8"));
    EXPECT_FALSE(e->SetProperty("width", "wide"));
    EXPECT_TRUE(e->SetProperty("width", "8px"));
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(e->GetComputedStyle().layout.width.value, 8);
}


// A comment ends at the first "*/" after its "/*" (the "*" of "/*" is not the
// "*" of an end), and the rule after it is read whole from its first character:
// a class selector right after the end keeps its ".".
TEST_F(EngineTest, ACommentEndsAtItsCloseAndTheRuleAfterItIsReadWhole) {
    struct Case {
        const char* what;
        const char* sheet;
        float width;  // of a div of class "kept"
        int rules;
    };
    const Case cases[] = {
        {"a comment before the rule", "/* the menus */.kept { width: 11px; }", 11, 1},
        {"an empty comment", "/**/.kept { width: 12px; }", 12, 1},
        {"\"/*/\" opens a comment and does not close it", "/*/ .kept { width: 1px; } */.kept { width: 13px; }", 13, 1},
        {"stars before the end", "/* ** ***/.kept { width: 14px; }", 14, 1},
        {"two comments in a row", "/* one *//* two */.kept { width: 15px; }", 15, 1},
        {"a rule in a comment is no rule", "/* .kept { width: 1px; } */ .kept { width: 16px; }", 16, 1},
        {"a comment between two rules", ".kept { width: 1px; }/* x */.kept { width: 17px; }", 17, 2},
        {"a comment inside a block", ".kept { /* width: 1px; */ width: 18px; }", 18, 1},
        {"a comment inside a value", ".kept { width: /* 1px */ 19px; }", 19, 1},
        {"a comment between the selector and its block", ".kept/* x */{ width: 20px; }", 20, 1},
        {"a comment that ends the sheet", ".kept { width: 21px; }/* the end */", 21, 1},
    };
    // Each sheet is read twice: through a document, to see which width reaches the element, and
    // directly, to count its rules. The log is cleared first, so the check at the end covers both
    // readings of this case and nothing earlier.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.lines.clear();
        ElementDocument* doc = MakeDocument(c.sheet);
        Element* e = Add(doc, "div");
        e->SetAttribute("class", "kept");
        EXPECT_EQ(e->GetComputedStyle().layout.width.value, c.width);
        StyleSheet sheet;
        EXPECT_EQ(sheet.Parse(c.sheet, "test.rcss"), c.rules);
        EXPECT_TRUE(log.lines.empty()) << log.lines.front();
        context->UnloadDocument(doc);
    }
}
