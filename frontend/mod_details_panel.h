#pragma once
// The right-hand part of the mod page: the selected mod's thumbnail, name,
// version, authors and description, the toggle that enables it, the line that
// says why the toggle is locked, and "Configure". The page fills it and hears
// the toggle and the button through two callbacks; it never asks the loader.

#include <cstdint>
#include <functional>
#include <string>

#include "frontend/element.h"
#include "frontend/widgets/button.h"
#include "frontend/widgets/container.h"
#include "frontend/widgets/label.h"
#include "frontend/widgets/toggle.h"
#include "runtime/mods/mod_registry.h"

namespace vuderuui {

// The mods page's body text: a mod's authors and description, and what the
// folder holds that could not be opened.
constexpr LabelStyle kModPageBodyText = LabelStyle::Large;

// "Authors:" then " A" for the first and ", B" for every later author.
std::string mod_authors_text(const std::vector<std::string>& authors);

class ModDetailsPanel : public Element {
public:
    ModDetailsPanel(ResourceId id, Element* parent);
    std::string get_type_name() const override { return "ModDetailsPanel"; }

    void set_mod_details(const vuderu::mods::ModDetails& details, const std::string& thumbnail_src, bool enabled,
                         bool can_toggle, bool locked, bool has_options, int32_t reason);
    void disable_toggle();
    void set_mod_toggled_callback(std::function<void(bool)> callback) { mod_toggled_callback_ = std::move(callback); }
    void set_configure_pressed_callback(std::function<void()> callback) {
        configure_pressed_callback_ = std::move(callback);
    }

    const vuderu::mods::ModDetails& get_details() const { return details_; }
    Image* get_thumbnail() const { return thumbnail_; }
    Label* get_title_label() const { return title_label_; }
    Label* get_version_label() const { return version_label_; }
    Label* get_authors_label() const { return authors_label_; }
    Label* get_description_label() const { return description_label_; }
    Toggle* get_enable_toggle() const { return enable_toggle_; }
    Label* get_requirement_label() const { return requirement_label_; }
    Button* get_configure_button() const { return configure_button_; }

private:
    vuderu::mods::ModDetails details_;
    Container* header_ = nullptr;
    Container* thumbnail_frame_ = nullptr;
    Image* thumbnail_ = nullptr;
    Container* text_column_ = nullptr;
    Label* title_label_ = nullptr;
    Label* version_label_ = nullptr;
    ScrollContainer* body_ = nullptr;
    Label* authors_label_ = nullptr;
    Label* description_label_ = nullptr;
    Container* footer_ = nullptr;
    Container* toggle_row_ = nullptr;
    Toggle* enable_toggle_ = nullptr;
    Label* requirement_label_ = nullptr;
    Button* configure_button_ = nullptr;
    std::function<void(bool)> mod_toggled_callback_;
    std::function<void()> configure_pressed_callback_;
};

}  // namespace vuderuui
