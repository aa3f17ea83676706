#pragma once
// One player slot of a multiplayer game: a square box with the icon of the
// device the player uses. The full card (controls page) adds a title, the
// player's input profile as a select and an "Edit Profile" button; the compact
// card (assign-players modal) shows a "P<n>" tag and, while players are being
// assigned, who is awaited, who is still to come and who just joined.

#include <cstdint>
#include <functional>
#include <string>

#include "frontend/element.h"

namespace vuderuui {

class Button;
class Label;
class PillButton;
class Select;
class Svg;

// The icon a card shows.
enum class PlayerCardIcon : int { None = 0, Keyboard = 1, Controller = 2, Waiting = 3, Awaited = 4 };

class PlayerCard : public Element {
public:
    PlayerCard(ResourceId id, Element* parent, int player, bool compact);
    void process_event(const Event& event) override;
    std::string get_type_name() const override { return "PlayerCard"; }

    void update_device_icon();
    // The per-frame refresh while the assign-players modal is open.
    void update_assignment_look();
    void show_add_keyboard_pill();

    PlayerCardIcon get_icon_kind() const { return icon_kind_; }
    Svg* get_icon() const { return icon_; }
    Label* get_title() const { return title_; }
    Select* get_profile_select() const { return select_; }
    Button* get_edit_button() const { return edit_button_; }
    PillButton* get_add_keyboard_pill() const { return pill_; }

    bool focus_edit_on_update = false;
    std::function<void(int player, int profile)> profile_changed_callback;
    std::function<void(int player)> edit_profile_callback;

private:
    void build_profile_choices();

    int player_;
    bool compact_;
    PlayerCardIcon icon_kind_ = PlayerCardIcon::None;
    bool was_awaited_ = false;
    bool own_focus_ = false;
    Element* box_ = nullptr;
    Svg* icon_ = nullptr;
    Label* tag_ = nullptr;
    Label* title_ = nullptr;
    Select* select_ = nullptr;
    Button* edit_button_ = nullptr;
    PillButton* pill_ = nullptr;
};

// The value of the profile choice that creates a keyboard player's own profile
// when picked (it is not created by showing the card).
inline constexpr const char* kNewKeyboardProfileValue = "new";

}  // namespace vuderuui
