#include "engine_fixture.h"

#include <cstdio>
#include <fstream>

#include "frontend/engine/controls.h"
#include "frontend/engine/image_elements.h"
#include "frontend/engine/input.h"
#include "tests/renderer/textures/png_bytes.h"
#include "tests/support/temp_dir.h"

using namespace docengine;
using enginetest::near;

namespace {

struct ChangeLog : EventListener {
    std::vector<std::string> values;
    void ProcessEvent(Event& e) override { values.push_back(e.GetParameter("value", std::string("?"))); }
};

std::vector<uint8_t> make_png(int w, int h, Colourb c) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = c.red;
        px[i + 1] = c.green;
        px[i + 2] = c.blue;
        px[i + 3] = c.alpha;
    }
    return texturetest::encodePNG(px, w, h);
}

}  // namespace

class ControlTest : public enginetest::WindowTest {};

TEST_F(ControlTest, SelectOpensChoosesAndReportsTheValue) {
    auto* sel = static_cast<ElementSelect*>(Add(doc, "select", "width: 150px;"));
    ChangeLog changes;
    sel->AddEventListener(EventId::Change, &changes);
    for (auto [text, value] : {std::pair{"Keyboard", "kb"}, {"Controller", "pad"}}) {
        Element* o = sel->AppendChild(CreateElement("option"));
        o->SetInnerRML(text);
        o->SetAttribute("value", value);
    }
    sel->SetValue("pad");
    ASSERT_EQ(sel->GetNumOptions(), 2);
    EXPECT_EQ(sel->GetSelection(), 1);
    EXPECT_EQ(sel->GetAttribute("value", ""), "pad");
    std::vector<Element*> parts;
    for (const char* tag : {"selectvalue", "selectarrow", "selectbox"}) {
        parts.clear();
        sel->GetElementsByTagName(parts, tag);
        EXPECT_EQ(parts.size(), 1u) << tag;
    }
    parts.clear();
    sel->GetElementsByTagName(parts, "selectvalue");
    Element* value = parts[0];
    EXPECT_EQ(value->GetInnerText(), "Controller");
    context->Update();
    EXPECT_EQ(sel->GetOffsetHeight(), 20);
    // Click the select: the list opens under it.
    context->ProcessMouseMove(10, 10, 0);
    context->ProcessMouseButtonDown(0, 0);
    context->ProcessMouseButtonUp(0, 0);
    EXPECT_TRUE(sel->IsOpen());
    EXPECT_TRUE(value->IsPseudoClassSet("checked"));
    context->Update();
    Element* first = sel->GetOption(0);
    EXPECT_TRUE(first->IsVisible());
    EXPECT_NEAR(first->GetAbsoluteTop(), 20, 0.01f);
    context->ProcessMouseMove(10, static_cast<int>(first->GetAbsoluteTop()) + 5, 0);
    context->ProcessMouseButtonDown(0, 0);
    context->ProcessMouseButtonUp(0, 0);
    EXPECT_FALSE(sel->IsOpen());
    EXPECT_FALSE(value->IsPseudoClassSet("checked"));
    EXPECT_EQ(changes.values, (std::vector<std::string>{"kb"}));
    EXPECT_EQ(value->GetInnerText(), "Keyboard");
    sel->RemoveEventListener(EventId::Change, &changes);
}

TEST_F(ControlTest, AFocusedSelectOpensAndClosesWithEnterKeypadEnterAndSpace) {
    // The list lies under the select (20 high), its entries 20 high and blue: a pixel of the
    // first entry is blue exactly while the list is open.
    const struct {
        const char* name;
        int key;
        bool opens;
    } cases[] = {
        {"Enter", input::KI_RETURN, true},   {"keypad Enter", input::KI_NUMPADENTER, true},
        {"Space", input::KI_SPACE, true},    {"A", input::KI_A, false},
        {"Escape", input::KI_ESCAPE, false}, {"Down", input::KI_DOWN, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        context = std::make_unique<Context>("main", Vector2i{200, 150}, ri.get());
        doc = MakeDocument(kTextSheet);
        auto* sel = static_cast<ElementSelect*>(Add(doc, "select", "width: 150px;"));
        for (const char* value : {"a", "b"}) {
            Element* o = sel->AppendChild(CreateElement("option"));
            o->SetInnerRML(value);
            o->SetAttribute("value", value);
            o->SetAttribute("style", "height: 20px; background-color: #0000ff;");
        }
        sel->SetValue("a");
        Frame();
        ASSERT_TRUE(sel->Focus());
        context->ProcessKeyDown(c.key, 0);
        Frame();
        EXPECT_EQ(sel->IsOpen(), c.opens);
        EXPECT_EQ(near(ri->GetPixel(140, 30), {0, 0, 255, 255}), c.opens);
        EXPECT_EQ(sel->GetSelection(), 0);
        if (!c.opens) continue;
        // The same key closes it again, and the choice stays as it was.
        context->ProcessKeyDown(c.key, 0);
        Frame();
        EXPECT_FALSE(sel->IsOpen());
        EXPECT_TRUE(near(ri->GetPixel(140, 30), {0, 0, 0, 255}));
        EXPECT_EQ(sel->GetValue(), "a");
        EXPECT_EQ(context->GetFocusElement(), sel);
    }
}

TEST_F(ControlTest, AnOpenListCoversWhatFollowsTheSelectAndTakesItsClicks) {
    // A select in a positioned wrapper inside a clipping panel, and a positioned button
    // after the wrapper: the list, once open, must lie over the button (and past the
    // panel's clip), and a click on an entry there must choose the entry.
    Element* panel = Add(doc, "div", "overflow: hidden; height: 60px; width: 200px;");
    Element* wrapper = Add(panel, "div", "position: relative; height: 20px; width: 150px;");
    auto* sel = static_cast<ElementSelect*>(Add(wrapper, "select", "width: 150px;"));
    Element* button = Add(panel, "div", "position: relative; height: 40px; width: 150px; background-color: #ff0000;");
    ChangeLog changes;
    sel->AddEventListener(EventId::Change, &changes);
    for (const char* value : {"a", "b", "c", "d"}) {
        Element* o = sel->AppendChild(CreateElement("option"));
        o->SetInnerRML(value);
        o->SetAttribute("value", value);
        o->SetAttribute("style", "height: 20px; background-color: #0000ff;");
    }
    Frame();
    EXPECT_TRUE(near(ri->GetPixel(140, 30), {255, 0, 0, 255}));
    context->ProcessMouseMove(10, 10, 0);
    context->ProcessMouseButtonDown(0, 0);
    context->ProcessMouseButtonUp(0, 0);
    ASSERT_TRUE(sel->IsOpen());
    Frame();
    // The entries lie 20 high from y 20: b (40-60) over the button, d (80-100) past the clip.
    for (int y : {30, 50, 90}) {
        SCOPED_TRACE(y);
        EXPECT_TRUE(near(ri->GetPixel(140, y), {0, 0, 255, 255}));
        Element* hit = context->GetElementAtPoint({140.0f, static_cast<float>(y)});
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->GetTagName(), "option");
    }
    context->ProcessMouseMove(140, 50, 0);
    context->ProcessMouseButtonDown(0, 0);
    context->ProcessMouseButtonUp(0, 0);
    EXPECT_FALSE(sel->IsOpen());
    EXPECT_EQ(changes.values, (std::vector<std::string>{"b"}));
    // Closed again, the button is on top as before.
    Frame();
    EXPECT_TRUE(near(ri->GetPixel(140, 30), {255, 0, 0, 255}));
    EXPECT_EQ(context->GetElementAtPoint({140.0f, 30.0f}), button);
    sel->RemoveEventListener(EventId::Change, &changes);
}

TEST_F(ControlTest, TextInputEditsAndReportsChanges) {
    auto* in = static_cast<ElementTextInput*>(Add(doc, "input", "width: 150px;"));
    ChangeLog changes;
    in->AddEventListener(EventId::Change, &changes);
    context->Update();
    in->Focus();
    context->ProcessTextInput("ab");
    context->ProcessTextInput("\xC3\xA9");  // é
    context->ProcessKeyDown(input::KI_BACK, 0);
    context->ProcessKeyDown(input::KI_LEFT, 0);
    context->ProcessTextInput("X");
    EXPECT_EQ(in->GetValue(), "aXb");
    EXPECT_EQ(in->GetAttribute("value", ""), "aXb");
    EXPECT_EQ(changes.values, (std::vector<std::string>{"ab", "ab\xC3\xA9", "ab", "aXb"}));
    // Clipboard through the system interface.
    context->ProcessKeyDown(input::KI_C, input::KM_CTRL);
    context->ProcessKeyDown(input::KI_END, 0);
    context->ProcessKeyDown(input::KI_V, input::KM_CTRL);
    EXPECT_EQ(in->GetValue(), "aXbaXb");
    // The left arrow edits the caret and does not move the focus.
    EXPECT_EQ(context->GetFocusElement(), in);
    in->RemoveEventListener(EventId::Change, &changes);
}

TEST_F(ControlTest, PasswordInputShowsMasksAndRefusesCopy) {
    auto* in = static_cast<ElementTextInput*>(Add(doc, "input", "width: 150px;"));
    in->SetAttribute("type", "password");
    in->SetValue("secret");
    context->Update();
    in->Focus();
    log.SetClipboardText("before");
    context->ProcessKeyDown(input::KI_C, input::KM_CTRL);
    std::string clip;
    log.GetClipboardText(clip);
    EXPECT_EQ(clip, "before");
    EXPECT_TRUE(in->IsPassword());
    Frame();  // draws asterisks; nothing to assert beyond not crashing and some lit pixels
    int lit = 0;
    for (int x = 0; x < 150; ++x)
        for (int y = 0; y < 20; ++y) lit += ri->GetPixel(x, y).red > 100;
    EXPECT_GT(lit, 10);
}

TEST_F(ControlTest, ImageLoadsAPngAndTakesItsSize) {
    ri->AddImage("icon.png", make_png(8, 4, {0, 255, 0, 255}));
    auto* img = static_cast<ElementImage*>(Add(doc, "img", "position: absolute; left: 10px; top: 10px;"));
    img->SetAttribute("src", "icon.png");
    Frame();
    EXPECT_TRUE(img->IsLoaded());
    EXPECT_EQ(img->GetOffsetWidth(), 8);
    EXPECT_EQ(img->GetOffsetHeight(), 4);
    EXPECT_TRUE(near(ri->GetPixel(12, 12), {0, 255, 0, 255}));
    img->SetProperty("image-color", "rgba(255, 0, 0, 1)");
    Frame();
    EXPECT_TRUE(near(ri->GetPixel(12, 12), {0, 0, 0, 255}));  // green times red
}

TEST_F(ControlTest, BrokenImagesAreLoggedOnceAndDrawNothing) {
    ri->AddImage("bad.png", {1, 2, 3, 4, 5});
    Element* img = Add(doc, "img");
    img->SetAttribute("src", "bad.png");
    Element* missing = Add(doc, "img");
    missing->SetAttribute("src", "/nonexistent/nothing.png");
    Frame();
    Frame();
    EXPECT_EQ(img->GetOffsetWidth(), 0);
    EXPECT_EQ(log.lines.size(), 4u);  // per image: the render interface's line and the element's
}

TEST_F(ControlTest, SvgIconIsRasterisedAtTheElementSize) {
    cvtest::TempDir dir;
    std::string good = dir.path() / "icon.svg";
    std::ofstream(good) << "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
                           "<rect width='10' height='10' fill='#ff0000'/></svg>";
    std::string bad = dir.path() / "broken.svg";
    std::ofstream(bad) << "<svg this is not xml";
    doc->SetSourceURL(dir.path().string() + "/");
    auto* icon = static_cast<ElementSvg*>(Add(doc, "svg", "position: absolute; left: 20px; top: 20px; width: 40px; height: 40px;"));
    icon->SetAttribute("src", "icon.svg");
    Element* broken = Add(doc, "svg", "width: 10px; height: 10px;");
    broken->SetAttribute("src", "broken.svg");
    Frame();
    EXPECT_TRUE(icon->IsLoaded());
    EXPECT_TRUE(near(ri->GetPixel(25, 25), {255, 0, 0, 255}));
    EXPECT_TRUE(near(ri->GetPixel(58, 58), {255, 0, 0, 255}));
    EXPECT_TRUE(near(ri->GetPixel(61, 61), {0, 0, 0, 255}));
    EXPECT_EQ(log.lines.size(), 1u);
    Frame();
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(ControlTest, APaddedAndBorderedSvgIconFillsItsContentBoxOnly) {
    // A 40 x 40 content box inside 5 px of padding and a 3 px green border, from (20, 20):
    // the border box is 20..76, the content 28..68, and the red icon covers the content alone.
    cvtest::TempDir dir;
    std::ofstream(dir.path() / "icon.svg") << "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
                                              "<rect width='10' height='10' fill='#ff0000'/></svg>";
    doc->SetSourceURL(dir.path().string() + "/");
    auto* icon = static_cast<ElementSvg*>(Add(doc, "svg",
        "position: absolute; left: 20px; top: 20px; width: 40px; height: 40px; padding: 5px; "
        "border-width: 3px; border-color: #00ff00;"));
    icon->SetAttribute("src", "icon.svg");
    Frame();
    ASSERT_TRUE(icon->IsLoaded());
    EXPECT_EQ(icon->GetOffsetWidth(), 56);
    EXPECT_EQ(icon->GetOffsetHeight(), 56);
    const struct {
        int x, y;
        Colourb want;
    } pixels[] = {
        {29, 29, {255, 0, 0, 255}}, {67, 67, {255, 0, 0, 255}}, {29, 67, {255, 0, 0, 255}}, {67, 29, {255, 0, 0, 255}},
        {48, 26, {0, 0, 0, 255}},   {48, 70, {0, 0, 0, 255}},   {26, 48, {0, 0, 0, 255}},   {70, 48, {0, 0, 0, 255}},
        {48, 21, {0, 255, 0, 255}}, {48, 75, {0, 255, 0, 255}}, {21, 48, {0, 255, 0, 255}}, {75, 48, {0, 255, 0, 255}},
    };
    for (const auto& p : pixels) EXPECT_TRUE(near(ri->GetPixel(p.x, p.y), p.want)) << p.x << "," << p.y;
}

TEST_F(ControlTest, CustomElementTypeIsCreatedForItsTagInMarkup) {
    struct Tinted : Element {
        explicit Tinted(const std::string& t) : Element(t) { SetProperty("display", "inline"); }
        void OnAttributeChange(const std::vector<std::string>& changed) override {
            Element::OnAttributeChange(changed);
            for (auto& n : changed)
                if (n == "primary") SetProperty("color", "#1d5de2");
        }
    };
    RegisterElementInstancer("vuderu-color", [](const std::string& t) { return ElementPtr(new Tinted(t)); });
    Element* p = Add(doc, "div");
    p->SetInnerRML("Sets <vuderu-color primary>Windowed</vuderu-color> mode");
    ASSERT_EQ(p->GetNumChildren(), 3);
    Element* c = p->GetChild(1);
    EXPECT_NE(dynamic_cast<Tinted*>(c), nullptr);
    EXPECT_EQ(c->GetComputedStyle().paint.color, (Colourb{0x1d, 0x5d, 0xe2, 255}));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(ControlTest, LabelsForwardClicksToTheirControl) {
    Element* field = Add(doc, "input", "", "name");
    Element* label = Add(doc, "label", "display: block; height: 20px;");
    label->SetAttribute("for", "name");
    label->SetInnerRML("Name");
    Element* self = Add(doc, "label");
    self->SetAttribute("for", "self");
    self->SetId("self");
    Element* wrapper = Add(doc, "label");
    Element* inner = Add(wrapper, "div");
    Element* button = Add(inner, "button");
    EXPECT_EQ(GetLabelTarget(label), field);
    EXPECT_EQ(GetLabelTarget(self), nullptr);
    EXPECT_EQ(GetLabelTarget(wrapper), button);
    EXPECT_EQ(GetLabelTarget(field), field);
    ChangeLog clicks;
    field->AddEventListener(EventId::Click, &clicks);
    context->Update();
    label->DispatchEvent(EventId::Click);
    EXPECT_EQ(clicks.values.size(), 1u);
    EXPECT_EQ(context->GetFocusElement(), field);
    field->RemoveEventListener(EventId::Click, &clicks);
}

TEST_F(ControlTest, InputTypeIsAlsoAClassForTheSheet) {
    auto sheet = std::make_shared<StyleSheet>();
    sheet->Parse("input.text { width: 111px; } input.password { width: 222px; }", "types");
    doc->SetStyleSheet(sheet);
    Element* text = Add(doc, "input");
    Element* pass = Add(doc, "input");
    pass->SetAttribute("type", "password");
    EXPECT_EQ(text->GetComputedStyle().layout.width.value, 111);
    EXPECT_EQ(pass->GetComputedStyle().layout.width.value, 222);
}
