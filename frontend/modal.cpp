/*
 * Builds dialogs that each live in a UI context of their own: an overlay holds a centred panel
 * with header and body, and a footer of input prompts. Menu actions are kept in a map from action
 * to callback and label; menu events run the callback, and the footer shows the labelled actions
 * with the first player's current bindings. The tabbed variant puts a tab set in the header.
 * Selecting a tab only records its index, and the next update event rebuilds the body from it. A
 * tab can refuse to be left or to let the dialog close.
 */
#include "frontend/modal.h"

#include "frontend/menu_keys.h"
#include "frontend/theme.h"
#include "frontend/ui_context.h"
#include "frontend/ui_event.h"
#include "frontend/ui_state.h"
#include "frontend/widgets/label.h"
#include "input/player_slots.h"
#include "input/profiles.h"

namespace vuderuui {

ModalOverlay::ModalOverlay(ResourceId id, Element* parent)
    : Element(id, parent, events(EventType::Click, EventType::Focus, EventType::Hover, EventType::Enable)) {
    set_display(Display::Block);
    set_position(Position::Absolute);
    set_inset(0);
    set_background_color(ThemeColor::BGOverlay);
}

// The first value is the device and the second its profile index. A device of 2 with profile -1
// means the first player has no device, which leaves the footer without prompts. In single-player
// mode the most recent kind of input decides, so the result can change while a dialog is open.
PromptSource get_action_prompt_source() {
    if (vuderuinput::is_single_player_mode()) {
        if (is_controller_input_active()) return {0, vuderuinput::get_sp_controller_profile_index()};
        return {1, vuderuinput::get_sp_keyboard_profile_index()};
    }
    int device = vuderuinput::get_player_device_type(0, false);
    if (device == static_cast<int>(vuderuinput::InputDevice::None)) return {2, -1};
    return {device,
            vuderuinput::get_player_profile_index(0, static_cast<vuderuinput::InputDevice>(device))};
}

// The given context must be open, since the children are created in it here. The dialog stays
// hidden until open() is called.
Modal::Modal(ResourceId id, Document* parent, ContextId context_id, ModalType type)
    : Element(id, parent, events(EventType::MenuAction)), context(context_id), modal_type_(type) {
    set_display(Display::None);
    set_position(Position::Absolute);
    set_inset(0);

    overlay = context.create_element<ModalOverlay>(this);
    Element* wrapper = context.create_element<Element>(overlay);
    wrapper->set_display(Display::Flex);
    wrapper->set_position(Position::Absolute);
    wrapper->set_inset(0);
    // Leaves a strip of 64 below the panel, the height of the footer placed at the overlay's
    // bottom edge.
    wrapper->set_padding(64);
    wrapper->set_align_items(AlignItems::Center);
    wrapper->set_justify_content(JustifyContent::Center);

    panel = context.create_element<Element>(wrapper);
    panel->set_display(Display::Flex);
    panel->set_position(Position::Relative);
    panel->set_flex(1, 1);
    panel->set_flex_basis(100, Unit::Percent);
    panel->set_flex_direction(FlexDirection::Column);
    panel->set_width(100, Unit::Percent);
    panel->set_max_width(1920);
    panel->set_height(100, Unit::Percent);
    panel->set_margin_auto();
    panel->set_border_width(theme_metrics.border_width);
    panel->set_border_radius(theme_metrics.border_radius_large);
    panel->set_border_color(ThemeColor::Border);
    panel->set_background_color(ThemeColor::ModalOverlay);
    panel->set_as_navigation_container(NavigationType::Vertical);
    panel->set_nav_wrapping(true);

    header = context.create_element<ConfigHeaderFooter>(panel, true);
    header->set_padding_top(0);
    header->set_padding_bottom(0);
    header->set_padding_left(8);
    header->set_padding_right(8);
    header->set_border_top_left_radius(theme_metrics.border_radius_large);
    header->set_border_top_right_radius(theme_metrics.border_radius_large);

    body = context.create_element<Element>(panel);
    body->set_display(Display::Flex);
    body->set_position(Position::Relative);
    body->set_flex_grow(1);
    body->set_flex_shrink(1);
    body->set_flex_basis_auto();
    body->set_flex_direction(FlexDirection::Row);
    body->set_width(100, Unit::Percent);
    // The panel's height is the screen's: the body takes what the header leaves
    // and no more, so that a page longer than that scrolls inside it.
    body->set_min_height(0);

    // Adding an action also creates the footer as a child of `overlay`, so this has to follow the
    // overlay's creation.
    add_menu_action(MenuAction::Toggle, [this] { close(); }, "Close");
}

// Adding an action again replaces its callback and label. An action with an empty label still
// works but gets no prompt in the footer.
void Modal::add_menu_action(MenuAction action, std::function<void()> callback, const std::string& label) {
    menu_actions_[static_cast<int>(action)] = Action{std::move(callback), label};
    update_action_prompts();
}

void Modal::remove_menu_action(MenuAction action) {
    menu_actions_.erase(static_cast<int>(action));
    update_action_prompts();
}

// Rebuilds all the prompts: the first call creates the footer and later calls empty it. It runs
// after each change to the actions and when the prompt source changes.
void Modal::update_action_prompts() {
    if (footer_) {
        footer_->clear_children();
    } else {
        footer_ = context.create_element<Element>(overlay);
        footer_->set_position(Position::Absolute);
        footer_->set_bottom(0);
        footer_->set_margin_left_auto();
        footer_->set_margin_right_auto();
        footer_->set_padding_left(64);
        footer_->set_padding_right(64);
        footer_->set_width(100, Unit::Percent);
        // The panel's maximum of 1920 plus the padding of 64 on either side.
        footer_->set_max_width(2048);
        footer_->set_height(64);
        footer_->set_display(Display::Flex);
        footer_->set_justify_content(JustifyContent::FlexStart);
        footer_->set_align_items(AlignItems::Center);
        footer_->set_gap(32);
    }
    // Stored before the early return, so that having no device also counts as shown and is not
    // rebuilt at every update.
    prompt_source_ = get_action_prompt_source();
    if (prompt_source_.first == 2) return;
    // This list fixes the order of the prompts, whatever order the actions were added in.
    for (MenuAction action : {MenuAction::Accept, MenuAction::Back, MenuAction::Toggle, MenuAction::TabLeft,
                              MenuAction::TabRight, MenuAction::Apply}) {
        auto it = menu_actions_.find(static_cast<int>(action));
        if (it == menu_actions_.end() || it->second.label.empty()) continue;
        vuderuinput::GameInput input = get_menu_action_input(static_cast<int>(action));
        // COUNT stands for no input, so there is no binding to look up for this action.
        if (input == vuderuinput::GameInput::COUNT) continue;
        std::vector<vuderuinput::InputField> bindings;
        for (int slot = 0; slot < vuderuinput::kBindingSlots; ++slot) {
            const vuderuinput::InputField& field = vuderuinput::get_input_binding(prompt_source_.second, input, slot);
            if (field.input_type == static_cast<uint32_t>(vuderuinput::InputType::None)) continue;
            if (field.input_type == static_cast<uint32_t>(vuderuinput::InputType::Keyboard) &&
                is_menu_placeholder_scancode(field.input_id))
                continue;
            bindings.push_back(field);
        }
        // Skipped so that no label appears without a glyph beside it.
        if (bindings.empty()) continue;
        Element* group = context.create_element<Element>(footer_, 0, "span");
        group->set_display(Display::Flex);
        group->set_flex_direction(FlexDirection::Row);
        group->set_align_items(AlignItems::Center);
        group->set_gap(4);
        group->set_color(ThemeColor::TextA80);
        // An action labelled "Close" with two bindings shows as "Close:" followed by two glyphs.
        context.create_element<Label>(group, it->second.label + ":", Typography::Header5);
        for (const vuderuinput::InputField& field : bindings) {
            Label* glyph = context.create_element<Label>(group, field.to_string(), Typography::Header5);
            glyph->set_font_family("promptfont");
            // Twice the text's size: a key's label inside its keycap (ESC, HOME)
            // is then as tall as the prompt text's capitals.
            glyph->set_font_size(kActionGlyphFontSize);
            glyph->set_font_style(FontStyle::Normal);
            glyph->set_font_weight(400);
        }
    }
}

void Modal::open() {
    if (!is_context_shown(context)) show_context(context);
    is_open_ = true;
    set_display(Display::Block);
}

// on_close_ runs even if the context was not shown. is_open_ is cleared first, so a callback that
// opens the dialog again leaves it marked open.
bool Modal::close() {
    if (is_context_shown(context)) {
        set_display(Display::None);
        hide_context(context);
    }
    is_open_ = false;
    if (on_close_) on_close_();
    return true;
}

void Modal::process_event(const Event& event) {
    switch (event.type) {
    case EventType::MenuAction: {
        auto it = menu_actions_.find(std::get<EventMenuAction>(event.variant).action);
        if (it != menu_actions_.end()) {
            std::function<void()> callback = it->second.callback;  // the callback may replace the entry
            callback();
        }
        break;
    }
    case EventType::Update:
        // A closed dialog skips this check and catches up with a changed device or profile at its
        // first update after opening.
        if (is_open_ && get_action_prompt_source() != prompt_source_) update_action_prompts();
        // Each update queues the next one, which keeps the check above running without an event
        // for device changes.
        queue_update();
        break;
    default:
        break;
    }
}

// Back moves the focus to the selected tab instead of closing; the check is needed because
// tab_set_ exists only once a tab has been added.
TabbedModal::TabbedModal(ResourceId id, Document* parent, ContextId context_id, ModalType type)
    : Modal(id, parent, context_id, type) {
    add_menu_action(
        MenuAction::Back, [this] {
            if (tab_set_) tab_set_->focus_selected_tab();
        },
        "Back");
    add_menu_action(MenuAction::TabLeft, [this] { cycle_tab(-1); }, "Previous Tab");
    add_menu_action(MenuAction::TabRight, [this] { cycle_tab(+1); }, "Next Tab");
}

void TabbedModal::add_tab(const std::string& name, const std::string& id,
                          std::function<void(ContextId, Element*)> create_contents,
                          std::function<bool(TabCloseContext)> can_close,
                          std::function<void(TabCloseContext)> on_close) {
    tabs_.emplace_back(name, id, std::move(create_contents), std::move(can_close), std::move(on_close));
    initialize_tab(tabs_.back());
}

void TabbedModal::add_tab(const TabContext& tab) {
    tabs_.push_back(tab);
    initialize_tab(tabs_.back());
}

// Creates the tab set with the first tab. Tabs are added to tabs_ and to the tab set in the same
// order, because one index is used for both; adding to only one would make a tab show another's
// contents.
int TabbedModal::initialize_tab(TabContext& tab) {
    if (!tab_set_) {
        header->set_padding_left(0);
        tab_set_ = context.create_element<TabSet>(header->left);
        tab_set_->set_select_callback([this](int index) { switch_to_tab(index); });
    }
    return tab_set_->add_tab(tab.name);
}

// Asks the old tab first. If it refuses, the tab set is put back on the old tab and selected_tab_
// stays unchanged; otherwise its on_close runs before the new index is stored. With no valid old
// tab, as at the first selection, nothing is asked.
void TabbedModal::switch_to_tab(int index) {
    int old = selected_tab_;
    if (old >= 0 && old < static_cast<int>(tabs_.size())) {
        // Copies: a callback may add tabs.
        std::function<bool(TabCloseContext)> can_close = tabs_[old].can_close;
        if (can_close && !can_close(TabCloseContext::TabChange)) {
            if (tab_set_) tab_set_->select_tab(old, false);
            return;
        }
        std::function<void(TabCloseContext)> on_close = tabs_[old].on_close;
        if (on_close) on_close(TabCloseContext::TabChange);
    }
    selected_tab_ = index;
}

void TabbedModal::cycle_tab(int step) {
    if (tabs_.empty() || !tab_set_) return;
    int i = tab_set_->find_enabled_tab(tab_set_->get_selected_index(), step);
    select_tab_index(i);
    // After a refused switch selected_tab_ still holds the old index, so the focus is left alone.
    if (selected_tab_ == i) tab_set_->focus_selected_tab();
}

void TabbedModal::select_tab_index(int index) {
    if (tab_set_) tab_set_->select_tab(index, true);
}

// Returns -1 for an unknown id, which the callers ignore; if two tabs share an id, the first one
// added is found.
int TabbedModal::find_tab(const std::string& id) const {
    for (size_t i = 0; i < tabs_.size(); ++i)
        if (tabs_[i].id == id) return static_cast<int>(i);
    return -1;
}

void TabbedModal::select_tab_by_id(const std::string& id) {
    if (!tab_set_ || tabs_.empty()) return;
    int i = find_tab(id);
    if (i >= 0) tab_set_->select_tab(i, true);
}

void TabbedModal::set_tab_enabled_by_id(const std::string& id, bool enabled) {
    if (!tab_set_ || tabs_.empty()) return;
    int i = find_tab(id);
    if (i >= 0) tab_set_->set_tab_enabled(i, enabled);
}

void TabbedModal::process_event(const Event& event) {
    if (event.type == EventType::Update) {
        // Contents are replaced here and not in switch_to_tab, so the old elements outlive the
        // event that asked for the switch. Going from tab 0 to 1 and then 2 before an update
        // builds only tab 2.
        if (rendered_tab_ != selected_tab_) {
            body->clear_children();
            if (selected_tab_ >= 0 && selected_tab_ < static_cast<int>(tabs_.size())) {
                std::function<void(ContextId, Element*)> create = tabs_[selected_tab_].create_contents;
                // Called without a check, unlike can_close and on_close, so every tab needs a
                // create_contents function.
                create(context, body);
            }
            rendered_tab_ = selected_tab_;
        }
    }
    // Modal's handling queues the next update.
    Modal::process_event(event);
}

void TabbedModal::open() {
    Modal::open();
    if (tab_set_) {
        tab_set_->focus_selected_tab();
        // Brings selected_tab_ in line with the tab set; the contents follow at the next update.
        switch_to_tab(tab_set_->get_selected_index());
    }
}

// Returns false and stays open if the selected tab refuses. Otherwise the tab's on_close runs
// while the dialog is still shown. The body and rendered_tab_ are kept, so reopening on the same
// tab does not rebuild its contents.
bool TabbedModal::close() {
    if (selected_tab_ >= 0 && selected_tab_ < static_cast<int>(tabs_.size())) {
        std::function<bool(TabCloseContext)> can_close = tabs_[selected_tab_].can_close;
        if (can_close && !can_close(TabCloseContext::ModalClose)) return false;
        std::function<void(TabCloseContext)> on_close = tabs_[selected_tab_].on_close;
        if (on_close) on_close(TabCloseContext::ModalClose);
    }
    return Modal::close();
}

namespace {

// The context is open only while the dialog is built. Callers get the dialog hidden and its
// context closed, and must open that context before changing any elements.
template <typename T>
T* create_in_new_context(ModalType type) {
    ContextId context = create_context();
    context.open();
    T* modal = context.create_element<T>(context.get_root_element(), context, type);
    context.close();
    return modal;
}

}  // namespace

Modal* create_modal(ModalType type) { return create_in_new_context<Modal>(type); }
TabbedModal* create_tabbed_modal(ModalType type) { return create_in_new_context<TabbedModal>(type); }

}  // namespace vuderuui
