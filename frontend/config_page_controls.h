#pragma once
// The page of the "controls" tab: the bindings of the input profiles. In
// single-player mode it lists the rows of the single-player profile of the
// device chosen in the footer; in multiplayer mode it starts with one card per
// player, from which a player's profile is chosen or opened for editing, and an
// "Assign players" button that opens the assign-players modal.
//
// A binding cell starts a capture in the input library; the page shows the new
// bindings at the first update after the capture has ended.

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/game_input_row.h"
#include "frontend/widgets/config_page.h"

namespace vuderuui {

class Button;
class IconToggle;
class Label;
class PlayerCard;

class ConfigPageControls : public ConfigPage {
public:
    ConfigPageControls(ResourceId id, Element* parent);
    ~ConfigPageControls() override;
    void process_event(const Event& event) override;
    std::string get_type_name() const override { return "ConfigPageControls"; }

    // The page renders itself again at its next update.
    void force_update();

    // What the page's controls do, callable directly.
    void start_binding(vuderuinput::GameInput input, int slot);
    void clear_or_reset_binding(vuderuinput::GameInput input, bool reset);
    void reset_profile();
    void edit_player_profile(int player);
    void go_back();
    void assign_players();
    void set_sp_device(vuderuinput::InputDevice device);
    void show_input_description(vuderuinput::GameInput input);

    // 0 controller, 1 keyboard, 2 none.
    vuderuinput::InputDevice get_current_device() const;
    int32_t get_profile_index() const { return profile_index_; }
    bool is_editing_profile() const { return editing_profile_; }
    const std::vector<GameInputRow*>& get_rows() const { return rows_; }
    const std::vector<GameInputRowsWrapper*>& get_group_wrappers() const { return group_wrappers_; }
    const std::vector<PlayerCard*>& get_player_cards() const { return player_cards_; }
    IconToggle* get_device_toggle() const { return device_toggle_; }
    Label* get_editing_label() const { return editing_label_; }
    Button* get_go_back_button() const { return go_back_button_; }
    Button* get_assign_players_button() const { return assign_players_button_; }
    Button* get_reset_button() const { return reset_button_; }
    int get_render_count() const { return renders_; }

private:
    void render();
    void render_header();
    void render_body();
    void render_mappings_body();
    void render_body_players();
    void render_control_mappings();
    void render_footer();
    void build_game_input_contexts();
    void update_control_mappings();
    void update_sp_profile();
    bool has_profile() const;

    int rendered_counter_ = 0;
    int render_counter_ = 0;
    int selected_player_ = 0;
    int32_t profile_index_ = -1;
    uint64_t num_players_ = 1;
    bool multiplayer_ = false;
    bool editing_profile_ = true;
    vuderuinput::InputDevice sp_device_ = vuderuinput::InputDevice::Controller;
    bool awaiting_binding_ = false;
    bool binding_is_menu_input_ = false;
    bool focus_first_binding_pending_ = false;
    bool focus_player_pending_ = false;
    int renders_ = 0;
    GameInputGroup game_input_group_;
    GameInputGroup menu_input_group_{"Menu Inputs", {}};
    std::vector<PlayerCard*> player_cards_;
    std::vector<GameInputRowsWrapper*> group_wrappers_;
    std::vector<GameInputRow*> rows_;
    IconToggle* device_toggle_ = nullptr;
    Element* description_text_ = nullptr;
    Label* editing_label_ = nullptr;
    std::string editing_text_;
    Button* go_back_button_ = nullptr;
    Button* assign_players_button_ = nullptr;
    Button* reset_button_ = nullptr;
};

// The living controls page, or null; for the UI thread (other threads ask
// through request_controls_page_update).
ConfigPageControls*& current_controls_page();

}  // namespace vuderuui
