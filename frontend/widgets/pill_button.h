#pragma once
// A rounded button with an optional icon and an optional text.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/widgets/button.h"

namespace vuderuui {

class PillButton : public Element {
public:
    PillButton(ResourceId id, Element* parent, std::string_view text, const std::string& icon_src, ButtonStyle style,
               int size);
    void process_event(const Event& event) override;
    std::string get_type_name() const override { return "PillButton"; }

    void add_pressed_callback(std::function<void()> callback);
    void set_style(ButtonStyle style);
    Svg* get_icon() const { return icon_; }
    Label* get_label() const { return label_; }

private:
    void set_icon_color(ThemeColor color);

    ButtonStyle style_;
    int size_;
    Style hover_style_{ResourceId()};
    Style focus_style_{ResourceId()};
    Style disabled_style_{ResourceId()};
    Style hover_disabled_style_{ResourceId()};
    std::vector<std::function<void()>> pressed_callbacks_;
    Svg* icon_ = nullptr;
    Label* label_ = nullptr;
    bool attached_ = false;
};

}  // namespace vuderuui
