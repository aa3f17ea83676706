// Shared set-up of the widget tests: a shown, open UI context, a clock that
// moves only when told (the pulses and animations read it), and helpers that
// read what a widget put on its document element and that send it the events
// the document engine would.
#pragma once

#include <cmath>

#include "frontend/engine/input.h"
#include "frontend/widgets/pulse.h"
#include "os/clock.h"
#include "tests/frontend/ui_fixture.h"

namespace widgettest {

using P = docengine::PropertyId;
using docengine::Colourb;

class WidgetTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        n64os::set_clock_source(&clock);
        context = OpenShownContext();
        root = context.get_root_element();
    }
    void TearDown() override {
        vuderuui::try_close_current_context();
        vuderuui::destroy_context(context);  // its document leaves the shared document context
        n64os::set_clock_source(nullptr);
        UiTest::TearDown();
    }

    template <typename T, typename... Args>
    T* Make(Args&&... args) {
        return context.create_element<T>(std::forward<Args>(args)...);
    }

    // What the element's document element holds for a property now (null: unset).
    static const docengine::Property* Local(vuderuui::Element* e, P id) {
        return e->get_rml_element()->GetLocalProperty(id);
    }
    static float Length(vuderuui::Element* e, P id) {
        const docengine::Property* p = Local(e, id);
        return p ? p->number : NAN;
    }
    static Colourb Colour(vuderuui::Element* e, P id) {
        const docengine::Property* p = Local(e, id);
        return p ? p->colour : Colourb{1, 2, 3, 4};
    }
    static Colourb Theme(vuderuui::ThemeColor c, int alpha = -1) {
        vuderuui::Color v = vuderuui::theme_color_with_alpha(c, alpha);
        return {v.r, v.g, v.b, v.a};
    }
    static Colourb Rgba(uint32_t packed) {
        vuderuui::Color v = vuderuui::color_from_rgba(packed);
        return {v.r, v.g, v.b, v.a};
    }

    // Events as the document engine sends them.
    static void Click(vuderuui::Element* e, float x = 0, float y = 0) {
        e->get_rml_element()->DispatchEvent(docengine::EventId::Click, {{"mouse_x", x}, {"mouse_y", y}});
    }
    static void Hover(vuderuui::Element* e, bool on) {
        e->get_rml_element()->DispatchEvent(on ? docengine::EventId::Mouseover : docengine::EventId::Mouseout, {});
    }
    static void Press(vuderuui::Element* e, float x, int button = 0) {
        e->get_rml_element()->DispatchEvent(docengine::EventId::Mousedown,
                                            {{"button", button}, {"mouse_x", x}, {"mouse_y", 0.0f}});
    }
    static void Drag(vuderuui::Element* e, float x) {
        e->get_rml_element()->DispatchEvent(docengine::EventId::Drag, {{"mouse_x", x}, {"mouse_y", 0.0f}});
    }
    static void Key(vuderuui::Element* e, int key) {
        e->get_rml_element()->DispatchEvent(docengine::EventId::Keydown, {{"key_identifier", key}});
    }
    // Gives the element the document focus (after a layout, as the UI would).
    void Focus(vuderuui::Element* e) {
        Layout();
        e->focus();
    }
    // One update pass of the context, `ms` milliseconds of clock later.
    void Frame(int64_t ms = 16) {
        clock.advance_ns(ms * 1'000'000);
        context.process_updates();
    }

    n64os::ManualClock clock;
    vuderuui::ContextId context;
    vuderuui::Document* root = nullptr;
};

}  // namespace widgettest
