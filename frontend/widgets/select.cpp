#include "frontend/widgets/select.h"

#include <algorithm>
#include <memory>

#include "frontend/engine/context.h"
#include "frontend/engine/controls.h"
#include "frontend/ui_context.h"
#include "frontend/widgets/button.h"
#include "frontend/widgets/container.h"

namespace vuderuui {

namespace {
constexpr float kListGap = 4.0f;        // dp between the select and its open list
constexpr float kWindowMargin = 8.0f;   // dp kept free at the window's edge
constexpr float kFewEntries = 160.0f;   // dp: room for about three entries
constexpr float kListPadding = 8.0f;    // dp above and below the entries
}  // namespace

// --- Option ----------------------------------------------------------------------------------------

Option::Option(ResourceId id, Element* parent, const SelectOption& option)
    : Element(id, parent, events(EventType::Click, EventType::Focus, EventType::Hover, EventType::Enable), "option",
              false),
      option_(option) {
    set_input_text(option_.value);
    set_position(Position::Relative);
    Label* label = get_current_context().create_element<Label>(this, option_.text, Typography::Body);
    label->set_padding_left(8.0f);
    set_border_left_width(4.0f);
    set_border_left_color(ThemeColor::Transparent);
    set_color(ThemeColor::TextDim);
    set_padding(12.0f);
    set_height_auto();
    set_width_auto();
    set_overflow(Overflow::Hidden);
    set_min_width(128.0f);
    set_typography(Typography::Body);
    set_background_color(ThemeColor::Transparent);
    set_cursor(Cursor::Pointer);

    for (Style* s : {&hover_style_, &focus_style_}) {
        s->set_color(ThemeColor::TextActive);
        s->set_background_color(ThemeColor::Elevated);
        s->set_border_left_color(ThemeColor::Elevated);
    }
    disabled_style_.set_color(ThemeColor::TextDim, 128);
    disabled_style_.set_background_color(ThemeColor::Transparent);
    disabled_style_.set_border_left_color(ThemeColor::Transparent);
    disabled_style_.set_cursor(Cursor::None);
    active_style_.set_border_left_color(ThemeColor::PrimaryL);
    active_style_.set_color(ThemeColor::PrimaryL);
    add_state_styles(*this, hover_style_, focus_style_, disabled_style_);
    add_style(&active_style_, "active");
}

void Option::set_active(bool active) {
    active_ = active;
    set_style_enabled("active", active);
}

void Option::process_event(const Event& event) {
    switch (event.type) {
        case EventType::Focus: set_style_enabled("focus", std::get<EventFocus>(event.variant).active); break;
        case EventType::Enable: {
            bool active = std::get<EventEnable>(event.variant).active;
            set_style_enabled("disabled", !active);
            set_enabled_cursor_and_focus(*this, active);
            break;
        }
        case EventType::Hover:
            set_style_enabled("hover", std::get<EventHover>(event.variant).active && is_enabled());
            break;
        default: break;  // choosing is the engine's select's work
    }
}

// --- Select ----------------------------------------------------------------------------------------

Select::Select(ResourceId id, Element* parent, std::vector<SelectOption> options, std::string value)
    : Element(id, parent,
              events(EventType::Click, EventType::Focus, EventType::Hover, EventType::Enable, EventType::Text),
              "select", false),
      value_(std::move(value)),
      options_(std::move(options)) {
    const float w = theme_metrics.border_width;
    ContextId context = get_current_context();
    wrapper_ = context.create_element<Element>(parent, 0u, "div", false);
    set_parent(wrapper_);
    wrapper_->set_display(Display::Block);
    wrapper_->set_height(48.0f);
    wrapper_->set_width(100.0f, Unit::Percent);
    wrapper_->set_position(Position::Relative);

    FocusBorder* focus_border = context.create_element<FocusBorder>(wrapper_, true);
    focus_border->set_border_radius(theme_metrics.border_radius_medium + 4 * w);

    set_display(Display::Block);
    set_text_align(TextAlign::Left);
    set_position(Position::Relative);
    set_padding_right(16.0f);
    set_padding_left(16.0f);
    set_height(48.0f);
    set_width(100.0f, Unit::Percent);
    set_min_width(192.0f);
    set_border_width(w);
    set_border_radius(theme_metrics.border_radius_medium);
    set_border_color(ThemeColor::ElevatedBorder);
    set_typography(Typography::LabelMD);
    set_focusable(true);
    set_color(ThemeColor::Text);
    set_background_color(ThemeColor::Transparent);
    set_cursor(Cursor::Pointer);
    for (NavDirection d : {NavDirection::Up, NavDirection::Right, NavDirection::Down, NavDirection::Left})
        set_nav_auto(d);

    hover_style_.set_color(ThemeColor::TextActive);
    hover_style_.set_background_color(ThemeColor::Elevated);
    hover_style_.set_border_color(ThemeColor::ElevatedBorder);
    focus_style_.set_color(ThemeColor::TextActive);
    focus_style_.set_background_color(ThemeColor::Elevated);
    focus_style_.set_border_color(ThemeColor::ElevatedBorderHard);
    for (Style* s : {&disabled_style_, &hover_disabled_style_}) {
        s->set_color(ThemeColor::TextDim, 128);
        s->set_background_color(ThemeColor::Transparent);
        s->set_border_color(ThemeColor::ElevatedBorder, get_theme_color(ThemeColor::ElevatedBorder).a / 4);
        s->set_cursor(Cursor::None);
    }

    std::unique_ptr<Element> box = get_child_by_tag("selectbox");
    box->set_margin_top(4.0f);
    box->set_width_auto();
    // Wider than the select by two borders and a pixel on each side: the open
    // list's filling covers whatever lies under it wholly (the button below,
    // its outline too, however the borders round to pixels), and its own soft
    // border lies outside what it covers.
    box->set_left(-2.0f * w);
    box->set_right(-2.0f * w);
    box->set_margin_left(-1.0f, Unit::Px);
    box->set_margin_right(-1.0f, Unit::Px);
    box->set_padding_top(kListPadding);
    box->set_padding_bottom(kListPadding);
    box->set_background_color(ThemeColor::Background3);
    box->set_border_width(w);
    box->set_border_radius(theme_metrics.border_radius_small);
    box->set_border_color(ThemeColor::BorderSoft);
    // However many entries it has, the open list keeps inside the window
    // (fit_list_to_window) and scrolls, with the wheel and as the keys move.
    box->set_overflow_y(Overflow::Auto);
    std::unique_ptr<Element> shown = get_child_by_tag("selectvalue");
    shown->set_display(Display::Block);
    shown->set_position(Position::Absolute);
    shown->set_top(50.0f, Unit::Percent);
    shown->set_left(16.0f);
    // A long name is cut at the caret rather than running past the select.
    shown->set_right(48.0f);
    shown->set_overflow(Overflow::Hidden);
    shown->set_white_space(WhiteSpace::Nowrap);
    shown->set_width_auto();
    shown->set_height_auto();
    shown->set_translate_2d(0.0f, -50.0f, Unit::Percent);
    get_child_by_tag("selectarrow")->set_display(Display::None);

    build_options();

    caret_ = context.create_element<Svg>(wrapper_, "icons/Caret.svg");
    caret_->set_display(Display::Block);
    caret_->set_position(Position::Absolute);
    caret_->set_top(50.0f, Unit::Percent);
    caret_->set_right(16.0f);
    caret_->set_translate_2d(0.0f, -50.0f, Unit::Percent);
    caret_->set_width(24.0f);
    caret_->set_height(24.0f);
    caret_->set_color(ThemeColor::TextDim);
    caret_->set_pointer_events(PointerEvents::None);

    add_state_styles(*this, hover_style_, focus_style_, disabled_style_);
    add_style(&hover_disabled_style_, std::vector<std::string>{"hover", "disabled"});
    wrapper_->add_style(&wrapper_focus_style_, "focus");
}

void Select::mark_active(int index) {
    for (size_t i = 0; i < option_elements_.size(); ++i) {
        bool active = static_cast<int>(i) == index;
        if (option_elements_[i]->is_active() != active) option_elements_[i]->set_active(active);
    }
}

void Select::build_options() {
    clear_children();
    option_elements_.clear();
    ContextId context = get_current_context();
    int chosen = -1;
    for (size_t i = 0; i < options_.size(); ++i) {
        option_elements_.push_back(context.create_element<Option>(this, options_[i]));
        if (!value_.empty() && options_[i].value == value_) chosen = static_cast<int>(i);
    }
    // Entries sharing a value: the last is the chosen one, and only it is
    // marked; the engine's select is told which one it is.
    if (chosen >= 0) {
        set_select_value(value_);
        if (auto* control = dynamic_cast<docengine::ElementSelect*>(get_rml_element())) control->SetSelection(chosen);
        selected_index_ = chosen;
        mark_active(chosen);
    }
}


void Select::fit_list_to_window() {
    docengine::Element* self = get_rml_element();
    docengine::Context* context = self != nullptr ? self->GetContext() : nullptr;
    if (context == nullptr) return;
    const float dp = get_dp_ratio();
    const float window = static_cast<float>(context->GetDimensions().y);
    const float top = get_absolute_top();
    const float bottom = top + self->GetOffsetHeight();
    const float below = window - bottom - (kListGap + kWindowMargin) * dp;
    const float above = top - (kListGap + kWindowMargin) * dp;
    // Below the select, as a list opens, unless the room there is short and
    // there is more above.
    const bool up = below < kFewEntries * dp && above > below;
    // The most height of the list's content: its padding and borders take the rest.
    const float frame = (2 * kListPadding + 2 * theme_metrics.border_width) * dp;
    const float room = std::max(kFewEntries * dp / 2, (up ? above : below) - frame);
    if (room == list_room_ && up == list_above_) return;
    list_room_ = room;
    list_above_ = up;
    std::unique_ptr<Element> box = get_child_by_tag("selectbox");
    box->set_max_height(room, Unit::Px);
    if (up) {
        box->set_property(docengine::PropertyId::Top, docengine::Property::Keyword(docengine::kw::LengthAuto));
        box->set_bottom(100.0f, Unit::Percent);
        box->set_margin_top(0.0f);
        box->set_margin_bottom(kListGap);
    } else {
        box->set_top(100.0f, Unit::Percent);
        box->set_property(docengine::PropertyId::Bottom, docengine::Property::Keyword(docengine::kw::LengthAuto));
        box->set_margin_top(kListGap);
        box->set_margin_bottom(0.0f);
    }
}

// The open list scrolled just enough to show the chosen entry; nothing else
// moves (the page under the list stays where it is).
bool Select::show_chosen_option() {
    if (selected_index_ < 0 || selected_index_ >= static_cast<int>(option_elements_.size())) return true;
    std::unique_ptr<Element> box = get_child_by_tag("selectbox");
    docengine::Element* list = box->get_rml_element();
    const docengine::Element* option = option_elements_[selected_index_]->get_rml_element();
    const float view = list->GetClientHeight();
    if (view <= 0.0f) return false;  // not laid out open yet
    const float border = (list->GetOffsetHeight() - view) / 2;
    // The entry's place in the list's content.
    const float top = option->GetAbsoluteTop() - (list->GetAbsoluteTop() + border) + list->GetScrollTop();
    const float bottom = top + option->GetOffsetHeight();
    float scroll = list->GetScrollTop();
    if (top < scroll) scroll = top;
    else if (bottom > scroll + view) scroll = bottom - view;
    if (scroll != list->GetScrollTop()) list->SetScrollTop(scroll);
    return true;
}

void Select::add_change_callback(ChangeCallback callback) { change_callbacks_.push_back(std::move(callback)); }

void Select::process_event(const Event& event) {
    switch (event.type) {
        case EventType::Focus: {
            bool active = std::get<EventFocus>(event.variant).active;
            set_style_enabled("focus", active);
            wrapper_->set_style_enabled("focus", active);
            break;
        }
        case EventType::Hover:
        case EventType::Enable: apply_hover_or_enable(*this, event); break;
        case EventType::Text: {
            const std::string& text = std::get<EventText>(event.variant).text;
            const int n = static_cast<int>(std::min(option_elements_.size(), options_.size()));
            // The entry the engine chose; among entries sharing the value it
            // tells which one was picked.
            int chosen = -1;
            auto* control = dynamic_cast<docengine::ElementSelect*>(get_rml_element());
            int engine_index = control ? control->GetSelection() : -1;
            if (engine_index >= 0 && engine_index < n && options_[engine_index].value == text) {
                chosen = engine_index;
            } else {
                for (int i = 0; i < n && chosen < 0; ++i)
                    if (options_[i].value == text) chosen = i;
            }
            if (chosen < 0) break;
            mark_active(chosen);
            if (chosen == selected_index_) break;  // the same entry chosen again is no change
            selected_index_ = chosen;
            // The keys move the choice in the open list: the list follows it.
            if (open_ || get_child_by_tag("selectvalue")->is_pseudo_class_set("checked")) show_chosen_option();
            for (const ChangeCallback& callback : change_callbacks_)
                if (callback) callback(options_[chosen], chosen);
            break;
        }
        case EventType::Update: {
            std::unique_ptr<Element> shown = get_child_by_tag("selectvalue");
            // The shown value is a copy of the chosen option's content, whose
            // label text arrives after the option was built: copy it again
            // when it differs.
            if (selected_index_ >= 0 && selected_index_ < static_cast<int>(option_elements_.size())) {
                auto* control = dynamic_cast<docengine::ElementSelect*>(get_rml_element());
                docengine::Element* option = option_elements_[selected_index_]->get_rml_element();
                if (control && control->GetSelection() == selected_index_ &&
                    shown->get_rml_element()->GetInnerRML() != option->GetInnerRML())
                    control->SetSelection(selected_index_);
            }
            bool open = shown->is_pseudo_class_set("checked");
            fit_list_to_window();
            if (open != open_) {
                open_ = open;
                caret_->set_rotation(open ? 180.0f : 0.0f);
                reveal_chosen_ = open;
            }
            if (open_ && reveal_chosen_) reveal_chosen_ = !show_chosen_option();
            queue_update();
            break;
        }
        default: break;
    }
}

}  // namespace vuderuui
