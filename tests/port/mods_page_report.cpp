/*
 * Tells a test, through the log, what the settings' mods page looks like now. A thread polls in a
 * loop: it queues an action that builds one line of text on the UI's thread, waits for it, and
 * logs the line when it is not empty and differs from the last one logged. The menus' elements are
 * touched only inside that action; the two threads share just the line and a flag that says it is
 * ready.
 */
#include "tests/port/mods_page_report.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "common/log.h"
#include "frontend/engine/context.h"
#include "frontend/engine/element.h"
#include "port/frontend_setup.h"
#include "frontend/config_modal.h"
#include "frontend/mod_config_modal.h"
#include "frontend/mod_menu.h"
#include "frontend/prompt.h"
#include "frontend/modal.h"
#include "frontend/ui_actions.h"
#include "frontend/ui_context.h"
#include "frontend/ui_loop.h"
#include "frontend/widgets/tab_set.h"

namespace cvtest {
namespace {

// Left, top, width and height, each rounded to the nearest pixel: 10.6 becomes 11. The text holds
// no space, because the reader of the line takes all that follows a field's last space as its
// value.
std::string box(const vuderuui::Element* e) {
    if (e == nullptr) return "none";
    const auto at = [](float v) { return static_cast<int>(std::lround(v)); };
    char text[64];
    std::snprintf(text, sizeof text, "%d,%d,%d,%d", at(e->get_absolute_left()), at(e->get_absolute_top()),
                  at(e->get_client_width()), at(e->get_client_height()));
    return text;
}

// The focus may sit on an ancestor, so the walk goes up through the parents; a null element is
// never focused.
bool focused(const vuderuui::Element* e) {
    for (; e != nullptr; e = e->get_parent())
        if (e->is_pseudo_class_set("focus")) return true;
    return false;
}

// On the UI's thread: the line, or empty while no page is shown.
std::string describe() {
    // Stays empty on every early return below, and report() logs nothing for an empty line.
    std::string line;
    vuderuui::with_mod_page([&](vuderuui::ModMenu& page) {
        vuderuui::Modal* settings = nullptr;
        try {
            settings = &vuderuui::config::get_modal();
        } catch (const std::runtime_error&) {
            return;
        }
        // A page without height is not laid out on the screen, even with the settings open.
        if (!settings->is_open() || page.get_client_height() <= 0) return;
        vuderuui::ModDetailsPanel* details = page.get_details_panel();
        const auto& rows = page.get_mod_rows();
        std::string focus = "none";
        // The first match wins: once `focus` is no longer "none", this loop and the checks after
        // it leave it alone. Rows come first, then the buttons in their order, then the tab.
        for (size_t i = 0; i < rows.size() && focus == "none"; ++i)
            if (rows[i]->is_pseudo_class_set("focus")) focus = "row " + std::to_string(i);
        const std::pair<const vuderuui::Element*, const char*> buttons[] = {
            {page.get_install_button(), "install"},
            {page.get_refresh_button(), "refresh"},
            {page.get_open_folder_button(), "open"},
            {details->get_enable_toggle(), "toggle"},
            {details->get_configure_button(), "configure"}};
        for (const auto& [element, name] : buttons)
            if (focus == "none" && focused(element)) focus = name;
        vuderuui::TabbedModal& tabbed = vuderuui::config::get_modal();
        const int selected_tab = tabbed.get_selected_tab();
        // Null when there is no tab set or the index lies outside it; focused() then says false
        // and box() says "none".
        const vuderuui::Element* tab =
            tabbed.get_tab_set() != nullptr && selected_tab >= 0 &&
                    selected_tab < static_cast<int>(tabbed.get_tab_set()->get_tabs().size())
                ? tabbed.get_tab_set()->get_tabs()[static_cast<size_t>(selected_tab)]
                : nullptr;
        if (focus == "none" && focused(tab)) focus = "tab";
        const vuderuui::Element* list = page.get_list_scroll();
        const vuderuui::Element* failures = page.get_failures();
        const vuderuui::Modal* dialog = vuderuui::get_mod_config_modal();
        char window[48];
        std::snprintf(window, sizeof window, "%d,%d", static_cast<int>(std::lround(settings->get_client_width())),
                      static_cast<int>(std::lround(settings->get_client_height())));
        // Field names and separators are a contract with parse_page_report(): fields end at ";",
        // and a name may hold spaces but a value may not. "focus row 3" is read as the name "focus
        // row" with the value 3.
        line = std::string("window ") + window + "; panel " + box(settings->panel) + "; page " + box(&page) +
               "; install " + box(page.get_install_button()) + "; refresh " + box(page.get_refresh_button()) +
               "; open " + box(page.get_open_folder_button()) + "; toggle " + box(details->get_enable_toggle()) +
               "; configure " + box(details->get_configure_button()) + "; list " + box(list) + "; failures " +
               (failures->get_display() == vuderuui::Display::None ? std::string("none") : box(failures)) +
               "; rows " + std::to_string(rows.size()) + "; last row " +
               (rows.empty() ? std::string("none") : box(rows.back())) + "; first row " +
               (rows.empty() ? std::string("none") : box(rows.front())) + "; focus " + focus + "; scroll " +
               std::to_string(static_cast<int>(std::lround(list->get_scroll_top()))) + "; dialog " +
               (dialog != nullptr && dialog->is_open() ? "open" : "closed");
        // What the menus have taken of the player's input by now, and whether
        // the list still glides to where a notch, key or click sent it.
        const vuderuui::TakenInput taken = vuderuui::taken_input();
        docengine::Vector2f target;
        const docengine::Element* scroller = list->get_rml_element();
        // Only the answer counts, the target itself is not used. A list without an element or a
        // context reads as "glide off".
        const bool gliding = scroller != nullptr && scroller->GetContext() != nullptr &&
                             scroller->GetContext()->GetSmoothScrollTarget(scroller, target);
        line += "; keys " + std::to_string(taken.keys) + "; notches " + std::to_string(taken.notches) +
                "; presses " + std::to_string(taken.presses) + "; releases " + std::to_string(taken.releases) +
                "; glide " + (gliding ? "on" : "off") + "; prompt " + (vuderuui::is_prompt_open() ? "open" : "closed") +
                "; selected tab " + box(tab);
    });
    return line;
}

void report(const std::stop_token& stop) {
    std::string last;
    while (!stop.stop_requested()) {
        if (vuderuui::has_ui_state()) {
            // Shared with the action, which may still run after the wait below has given up; it
            // then writes to memory it keeps alive itself.
            auto line = std::make_shared<std::string>();
            auto ran = std::make_shared<std::atomic<bool>>(false);
            vuderuui::queue_ui_action([line, ran] {
                *line = describe();
                // Set after the line is written, so a poller that sees true also sees the whole
                // line.
                ran->store(true);
            });
            const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            // A stop request ends the wait too, so joining this thread does not hang on a UI that
            // no longer runs its actions.
            while (!ran->load() && !stop.stop_requested() && std::chrono::steady_clock::now() < limit)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // Without `ran` the line is not read, as the UI's thread may be writing it at that
            // moment.
            if (ran->load() && !line->empty() && *line != last) {
                cvlog::log(cvlog::General, "test: mods page: %s", line->c_str());
                last = *line;
            }
        }
        // A state that comes and goes between two polls is not logged.
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
}

}  // namespace

void start_mods_page_report() {
    // Stopped and joined with the test switches, before the menus it reads go.
    cv::frontend::keep_test_switch_thread(std::jthread([](std::stop_token stop) { report(stop); }));
}

}  // namespace cvtest
