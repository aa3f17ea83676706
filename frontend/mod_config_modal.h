#pragma once
// The dialog behind "Configure": one modal of its own context, made with the
// first mod page and refilled at every opening with "Back", the mod's name and
// the options page of its configuration. Closing it applies and saves the
// values of the mod it was opened for, focuses "Configure" again and switches
// that mod's texture pack by its "_vuderu_texture_pack_enabled" option.

#include <string>

#include "frontend/modal.h"
#include "runtime/config.h"

namespace vuderuui {

// Creates the shared modal once; needs no context open on the calling thread.
void ensure_mod_config_modal();
// The shared modal, or null before the first page.
Modal* get_mod_config_modal();
// The "Back" button of the modal's last filling, or null.
Element* get_mod_config_back_button();

// Fills and opens the modal for `mod_id` (display name `name`); the page's
// context `page_context` is open on entry and again on return.
void open_mod_config_modal(ContextId page_context, const std::string& mod_id, const std::string& name);

// As the menus end: an open dialog is closed as its close would close it, its
// values saved (the texture pack is left as it is). The modal goes with the
// menus' contexts; the next start of the menus makes its own.
void save_open_mod_config_at_end();

// Switches the texture pack of `mod_id` by `option` when it is a valid
// texture-pack option (a misdeclared one is reported); true when it was one.
bool apply_texture_pack_option(const std::string& mod_id, const vuderu::config::ConfigOption& option,
                               const vuderu::config::ConfigValue& value);

}  // namespace vuderuui
