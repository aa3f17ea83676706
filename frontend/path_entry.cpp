/*
 * Asks for a path in one modal, built at the first request and kept for later ones.
 * open_path_entry stores the callback and shows the modal; buttons, menu actions and the confirm
 * and cancel functions all end in finish, which closes it and answers. The shared state is the
 * PathEntry in frontend_system(), where a set `done` marks a request still waiting.
 */
#include "frontend/path_entry.h"

#include <utility>

#include "frontend/frontend_system.h"
#include "frontend/modal.h"
#include "frontend/ui_context.h"
#include "frontend/ui_state.h"
#include "frontend/widgets/button.h"
#include "frontend/widgets/label.h"
#include "frontend/widgets/text_input.h"

namespace vuderuui {
namespace {

using detail::PathEntry;

PathEntry& entry() { return frontend_system().path_entry; }

// Inner blanks stay: "  /a b \n" has first 2 and last 5, giving "/a b". Text of blanks alone gives
// an empty string.
std::string trimmed(const std::string& text) {
    const char* blanks = " \t\r\n";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

void finish(bool ok);

void build() {
    PathEntry& e = entry();
    // create_modal needs the thread to have no open context, so the caller's is closed here and
    // reopened at the end.
    ContextId open = try_close_current_context();
    e.modal = create_modal(ModalType::Default);
    e.context = e.modal->context;
    e.context.open();
    e.header = e.context.create_element<Label>(e.modal->header->left, "", Typography::Header3);

    Element* column = e.context.create_element<Element>(e.modal->body);
    column->set_display(Display::Flex);
    column->set_flex_direction(FlexDirection::Column);
    column->set_width(100, Unit::Percent);
    column->set_padding(32);
    column->set_gap(24);
    column->set_as_navigation_container(NavigationType::Vertical);
    e.body = e.context.create_element<Label>(column, "", LabelStyle::Normal);
    e.input = e.context.create_element<TextInput>(column);
    e.input->set_width(100, Unit::Percent);

    Element* row = e.context.create_element<Element>(column);
    row->set_display(Display::Flex);
    row->set_flex_direction(FlexDirection::Row);
    row->set_gap(16);
    row->set_as_navigation_container(NavigationType::Horizontal);
    Button* confirm = e.context.create_element<Button>(row, "Open", ButtonStyle::Primary, 56);
    confirm->add_pressed_callback([] { finish(true); });
    Button* cancel = e.context.create_element<Button>(row, "Cancel", ButtonStyle::Tertiary, 56);
    cancel->add_pressed_callback([] { finish(false); });

    e.modal->add_menu_action(MenuAction::Accept, [] { finish(true); }, "Open");
    e.modal->add_menu_action(MenuAction::Back, [] { finish(false); }, "Cancel");
    e.modal->add_menu_action(MenuAction::Toggle, [] { finish(false); }, "Cancel");
    e.context.set_autofocus_element(e.input);
    e.context.close();
    if (!open.is_null()) open.open();
}

void finish(bool ok) {
    PathEntry& e = entry();
    // An empty `done` means the request was already answered, so a second press does nothing.
    if (!e.done) return;
    PathEntryDone done = std::move(e.done);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly. This comes
    // before the callback runs, which lets the callback open a new entry.
    e.done = nullptr;
    std::string text = trimmed(e.input->get_text());
    with_context_open(e.context, [&] { e.modal->close(); });
    ContextId open = try_close_current_context();
    if (ok && !text.empty())
        done(true, std::filesystem::path(text));
    else
        done(false, {});
    // The callback may have destroyed the caller's context or left another one open; the old one
    // returns only if neither happened.
    if (!open.is_null() && context_exists(open) && peek_current_context().is_null()) open.open();
}

}  // namespace

void open_path_entry(const std::string& header, const std::string& body, PathEntryDone done) {
    PathEntry& e = entry();
    if (e.done) {
        // The earlier request gets its answer first.
        PathEntryDone earlier = std::move(e.done);
        e.done = nullptr;
        ContextId open = try_close_current_context();
        earlier(false, {});
        if (!open.is_null() && peek_current_context().is_null()) open.open();
    }
    // The modal pointer stays set when its context is destroyed, so the context is checked too
    // before the kept elements are reused.
    if (!e.modal || !context_exists(e.context)) build();
    e.done = std::move(done);
    with_context_open(e.context, [&] {
        e.header->set_text(header);
        e.body->set_text(body);
        e.input->set_text("");
        // When a new request replaces a waiting one, the modal is still open and only its texts
        // change.
        if (!e.modal->is_open()) e.modal->open();
    });
}

bool is_path_entry_open() {
    PathEntry& e = entry();
    // The modal is dereferenced last, once its context is known to exist.
    return e.modal && context_exists(e.context) && e.done && e.modal->is_open();
}

ContextId get_path_entry_context() { return entry().context; }

bool set_path_entry_text(const std::string& text) {
    if (!is_path_entry_open()) return false;
    PathEntry& e = entry();
    with_context_open(e.context, [&] { e.input->set_text(text); });
    return true;
}

// True means a request was answered, not that a path was given: blank text still reaches the
// callback as a refusal.
bool confirm_path_entry() {
    if (!is_path_entry_open()) return false;
    finish(true);
    return true;
}

bool cancel_path_entry() {
    if (!is_path_entry_open()) return false;
    finish(false);
    return true;
}

}  // namespace vuderuui
