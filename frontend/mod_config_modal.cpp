/*
 * Fills one shared modal with the options of a chosen mod and saves them when it closes. The
 * modal, its "Back" button and the id of the mod on show live in the shared pages state, which is
 * how the close callback, called without arguments, finds its mod. ensure_mod_config_modal has to
 * come first; opening then stores the id that both ways of saving, on close and at the menus' end,
 * look up again.
 */
#include "frontend/mod_config_modal.h"

#include <mutex>
#include <utility>

#include "frontend/config_page_options_menu.h"
#include "frontend/mod_menu.h"
#include "frontend/renderer/texture_packs.h"
#include "frontend/ui_context.h"
#include "frontend/widgets/button.h"
#include "frontend/widgets/config_page.h"
#include "frontend/widgets/label.h"
#include "runtime/mods/mod_registry.h"
#include "frontend/frontend_system.h"
#include "common/log.h"
#include "common/printable.h"
#include "os/errors.h"

namespace vuderuui {
namespace {


// Looks the mod up afresh by the stored id; when it has no configuration, nothing is saved,
// focused or switched.
void on_modal_closed() {
    vuderu::config::Config* config = vuderu::mods::get_mod_config(detail::pages_state().mod_config_id);
    if (!config) return;
    config->apply_and_save();
    focus_mod_configure_button();
    // Runs after the save and stops at the first option accepted as a texture-pack option, so at
    // most one option switches the pack.
    for (const vuderu::config::ConfigOption& option : config->get_config_schema().options)
        if (apply_texture_pack_option(detail::pages_state().mod_config_id, option, config->get_option_value(option.id))) break;
}

}  // namespace

void save_open_mod_config_at_end() {
    Modal* modal = nullptr;
    {
        // The modal goes with the menus' contexts: a start of the menus after
        // this one makes its own.
        std::lock_guard lock(detail::pages_state().mod_config_mutex);
        modal = std::exchange(detail::pages_state().mod_config_modal, nullptr);
        detail::pages_state().mod_config_back = nullptr;
    }
    // The order of the tests matters: is_open reads the modal, which is gone once its context is.
    if (!modal || !context_exists(modal->context) || !modal->is_open()) return;
    const std::string& mod_id = detail::pages_state().mod_config_id;
    vuderu::config::Config* config = vuderu::mods::get_mod_config(mod_id);
    if (!config) return;
    const std::string file = cvlog::printable(config->get_file_path().string());
    if (config->apply_and_save()) {
        cvlog::log(cvlog::Frontend, "the menus end: the configuration of mod %s saved in %s",
                   cvlog::printable(mod_id).c_str(), file.c_str());
        return;
    }
    n64os::report_error("The configuration of mod " + cvlog::printable(mod_id) +
                        " could not be saved as the program ended: writing \"" + file +
                        "\" failed. It still holds the configuration saved before.");
}

// The lock covers both the test and the creation, so two threads cannot each make a modal.
void ensure_mod_config_modal() {
    std::lock_guard lock(detail::pages_state().mod_config_mutex);
    if (!detail::pages_state().mod_config_modal) detail::pages_state().mod_config_modal = create_modal(ModalType::Default);
}

Modal* get_mod_config_modal() { return detail::pages_state().mod_config_modal; }
Element* get_mod_config_back_button() { return detail::pages_state().mod_config_back; }

void open_mod_config_modal(ContextId page_context, const std::string& mod_id, const std::string& name) {
    Modal* modal = detail::pages_state().mod_config_modal;
    vuderu::config::Config* config = vuderu::mods::get_mod_config(mod_id);
    if (!modal || !config) return;
    // The page's context stays closed while the modal's is open for creating elements; the two
    // swap back before the modal is shown.
    page_context.close();
    ContextId context = modal->context;
    context.open();
    detail::pages_state().mod_config_id = mod_id;
    modal->set_on_close_callback(&on_modal_closed);

    Element* content = modal->header->left;
    content->set_padding(16);
    content->set_padding_left(20);
    content->set_gap(24);
    content->set_flex(1, 1, 100, Unit::Percent);
    content->clear_children();
    Button* back = context.create_element<Button>(content, "Back", ButtonStyle::Secondary, 48);
    back->add_pressed_callback([modal] { modal->close(); });
    detail::pages_state().mod_config_back = back;
    // The Back action takes two steps: from an option it moves the focus to the button, and from
    // the button it closes the modal.
    modal->add_menu_action(
        MenuAction::Back,
        [modal, back, context]() mutable {
            if (context.get_focused_element() == back)
                modal->close();
            else
                back->focus();
        },
        "");
    // A mod's name may be one long word: it breaks inside the header.
    context.create_element<Label>(content, name, LabelStyle::Large)->set_overflow_wrap(OverflowWrap::Anywhere);

    modal->body->clear_children();
    context.create_element<ConfigPageOptionsMenu>(modal->body, *config, false);
    context.close();
    page_context.open();

    modal->open();
    back->focus();
}

// The answer tells whether the option is a texture-pack option, not whether anything switched: a
// valid Enum option given a bool value returns true and leaves the pack alone.
bool apply_texture_pack_option(const std::string& mod_id, const vuderu::config::ConfigOption& option,
                               const vuderu::config::ConfigValue& value) {
    if (!renderer::validate_texture_pack_option(option, true)) return false;
    const bool is_bool = option.type == vuderu::config::ConfigOptionType::Bool && std::holds_alternative<bool>(value);
    const bool is_enum =
        option.type == vuderu::config::ConfigOptionType::Enum && std::holds_alternative<uint32_t>(value);
    if (is_bool || is_enum) {
        if (renderer::texture_pack_option_is_on(value))
            renderer::secondary_enable_texture_pack(mod_id);
        else
            renderer::secondary_disable_texture_pack(mod_id);
    }
    return true;
}

}  // namespace vuderuui
