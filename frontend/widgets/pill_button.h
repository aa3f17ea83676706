/*
 * Adds two optional children to ButtonBase and overrides its hooks for theme colour and lit state.
 */
#pragma once
// A rounded button with an optional icon and an optional text.

#include <string>
#include <string_view>

#include "frontend/widgets/button.h"

namespace vuderuui {

class PillButton : public ButtonBase {
public:
    PillButton(ResourceId id, Element* parent, std::string_view text, const std::string& icon_src, ButtonStyle style,
               int size);
    std::string get_type_name() const override { return "PillButton"; }

    Svg* get_icon() const { return icon_; }
    Label* get_label() const { return label_; }

protected:
    void apply_theme_style(ThemeColor color, bool plain) override;
    void set_lit(bool lit) override;

private:
    // Stays null when the icon path is empty, as `label_` does for an empty text, so users of the
    // getters must check.
    Svg* icon_ = nullptr;
    Label* label_ = nullptr;
};

}  // namespace vuderuui
