/*
 * Draws and drives the rows of a mod list and the gaps between them. The button receives the input
 * events and passes focus and drag on with its mod index, while its child view holds the looks,
 * switched by the style names "checked", "hover" and "focus". Movement runs on Update events: a
 * focus change queues one for the view's pulse, and a spacer asks for another after a step until
 * its height reaches the target.
 */
#include "frontend/mod_entry.h"

#include <algorithm>
#include <cmath>

#include "frontend/ui_context.h"
#include "frontend/widgets/pulse.h"
#include "os/clock.h"

namespace vuderuui {

// --- ModEntryView -------------------------------------------------------------------------------

ModEntryView::ModEntryView(ResourceId id, Element* parent)
    : Element(id, parent, events(EventType::Update), "div", false) {
    set_display(Display::Flex);
    set_flex_direction(FlexDirection::Row);
    set_width(100, Unit::Percent);
    set_height_auto();
    set_padding(4);
    set_border_left_width(2);
    set_border_color(ThemeColor::WhiteA5);
    set_background_color(ThemeColor::WhiteA5);
    set_cursor(Cursor::Pointer);
    set_color(ThemeColor::Text);

    checked_style_.set_border_color(ThemeColor::BorderSolid);
    checked_style_.set_color(ThemeColor::White);
    checked_style_.set_background_color(ThemeColor::WhiteA20);
    hover_style_.set_border_color(ThemeColor::BorderHard);
    checked_hover_style_.set_border_color(ThemeColor::Text);
    focus_style_.set_border_color(ThemeColor::SecondaryA80);

    ContextId context = get_current_context();
    thumbnail_ = context.create_element<Image>(this, "");
    thumbnail_->set_width(120);
    thumbnail_->set_height(120);
    // The minimum keeps long text beside it from squeezing the image in the flex row.
    thumbnail_->set_min_width(120);
    thumbnail_->set_min_height(120);
    thumbnail_->set_background_color(ThemeColor::BGOverlay);

    body_ = context.create_element<Element>(this, 0u, "div", false);
    body_->set_width_auto();
    body_->set_margin_left(16);
    body_->set_padding_top(8);
    body_->set_padding_bottom(8);
    body_->set_max_height(120);
    body_->set_overflow_y(Overflow::Hidden);

    name_label_ = context.create_element<Label>(body_, LabelStyle::Large);
    description_label_ = context.create_element<Label>(body_, LabelStyle::Normal);
    description_label_->set_margin_top(4);
    description_label_->set_color(ThemeColor::TextDim);

    // The styles are handed over by address, so they are members that live as long as this
    // element. The third names two states and applies while the row is both checked and hovered.
    add_style(&checked_style_, "checked");
    add_style(&hover_style_, "hover");
    add_style(&checked_hover_style_, std::vector<std::string>{"checked", "hover"});
    add_style(&focus_style_, "focus");
}

void ModEntryView::process_event(const Event& event) {
    if (event.type == EventType::Update) pulse_focus_text(*this, focus_style_);
}

void ModEntryView::set_mod_details(const vuderu::mods::ModDetails& details) {
    name_label_->set_text(details.display_name);
    description_label_->set_text(details.short_description);
}

void ModEntryView::set_thumbnail(const std::string& src) { thumbnail_->set_src(src); }

void ModEntryView::set_mod_enabled(bool enabled) { set_opacity(enabled ? 1.0f : 0.5f); }

void ModEntryView::set_selected(bool on) { set_style_enabled("checked", on); }

void ModEntryView::set_focused(bool on) { set_style_enabled("focus", on); }

// --- ModEntryButton -----------------------------------------------------------------------------

ModEntryButton::ModEntryButton(ResourceId id, Element* parent, uint32_t mod_index)
    : Element(id, parent, events(EventType::Click, EventType::Focus, EventType::Hover, EventType::Drag), "div", false),
      mod_index_(mod_index) {
    set_drag(Drag::Drag);
    enable_focus();
    view_ = get_current_context().create_element<ModEntryView>(this);
}

void ModEntryButton::set_selected(bool on) {
    view_->set_selected(on);
    set_as_primary_focus(on);
}

void ModEntryButton::set_focused(bool on) {
    view_->set_focused(on);
    // Queued on loss of focus as well as on gain, so the view's pulse code runs after either
    // change.
    view_->queue_update();
    if (on) scroll_into_view(false);
}

void ModEntryButton::process_event(const Event& event) {
    switch (event.type) {
        case EventType::Drag:
            if (drag_callback_) drag_callback_(mod_index_, std::get<EventDrag>(event.variant));
            break;
        case EventType::Hover: view_->set_style_enabled("hover", std::get<EventHover>(event.variant).active); break;
        // Without a selected callback the row ignores focus altogether. With one, the page is told
        // first and the focus look is set afterwards.
        case EventType::Focus:
            if (!selected_callback_) break;
            selected_callback_(mod_index_);
            set_focused(std::get<EventFocus>(event.variant).active);
            break;
        default: break;
    }
}

// --- ModEntrySpacer -----------------------------------------------------------------------------

ModEntrySpacer::ModEntrySpacer(ResourceId id, Element* parent) : Element(id, parent, 0u, "div", false) {
    // The border keeps its width while transparent, so highlighting recolours it without moving
    // the rows.
    set_border_width(theme_metrics.border_width);
    set_border_color(ThemeColor::Transparent);
}

void ModEntrySpacer::set_target_height(float height, bool animate) {
    target_height_ = height;
    if (!animate) {
        current_height_ = height;
        set_height(height);
        return;
    }
    // Restarts the clock, so that the time the spacer stood still does not count as movement in
    // the first step.
    last_tick_ns_ = n64os::clock_ns();
    settle();
}

// Within 0.01 of the target the height snaps to it and the movement ends; otherwise one more
// update is queued, which leads to step and back here.
void ModEntrySpacer::settle() {
    if (std::fabs(target_height_ - current_height_) < 0.01f) {
        current_height_ = target_height_;
        set_height(target_height_);
    } else {
        queue_update();
    }
}

void ModEntrySpacer::step() {
    const int64_t now = n64os::clock_ns();
    float dt = static_cast<float>(now - last_tick_ns_) / 1e9f;
    // A negative time would move the height away from its target.
    if (dt < 0.0f) dt = 0.0f;
    last_tick_ns_ = now;
    const float diff = target_height_ - current_height_;
    // Clamping to the distance left prevents overshoot. Growing from 0 to 100, a 16 ms step adds
    // min(100, 16) = 16; with 4 left it adds min(4, 16) = 4 and lands on the target. Shrinking
    // takes max because both numbers are negative: from 100 to 0, 50 ms gives max(-100, -50) =
    // -50.
    if (current_height_ > target_height_)
        current_height_ += std::max(diff, -kModSpacerSpeed * dt);
    else
        current_height_ += std::min(diff, kModSpacerSpeed * dt);
    set_height(current_height_);
    settle();
}

void ModEntrySpacer::process_event(const Event& event) {
    if (event.type == EventType::Update) step();
}

// Changes colours alone; a height movement under way goes on as before.
void ModEntrySpacer::set_highlighted(bool on) {
    highlighted_ = on;
    if (on) {
        set_border_color(ThemeColor::PrimaryL);
        set_background_color(ThemeColor::PrimaryL, 63);
    } else {
        set_border_color(ThemeColor::Transparent);
        set_background_color(ThemeColor::Transparent);
    }
}

}  // namespace vuderuui
