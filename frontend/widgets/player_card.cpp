/*
 * Builds a player's card and keeps it in step with the input system's player assignments. The
 * constructor makes the box and icon for both forms, then the profile select and edit button for
 * the full card alone. update_device_icon derives the icon kind from the assignment, and
 * update_assignment_look calls it before adding rotation, colours, the joining flash and the
 * keyboard pill. Profile choices and edit presses leave through the two public callbacks.
 */
#include "frontend/widgets/player_card.h"

#include <charconv>
#include <set>
#include <vector>

#include "frontend/ui_context.h"
#include "frontend/widgets/button.h"
#include "frontend/widgets/label.h"
#include "frontend/widgets/pill_button.h"
#include "frontend/widgets/select.h"
#include "input/player_assignment.h"
#include "input/player_slots.h"
#include "input/profiles.h"
#include "os/clock.h"

namespace vuderuui {
namespace {

using vuderuinput::InputDevice;

// Guards the casts to uint32_t in this file: a player of -1 would otherwise become 4294967295.
bool in_range(int player) { return player >= 0 && player < vuderuinput::kMaxPlayers; }

bool assigned(int player, bool temporary) {
    return in_range(player) && vuderuinput::is_player_assigned(static_cast<uint32_t>(player), temporary);
}

// 0 controller, 1 keyboard, 2 none.
int device_of(int player, bool temporary) {
    // An unassigned player gives 2, so a test for 0 alone treats it like a keyboard player.
    if (!assigned(player, temporary)) return 2;
    return vuderuinput::get_player_device_type(static_cast<uint32_t>(player), temporary);
}

}  // namespace

PlayerCard::PlayerCard(ResourceId id, Element* parent, int player, bool compact)
    : Element(id, parent, events(EventType::Focus), "div", false), player_(player), compact_(compact) {
    const float size = compact ? 128.0f : 256.0f;
    set_display(Display::Flex);
    set_flex_direction(FlexDirection::Column);
    set_align_items(AlignItems::FlexStart);
    set_justify_content(JustifyContent::FlexStart);
    set_width(size);
    set_height_auto();
    set_gap(8.0f);

    ContextId context = get_current_context();
    if (!compact) {
        set_as_navigation_container(NavigationType::GridVertical);
        set_padding_top(64.0f);
        set_padding_bottom(64.0f);
        // Players count from 0 in code and from 1 on screen: player 0 reads "Player 1".
        title_ = context.create_element<Label>(this, "Player " + std::to_string(player + 1), LabelStyle::Normal);
    }

    box_ = context.create_element<Element>(this, 0u, "div", false);
    box_->set_display(Display::Flex);
    box_->set_position(Position::Relative);
    box_->set_flex_direction(FlexDirection::Column);
    box_->set_align_items(AlignItems::Center);
    box_->set_justify_content(JustifyContent::Center);
    box_->set_width(size);
    box_->set_height(size);
    box_->set_border_color(ThemeColor::BorderSoft);
    box_->set_border_width(theme_metrics.border_width);
    box_->set_border_radius(theme_metrics.border_radius_small);
    box_->set_background_color(ThemeColor::Transparent);

    if (compact) {
        tag_ = context.create_element<Label>(box_, "P" + std::to_string(player + 1), LabelStyle::Small);
        tag_->set_position(Position::Absolute);
        tag_->set_top(8.0f);
        tag_->set_left(8.0f);
        tag_->set_color(ThemeColor::TextDim);
    }

    icon_ = context.create_element<Svg>(box_, "icons/RecordBorder.svg");
    icon_->set_width(compact ? 64.0f : 128.0f);
    icon_->set_height(compact ? 64.0f : 128.0f);
    icon_->set_image_color(ThemeColor::TextDim);
    // Hidden until update_device_icon picks a source. The compact card returns before that call,
    // so its icon first appears on a later refresh.
    icon_->set_display(Display::None);
    // The compact card ends here, leaving `title_`, `select_` and `edit_button_` null.
    if (compact) return;

    update_device_icon();
    Label* profile_label = context.create_element<Label>(this, "Profile", LabelStyle::Normal);
    profile_label->set_margin_top(8.0f);
    // Creates `select_`, so it must run before the select is enabled or disabled below.
    build_profile_choices();

    edit_button_ = context.create_element<Button>(this, "Edit Profile", ButtonStyle::Secondary, 48);
    edit_button_->set_width(100.0f, Unit::Percent);
    edit_button_->add_pressed_callback([this] {
        // The callback is looked up at the press, so it can be set after the card is built; an
        // empty std::function would throw if called.
        if (edit_profile_callback) edit_profile_callback(player_);
    });

    const bool enabled = assigned(player_, false);
    select_->set_enabled(enabled);
    edit_button_->set_enabled(enabled);
}

void PlayerCard::build_profile_choices() {
    // With no device assigned this is false, and the card lists keyboard profiles.
    const bool controller = device_of(player_, false) == 0;
    const InputDevice kind = controller ? InputDevice::Controller : InputDevice::Keyboard;
    std::vector<SelectOption> options;
    std::set<int32_t> listed;  // a profile is offered once
    auto add = [&](int32_t profile) {
        // The range check comes before the insert, so a bad index is never recorded. A repeated
        // index fails the insert: if the player's own profile and a later source are both 3, it is
        // listed once, at its first place. The order of the add calls is thus the order of the
        // list.
        if (profile < 0 || profile >= vuderuinput::get_profile_count() || !listed.insert(profile).second) return;
        options.push_back({vuderuinput::get_profile_name(profile), std::to_string(profile)});
    };

    if (controller) {
        add(vuderuinput::get_committed_controller_profile(player_));
    } else if (in_range(player_)) {
        // The player's own keyboard profile; offered by name and made only when chosen.
        const int32_t own = vuderuinput::find_mp_keyboard_profile(player_);
        if (own >= 0) {
            add(own);
        } else {
            // There is no index to store yet, so the option carries a marker that the change
            // callback recognises.
            options.push_back({vuderuinput::get_mp_keyboard_profile_name(player_), kNewKeyboardProfileValue});
        }
    }
    add(controller ? vuderuinput::get_sp_controller_profile_index() : vuderuinput::get_sp_keyboard_profile_index());
    for (int32_t profile : vuderuinput::get_custom_profiles(kind)) add(profile);

    // An out-of-range player gets -1, which equals no option's value because `add` refuses
    // negative indices.
    const int32_t current = in_range(player_) ? vuderuinput::get_player_profile_index(player_, kind) : -1;
    select_ = get_current_context().create_element<Select>(this, std::move(options), std::to_string(current));
    select_->set_width(100.0f, Unit::Percent);
    select_->add_change_callback([this](const SelectOption& option, int) {
        // std::from_chars leaves its target alone when it finds no number, so an unreadable value
        // reaches the callback as -1.
        int32_t profile = -1;
        // Tested before parsing, since the marker holds no digits. The profile is created only
        // now, and its real index is what the callback receives.
        if (option.value == kNewKeyboardProfileValue) {
            profile = vuderuinput::get_or_create_mp_keyboard_profile(player_);
        } else {
            const char* begin = option.value.data();
            std::from_chars(begin, begin + option.value.size(), profile);
        }
        if (profile_changed_callback) profile_changed_callback(player_, profile);
    });
}

void PlayerCard::update_device_icon() {
    // Only a compact card looks at the temporary assignment, and only while players are being
    // assigned. update_assignment_look repeats this expression; the two must agree, or icon and
    // background would describe different assignments.
    const bool temporary = compact_ && vuderuinput::is_assigning_players();
    if (assigned(player_, temporary)) {
        if (device_of(player_, temporary) == 0) {
            icon_kind_ = PlayerCardIcon::Controller;
            icon_->set_src("icons/Cont.svg");
        } else {
            icon_kind_ = PlayerCardIcon::Keyboard;
            icon_->set_src("icons/Keyboard.svg");
        }
        // Needed after a spell without a device, when the full card hides the icon.
        icon_->set_display(Display::Block);
    } else if (!compact_) {
        icon_kind_ = PlayerCardIcon::None;
        icon_->set_display(Display::None);
    } else {
        // Only an unassigned compact card gets here, so a full card never has the kind Awaited or
        // Waiting.
        const bool awaited = in_range(player_) && vuderuinput::is_next_player_to_assign(static_cast<uint32_t>(player_));
        icon_kind_ = awaited ? PlayerCardIcon::Awaited : PlayerCardIcon::Waiting;
        icon_->set_src(awaited ? "icons/RecordSpinner.svg" : "icons/RecordBorder.svg");
        icon_->set_display(Display::Block);
    }
}

void PlayerCard::update_assignment_look() {
    // Comes first because the rotation below depends on the icon kind it sets.
    update_device_icon();
    if (icon_kind_ == PlayerCardIcon::Awaited) {
        const int64_t ms = n64os::clock_ns() / 1'000'000;
        // Half a turn per second, taken from the clock and not from a frame count: 500 ms gives 90
        // degrees and 2000 ms a full turn.
        icon_->set_rotation(static_cast<float>(static_cast<double>(ms) * 0.001 * 360.0 * 0.5));
    } else {
        // Stops the next icon from keeping the tilt at which the spinner was left.
        icon_->set_rotation(0.0f);
    }

    const bool awaited = in_range(player_) && vuderuinput::is_next_player_to_assign(static_cast<uint32_t>(player_));
    if (awaited) {
        // Reached on each refresh while the player is awaited; the call does nothing once the pill
        // exists.
        if (vuderuinput::is_keyboard_assigned()) show_add_keyboard_pill();
        // Scrolls only on the refresh where the wait begins, so that later ones don't pull the
        // view back.
        if (!was_awaited_) scroll_into_view(true);
    } else if (pill_ != nullptr) {
        box_->remove_child(pill_->get_resource_id());
        // Cleared together with the removal, so no stale pointer is used and the next wait creates
        // a new pill.
        pill_ = nullptr;
    }
    was_awaited_ = awaited;

    const bool temporary = compact_ && vuderuinput::is_assigning_players();
    if (assigned(player_, temporary)) {
        box_->set_background_color(ThemeColor::PrimaryA20);
        // `assigned` has already checked the range, so the cast is valid. The division turns
        // nanoseconds into milliseconds.
        const int64_t since_ms = vuderuinput::get_time_since_player_input(static_cast<uint32_t>(player_)) / 1'000'000;
        const double s = static_cast<double>(since_ms) / 1000.0;
        // A flash that fades over a quarter second after input. `g` falls from 1 to 0: at s =
        // 0.125 it is 0.5, giving a scale of 1.075 and an alpha of 227. At 0.25 the values meet
        // the resting 1.0 and 200 without a jump.
        if (s > 0.0 && s < 0.25) {
            const double g = 1.0 - 4.0 * s;
            const float scale = static_cast<float>(1.0 + 0.15 * g);
            icon_->set_scale_2d(scale, scale);
            icon_->set_image_color(ThemeColor::Text, static_cast<int>(200.0 + g * 55.0));
        } else {
            icon_->set_scale_2d(1.0f, 1.0f);
            icon_->set_image_color(ThemeColor::Text, 200);
        }
    } else if (awaited) {
        icon_->set_scale_2d(1.1f, 1.1f);
        box_->set_background_color(ThemeColor::PrimaryL, 51);
        icon_->set_image_color(ThemeColor::PrimaryL);
    } else {
        icon_->set_scale_2d(1.0f, 1.0f);
        box_->set_background_color(ThemeColor::Transparent);
        icon_->set_image_color(ThemeColor::TextDim);
    }
}

void PlayerCard::show_add_keyboard_pill() {
    // Keeps repeated calls from stacking pills in the box.
    if (pill_ != nullptr) return;
    pill_ = get_current_context().create_element<PillButton>(box_, "", "icons/PlusKeyboard.svg", ButtonStyle::Tertiary,
                                                             32);
    pill_->add_pressed_callback([] { vuderuinput::add_keyboard_player(); });
    pill_->set_position(Position::Absolute);
    pill_->set_right(4.0f);
    pill_->set_bottom(4.0f);
    pill_->set_id("AddMultiplayerPill");
}

void PlayerCard::process_event(const Event& event) {
    if (event.type == EventType::Update) {
        if (focus_edit_on_update) {
            // Cleared before the focus call, so one request moves the focus once; a compact card
            // has no button and just drops it.
            focus_edit_on_update = false;
            if (edit_button_ != nullptr) {
                // Set before focus() so that the Focus branch can tell the card's own move from
                // the user's.
                own_focus_ = true;
                edit_button_->focus();
            }
        }
    } else if (event.type == EventType::Focus) {
        // Losing the focus returns early and leaves `own_focus_` set for the gain that follows.
        if (compact_ || !std::get<EventFocus>(event.variant).active) return;
        scroll_into_view(!own_focus_);
        own_focus_ = false;
    }
}

}  // namespace vuderuui
