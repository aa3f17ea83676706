/*
 * Lays out small documents on a 200 by 150 target and checks the pixels they leave: boxes,
 * borders, corners, clipping, transforms, text, scrollbars and stacking. A test adds elements with
 * inline declarations, runs a frame, then reads pixels back from the render interface, so an
 * element changed after a frame needs another frame before its pixels mean anything. Other tests
 * compare the layout count or the number of draw calls between frames, or feed in broken sheets
 * and markup. The last one needs no engine and checks the float to integer conversions directly.
 */
#include "engine_fixture.h"

#include "frontend/engine/float_to_int.h"

#include <climits>
#include <cmath>

using namespace docengine;
using enginetest::EngineTest;
using enginetest::near;

namespace {

// Records what reaches the render interface, without drawing.
struct CountingInterface : RenderInterface {
    // Nothing resets these, so they add up over the frames drawn while the interface is set: five
    // draws in each of two frames read as 10.
    int geometry = 0, scissors = 0, transforms = 0;
    void RenderGeometry(const Vertex*, int, const int*, int, TextureHandle, const Vector2f&) override { ++geometry; }
    void EnableScissorRegion(bool) override {}
    void SetScissorRegion(int, int, int, int) override { ++scissors; }
    bool LoadTexture(TextureHandle&, Vector2i&, const std::string&) override { return false; }
    // Reports success without keeping the pixels. Every texture shares one handle, which is enough
    // because nothing is drawn from it.
    bool GenerateTexture(TextureHandle& h, const uint8_t*, const Vector2i&) override { h = 7; return true; }
    void ReleaseTexture(TextureHandle) override {}
    void SetTransform(const Matrix4f*) override { ++transforms; }
};

}  // namespace

// The colour argument needs its own parentheses: the preprocessor splits arguments at the commas
// inside Colourb{...}, since braces do not protect them. The check goes through near, not
// equality, and a failure prints the coordinates and lets the test go on.
#define EXPECT_PIXEL(x, y, colour) EXPECT_TRUE(near(ri->GetPixel(x, y), colour)) << "at " << (x) << "," << (y)

class RenderTest : public EngineTest {
protected:
    // Tests add their elements here; a test may point it at another document, as the rotation test
    // does.
    ElementDocument* doc = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        context->SetDimensions({200, 150});
        doc = MakeDocument("body { font-family: \"DejaVu Sans\"; font-size: 16px; color: white; }");
    }
    // Update comes before Render so that the frame shows the changes made since the last one. The
    // clear to opaque black between them removes the previous picture and gives translucent
    // colours a known backdrop: white at half opacity reads as about 128.
    void Frame() {
        context->Update();
        ri->Clear({0, 0, 0, 255});
        context->Render();
    }
};

// The probes sit on the edges. The red box fills x 10 to 49 and y 10 to 29, so 49,29 is its last
// pixel while 50,10 and 9,10 are just outside. With border-box the second box stays 40 px wide
// including its borders: the left one fills x 60 to 63, the bottom one y 46 to 49.
TEST_F(RenderTest, BoxesBordersAndOpacity) {
    Add(doc, "div", "position: absolute; left: 10px; top: 10px; width: 40px; height: 20px; background-color: #ff0000;");
    Add(doc, "div",
        "position: absolute; left: 60px; top: 10px; width: 40px; height: 40px; border-width: 4px; "
        "border-color: #00ff00; background-color: #0000ff; box-sizing: border-box;");
    Add(doc, "div", "position: absolute; left: 110px; top: 10px; width: 20px; height: 20px; background-color: white; opacity: 0.5;");
    Frame();
    EXPECT_PIXEL(10, 10, (Colourb{255, 0, 0, 255}));
    EXPECT_PIXEL(49, 29, (Colourb{255, 0, 0, 255}));
    EXPECT_PIXEL(50, 10, (Colourb{0, 0, 0, 255}));
    EXPECT_PIXEL(9, 10, (Colourb{0, 0, 0, 255}));
    EXPECT_PIXEL(61, 30, (Colourb{0, 255, 0, 255}));  // left border
    EXPECT_PIXEL(80, 30, (Colourb{0, 0, 255, 255}));  // inside
    EXPECT_PIXEL(80, 48, (Colourb{0, 255, 0, 255}));  // bottom border
    EXPECT_PIXEL(115, 15, (Colourb{128, 128, 128, 255}));
}

// The top left corner is an arc of radius 20 about 30,30. The centre of pixel 11,11 is about 26 px
// from there, so it stays black, while 40,11 lies on the straight part of the top edge.
TEST_F(RenderTest, RoundedCornersLeaveTheCornerEmpty) {
    Add(doc, "div", "position: absolute; left: 10px; top: 10px; width: 60px; height: 60px; background-color: white; border-radius: 20px;");
    Frame();
    EXPECT_PIXEL(11, 11, (Colourb{0, 0, 0, 255}));
    EXPECT_PIXEL(40, 40, (Colourb{255, 255, 255, 255}));
    EXPECT_PIXEL(40, 11, (Colourb{255, 255, 255, 255}));
}

// The children stack to 80 px in a 50 px box: red from y 10 to 50, lime from 50, cut off at 60.
// Scrolling by 30, the whole hidden length, moves the border between them up to y 20, so 15 is red
// and 25 is lime.
TEST_F(RenderTest, OverflowHiddenClipsChildrenAndScrollMovesThem) {
    Element* box = Add(doc, "div", "position: absolute; left: 10px; top: 10px; width: 50px; height: 50px; overflow: hidden;");
    Add(box, "div", "width: 100px; height: 40px; background-color: red;");
    Add(box, "div", "width: 100px; height: 40px; background-color: lime;");
    Frame();
    EXPECT_PIXEL(20, 20, (Colourb{255, 0, 0, 255}));
    EXPECT_PIXEL(20, 55, (Colourb{0, 255, 0, 255}));
    EXPECT_PIXEL(70, 20, (Colourb{0, 0, 0, 255}));  // clipped on the right
    EXPECT_PIXEL(20, 65, (Colourb{0, 0, 0, 255}));  // clipped below
    box->SetScrollTop(30);
    Frame();
    EXPECT_PIXEL(20, 15, (Colourb{255, 0, 0, 255}));
    EXPECT_PIXEL(20, 25, (Colourb{0, 255, 0, 255}));
}

TEST_F(RenderTest, TransformTranslatesAndScalesAroundTheCentre) {
    Element* e = Add(doc, "div", "position: absolute; left: 10px; top: 10px; width: 20px; height: 20px; background-color: white;");
    e->SetProperty("transform", "translate(50px, 0px)");
    Frame();
    EXPECT_PIXEL(15, 15, (Colourb{0, 0, 0, 255}));
    EXPECT_PIXEL(65, 15, (Colourb{255, 255, 255, 255}));
    // This replaces the translation instead of adding to it, so the box is back around its centre
    // 20,20 and its half width of 10 becomes 20.
    e->SetProperty("transform", "scale(2)");
    Frame();
    EXPECT_PIXEL(3, 3, (Colourb{255, 255, 255, 255}));  // grew to 0..40
    EXPECT_PIXEL(38, 38, (Colourb{255, 255, 255, 255}));
}

TEST_F(RenderTest, RotationsInDegreesAndRadiansTurnClockwiseAroundTheCentre) {
    // A 60 x 20 white bar with a red left end, centred on (80, 60): a quarter turn clockwise
    // stands it upright over 70..90 x 30..90 with the red end at the top.
    for (const char* turn : {"rotate(90deg)", "rotate(1.5707964rad)", "rotate(-270deg)"}) {
        SCOPED_TRACE(turn);
        // Each turn gets a document of its own, unloaded at the end of the pass, so no bar from an
        // earlier turn can supply the expected pixels.
        doc = MakeDocument("");
        Element* bar = Add(doc, "div", "position: absolute; left: 50px; top: 50px; width: 60px; height: 20px; background-color: white;");
        Add(bar, "div", "width: 10px; height: 20px; background-color: red;");
        bar->SetProperty("transform", turn);
        Frame();
        EXPECT_PIXEL(80, 33, (Colourb{255, 0, 0, 255}));
        EXPECT_PIXEL(80, 50, (Colourb{255, 255, 255, 255}));
        EXPECT_PIXEL(80, 87, (Colourb{255, 255, 255, 255}));
        EXPECT_PIXEL(73, 60, (Colourb{255, 255, 255, 255}));
        // 55,60 and 105,60 lay inside the bar before the turn, so black there shows that it really
        // left its flat position. The red at 80,33 with white at 80,87 tells a clockwise turn from
        // the opposite one.
        EXPECT_PIXEL(55, 60, (Colourb{0, 0, 0, 255}));
        EXPECT_PIXEL(105, 60, (Colourb{0, 0, 0, 255}));
        EXPECT_PIXEL(80, 27, (Colourb{0, 0, 0, 255}));
        context->UnloadDocument(doc);
    }
}

// Compares exactly, with four different values, so that swapped channels would show too. The
// points are the four corners and the middle of the target.
TEST_F(RenderTest, ClearingFillsEveryChannelOfEveryPixel) {
    ri->Clear({10, 20, 30, 40});
    for (auto [x, y] : {std::pair{0, 0}, {199, 0}, {0, 149}, {199, 149}, {100, 75}})
        EXPECT_EQ(ri->GetPixel(x, y), (Colourb{10, 20, 30, 40})) << x << "," << y;
}

TEST_F(RenderTest, TextDrawsGlyphPixelsInsideItsBox) {
    Element* p = Add(doc, "div", "position: absolute; left: 20px; top: 20px; width: 150px; color: #ffff00;");
    p->SetInnerRML("Hello");
    Frame();
    int lit = 0;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x) {
            Colourb c = ri->GetPixel(x, y);
            // Yellow text on black has a red channel that follows the glyph's coverage, so this
            // picks pixels more than about half covered and skips the faint edges.
            if (c.red > 128) {
                ++lit;
                EXPECT_GE(x, 20);
                EXPECT_LT(x, 20 + p->GetFirstChild()->fragments()[0].width + 2);
                EXPECT_GE(y, 20);
                EXPECT_LT(y, 20 + p->GetOffsetHeight());
                EXPECT_LT(c.blue, 40);  // yellow
            }
        }
    // Without this the test would pass on an empty picture, as the checks above run just for lit
    // pixels.
    EXPECT_GT(lit, 40);
}

TEST_F(RenderTest, PaintOnlyChangesDoNotRelayout) {
    Element* e = Add(doc, "div", "width: 20px; height: 20px; background-color: red;");
    Frame();
    int layouts = context->GetLayoutCount();
    for (const char* decl : {"background-color: blue", "color: green", "opacity: 0.5", "transform: rotate(10deg)",
                             "border-color: white", "visibility: hidden"}) {
        std::string d = decl;
        // The value is taken from two characters past the colon, so each declaration in the list
        // must have exactly one space there.
        size_t colon = d.find(':');
        EXPECT_TRUE(e->SetProperty(d.substr(0, colon), d.substr(colon + 2)));
        Frame();
        EXPECT_EQ(context->GetLayoutCount(), layouts) << decl;
    }
    // A width does affect layout: exactly one more pass shows that the counter moves when it
    // should, and that the paint changes above left no layout pending.
    e->SetProperty("width", "30px");
    Frame();
    EXPECT_EQ(context->GetLayoutCount(), layouts + 1);
    EXPECT_EQ(e->GetOffsetWidth(), 30);
}

TEST_F(RenderTest, UnchangedFrameReusesGeometry) {
    CountingInterface counter;
    // The counter is a local object, so the fixture's own interface has to be put back before the
    // test returns; otherwise the context would keep a pointer to a destroyed one.
    context->SetRenderInterface(&counter);
    for (int i = 0; i < 5; ++i) Add(doc, "div", "width: 10px; height: 10px; background-color: red;");
    context->Update();
    context->Render();
    int first = counter.geometry;
    EXPECT_EQ(first, 5);
    int layouts = context->GetLayoutCount();
    context->Update();
    context->Render();
    // The second frame draws the same five boxes again, giving 10 calls in total, without a new
    // layout.
    EXPECT_EQ(counter.geometry, 2 * first);
    EXPECT_EQ(context->GetLayoutCount(), layouts);
    context->SetRenderInterface(ri.get());
}

TEST_F(RenderTest, DumpTreeWritesOneLinePerElement) {
    Element* a = Add(doc, "div", "width: 10px; height: 10px;", "first");
    a->SetClass("x", true);
    Add(a, "span");
    context->Update();
    // Drops what was logged during setup and update, since the number of lines is checked below.
    log.lines.clear();
    context->DumpTree();
    bool found = false;
    for (const auto& l : log.lines) found = found || l.find("<div #first.x> box 0.0,0.0 10.0x10.0") != std::string::npos;
    EXPECT_TRUE(found);
    EXPECT_EQ(log.lines.size(), 5u);  // context, document, body, div, span
}

TEST_F(RenderTest, ScrollbarsAreStyledByTheSheet) {
    auto sheet = std::make_shared<StyleSheet>();
    sheet->Parse("scrollbarvertical { width: 6px; }\n"
                 "scrollbarvertical slidertrack { background: #0000ff; }\n"
                 "scrollbarvertical sliderbar { background: #ff0000; opacity: 0.5; border-radius: 2px; }",
                 "bars");
    doc->SetStyleSheet(sheet);
    Element* box = Add(doc, "div", "position: absolute; left: 0; top: 0; width: 100px; height: 100px; overflow-y: auto;");
    std::vector<Element*> rows;
    // Four rows make 400 px of content in a 100 px view, so a slider in proportion is 25 px long:
    // y 0 to 25 at the top, and 75 to 100 at the furthest scroll, 300. The 6 px bar leaves the
    // rows 94 px and fills x 94 to 99.
    for (int i = 0; i < 4; ++i) rows.push_back(Add(box, "div", "height: 100px;"));
    Frame();
    EXPECT_EQ(rows[0]->GetOffsetWidth(), 94);
    EXPECT_PIXEL(97, 10, (Colourb{128, 0, 127, 255}));  // the half-transparent bar over the track
    EXPECT_PIXEL(97, 60, (Colourb{0, 0, 255, 255}));  // the track below it
    box->SetScrollTop(300);
    Frame();
    EXPECT_PIXEL(97, 90, (Colourb{128, 0, 127, 255}));
    EXPECT_PIXEL(97, 10, (Colourb{0, 0, 255, 255}));
}

TEST_F(RenderTest, GarbageInputNeverCrashes) {
    const char* sheets[] = {"{{{{", "}}}}", "/* open", "a { b: c", "@x { @y { } }", ":not( { }", "div > > p { }",
                            "* { width: 1e40px; height: -1e40px; font-size: -5px; }", "\xff\xfe { color: \xc3; }"};
    // Each text gets a fresh sheet, so an unclosed block or comment cannot affect the next one.
    // These sheets are parsed but not attached to the document.
    for (const char* t : sheets) {
        StyleSheet s;
        s.Parse(t, "garbage");
    }
    const char* markup[] = {"<", "<<<>>>", "<b", "<b><i><span>", "</b></b>", "&amp", "&#x;", "<img src=>",
                            "<div a='b>", "\xff\xfe\xfd text \xe2\x82", "<br/><br/><br>", "<vuderu-color x>y"};
    for (const char* m : markup) {
        Element* p = Add(doc, "div", "width: 30px; font-size: 13px;");
        p->SetInnerRML(m);
    }
    Element* e = Add(doc, "div");
    for (const char* v : {"", ";", "width", "width:", ":", "color: rgba(", "transform: rotate(", "flex: 1 2 3 4"})
        e->SetAttribute("style", v);
    // Takes the elements built from the broken markup through layout and painting as well as
    // parsing. There is no pixel to compare: reaching the end is the result.
    Frame();
    SUCCEED();
}

// At 1280x720 the menus draw at two thirds of their 1080-line size: a 1dp
// border and underline (0.67 px) stay one pixel wide wherever they fall,
// rather than dropping out between the pixel centres; a wider one keeps its width.
TEST_F(RenderTest, ThinBordersAtAFractionalScaleStayOnePixelWide) {
    context->SetDensityIndependentPixelRatio(720.0f / 1080.0f);
    for (int i = 0; i < 3; ++i) {
        // Gives 15.0, 60.3 and 105.6dp, which at two thirds are 10, 40.2 and 70.4 px, so the edges
        // fall at different fractions of a pixel. The digit after the point is 3 * i, which works
        // while that stays below 10.
        const std::string left = std::to_string(15 + 45 * i) + "." + std::to_string(3 * i) + "dp";
        Add(doc, "div", "position: absolute; left: " + left + "; top: 15.5dp; width: 30dp; height: 30dp; "
                        "border-width: 1dp; border-color: #00ff00; box-sizing: border-box;");
        Add(doc, "div", "position: absolute; left: " + left + "; top: 80.4dp; width: 30dp; height: 10dp; "
                        "border-bottom-width: 1dp; border-color: #ff0000;");
    }
    Add(doc, "div", "position: absolute; left: 15dp; top: 150dp; width: 30dp; height: 30dp; border-width: 3dp; "
                    "border-color: #0000ff; box-sizing: border-box;");
    Frame();
    // Counts matching pixels from x0 up to but not including x1. Two one-pixel edges give 2; a
    // lost edge or a doubled one changes the sum.
    const auto count_in_row = [&](int y, Colourb colour, int x0, int x1) {
        int n = 0;
        for (int x = x0; x < x1; ++x) n += near(ri->GetPixel(x, y), colour) ? 1 : 0;
        return n;
    };
    const auto count_in_column = [&](int x, Colourb colour, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y) n += near(ri->GetPixel(x, y), colour) ? 1 : 0;
        return n;
    };
    const Colourb green{0, 255, 0, 255}, red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Must follow the position written as text above: 0.3f * i is its decimal digit. The box
        // is 20 px wide, so 10 px further is its middle.
        const float left = (15 + 45 * i + 0.3f * i) * 720.0f / 1080.0f;
        const int middle_x = static_cast<int>(left + 10.0f);
        // Top and bottom edges cross the box's middle column once each; left and right its middle row.
        EXPECT_EQ(count_in_column(middle_x, green, 0, 40), 2);
        // Row 20 runs between the top edge near y 10 and the bottom edge near 30, so it meets the
        // side borders alone. The range ends before the next box, which starts 30 px further on.
        EXPECT_EQ(count_in_row(20, green, static_cast<int>(left) - 2, static_cast<int>(left) + 24), 2);
        EXPECT_EQ(count_in_column(middle_x, red, 40, 80), 1) << "the underline";
    }
    // 3dp is 2 px: its width is kept.
    EXPECT_EQ(count_in_row(110, blue, 0, 40), 4);
}

// Sizes and positions no screen has still draw: a box far wider than the screen
// and reaching far to its left covers it, and so does a clip that large. Their
// pixel edges are clamped before they become integers (they used to overflow an
// int and drew nothing).
TEST_F(RenderTest, HugeBoxesAndClipsCoverTheScreen) {
    Add(doc, "div", "margin-left: -2e9px; width: 1e30%; height: 150px; background-color: #ff0000;");
    Frame();
    EXPECT_PIXEL(0, 0, (Colourb{255, 0, 0, 255}));
    EXPECT_PIXEL(100, 75, (Colourb{255, 0, 0, 255}));
    EXPECT_PIXEL(199, 149, (Colourb{255, 0, 0, 255}));

    // The red box has to go first, or it would still cover the screen behind the clip and the
    // black pixel checked below.
    doc->SetInnerRML("");
    Element* clip = Add(doc, "div", "position: absolute; left: -2e9px; top: 0px; width: 1e30px; height: 100px; "
                                    "overflow: hidden;");
    // The child's offset cancels the clip's, -2e9 + 2e9 = 0, so it lands at x 0 to 49 and y 10 to
    // 29. The sum is exact even in a float, which can hold 2e9 without rounding.
    Add(clip, "div", "position: absolute; left: 2e9px; top: 10px; width: 50px; height: 20px; "
                     "background-color: #00ff00;");
    Frame();
    EXPECT_PIXEL(10, 15, (Colourb{0, 255, 0, 255}));
    EXPECT_PIXEL(49, 29, (Colourb{0, 255, 0, 255}));
    EXPECT_PIXEL(60, 15, (Colourb{0, 0, 0, 255}));
}

// Numbers that become integers elsewhere in the engine: a z-index of 1e30 puts
// its box above one of z-index 5, and one of -1e30 below it.
TEST_F(RenderTest, HugeZIndicesOrderTheirBoxes) {
    // The boxes are added in the reverse of the expected stacking, so document order alone would
    // put green on top. Red and blue overlap from 30 to 50, blue and green from 50 to 70, in both
    // directions.
    Add(doc, "div", "position: absolute; left: 10px; top: 10px; width: 40px; height: 40px; z-index: 1e30; "
                    "background-color: #ff0000;");
    Add(doc, "div", "position: absolute; left: 30px; top: 30px; width: 40px; height: 40px; z-index: 5; "
                    "background-color: #0000ff;");
    Add(doc, "div", "position: absolute; left: 50px; top: 50px; width: 40px; height: 40px; z-index: -1e30; "
                    "background-color: #00ff00;");
    Frame();
    EXPECT_PIXEL(40, 40, (Colourb{255, 0, 0, 255}));  // red over blue
    EXPECT_PIXEL(60, 60, (Colourb{0, 0, 255, 255}));  // blue over green
    EXPECT_PIXEL(80, 80, (Colourb{0, 255, 0, 255}));
}

// The conversions behind those values: NaN gives 0, a value past the limits the
// nearer limit (pixels: 2^24 either way; whole numbers: the int range; colour
// channels: 0-255), everything else its rounding.
TEST(FloatToInt, NaNAndValuesPastTheLimitsAreDefined) {
    const double nan = std::nan("");
    EXPECT_EQ(docengine::pixel_floor(nan), 0);
    EXPECT_EQ(docengine::pixel_ceil(nan), 0);
    EXPECT_EQ(docengine::pixel_round(nan), 0);
    EXPECT_EQ(docengine::whole_int(nan), 0);
    EXPECT_EQ(docengine::channel_round(nan), 0);
    // Floor goes down, not toward zero, so -2.5 gives -3, whereas whole_int below cuts -7.9 to -7.
    EXPECT_EQ(docengine::pixel_floor(-2.5), -3);
    EXPECT_EQ(docengine::pixel_ceil(2.25), 3);
    EXPECT_EQ(docengine::pixel_round(2.5), 3);
    // 16777216 is 2^24, up to which a float holds every whole number exactly.
    EXPECT_EQ(docengine::pixel_floor(1e30), 16777216);
    EXPECT_EQ(docengine::pixel_ceil(-1e30), -16777216);
    EXPECT_EQ(docengine::pixel_round(-INFINITY), -16777216);
    EXPECT_EQ(docengine::whole_int(-7.9), -7);
    EXPECT_EQ(docengine::whole_int(1e30), INT_MAX);
    EXPECT_EQ(docengine::whole_int(-1e30), INT_MIN);
    EXPECT_EQ(docengine::channel_round(254.6), 255);
    EXPECT_EQ(docengine::channel_round(255.0), 255);
    EXPECT_EQ(docengine::channel_round(300.0), 255);
    EXPECT_EQ(docengine::channel_round(127.5), 128);
    EXPECT_EQ(docengine::channel_round(-5.0), 0);
    // A channel as a style sheet writes it is cut toward zero, then held to 0-255.
    EXPECT_EQ(docengine::channel_trunc(nan), 0);
    // Truncation keeps 254 here, where channel_round turns 254.6 into 255; the two are not
    // interchangeable.
    EXPECT_EQ(docengine::channel_trunc(254.9), 254);
    EXPECT_EQ(docengine::channel_trunc(1e30), 255);
    EXPECT_EQ(docengine::channel_trunc(INFINITY), 255);
    EXPECT_EQ(docengine::channel_trunc(-1e30), 0);
}
