// Test steps made through the mod page's own handlers: focus and click events
// on its rows, toggle and buttons, drag events on a row, a click on an option
// of the configuration dialog, the dialog opened.
#include <algorithm>
#include <cstdlib>

#include "frontend/config_option_element.h"
#include "frontend/config_page_options_menu.h"
#include "frontend/mod_config_modal.h"
#include "frontend/mod_menu.h"
#include "frontend/ui_context.h"

namespace vuderuui {
namespace {

// The result indexes both get_mods() and get_mod_rows(), which run in the same order; -1 means the
// id is not listed.
int32_t row_of(const ModMenu& page, const std::string& mod_id) {
    const auto& mods = page.get_mods();
    const auto it = std::find_if(mods.begin(), mods.end(), [&](const auto& m) { return m.mod_id == mod_id; });
    return it == mods.end() ? -1 : static_cast<int32_t>(it - mods.begin());
}

void click(Element* element) { element->handle_event(Event::click_event(0, 0)); }

// Selects by sending the row a focus event, so the page's own handler updates the details panel.
// The other steps call this first because the panel's toggle and buttons act on the selected mod.
// `error` is written only on failure.
bool select_row(ModMenu& page, const std::string& mod_id, std::string& error) {
    const int32_t row = row_of(page, mod_id);
    if (row < 0) {
        error = "no mod \"" + mod_id + "\" in the list";
        return false;
    }
    page.get_mod_rows()[static_cast<size_t>(row)]->handle_event(Event::focus_event(true));
    return true;
}

bool toggle(ModMenu& page, const std::string& mod_id, std::string& error) {
    if (!select_row(page, mod_id, error)) return false;
    Toggle* toggle = page.get_details_panel()->get_enable_toggle();
    // Checked here so that a locked toggle is reported as a failed step instead of a click without
    // effect.
    if (!toggle->is_enabled()) {
        error = "the toggle of \"" + mod_id + "\" is locked";
        return false;
    }
    click(toggle);
    return true;
}

bool move(ModMenu& page, const std::string& mod_id, const std::string& position, std::string& error) {
    const int32_t row = row_of(page, mod_id);
    const size_t target = std::strtoul(position.c_str(), nullptr, 10);
    // Both ends of the move are checked before the first drag event, so a refused step never
    // leaves a drag half done.
    if (row < 0 || target >= page.get_mod_rows().size()) {
        error = "no mod \"" + mod_id + "\" or no position " + position;
        return false;
    }
    ModEntryButton* dragged = page.get_mod_rows()[static_cast<size_t>(row)];
    dragged->handle_event(Event::drag_event(0, 0, DragPhase::Start));
    // Filled by drag_start, so it can be read only after the Start event.
    const std::vector<float>& tops = page.get_row_tops();
    // Start was sent at y 0, so this y is the whole distance moved and puts the copy's top on the
    // target row's top. With tops 0, 136 and 272, moving row 2 to position 0 sends -272.
    dragged->handle_event(Event::drag_event(0, tops[target] - tops[static_cast<size_t>(row)], DragPhase::Move));
    // The coordinates do not matter here: drag_end uses the drop index left by the last Move.
    dragged->handle_event(Event::drag_event(0, 0, DragPhase::End));
    return true;
}

// The dialog has a context of its own, and a thread works in one open context at a time. The
// page's context is therefore closed while the option is looked up and clicked, then reopened,
// because with_mod_page expects it open when this returns.
bool flip_option(ModMenu& page, const std::string& mod_id, const std::string& option_id, std::string& error) {
    if (!select_row(page, mod_id, error)) return false;
    Button* configure = page.get_details_panel()->get_configure_button();
    if (!configure->is_enabled()) {
        error = "\"" + mod_id + "\" has no options";
        return false;
    }
    click(configure);
    Modal* modal = get_mod_config_modal();
    ContextId page_context = page.get_context();
    page_context.close();
    modal->context.open();
    // The options menu is expected as the body's first child. An empty body, another element type,
    // an unknown id or an option that is not a Bool all end with `row` null.
    auto* options = modal->body->get_children().empty()
                        ? nullptr
                        : dynamic_cast<ConfigPageOptionsMenu*>(modal->body->get_children()[0]);
    auto* row = options ? dynamic_cast<ConfigOptionBool*>(options->get_option_element(option_id)) : nullptr;
    if (row) click(row->get_toggle());
    modal->context.close();
    page_context.open();
    // Clicked even when the option was not found, so a failed step does not leave the dialog open.
    click(get_mod_config_back_button());
    if (!row) error = "no Bool option \"" + option_id + "\" in the dialog of \"" + mod_id + "\"";
    return row != nullptr;
}

// "Configure" clicked: the dialog is left open for what comes next.
bool configure(ModMenu& page, const std::string& mod_id, std::string& error) {
    if (!select_row(page, mod_id, error)) return false;
    Button* button = page.get_details_panel()->get_configure_button();
    if (!button->is_enabled()) {
        error = "\"" + mod_id + "\" has no options";
        return false;
    }
    click(button);
    return true;
}

// What the details panel shows of the selected mod, as its texts stand after
// the context's queued changes.
bool show(ModMenu& page, const std::string& mod_id, std::string& message) {
    // `message` serves both outcomes: the reason if the mod is not listed, otherwise the
    // description built below.
    if (!select_row(page, mod_id, message)) return false;
    page.get_context().process_updates();
    const ModDetailsPanel& panel = *page.get_details_panel();
    Label* requirement = panel.get_requirement_label();
    message = std::string(panel.get_enable_toggle()->is_checked() ? "on" : "off") +
              (panel.get_enable_toggle()->is_enabled() ? ", free" : ", locked") + ", requirement \"" +
              (requirement->get_display() == Display::None ? "" : requirement->get_rml_element()->GetInnerText()) +
              "\"";
    return true;
}

}  // namespace

bool run_mod_menu_test_step(const std::string& step, std::string& message) {
    // Only the first colon splits off the verb, so "option:a:b" leaves "a:b" to be split again.
    // Without a colon the whole step is the verb and `rest` is empty.
    const size_t colon = step.find(':');
    const std::string verb = step.substr(0, colon);
    const std::string rest = colon == std::string::npos ? "" : step.substr(colon + 1);
    bool done = false;
    // Stands as the answer if with_mod_page finds no page and never runs the work; otherwise it is
    // cleared below.
    message = "no mod page";
    with_mod_page([&](ModMenu& page) {
        const size_t at = rest.find('@');
        const size_t sep = rest.find(':');
        message.clear();
        if (verb == "show")
            done = show(page, rest, message);
        else if (verb == "configure")
            done = configure(page, rest, message);
        else if (verb == "toggle")
            done = toggle(page, rest, message);
        else if (verb == "move" && at != std::string::npos)
            done = move(page, rest.substr(0, at), rest.substr(at + 1), message);
        else if (verb == "option" && sep != std::string::npos)
            done = flip_option(page, rest.substr(0, sep), rest.substr(sep + 1), message);
        else
            message = "not a step: \"" + step + "\"";
    });
    return done;
}

}  // namespace vuderuui
