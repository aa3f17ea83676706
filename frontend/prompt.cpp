#include "frontend/prompt.h"

#include <cstdint>
#include <memory>
#include <mutex>

#include "common/log.h"
#include "common/printable.h"
#include "frontend/frontend_system.h"
#include "frontend/theme.h"
#include "frontend/ui_actions.h"
#include "frontend/ui_context.h"
#include "frontend/ui_state.h"
#include "frontend/widgets/label.h"

namespace vuderuui {
namespace {

using detail::DialogElements;
using detail::PromptOverlay;

PromptOverlay& overlay() { return frontend_system().prompt; }

void press(bool confirm);

// Builds the elements in a new context; no context is open on the thread.
DialogElements build_elements() {
    DialogElements p;
    p.context = create_context();
    p.context.open();
    Element* root = p.context.get_root_element();
    Element* outer = p.context.create_element<Element>(root);
    outer->set_display(Display::Flex);
    outer->set_flex_direction(FlexDirection::Column);
    outer->set_background_color(ThemeColor::Transparent);
    Element* backdrop = p.context.create_element<Element>(outer);
    backdrop->set_background_color(ThemeColor::BGOverlay);
    backdrop->set_position(Position::Absolute);
    backdrop->set_inset(0);
    Element* centre = p.context.create_element<Element>(outer);
    centre->set_display(Display::Flex);
    centre->set_position(Position::Absolute);
    centre->set_inset(0);
    centre->set_align_items(AlignItems::Center);
    centre->set_justify_content(JustifyContent::Center);
    // The panel keeps clear of the window's edges, whatever it holds.
    centre->set_padding(16);
    Element* panel = p.context.create_element<Element>(centre);
    panel->set_display(Display::Flex);
    panel->set_position(Position::Relative);
    panel->set_flex(1, 1);
    panel->set_flex_basis(100, Unit::Percent);
    panel->set_flex_direction(FlexDirection::Column);
    panel->set_width(100, Unit::Percent);
    panel->set_max_width(700);
    panel->set_height_auto();
    // As tall as its text, up to the window's height: a longer text scrolls
    // (the body below shrinks, its automatic minimum being its whole text),
    // and the buttons stay in the panel on the screen.
    panel->set_max_height(100, Unit::Percent);
    panel->set_min_width(0);
    panel->set_margin_auto();
    panel->set_border_width(theme_metrics.border_width);
    panel->set_border_radius(theme_metrics.border_radius_large);
    panel->set_border_color(ThemeColor::WhiteA20);
    // The overlay's colour without its see-through: a prompt's text is read over
    // any page, and none of the page's text shows on its lines.
    panel->set_background_color(ThemeColor::Background1);
    p.header_label = p.context.create_element<Label>(panel, LabelStyle::Title);
    p.header_label->set_margin(24);
    p.header_label->set_flex_shrink(0);
    p.header_label->set_overflow_wrap(OverflowWrap::BreakWord);
    p.body_label = p.context.create_element<Label>(panel, LabelStyle::Normal);
    p.body_label->set_margin(24);
    p.body_label->set_margin_top(0);
    p.body_label->set_flex(0, 1);
    p.body_label->set_min_height(0);
    p.body_label->set_overflow_y(Overflow::Auto);
    // A long file name breaks inside the panel rather than running past it.
    p.body_label->set_overflow_wrap(OverflowWrap::BreakWord);
    p.button_row = p.context.create_element<Element>(panel);
    p.button_row->set_display(Display::Flex);
    p.button_row->set_flex_direction(FlexDirection::Row);
    p.button_row->set_as_navigation_container(NavigationType::Horizontal);
    p.button_row->set_justify_content(JustifyContent::SpaceBetween);
    p.button_row->set_align_items(AlignItems::Center);
    p.button_row->set_padding(24);
    p.button_row->set_border_top_width(theme_metrics.border_width);
    p.button_row->set_border_top_color(ThemeColor::BorderSoft);
    p.button_row->set_flex_shrink(0);
    p.confirm_button = p.context.create_element<Button>(p.button_row, "", ButtonStyle::Success, 72);
    p.confirm_button->set_min_width(185);
    p.confirm_button->add_pressed_callback([] { press(true); });
    p.cancel_button = p.context.create_element<Button>(p.button_row, "", ButtonStyle::Danger, 72);
    p.cancel_button->set_min_width(185);
    p.cancel_button->add_pressed_callback([] { press(false); });
    p.context.close();
    return p;
}

// The dialog's context, or null once the contexts were torn down (then the
// elements it held are gone too). The caller holds the mutex.
ContextId live_context_locked(PromptOverlay& p) {
    if (!p.context.is_null() && !context_exists(p.context)) {
        p.context = ContextId{};
        p.confirm_action = nullptr;
        p.cancel_action = nullptr;
        p.header_label = p.body_label = nullptr;
        p.button_row = nullptr;
        p.confirm_button = p.cancel_button = nullptr;
        p.state = PromptState{};
        ++p.generation;
    }
    return p.context;
}

// Builds the dialog when start-up did not, and again after the contexts were torn down.
ContextId ensure_built() {
    PromptOverlay& p = overlay();
    {
        std::lock_guard lock(p.mutex);
        if (!live_context_locked(p).is_null()) return p.context;
    }
    // Only the UI's thread builds, one build at a time. The elements are made
    // without the dialog's mutex (the lock order is context, then dialog) and
    // with the caller's context closed meanwhile.
    ContextId open = try_close_current_context();
    const DialogElements made = build_elements();
    if (!open.is_null()) open.open();
    std::lock_guard lock(p.mutex);
    static_cast<DialogElements&>(p) = made;
    return p.context;
}

enum class Form { Question, Info, Notification };

struct Opening {
    Form form;
    std::string header, body, confirm_text, cancel_text;
    std::function<void()> confirm_action, cancel_action;
    ButtonStyle confirm_style = ButtonStyle::Success, cancel_style = ButtonStyle::Danger;
    int focus_index = 0;
};

// On the UI's thread. The context's lock is always taken before the dialog's
// mutex (a button press arrives with the context open).
void open_form_now(Opening o) {
    PromptOverlay& p = overlay();
    ContextId context = ensure_built();
    std::function<void()> previous_cancel;
    with_context_open(context, [&] {
        std::unique_lock lock(p.mutex);
        previous_cancel = std::move(p.cancel_action);
        p.cancel_action = nullptr;
        p.header_label->set_text(o.header);
        p.body_label->set_text(o.body);
        // Each prompt is read from its first line, wherever the last one was left.
        p.body_label->scroll_to_start();
        PromptState state;
        state.header = o.header;
        state.body = o.body;
        Element* focus = p.confirm_button;
        switch (o.form) {
        case Form::Question:
            p.button_row->set_display(Display::Flex);
            p.confirm_button->set_display(Display::Flex);
            p.cancel_button->set_display(Display::Flex);
            p.confirm_button->set_text(o.confirm_text);
            p.cancel_button->set_text(o.cancel_text);
            p.confirm_action = std::move(o.confirm_action);
            p.cancel_action = std::move(o.cancel_action);
            p.confirm_button->set_style(o.confirm_style);
            p.cancel_button->set_style(o.cancel_style);
            state.confirm_text = o.confirm_text;
            state.cancel_text = o.cancel_text;
            state.confirm_shown = state.cancel_shown = true;
            state.confirm_style = o.confirm_style;
            state.cancel_style = o.cancel_style;
            state.focus_index = o.focus_index == 1 ? 1 : 0;
            focus = state.focus_index == 1 ? static_cast<Element*>(p.cancel_button) : p.confirm_button;
            break;
        case Form::Info:
            p.button_row->set_display(Display::Flex);
            p.confirm_button->set_display(Display::None);
            p.cancel_button->set_display(Display::Flex);
            p.cancel_button->set_text(o.cancel_text);
            p.confirm_action = nullptr;
            p.cancel_action = std::move(o.cancel_action);
            p.cancel_button->set_style(o.cancel_style);
            state.cancel_text = o.cancel_text;
            state.cancel_shown = true;
            state.cancel_style = o.cancel_style;
            state.focus_index = 1;
            focus = p.cancel_button;
            break;
        case Form::Notification:
            p.button_row->set_display(Display::None);
            p.confirm_button->set_display(Display::None);
            p.cancel_button->set_display(Display::None);
            p.confirm_action = nullptr;
            p.cancel_action = nullptr;
            state.focus_index = 0;
            break;
        }
        p.state = std::move(state);
        p.context.set_autofocus_element(focus);
        ++p.generation;
        // Showing moves documents, whose handlers open their contexts: not under the mutex.
        lock.unlock();
        if (!is_context_shown(p.context)) {
            show_context(p.context);
            previous_cancel = nullptr;  // a prompt that was already hidden is dropped, not cancelled
        }
    });
    // The replaced prompt's cancel action runs outside the lock, so it may use
    // the prompt functions itself.
    if (previous_cancel) previous_cancel();
}

void open_form(Opening o) {
    run_on_ui_thread([o = std::move(o)]() mutable { open_form_now(std::move(o)); });
}

void press(bool confirm) {
    PromptOverlay& p = overlay();
    std::function<void()> action;
    uint64_t generation;
    ContextId context;
    {
        std::lock_guard lock(p.mutex);
        // The prompt is answered: the other button's action is dropped too, so a
        // replacement opened before this press hides the dialog cancels nothing.
        action = std::move(confirm ? p.confirm_action : p.cancel_action);
        p.confirm_action = nullptr;
        p.cancel_action = nullptr;
        generation = p.generation;
        context = p.context;
        cvlog::log(cvlog::Frontend, "prompt \"%s\" answered: %s", cvlog::printable(p.state.header).c_str(),
                   cvlog::printable(confirm ? p.state.confirm_text : p.state.cancel_text).c_str());
    }
    if (action) action();
    with_context_open(context, [&] {
        {
            std::lock_guard lock(p.mutex);
            // An action that opened a follow-up prompt keeps it shown; one that
            // closed the dialog itself leaves nothing to hide.
            if (p.generation != generation || !is_context_shown(p.context)) return;
            ++p.generation;
        }
        hide_context(context);
    });
}

// The generation of the shown prompt when the button is shown, else nothing.
std::optional<uint64_t> shown_button(bool confirm) {
    PromptOverlay& p = overlay();
    std::lock_guard lock(p.mutex);
    if (live_context_locked(p).is_null() || !is_context_shown(p.context)) return std::nullopt;
    if (!(confirm ? p.state.confirm_shown : p.state.cancel_shown)) return std::nullopt;
    return p.generation;
}

// Presses the button of the prompt shown now, on the UI's thread. Queued for
// the UI loop's pass, the press is for this prompt only: one answered, replaced
// or hidden meanwhile is left alone.
bool press_shown(bool confirm) {
    const std::optional<uint64_t> generation = shown_button(confirm);
    if (!generation) return false;
    auto pressed = std::make_shared<bool>(false);
    const bool ran = run_on_ui_thread([confirm, generation, pressed] {
        if (shown_button(confirm) != generation) return;
        *pressed = true;
        press(confirm);
    });
    return ran ? *pressed : true;
}

void close_now() {
    PromptOverlay& p = overlay();
    ContextId context = get_prompt_context();
    if (context.is_null()) return;
    std::function<void()> action;
    with_context_open(context, [&] {
        {
            std::lock_guard lock(p.mutex);
            if (!is_context_shown(p.context)) return;
            action = std::move(p.cancel_action);
            p.cancel_action = nullptr;
            p.confirm_action = nullptr;
            ++p.generation;
        }
        hide_context(context);
    });
    // Run unlocked: the action may open another prompt.
    if (action) action();
}

}  // namespace

void init_prompt_context() {
    run_on_ui_thread([] { ensure_built(); });
}

ContextId get_prompt_context() {
    PromptOverlay& p = overlay();
    std::lock_guard lock(p.mutex);
    return live_context_locked(p);
}

void open_prompt(const std::string& header, const std::string& body, const std::string& confirm_text,
                 const std::string& cancel_text, std::function<void()> confirm_action,
                 std::function<void()> cancel_action, ButtonStyle confirm_style, ButtonStyle cancel_style,
                 int focus_index) {
    open_form({Form::Question, header, body, confirm_text, cancel_text, std::move(confirm_action),
               std::move(cancel_action), confirm_style, cancel_style, focus_index});
}

void open_info_prompt(const std::string& header, const std::string& body, const std::string& button_text,
                      std::function<void()> action, ButtonStyle style) {
    open_form({Form::Info, header, body, "", button_text, nullptr, std::move(action), ButtonStyle::Success, style, 1});
}

void open_notification(const std::string& header, const std::string& body) {
    open_form({Form::Notification, header, body, "", "", nullptr, nullptr, ButtonStyle::Success,
               ButtonStyle::Danger, 0});
}

void close_prompt() { run_on_ui_thread(&close_now); }

bool is_prompt_open() {
    PromptOverlay& p = overlay();
    std::lock_guard lock(p.mutex);
    return !live_context_locked(p).is_null() && is_context_shown(p.context);
}

std::optional<PromptState> get_open_prompt() {
    PromptOverlay& p = overlay();
    std::lock_guard lock(p.mutex);
    if (live_context_locked(p).is_null() || !is_context_shown(p.context)) return std::nullopt;
    return p.state;
}

bool confirm_prompt() { return press_shown(true); }

bool cancel_prompt() { return press_shown(false); }

}  // namespace vuderuui
