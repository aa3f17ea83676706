// The theme, the generated base style sheet (and the document engine reading
// it), the colour parser and the colour element.
#include "frontend/color_parser.h"
#include "frontend/engine/style_sheet.h"
#include "frontend/font_registry.h"
#include "frontend/widgets/element_color.h"
#include "frontend/theme.h"
#include "tests/frontend/engine/engine_fixture.h"
#include "tests/frontend/ui_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace vuderuui;
using docengine::Colourb;
using enginetest::EngineTest;
using ThemeSheet = EngineTest;

// The alpha of DangerA30 shows the rounding: 30 x 2.55 = 76.5 becomes 77.
TEST(Theme, TableValuesAndNames) {
    EXPECT_EQ(get_theme_color(ThemeColor::Primary), (Color{29, 93, 226, 255}));
    EXPECT_EQ(get_theme_color(ThemeColor::Transparent), (Color{0, 0, 0, 0}));
    EXPECT_EQ(get_theme_color(ThemeColor::ModalOverlay).a, 229);
    EXPECT_EQ(static_cast<int>(ThemeColor::Primary), 16);
    EXPECT_EQ(static_cast<int>(ThemeColor::Transparent), 64);
    EXPECT_EQ(kThemeColorCount, 93);
    EXPECT_STREQ(get_theme_color_name(ThemeColor::Player8), "Player8");
    // The alpha variants repeat their family colour with round(N x 2.55).
    EXPECT_EQ(get_theme_color(ThemeColor::DangerA30), (Color{255, 53, 31, 77}));
    // The entry holds the spacing already multiplied by the size, here 68 x 0.07 = 4.76, not the
    // factor itself.
    EXPECT_EQ(get_typography(Typography::Header1).letter_spacing, 68 * 0.07f);
    EXPECT_EQ(theme_metrics.border_width, 1.1f);
}

TEST(Theme, BaseStyleSheetIsBuiltOnceWithTheBodyRuleFirst) {
    // The font has to be registered before the first request for the sheet: its name is written
    // into the body rule, and the text is built once and then kept for the process.
    register_primary_font("LatoLatin-Regular.ttf", "LatoLatin");
    const std::string& sheet = get_base_style_sheet();
    // With position 0, rfind matches at the very start or not at all, so the body rule has to open
    // the sheet.
    EXPECT_EQ(sheet.rfind(
                  "body {\n  width: 100%;\n  height: 100%;\n  color: Text;\n  font-size: 20dp;\n  letter-spacing: 0dp;\n"
                  "  line-height: 20dp;\n  font-style: normal;\n  font-weight: 400;\n  font-family: \"LatoLatin\";\n}\n\n",
                  0),
              0u);
    // The entry is process-wide: the body typography is put back for the tests that follow.
    const TypographyEntry label = get_typography(Typography::LabelMD);
    // Changes the typography after the sheet was built. The same address and the absence of
    // "font-size: 30dp" below show that the kept text is returned, not a rebuilt one.
    set_typography(Typography::LabelMD, 30, 0.5f, 700, 1);
    EXPECT_EQ(&get_base_style_sheet(), &sheet);
    // set_typography takes the spacing as a factor of the size while the entry holds the product,
    // so the saved spacing is divided by the saved size to get the factor back.
    set_typography(Typography::LabelMD, label.size, label.letter_spacing / label.size, label.weight, label.style);
    EXPECT_EQ(get_typography(Typography::LabelMD).letter_spacing, label.letter_spacing);
    EXPECT_EQ(get_base_style_sheet().find("font-size: 30dp"), std::string::npos);
    // The fixed rules follow in their order.
    size_t box = sheet.find("*, *:before, *:after");
    size_t radio = sheet.find("input.radio");
    size_t last = sheet.find("scrollbarhorizontal sliderbar {\n  height: 12dp;");
    // find gives npos, the largest size_t, for a missing rule. Each comparison therefore also
    // proves that its left side was found, and the last check covers the third rule.
    EXPECT_LT(box, radio);
    EXPECT_LT(radio, last);
    EXPECT_NE(last, std::string::npos);
}

TEST_F(ThemeSheet, TheBaseStyleSheetParsesWithoutComplaint) {
    // The generated base sheet parsed by the document engine, its theme colour names resolved by the host's parser.
    docengine::SetColourParser([](std::string_view t, Colourb& c) {
        // Two theme names get fixed colours here, so the engine reads the sheet without the
        // frontend's own parser. Other text goes to the engine's default parser.
        if (t == "PrimaryL") { c = {167, 191, 241, 255}; return true; }
        if (t == "Text") { c = {242, 242, 242, 255}; return true; }
        return docengine::DefaultParseColour(t, c);
    });
    register_primary_font("LatoLatin-Regular.ttf", "LatoLatin");
    const std::string& base = get_base_style_sheet();
    cvtest::TempDir dir;
    cvtest::write_file(dir / "vuderu.rcss", "body { color: white; }\n.highlight { color: PrimaryL; }\n");
    auto sheet = std::make_shared<docengine::StyleSheet>();
    EXPECT_EQ(sheet->Parse(base, "vuderuui base styles"), 37);  // one rule per selector of each list
    docengine::StyleSheet app;
    EXPECT_TRUE(app.LoadFile((dir / "vuderu.rcss").string()));
    sheet->Merge(app);
    // The streamed text is evaluated on failure alone, so front() isn't called on an empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    EXPECT_FALSE(docengine::StyleSheet().LoadFile((dir / "missing.rcss").string()));
    EXPECT_EQ(log.lines.size(), 1u);
    // The application's sheet wins over the base rules.
    docengine::ElementDocument* doc = context->CreateDocument();
    doc->SetStyleSheet(sheet);
    // At two pixels per dp, the 20dp font of the base body rule computes to 40.
    context->SetDensityIndependentPixelRatio(2.0f);
    EXPECT_EQ(doc->GetComputedStyle().paint.color, (Colourb{255, 255, 255, 255}));
    EXPECT_EQ(doc->GetComputedStyle().layout.font_size, 40.0f);
    EXPECT_EQ(doc->GetScrollbarStyle(true).width, 24.0f);
    EXPECT_EQ(doc->GetScrollbarStyle(true).bar, (Colourb{167, 191, 241, 26}));
    // The parser is set for the whole process, so it is taken out again for the tests that follow.
    docengine::SetColourParser(nullptr);
}

TEST(ColorParser, Table) {
    PropertyParserColorHack parser;
    struct Case {
        const char* text;
        bool ok;
        Colourb colour;
    };
    // Short hex forms double each digit, so "#1234" equals "#11223344", while five digits are
    // refused. Fractions are cut, not rounded: 0.5 x 255 = 127.5 gives 127. rgb with four parts
    // and rgba with three both fail, and names match in any letter case.
    const Case cases[] = {
        {"#FfF", true, {255, 255, 255, 255}},
        {"#ffffff", true, {255, 255, 255, 255}},
        {"#12345", false, {}},
        {"#1234", true, {0x11, 0x22, 0x33, 0x44}},
        {"#11223344", true, {0x11, 0x22, 0x33, 0x44}},
        {"#12g", false, {}},
        {"rgba(1, 2, 3, 1)", true, {1, 2, 3, 255}},
        {"rgba(1, 2, 3, 0)", true, {1, 2, 3, 0}},
        {"rgba(1, 2, 3, 2)", true, {1, 2, 3, 255}},
        {"rgba(1, 2, 3, 0.5)", true, {1, 2, 3, 127}},
        {"rgba(1, 2, 3, 50%)", true, {1, 2, 3, 127}},
        {"rgb(1, 2, 3, 4)", false, {}},
        {"rgba(1, 2, 3)", false, {}},
        {"rgb(100%, 0%, 50%)", true, {255, 0, 127, 255}},
        {"rgb(300, -4, 7)", true, {255, 0, 7, 255}},
        {"rgb 1, 2, 3", false, {}},
        {"Primary", true, {29, 93, 226, 255}},
        {"primary", true, {29, 93, 226, 255}},
        {"WhiteSmoke", true, {245, 245, 245, 255}},
        {"transparent", true, {0, 0, 0, 0}},
        {"grey", true, {128, 128, 128, 255}},
        {"black", true, {0, 0, 0, 255}},
        {"silver", true, {192, 192, 192, 255}},
        {"gray", true, {128, 128, 128, 255}},
        {"maroon", true, {128, 0, 0, 255}},
        {"red", true, {255, 0, 0, 255}},
        {"orange", true, {255, 165, 0, 255}},
        {"purple", true, {128, 0, 128, 255}},
        {"fuchsia", true, {255, 0, 255, 255}},
        {"green", true, {0, 128, 0, 255}},
        {"lime", true, {0, 255, 0, 255}},
        {"olive", true, {128, 128, 0, 255}},
        {"yellow", true, {255, 255, 0, 255}},
        {"navy", true, {0, 0, 128, 255}},
        {"blue", true, {0, 0, 255, 255}},
        {"teal", true, {0, 128, 128, 255}},
        {"aqua", true, {0, 255, 255, 255}},
        {"hsl(0, 0%, 0%)", false, {}},
        {"bluish", false, {}},
        {"", false, {}},
        // A part's integer value: what its leading digits say, text that is no number 0.
        {"rgb(abc, 2, 3)", true, {0, 2, 3, 255}},
        {"rgb(12px, 2.9, )", true, {12, 2, 0, 255}},
        // A channel past its range is clamped to it, however far past (an
        // integer part's leading digits: "1e26" reads 1).
        {"rgb(1e26, 0, 0)", true, {1, 0, 0, 255}},
        {"rgb(99999999999999999999, 0, -99999999999999999999)", true, {255, 0, 0, 255}},
        {"rgba(0, 0, 0, 1e30)", true, {0, 0, 0, 255}},
        {"rgb(1e30%, 0, 0)", true, {255, 0, 0, 255}},
        {"rgb(1e39%, 0, 0)", true, {255, 0, 0, 255}},
        {"rgba(0, -1e30%, 0, -1e30)", true, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts from a colour that no case expects, so a parser reporting success without writing
        // its result is caught. After a failure the value isn't checked.
        Colourb out{9, 9, 9, 9};
        EXPECT_EQ(parser.ParseValue(c.text, out), c.ok);
        if (c.ok) {
            EXPECT_EQ(out, c.colour);
        }
    }
}

// Theme names win over fixed names of the same spelling, even in another letter case: "white"
// gives the theme's White. A fixed name such as "red" keeps its own colour.
TEST(ColorParser, ThemeNamesEqualToFixedNamesReplaceThem) {
    const Color white = get_theme_color(ThemeColor::White);
    const Color transparent = get_theme_color(ThemeColor::Transparent);
    set_theme_color(ThemeColor::White, {250, 240, 230, 255});
    set_theme_color(ThemeColor::Transparent, {1, 2, 3, 0});
    PropertyParserColorHack parser;
    // The theme is restored before the first ASSERT, which on failure would leave the test and
    // keep the changed colours for later ones. The parser still answers with the changed colours,
    // because it took its copy on construction.
    set_theme_color(ThemeColor::White, white);
    set_theme_color(ThemeColor::Transparent, transparent);
    Colourb out{};
    ASSERT_TRUE(parser.ParseValue("white", out));
    EXPECT_EQ(out, (Colourb{250, 240, 230, 255}));
    ASSERT_TRUE(parser.ParseValue("Transparent", out));
    EXPECT_EQ(out, (Colourb{1, 2, 3, 0}));
    ASSERT_TRUE(parser.ParseValue("red", out));
    EXPECT_EQ(out, (Colourb{255, 0, 0, 255}));
}

class ThemeInDocuments : public uitest::UiTest {};

// Runs the frontend's own parser and element in a document. The two half-transparent colours
// differ by one: the theme's A50 alpha is 50 x 2.55 = 127.5 rounded to 128, while the 0.5 in rgba
// is cut to 127.
TEST_F(ThemeInDocuments, StyleSheetsNameThemeColoursAndTheColourElementUsesThem) {
    // Both registrations come before the content: the parser has to be in place when the sheet
    // names PrimaryA50, and the tag vuderu-color has to be known when SetInnerRML creates the
    // elements.
    install_color_parser();
    register_color_element();
    ContextId id = OpenShownContext();
    docengine::ElementDocument* document = id.get_document();
    auto sheet = std::make_shared<docengine::StyleSheet>();
    sheet->Parse("div { color: PrimaryA50; background-color: rgba(255, 0, 0, 0.5); }", "test");
    document->SetStyleSheet(sheet);
    document->SetInnerRML("<div>x</div><vuderu-color danger>y</vuderu-color>");
    Layout();
    docengine::Element* div = document->GetChild(0);
    EXPECT_EQ(div->GetComputedStyle().paint.color, (Colourb{29, 93, 226, 128}));
    EXPECT_EQ(div->GetComputedStyle().paint.background_color, (Colourb{255, 0, 0, 127}));
    docengine::Element* coloured = document->GetChild(1);
    ASSERT_NE(dynamic_cast<ElementColor*>(coloured), nullptr);
    // The bare attribute danger picks this theme colour; the sheet has a rule for div alone.
    EXPECT_EQ(coloured->GetComputedStyle().paint.color, (Colourb{255, 53, 31, 255}));
    id.close();
    docengine::SetColourParser(nullptr);
}

}  // namespace
