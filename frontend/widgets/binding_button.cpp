/*
 * Builds one binding cell from stacked children: a glyph and a question icon, of which set_binding
 * displays one, and an overlay holding the record mark. Recording swaps them by opacity, so the
 * choice made by set_binding survives it. A click runs the pressed callbacks and then toggles
 * recording. The dot and the focus colours move only on Update events, and each Update queues the
 * next while recording or focus lasts, so the chain ends by itself.
 */
#include "frontend/widgets/binding_button.h"

#include <cmath>

#include "frontend/engine/font.h"
#include "frontend/ui_context.h"
#include "frontend/widgets/button.h"
#include "frontend/widgets/pulse.h"
#include "os/clock.h"

namespace vuderuui {

BindingButton::BindingButton(ResourceId id, Element* parent, std::string_view binding)
    : Element(id, parent, events(EventType::Click, EventType::Focus, EventType::Hover, EventType::Enable), "button",
              false) {
    const float w = theme_metrics.border_width;
    enable_focus();
    set_display(Display::Flex);
    set_position(Position::Relative);
    set_flex(1.0f, 1.0f, 100.0f, Unit::Percent);
    set_align_items(AlignItems::Center);
    set_justify_content(JustifyContent::Center);
    set_width(100.0f, Unit::Percent);
    // Takes the border's top and bottom edges off the height: a border of 2 gives 52.
    set_height(56.0f - 2 * w);
    set_padding(8.0f);
    set_border_width(w);
    set_border_radius(theme_metrics.border_radius_small);
    set_border_color(ThemeColor::ElevatedSoft);
    set_background_color(ThemeColor::ElevatedSoft);
    set_color(ThemeColor::TextDim);
    set_cursor(Cursor::Pointer);

    hover_style_.set_border_color(ThemeColor::ElevatedBorder);
    hover_style_.set_background_color(ThemeColor::Elevated);
    hover_style_.set_color(ThemeColor::Text);
    focus_style_.set_border_color(ThemeColor::ElevatedBorderHard);
    focus_style_.set_background_color(ThemeColor::Elevated);
    focus_style_.set_color(ThemeColor::TextActive);
    disabled_style_.set_color(ThemeColor::TextDim);
    disabled_style_.set_opacity(0.5f);
    disabled_style_.set_cursor(Cursor::None);
    // The looks are members that process_event changes later, so they are registered once here and
    // a change needs only apply_styles to show.
    add_state_styles(*this, hover_style_, focus_style_, disabled_style_);

    ContextId context = get_current_context();
    glyph_ = context.create_element<Element>(this, 0u, "div", true);
    glyph_->set_position(Position::Absolute);
    glyph_->set_top(50.0f, Unit::Percent);
    glyph_->set_left(50.0f, Unit::Percent);
    // Top and left at 50 percent put the glyph's corner in the middle; moving it back by half its
    // own size centres it whatever the text's width.
    glyph_->set_translate_2d(-50.0f, -50.0f, Unit::Percent);
    glyph_->set_font_family(kPromptFontFamily);
    // Without the prompt font the cell shows the binding's name in the menus' font.
    const float glyph_size = docengine::HasFontFamily(kPromptFontFamily) ? 32.0f : 18.0f;
    glyph_->set_font_size(glyph_size);
    glyph_->set_font_style(FontStyle::Normal);
    glyph_->set_font_weight(400);
    glyph_->set_line_height(glyph_size);
    glyph_->set_white_space(WhiteSpace::Nowrap);
    glyph_->set_opacity(1.0f);

    question_ = context.create_element<Svg>(this, "icons/Question.svg");
    question_->set_position(Position::Absolute);
    question_->set_width(32.0f);
    question_->set_height(32.0f);
    question_->set_top(50.0f, Unit::Percent);
    question_->set_left(50.0f, Unit::Percent);
    question_->set_translate_2d(-50.0f, -50.0f, Unit::Percent);

    // Must come after glyph_ and question_ are created, since set_binding writes to both.
    set_binding(binding);

    overlay_ = context.create_element<Element>(this, 0u, "div", false);
    overlay_->set_display(Display::Flex);
    overlay_->set_position(Position::Absolute);
    overlay_->set_inset(0.0f);
    overlay_->set_align_items(AlignItems::Center);
    overlay_->set_justify_content(JustifyContent::Center);
    overlay_->set_opacity(0.0f);
    dot_ = context.create_element<Element>(overlay_, 0u, "div", false);
    dot_->set_width(24.0f);
    dot_->set_height(24.0f);
    dot_->set_border_radius(12.0f);
    dot_->set_background_color(ThemeColor::Danger);
    // The ring is 36 across against the dot's 24, which leaves 6 on each side. Its absolute
    // position keeps it out of the overlay's flex row, where it would otherwise sit beside the dot
    // instead of around it.
    Element* ring_box = context.create_element<Element>(overlay_, 0u, "div", false);
    ring_box->set_position(Position::Absolute);
    ring_box->set_top(50.0f, Unit::Percent);
    ring_box->set_left(50.0f, Unit::Percent);
    ring_box->set_width(36.0f);
    ring_box->set_height(36.0f);
    ring_box->set_translate_2d(-50.0f, -50.0f, Unit::Percent);
    Svg* ring = context.create_element<Svg>(ring_box, "icons/RecordBorder.svg");
    ring->set_width(36.0f);
    ring->set_height(36.0f);
    ring->set_image_color(ThemeColor::Danger);
}

// Leaves exactly one of glyph_ and question_ displayed. The comparison is exact, so a lower-case
// "unknown" would appear as glyph text.
void BindingButton::set_binding(std::string_view binding) {
    binding_ = std::string(binding);
    if (binding_ == "UNKNOWN") {
        glyph_->set_text("");
        glyph_->set_display(Display::None);
        question_->set_display(Display::Block);
    } else {
        glyph_->set_text(binding_);
        glyph_->set_display(Display::Block);
        question_->set_display(Display::None);
    }
}

// Starting queues the first Update, which sets the dot moving. Stopping queues nothing: the next
// Update finds recording_ false and no longer renews itself for the dot.
void BindingButton::set_recording(bool recording) {
    recording_ = recording;
    glyph_->set_opacity(recording ? 0.0f : 1.0f);
    question_->set_opacity(recording ? 0.0f : 1.0f);
    overlay_->set_opacity(recording ? 1.0f : 0.0f);
    if (recording) queue_update();
}

void BindingButton::add_pressed_callback(std::function<void()> callback) {
    pressed_callbacks_.push_back(std::move(callback));
}

void BindingButton::process_event(const Event& event) {
    switch (event.type) {
        case EventType::Click:
            if (!is_enabled()) break;
            // Callbacks run before the toggle and still see the old recording state. The toggle
            // then reads recording_ again, so a callback that changes it has its change inverted.
            for (const auto& callback : pressed_callbacks_)
                if (callback) callback();
            set_recording(!recording_);
            break;
        case EventType::Focus: apply_focus(*this, event); break;
        case EventType::Hover:
        case EventType::Enable: apply_hover_or_enable(*this, event); break;
        case EventType::Update: {
            bool again = false;
            if (recording_) {
                again = true;
                const double t = static_cast<double>(n64os::clock_ns() / 1'000'000);
                // Swings around 0.85 by 0.075 once every 1500 ms: at t = 375 the sine is 1 and the
                // scale 0.925, at t = 1125 it is -1 and the scale 0.775. The dot therefore stays
                // below its full size.
                const float s = static_cast<float>(1.0 - 0.15 + 0.5 * 0.15 * std::sin(2.0 * 3.14159 * t / 1500.0));
                dot_->set_scale_2d(s, s);
            }
            if (is_style_enabled("focus")) {
                const Color pulse = color_from_rgba(get_pulse_color(kFocusPulsePeriodMs));
                focus_style_.set_color(pulse);
                focus_style_.set_border_color(pulse);
                apply_styles();
                again = true;
            }
            if (again) queue_update();
            break;
        }
        default: break;
    }
}

}  // namespace vuderuui
