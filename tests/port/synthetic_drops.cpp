#include "tests/port/synthetic_drops.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "common/log.h"
#include "port/frontend_setup.h"
#include "frontend/config_modal.h"
#include "frontend/config_page_controls.h"
#include "frontend/engine/controls.h"
#include "frontend/frontend_system.h"
#include "frontend/game_input_row.h"
#include "frontend/launcher_menu.h"
#include "frontend/widgets/binding_button.h"
#include "frontend/widgets/button.h"
#include "frontend/widgets/player_card.h"
#include "frontend/widgets/select.h"
#include "frontend/engine/context.h"
#include "input/game_inputs.h"
#include "frontend/modal.h"
#include "frontend/mod_menu.h"
#include "frontend/config_option_element.h"
#include "frontend/config_page_options_menu.h"
#include "frontend/mod_config_modal.h"
#include "frontend/mod_details_panel.h"
#include "frontend/path_entry.h"
#include "frontend/widgets/text_input.h"
#include "frontend/widgets/radio.h"
#include "frontend/prompt.h"
#include "frontend/ui_actions.h"
#include "frontend/ui_loop.h"
#include "frontend/ui_state.h"

namespace cvtest {
namespace {

constexpr auto kStepWait = std::chrono::seconds(60);

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t begin = 0;
    while (begin <= text.size()) {
        const size_t end = std::min(text.find(separator, begin), text.size());
        if (end > begin) parts.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return parts;
}

// Polls `done` until it holds, the wait is over or the program ends.
bool wait_until(const std::stop_token& stop, const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + kStepWait;
    while (!done()) {
        if (stop.stop_requested() || std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Runs `work` in the UI loop's next pass and waits for it.
bool on_next_ui_pass(const std::stop_token& stop, std::function<void()> work) {
    auto ran = std::make_shared<std::atomic<bool>>(false);
    vuderuui::queue_ui_action([ran, work = std::move(work)] {
        if (work) work();
        ran->store(true);
    });
    return wait_until(stop, [&] { return ran->load(); });
}

// Returns once a frame that holds what the menus did before the call has been
// presented. Passes run on one thread, one after another, and a pass that
// draws is presented before the next pass begins; but the pass that took an
// event may be one that only asks whether a frame is wanted, and the frame
// that draws it follows. The first pass begun after the call is at the latest
// that drawing pass (its actions run before it draws); the second begins after
// that frame's present.
void after_a_frame_drew_it(const std::stop_token& stop) {
    on_next_ui_pass(stop, nullptr);
    on_next_ui_pass(stop, nullptr);
}

std::string shown_prompt() {
    const std::optional<vuderuui::PromptState> prompt = vuderuui::get_open_prompt();
    return prompt ? prompt->header + "\n" + prompt->body : std::string();
}

void drop(const std::vector<std::string>& files) {
    SDL_Event event{};
    event.type = SDL_DROPBEGIN;
    SDL_PushEvent(&event);
    for (const std::string& file : files) {
        event = SDL_Event{};
        event.type = SDL_DROPFILE;
        event.drop.file = SDL_strdup(file.c_str());  // the window's handling frees it
        SDL_PushEvent(&event);
    }
    event = SDL_Event{};
    event.type = SDL_DROPCOMPLETE;
    SDL_PushEvent(&event);
}

// On the UI's thread: "on <tab>" for the settings' shown tab, else "hidden".
std::string shown_settings() {
    try {
        vuderuui::TabbedModal& modal = vuderuui::config::get_modal();
        const int selected = modal.get_selected_tab();
        if (vuderuui::is_context_shown(vuderuui::config::get_modal_context()) && selected >= 0)
            return "on " + modal.get_tabs()[static_cast<size_t>(selected)].id;
        return "hidden";
    } catch (const std::runtime_error&) {
        return "missing";
    }
}

// On the UI's thread: 'test: menus (step <n>): settings on <tab>|hidden, a list open|no list open'.
void say_menus(int number) {
    cvlog::log(cvlog::General, "test: menus (step %d): settings %s, %s", number, shown_settings().c_str(),
               docengine::ElementSelect::AnyOpen() ? "a list open" : "no list open");
}

// On the UI's thread: the launcher's options that show the pointer's hover and
// the keyboard's focus, by label ("none" when no option does).
struct LauncherLooks {
    std::string hovered, focused;
};
LauncherLooks launcher_looks() {
    LauncherLooks looks;
    vuderuui::LauncherMenu* launcher = vuderuui::get_launcher_menu();
    vuderuui::GameOptionsMenu* menu = launcher != nullptr ? launcher->get_game_options_menu() : nullptr;
    if (menu == nullptr) return looks;
    for (vuderuui::GameOption* option : menu->get_options()) {
        if (option->is_style_enabled("hover"))
            looks.hovered += (looks.hovered.empty() ? "" : ", ") + option->get_label_text();
        if (option->is_style_enabled("focus"))
            looks.focused += (looks.focused.empty() ? "" : ", ") + option->get_label_text();
    }
    return looks;
}

// On the UI's thread: the settings' shown tab and the prompt.
void say_step(int number, bool settled) {
    const std::string settings = shown_settings();
    std::string prompt = "no prompt";
    if (const std::optional<vuderuui::PromptState> p = vuderuui::get_open_prompt()) {
        std::string body = p->body;
        for (size_t at = body.find('\n'); at != std::string::npos; at = body.find('\n', at + 3))
            body.replace(at, 1, " | ");
        prompt = "prompt \"" + p->header + "\": " + body;
    }
    cvlog::log(cvlog::General, "test: drop step %d %s: settings %s, %s", number, settled ? "done" : "timed out",
               settings.c_str(), prompt.c_str());
}

// How far the shown prompt's text is scrolled, of how far it can be, and
// whether it still glides to where a key or notch sent it; false when no
// prompt is shown. On the UI's thread.
bool prompt_scroll(float& top, float& range, float* wider = nullptr, bool* gliding = nullptr) {
    const vuderuui::detail::PromptOverlay& p = vuderuui::frontend_system().prompt;
    if (p.body_label == nullptr || !vuderuui::get_open_prompt()) return false;
    const docengine::Element* body = p.body_label->get_rml_element();
    top = body->GetScrollTop();
    range = std::max(0.0f, body->GetScrollHeight() - body->GetClientHeight());
    if (wider != nullptr) *wider = std::max(0.0f, body->GetScrollWidth() - body->GetClientWidth());
    if (gliding != nullptr) {
        docengine::Vector2f target;
        *gliding = body->GetContext() != nullptr && body->GetContext()->GetSmoothScrollTarget(body, target);
    }
    return true;
}

// On the UI's thread: where the shown prompt's panel lies in the window, the
// top of its buttons, each shown button and how far its text is scrolled:
// 'test: prompt (step <n>): panel <x>,<y> <w>x<h>, buttons at <y>, button
// <x>,<y> <w>x<h> "<text>" ..., text scrolled <top> of <range>' (window
// pixels), and how much wider its text is than the box that shows it; or 'no
// prompt shown'.
void say_prompt(int number) {
    const vuderuui::detail::PromptOverlay& p = vuderuui::frontend_system().prompt;
    vuderuui::Element* panel = p.body_label != nullptr ? p.body_label->get_parent() : nullptr;
    if (panel == nullptr || p.button_row == nullptr || !vuderuui::get_open_prompt()) {
        cvlog::log(cvlog::General, "test: prompt (step %d): no prompt shown", number);
        return;
    }
    const auto at = [](float v) { return static_cast<int>(std::lround(v)); };
    std::string buttons;
    for (vuderuui::Element* button : {static_cast<vuderuui::Element*>(p.confirm_button),
                                      static_cast<vuderuui::Element*>(p.cancel_button)}) {
        if (button == nullptr || button->get_display() == vuderuui::Display::None) continue;
        const docengine::Element* b = button->get_rml_element();
        buttons += ", button " + std::to_string(at(button->get_absolute_left())) + "," +
                   std::to_string(at(button->get_absolute_top())) + " " + std::to_string(at(b->GetOffsetWidth())) +
                   "x" + std::to_string(at(b->GetOffsetHeight())) + " \"" + b->GetInnerText() + "\"";
    }
    float top = 0, range = 0, wider = 0;
    prompt_scroll(top, range, &wider);
    cvlog::log(cvlog::General,
               "test: prompt (step %d): panel %d,%d %dx%d, buttons at %d%s, text scrolled %d of %d, %d wider than "
               "its box",
               number, at(panel->get_absolute_left()), at(panel->get_absolute_top()), at(panel->get_client_width()),
               at(panel->get_client_height()), at(p.button_row->get_absolute_top()), buttons.c_str(), at(top),
               at(range), at(wider));
}

// What the first player card's profile select shows, on the UI's thread.
struct SelectShown {
    bool found = false, open = false, chosen_shown = false;
    int chosen = -1, count = 0;
    float scrolled = 0;
    std::string text;  // as it is said
};

SelectShown profile_select_shown() {
    SelectShown s;
    vuderuui::ConfigPageControls* page = vuderuui::current_controls_page();
    if (page == nullptr || page->get_player_cards().empty() || page->get_player_cards().front() == nullptr ||
        page->get_player_cards().front()->get_profile_select() == nullptr) {
        s.text = "no profile select shown";
        return s;
    }
    vuderuui::Select* select = page->get_player_cards().front()->get_profile_select();
    s.found = true;
    s.open = select->is_open();
    s.chosen = select->get_selected_index();
    s.count = static_cast<int>(select->get_option_elements().size());
    docengine::Element* list = select->get_child_by_tag("selectbox")->get_rml_element();
    docengine::Context* context = list->GetContext();
    const float window_w = context != nullptr ? static_cast<float>(context->GetDimensions().x) : 0;
    const float window_h = context != nullptr ? static_cast<float>(context->GetDimensions().y) : 0;
    const float lx = list->GetAbsoluteLeft(), ly = list->GetAbsoluteTop();
    const float lw = list->GetOffsetWidth(), lh = list->GetOffsetHeight();
    s.scrolled = list->GetScrollTop();
    if (s.chosen >= 0 && s.chosen < s.count) {
        const docengine::Element* option = select->get_option_elements()[s.chosen]->get_rml_element();
        const float top = option->GetAbsoluteTop(), bottom = top + option->GetOffsetHeight();
        s.chosen_shown = s.open && top >= ly - 0.5f && bottom <= ly + lh + 0.5f && top >= -0.5f &&
                         bottom <= window_h + 0.5f;
    }
    const auto at = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
    s.text = "select " + at(select->get_absolute_left()) + "," + at(select->get_absolute_top()) + " " +
             at(select->get_rml_element()->GetOffsetWidth()) + "x" + at(select->get_rml_element()->GetOffsetHeight()) +
             ", " + (s.open ? "open" : "closed") + ", list " + at(lx) + "," + at(ly) + " " + at(lw) + "x" + at(lh) +
             " in a window of " + at(window_w) + "x" + at(window_h) + ", chosen " + std::to_string(s.chosen) + " of " +
             std::to_string(s.count) + " " + (s.chosen_shown ? "shown" : "hidden") + ", scrolled " + at(s.scrolled);
    // Where the shown value is drawn: what of it lies past the select's right edge.
    const docengine::Element* value = select->get_child_by_tag("selectvalue")->get_rml_element();
    const float value_right = value->GetAbsoluteLeft() + value->GetOffsetWidth();
    const float select_right = select->get_absolute_left() + select->get_rml_element()->GetOffsetWidth();
    s.text += ", value past the select by " + at(std::max(0.0f, value_right - select_right));
    return s;
}

// What the mods page's Configure and a mod's configuration dialog show, on
// the UI's thread.
struct ConfigShown {
    bool open = false;
    int focused = -1;  // the focused option's place in the dialog, or -1
    std::string text;
};

ConfigShown config_shown() {
    ConfigShown c;
    const auto at = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
    const auto rect = [&](const docengine::Element* e) {
        return at(e->GetAbsoluteLeft()) + "," + at(e->GetAbsoluteTop()) + " " + at(e->GetOffsetWidth()) + "x" +
               at(e->GetOffsetHeight());
    };
    std::string configure = "none";
    vuderuui::with_mod_page([&](vuderuui::ModMenu& page) {
        if (page.get_details_panel() != nullptr && page.get_details_panel()->get_configure_button() != nullptr)
            configure = rect(page.get_details_panel()->get_configure_button()->get_rml_element());
    });
    c.text = "configure " + configure;
    vuderuui::Modal* modal = vuderuui::get_mod_config_modal();
    auto* options = modal != nullptr && modal->is_open() && !modal->body->get_children().empty()
                        ? dynamic_cast<vuderuui::ConfigPageOptionsMenu*>(modal->body->get_children()[0])
                        : nullptr;
    if (options == nullptr || options->get_option_elements().empty()) {
        c.text += ", dialog closed";
        return c;
    }
    c.open = true;
    // The options' list: the box that scrolls them.
    const docengine::Element* list = options->get_option_elements().front()->get_rml_element()->GetParentNode();
    const float top = list->GetAbsoluteTop(), bottom = top + list->GetClientHeight();
    const float left = list->GetAbsoluteLeft(), right = left + list->GetClientWidth();
    float choices_right = 0, names_left = 1e9f;
    const docengine::Element* focus = list->GetContext() != nullptr ? list->GetContext()->GetFocusElement() : nullptr;
    std::string focused = "none";
    bool inside = false;
    const auto& elements = options->get_option_elements();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const docengine::Element* row = elements[i]->get_rml_element();
        names_left = std::min(names_left, elements[i]->get_name_label()->get_rml_element()->GetAbsoluteLeft());
        if (auto* e = dynamic_cast<vuderuui::ConfigOptionEnum*>(elements[i]))
            for (vuderuui::RadioOption* choice : e->get_radio()->get_options()) {
                const docengine::Element* ce = choice->get_rml_element();
                choices_right = std::max(choices_right, ce->GetAbsoluteLeft() + ce->GetOffsetWidth());
            }
        for (const docengine::Element* f = focus; f != nullptr; f = f->GetParentNode())
            if (f == row) {
                c.focused = static_cast<int>(i);
                focused = elements[i]->get_option_id();
                const docengine::Element* control = focus;
                const float ct = control->GetAbsoluteTop(), cb = ct + control->GetOffsetHeight();
                inside = ct >= top - 0.5f && cb <= bottom + 0.5f;
                break;
            }
    }
    // How far the description's text reaches, and the dialog's panel.
    const docengine::Element* description = options->get_description()->get_rml_element();
    const float description_right =
        description->GetAbsoluteLeft() + std::max(description->GetOffsetWidth(), description->GetScrollWidth());
    const docengine::Element* panel = modal->panel->get_rml_element();
    const float dialog_right = panel->GetAbsoluteLeft() + panel->GetOffsetWidth();
    c.text += ", dialog open, list " + rect(list) + ", wider by " + at(std::max(0.0f, list->GetScrollWidth() - list->GetClientWidth())) +
              ", choices right " + at(choices_right) + " of " + at(right) + ", names left " + at(names_left) + " of " +
              at(left) + ", description past the dialog by " + at(std::max(0.0f, description_right - dialog_right)) +
              ", focused " + focused + (focused == "none" ? "" : inside ? " inside" : " outside");
    return c;
}

// What the mods page's details panel shows of the selected mod's description,
// on the UI's thread: empty until it shows one.
std::string details_shown() {
    std::string said;
    vuderuui::with_mod_page([&](vuderuui::ModMenu& page) {
        const vuderuui::ModDetailsPanel* details = page.get_details_panel();
        if (details == nullptr || details->get_description_label() == nullptr) return;
        const docengine::Element* panel = details->get_rml_element();
        const docengine::Element* label = details->get_description_label()->get_rml_element();
        const docengine::Element* text = label->GetFirstChild();
        if (panel->GetOffsetWidth() <= 0 || text == nullptr || !text->IsTextNode() || text->fragments().empty())
            return;
        // How far its text reaches: its lines as drawn, and the label's own box.
        float right = label->GetAbsoluteLeft() + std::max(label->GetOffsetWidth(), label->GetScrollWidth());
        for (const docengine::TextFragment& line : text->fragments())
            right = std::max(right, text->GetAbsoluteLeft() + line.x + line.width);
        const float panel_right = panel->GetAbsoluteLeft() + panel->GetOffsetWidth();
        const auto at = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
        said = "panel " + at(panel->GetAbsoluteLeft()) + "," + at(panel->GetAbsoluteTop()) + " " +
               at(panel->GetOffsetWidth()) + "x" + at(panel->GetOffsetHeight()) + ", description on " +
               std::to_string(text->fragments().size()) + " lines, past the panel by " +
               at(std::max(0.0f, right - panel_right));
    });
    return said;
}

// What the path entry dialog ("Open File") shows, on the UI's thread.
struct FieldShown {
    bool open = false;
    size_t characters = 0;
    std::string text;  // as it is said
};

FieldShown path_field_shown() {
    FieldShown f;
    const vuderuui::detail::PathEntry& e = vuderuui::frontend_system().path_entry;
    if (!vuderuui::is_path_entry_open() || e.input == nullptr || e.modal == nullptr || e.modal->panel == nullptr) {
        f.text = "no path entry shown";
        return f;
    }
    f.open = true;
    f.characters = e.input->get_text().size();
    const docengine::Element* input = e.input->get_rml_element();
    const docengine::Element* panel = e.modal->panel->get_rml_element();
    const docengine::LayoutBox& b = input->GetBox();
    const auto at = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
    const float x = input->GetAbsoluteLeft(), y = input->GetAbsoluteTop();
    f.text = "field " + at(x) + "," + at(y) + " " + at(input->GetOffsetWidth()) + "x" + at(input->GetOffsetHeight()) +
             ", content " + at(x + b.border[docengine::kLeft] + b.padding[docengine::kLeft]) + "," +
             at(y + b.border[docengine::kTop] + b.padding[docengine::kTop]) + " " +
             at(b.width - b.border[docengine::kLeft] - b.border[docengine::kRight] - b.padding[docengine::kLeft] -
                b.padding[docengine::kRight]) +
             "x" +
             at(b.height - b.border[docengine::kTop] - b.border[docengine::kBottom] - b.padding[docengine::kTop] -
                b.padding[docengine::kBottom]) +
             ", panel " + at(panel->GetAbsoluteLeft()) + "," + at(panel->GetAbsoluteTop()) + " " +
             at(panel->GetOffsetWidth()) + "x" + at(panel->GetOffsetHeight()) + ", " + std::to_string(f.characters) +
             " characters: " + e.input->get_text();
    return f;
}

void press_keys_one_by_one(const std::stop_token& stop, const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        press_key(key.c_str());
        // Taken from SDL's queue by the window's loop, then handled by a pass of
        // the UI, which moves the focus in the pass after.
        wait_until(stop, [] { return !SDL_HasEvents(SDL_KEYDOWN, SDL_KEYUP); });
        on_next_ui_pass(stop, nullptr);
        on_next_ui_pass(stop, nullptr);
    }
}

// Types `text` as a quick typist does, a key every 30 ms: each character's key
// down, its text and its key up, without waiting for the menus.
void type_text(const std::string& text) {
    for (const char c : text) {
        const SDL_Keycode key = static_cast<unsigned char>(c);
        SDL_Event down{};
        down.type = SDL_KEYDOWN;
        down.key.state = SDL_PRESSED;
        down.key.keysym.sym = key;
        down.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        SDL_PushEvent(&down);
        SDL_Event typed{};
        typed.type = SDL_TEXTINPUT;
        typed.text.text[0] = c;
        SDL_PushEvent(&typed);
        SDL_Event up = down;
        up.type = SDL_KEYUP;
        up.key.state = SDL_RELEASED;
        SDL_PushEvent(&up);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    cvlog::log(cvlog::General, "test game: typed %zu characters", text.size());
}

// Moves the mouse far enough (and back) for the menus to take the mouse as
// what the player uses.
void move_mouse() {
    for (const int at : {400, 40}) {
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.x = at;
        motion.motion.y = at;
        SDL_PushEvent(&motion);
    }
}

// The controls page's scrolled list: the box that shows its rows.
vuderuui::Element* controls_list(vuderuui::ConfigPageControls& page) {
    if (page.get_rows().empty()) return nullptr;
    vuderuui::Element* wrapper = page.get_rows().front()->get_parent();
    return wrapper != nullptr ? wrapper->get_parent() : nullptr;
}

bool row_focused(vuderuui::GameInputRow& row) {
    for (vuderuui::BindingButton* cell : row.get_binding_buttons())
        if (cell->is_pseudo_class_set("focus")) return true;
    return row.get_icon_button() != nullptr && row.get_icon_button()->is_pseudo_class_set("focus");
}

// On the UI's thread: which binding row has the focus, whether it lies inside
// the part of the page that shows rows (the list's box within the page's body),
// and which rows lie wholly inside it:
// 'test: controls (step <n>): focused <name> inside|outside; shown <name>, ...'.
void say_controls(int number) {
    vuderuui::ConfigPageControls* page = vuderuui::current_controls_page();
    vuderuui::Element* list = page != nullptr ? controls_list(*page) : nullptr;
    if (list == nullptr) {
        cvlog::log(cvlog::General, "test: controls (step %d): no binding rows shown", number);
        return;
    }
    const float top = std::max(list->get_absolute_top(), page->body->get_absolute_top());
    const float bottom = std::min(list->get_absolute_top() + list->get_client_height(),
                                  page->body->get_absolute_top() + page->body->get_client_height());
    std::string focused = "none", shown;
    bool inside_focused = false;
    for (vuderuui::GameInputRow* row : page->get_rows()) {
        if (row->get_parent()->get_display() == vuderuui::Display::None) continue;  // a hidden section
        const float row_top = row->get_absolute_top(), row_bottom = row_top + row->get_client_height();
        const bool inside = row_top >= top - 0.5f && row_bottom <= bottom + 0.5f;
        const std::string name = vuderuinput::get_game_input_name(row->get_input());
        if (inside) shown += (shown.empty() ? "" : ", ") + name;
        if (row_focused(*row)) {
            focused = name;
            inside_focused = inside;
        }
    }
    cvlog::log(cvlog::General, "test: controls (step %d): focused %s %s; shown %s", number, focused.c_str(),
               inside_focused ? "inside" : "outside", shown.c_str());
}

// On the UI's thread: the controls page's input names that take more lines
// than the shortest one: 'test: names (step <n>): on more lines <names>|none'.
void say_names(int number) {
    vuderuui::ConfigPageControls* page = vuderuui::current_controls_page();
    if (page == nullptr || page->get_rows().empty()) {
        cvlog::log(cvlog::General, "test: names (step %d): no binding rows shown", number);
        return;
    }
    std::vector<std::pair<std::string, float>> names;
    float one_line = 0.0f;
    for (vuderuui::GameInputRow* row : page->get_rows()) {
        if (row->get_parent()->get_display() == vuderuui::Display::None || row->get_children().empty()) continue;
        const float height = row->get_children().front()->get_client_height();  // the name's label
        if (height <= 0.0f) continue;
        one_line = one_line == 0.0f ? height : std::min(one_line, height);
        names.emplace_back(vuderuinput::get_game_input_name(row->get_input()), height);
    }
    std::string taller;
    for (const auto& [name, height] : names)
        if (height > one_line * 1.5f) taller += (taller.empty() ? "" : ", ") + name;
    cvlog::log(cvlog::General, "test: names (step %d): on more lines %s", number,
               taller.empty() ? "none" : taller.c_str());
}

// The mouse over the controls page's list, then the wheel turned `notches`
// towards the player (down the list).
void turn_wheel(const std::stop_token& stop, int notches) {
    float x = 0, y = 0;
    on_next_ui_pass(stop, [&] {
        vuderuui::ConfigPageControls* page = vuderuui::current_controls_page();
        vuderuui::Element* list = page != nullptr ? controls_list(*page) : nullptr;
        if (list == nullptr) return;
        x = list->get_absolute_left() + list->get_client_width() / 2;
        y = list->get_absolute_top() + list->get_client_height() / 2;
    });
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = static_cast<int>(x);
    motion.motion.y = static_cast<int>(y);
    SDL_PushEvent(&motion);
    for (int i = 0; i < notches; ++i) {
        SDL_Event wheel{};
        wheel.type = SDL_MOUSEWHEEL;
        wheel.wheel.y = -1;
        SDL_PushEvent(&wheel);
        wait_until(stop, [] { return !SDL_HasEvents(SDL_MOUSEMOTION, SDL_MOUSEWHEEL); });
        on_next_ui_pass(stop, nullptr);
    }
}

void run_steps(const std::stop_token& stop, const std::string& steps) {
    if (!wait_until(stop, [] { return vuderuui::has_ui_state() && vuderuui::is_any_context_shown(); })) return;
    on_next_ui_pass(stop, nullptr);
    int number = 0;
    uint64_t releases_at_field_line = 0;  // the menus' mouse button releases when a field step was said
    for (const std::string& step : split(steps, ';')) {
        ++number;
        if (step.rfind("file:", 0) == 0) {
            // The test's own change is made: the file it names is there.
            const std::filesystem::path flag = step.substr(5);
            const bool there = wait_until(stop, [&] { return std::filesystem::exists(flag); });
            cvlog::log(cvlog::General, "test: drop step %d: %s %s", number, flag.string().c_str(),
                       there ? "is there" : "did not come");
            continue;
        }
        if (step == "controls") {
            on_next_ui_pass(stop, nullptr);
            on_next_ui_pass(stop, [number] { say_controls(number); });
            continue;
        }
        if (step == "names") {
            on_next_ui_pass(stop, nullptr);
            on_next_ui_pass(stop, [number] { say_names(number); });
            continue;
        }
        if (step == "menus") {
            on_next_ui_pass(stop, nullptr);
            on_next_ui_pass(stop, [number] { say_menus(number); });
            continue;
        }
        if (step == "prompt") {
            on_next_ui_pass(stop, nullptr);
            on_next_ui_pass(stop, [number] { say_prompt(number); });
            continue;
        }
        // The launcher's options, once one shows the pointer's hover (the menus
        // took where the pointer is; at most a minute) and a frame drew it:
        // 'test: launcher (step <n>): hovered <labels>, focused <labels>' (each
        // "none" when no option shows it).
        if (step == "launcher:hovered") {
            LauncherLooks looks;
            wait_until(stop, [&] {
                on_next_ui_pass(stop, [&] { looks = launcher_looks(); });
                return !looks.hovered.empty();
            });
            on_next_ui_pass(stop, nullptr);
            on_next_ui_pass(stop, [&] { looks = launcher_looks(); });
            cvlog::log(cvlog::General, "test: launcher (step %d): hovered %s, focused %s", number,
                       looks.hovered.empty() ? "none" : looks.hovered.c_str(),
                       looks.focused.empty() ? "none" : looks.focused.c_str());
            continue;
        }
        // The first player card's profile select: 'test: select (step <n>): select
        // <x>,<y> <w>x<h>, open|closed, list <x>,<y> <w>x<h> in a window of
        // <w>x<h>, chosen <i> of <count> shown|hidden, scrolled <top>' (pixels;
        // "shown": the chosen entry lies in the open list and the window).
        // "select" says it at once; "select:open", "select:scrolled" and
        // "select:chosen=<i>" once it is open, its list scrolled, or its
        // choice at <i> or past it (at most a minute).
        if (step == "select" || step.rfind("select:", 0) == 0) {
            const std::string until = step == "select" ? "" : step.substr(7);
            SelectShown shown;
            wait_until(stop, [&] {
                on_next_ui_pass(stop, [&] { shown = profile_select_shown(); });
                if (until.empty()) return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                if (until == "open") return shown.open;
                if (until == "scrolled") return shown.scrolled >= 1;  // a pixel on: the wheel glides
                if (until.rfind("chosen=", 0) == 0) return shown.chosen >= std::stoi(until.substr(7));
                return true;
            });
            cvlog::log(cvlog::General, "test: select (step %d): %s", number, shown.text.c_str());
            continue;
        }
        // The mods page's Configure and a mod's configuration dialog: 'test:
        // config (step <n>): configure <x>,<y> <w>x<h>|none, dialog closed' or
        // '..., dialog open, list <x>,<y> <w>x<h>, wider by <n>, choices right
        // <x> of <x>, names left <x> of <x>, description past the dialog by <n>, focused
        // <option> inside|outside' (pixels; "inside": the focused control lies
        // in the list's shown part).
        // "config" says it at once; "config:open" once the dialog is open,
        // "config:focused=<i>" once the focus is on its option <i> or past it,
        // "config:focused<<i>" once it is on an option before <i>.
        if (step == "config" || step.rfind("config:", 0) == 0) {
            const std::string until = step == "config" ? "" : step.substr(7);
            ConfigShown shown;
            wait_until(stop, [&] {
                on_next_ui_pass(stop, [&] { shown = config_shown(); });
                if (until.empty()) return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                if (until == "open") return shown.open;
                if (until.rfind("focused=", 0) == 0) return shown.focused >= std::stoi(until.substr(8));
                if (until.rfind("focused<", 0) == 0)
                    return shown.focused >= 0 && shown.focused < std::stoi(until.substr(8));
                return true;
            });
            cvlog::log(cvlog::General, "test: config (step %d): %s", number, shown.text.c_str());
            continue;
        }
        // The mods page's details panel, once it shows a description: 'test:
        // details (step <n>): panel <x>,<y> <w>x<h>, description on <k> lines,
        // past the panel by <n>' (pixels).
        if (step == "details") {
            std::string said;
            wait_until(stop, [&] {
                on_next_ui_pass(stop, [&] { said = details_shown(); });
                return !said.empty();
            });
            on_next_ui_pass(stop, [&] { said = details_shown(); });
            cvlog::log(cvlog::General, "test: details (step %d): %s", number,
                       said.empty() ? "no description shown" : said.c_str());
            continue;
        }
        // The path entry dialog's text field: 'test: field (step <n>): field
        // <x>,<y> <w>x<h>, content <x>,<y> <w>x<h>, panel <x>,<y> <w>x<h>, <n>
        // characters: <text>' (window pixels: the field's border box, its
        // content box and the dialog's panel), or 'no path entry shown'. "field" says it
        // once the dialog is shown, "field:<n>" once its text holds <n>
        // characters or more, "field:clicked" once the menus have taken a mouse
        // button's release more than when the last field step was said (a
        // click the test made in the field; at most a minute), each after a
        // frame drew it.
        if (step == "field" || step.rfind("field:", 0) == 0) {
            const bool clicked = step == "field:clicked";
            const size_t wanted = step == "field" || clicked ? 0 : std::stoul(step.substr(6));
            FieldShown shown;
            wait_until(stop, [&] {
                on_next_ui_pass(stop, [&] { shown = path_field_shown(); });
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                if (clicked) return shown.open && vuderuui::taken_input().releases > releases_at_field_line;
                return shown.open && shown.characters >= wanted;
            });
            after_a_frame_drew_it(stop);
            releases_at_field_line = vuderuui::taken_input().releases;
            cvlog::log(cvlog::General, "test: field (step %d): %s", number, shown.text.c_str());
            continue;
        }
        if (step == "scrolled" || step == "scrolled:end" || step == "closed") {
            // Waits for the player: the prompt's text scrolled (to its end, at rest there), or the prompt closed.
            float top = 0, range = 0;
            bool open = true, gliding = false;
            wait_until(stop, [&] {
                on_next_ui_pass(stop, [&] { open = prompt_scroll(top, range, nullptr, &gliding); });
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                if (step == "closed") return !open;
                // Where the text came to rest: near its end a glide still moves it the last fraction
                // of a pixel, which the figures said would miss.
                if (step == "scrolled:end") return !open || (range >= 1 && top >= range - 0.5f && !gliding);
                return !open || top >= 1;  // a pixel on: the wheel glides
            });
            if (step == "closed")
                cvlog::log(cvlog::General, "test: prompt closed (step %d): %s", number, open ? "no" : "yes");
            else
                cvlog::log(cvlog::General, "test: prompt scrolled (step %d): text at %d of %d", number,
                           static_cast<int>(std::lround(top)), static_cast<int>(std::lround(range)));
            continue;
        }
        if (step.rfind("wheel:", 0) == 0) {
            turn_wheel(stop, std::stoi(step.substr(6)));
            on_next_ui_pass(stop, nullptr);
            continue;
        }
        // Steps that wait for nothing: the menus go on at their own pace.
        if (step.rfind("type:", 0) == 0 || step.rfind("press:", 0) == 0 || step == "mouse") {
            if (step == "mouse") move_mouse();
            else if (step[0] == 't') type_text(step.substr(5));
            else press_keys_one_by_one(stop, split(step.substr(6), ','));
            wait_until(stop, [] { return !SDL_HasEvents(SDL_KEYDOWN, SDL_TEXTINPUT) && !SDL_HasEvent(SDL_MOUSEMOTION); });
            on_next_ui_pass(stop, nullptr);
            on_next_ui_pass(stop, nullptr);
            continue;
        }
        const std::string before = shown_prompt();
        const int updates = vuderuui::mod_list_updates_requested();
        if (step.rfind("keys:", 0) == 0)
            press_keys_one_by_one(stop, split(step.substr(5), ','));
        else
            drop(split(step, '|'));
        const bool settled = wait_until(stop, [&] {
            const std::optional<vuderuui::PromptState> prompt = vuderuui::get_open_prompt();
            if (prompt && prompt->header == "Installing Mods") return false;
            return shown_prompt() != before || vuderuui::mod_list_updates_requested() != updates;
        });
        if (stop.stop_requested()) return;
        // The mods page refreshes at its update in the pass after the request.
        on_next_ui_pass(stop, nullptr);
        on_next_ui_pass(stop, [number, settled] { say_step(number, settled); });
    }
}

}  // namespace

void start_drop_steps(const char* steps) {
    // Stopped and joined with the test switches, before the menus it reads go.
    cv::frontend::keep_test_switch_thread(
        std::jthread([text = std::string(steps)](std::stop_token stop) { run_steps(stop, text); }));
}

}  // namespace cvtest
