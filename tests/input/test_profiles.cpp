#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "input/default_mappings.h"
#include "input/player_assignment.h"
#include "input/player_slots.h"
#include "input/profiles.h"
#include "tests/input/input_state_test.h"

using namespace vuderuinput;

using Profiles = cvtest::InputStateTest;

TEST_F(Profiles, SinglePlayerProfilesComeFirst) {
    create_sp_profiles();
    EXPECT_EQ(get_profile_index("keyboard_sp"), 0);
    EXPECT_EQ(get_profile_index("controller_sp"), 1);
    EXPECT_EQ(get_sp_keyboard_profile_index(), 0);
    EXPECT_EQ(get_sp_controller_profile_index(), 1);
    EXPECT_EQ(get_profile_name(0), "Keyboard (SP)");
    EXPECT_EQ(get_profile_device(1), InputDevice::Controller);
    EXPECT_EQ(get_player_profile_index(0, InputDevice::Keyboard), 0);
    EXPECT_EQ(get_player_profile_index(0, InputDevice::Controller), 1);
    EXPECT_EQ(get_player_profile_index(0, InputDevice::None), -1);
    EXPECT_EQ(get_profile_index("nothing"), -1);
}

TEST_F(Profiles, AddingAnExistingKeyKeepsTheRecord) {
    const int32_t a = add_profile("pad", "Pad", InputDevice::Controller, false);
    const int32_t b = add_profile("pad", "Other", InputDevice::Keyboard, true);
    EXPECT_EQ(a, b);
    EXPECT_EQ(get_profile_count(), 1);
    EXPECT_EQ(get_profile_name(a), "Pad");
    EXPECT_EQ(get_profile_device(a), InputDevice::Controller);
    EXPECT_FALSE(is_profile_custom(a));
    EXPECT_TRUE(get_custom_profiles(InputDevice::Controller).empty());
    // A new profile starts with every binding unbound.
    for (int i = 0; i < kGameInputCount; ++i) {
        EXPECT_EQ(get_input_binding(a, static_cast<GameInput>(i), 0), InputField{});
        EXPECT_EQ(get_input_binding(a, static_cast<GameInput>(i), 1), InputField{});
    }
}

TEST_F(Profiles, CustomListsPerDevice) {
    const int32_t k1 = add_profile("k1", "K1", InputDevice::Keyboard, true);
    add_profile("k2", "K2", InputDevice::Keyboard, false);
    const int32_t c1 = add_profile("c1", "C1", InputDevice::Controller, true);
    add_profile("n1", "N1", InputDevice::None, true);
    const int32_t k3 = add_profile("k3", "K3", InputDevice::Keyboard, true);
    EXPECT_EQ(get_custom_profiles(InputDevice::Keyboard), (std::vector<int32_t>{k1, k3}));
    EXPECT_EQ(get_custom_profiles(InputDevice::Controller), (std::vector<int32_t>{c1}));
    EXPECT_TRUE(get_custom_profiles(InputDevice::None).empty());
}

TEST_F(Profiles, BindingSlotsBeyondOneAreIgnored) {
    const int32_t p = add_profile("p", "P", InputDevice::Keyboard, false);
    set_input_binding(p, GameInput::A, 1, {1, 44});
    set_input_binding(p, GameInput::A, 2, {1, 45});
    EXPECT_EQ(get_input_binding(p, GameInput::A, 1), (InputField{1, 44}));
    EXPECT_EQ(get_input_binding(p, GameInput::A, 2), InputField{});
    EXPECT_EQ(load_input_binding(p, GameInput::A, 1), (InputField{1, 44}));
    EXPECT_THROW(get_input_binding(p, GameInput::COUNT, 0), std::out_of_range);
    EXPECT_THROW(set_input_binding(p, GameInput::COUNT, 0, {}), std::out_of_range);
    clear_input_bindings(p, GameInput::A);
    EXPECT_EQ(get_input_binding(p, GameInput::A, 1), InputField{});
}

// A slot outside 0 and 1 reaches no binding at all: not the next input's, not
// the next profile's.
TEST_F(Profiles, SettingASlotBeyondOneChangesNoBindingAnywhere) {
    const int32_t p = add_profile("p", "P", InputDevice::Keyboard, false);
    const int32_t q = add_profile("q", "Q", InputDevice::Keyboard, false);
    for (int slot : {2, 3, -1}) {
        for (int i = 0; i < kGameInputCount; ++i) set_input_binding(p, static_cast<GameInput>(i), slot, {1, 45});
        EXPECT_EQ(get_input_binding(p, GameInput::TAB_RIGHT_MENU, slot), InputField{}) << slot;
        EXPECT_EQ(load_input_binding(p, GameInput::A, slot), InputField{}) << slot;
    }
    for (int32_t profile : {p, q})
        for (int i = 0; i < kGameInputCount; ++i)
            for (int slot : {0, 1})
                EXPECT_EQ(get_input_binding(profile, static_cast<GameInput>(i), slot), InputField{})
                    << profile << "/" << i << "/" << slot;
}

TEST_F(Profiles, ResetsFollowTheDefaults) {
    set_default_keyboard_mapping(GameInput::B, {});
    const int32_t p = add_profile("pad", "Pad", InputDevice::Controller, false);
    reset_input_bindings(p, InputDevice::Controller, GameInput::C_UP);
    EXPECT_EQ(get_input_binding(p, GameInput::C_UP, 0), (InputField{4, -4}));
    EXPECT_EQ(get_input_binding(p, GameInput::C_UP, 1), (InputField{3, 8}));
    EXPECT_EQ(get_input_binding(p, GameInput::A, 0), InputField{});

    const int32_t k = add_profile("kb", "Kb", InputDevice::Keyboard, false);
    set_input_binding(k, GameInput::B, 0, {1, 5});
    set_input_binding(k, GameInput::B, 1, {1, 6});
    reset_profile_bindings(k, InputDevice::Keyboard);
    EXPECT_EQ(get_input_binding(k, GameInput::A, 0), (InputField{1, 44}));
    EXPECT_EQ(get_input_binding(k, GameInput::A, 1), InputField{});
    // An empty default list leaves both bindings empty.
    EXPECT_EQ(get_input_binding(k, GameInput::B, 0), InputField{});
    EXPECT_EQ(get_input_binding(k, GameInput::B, 1), InputField{});
}

TEST_F(Profiles, ResettingACommittedPlayersOwnKeyboardProfileEmptiesIt) {
    create_sp_profiles();
    assign_players_from_controllers(nullptr, 0);  // one keyboard player
    set_player_count(4);
    start_player_assignment();
    add_keyboard_player();
    add_keyboard_player();
    commit_player_assignment();
    ASSERT_EQ(get_committed_player_count(), 2u);
    const int32_t own = find_mp_keyboard_profile(1);
    ASSERT_GE(own, 0);
    EXPECT_EQ(get_profile_key(own), "keyboard_mp_player_1");
    EXPECT_EQ(get_profile_name(own), "Keyboard (Player 2)");
    set_input_binding(own, GameInput::A, 0, {1, 44});
    reset_profile_bindings(own, InputDevice::Keyboard);
    for (int i = 0; i < kGameInputCount; ++i) {
        EXPECT_EQ(get_input_binding(own, static_cast<GameInput>(i), 0), InputField{});
        EXPECT_EQ(get_input_binding(own, static_cast<GameInput>(i), 1), InputField{});
    }
    // A player at or above the committed count gets the defaults like any other.
    const int32_t later = get_or_create_mp_keyboard_profile(5);
    EXPECT_EQ(get_profile_name(later), "Keyboard (Player 6)");
    EXPECT_EQ(get_or_create_mp_keyboard_profile(5), later);
    reset_profile_bindings(later, InputDevice::Keyboard);
    EXPECT_EQ(get_input_binding(later, GameInput::A, 0), (InputField{1, 44}));
    reset_profile_bindings(get_sp_keyboard_profile_index(), InputDevice::Keyboard);
    EXPECT_EQ(get_input_binding(0, GameInput::START, 0), (InputField{1, 40}));
}

TEST_F(Profiles, PlayerProfileTable) {
    EXPECT_EQ(get_player_profile_index(7, InputDevice::Controller), 0);
    set_player_profile_index(7, 3, InputDevice::Controller);
    set_player_profile_index(7, 4, InputDevice::None);
    EXPECT_EQ(get_player_profile_index(7, InputDevice::Controller), 3);
    EXPECT_EQ(get_player_profile_index(7, InputDevice::Keyboard), 0);
    EXPECT_EQ(get_player_profile_index(128, InputDevice::Controller), -1);
    EXPECT_EQ(get_player_profile_index(-1, InputDevice::Keyboard), -1);
}

// The game's controller thread holds references into profile 0 while controllers
// connecting on another thread add profiles: the records must not move.
TEST_F(Profiles, AppendingDoesNotMoveRecordsReadersHold) {
    create_sp_profiles();
    set_input_binding(0, GameInput::A, 0, {1, 44});
    const InputField* held = &get_input_binding(0, GameInput::A, 0);
    const std::string* held_key = &get_profile_key(0);

    std::atomic<bool> done{false};
    std::atomic<long> bad{0};
    std::thread reader([&] {
        while (!done.load()) {
            if (load_input_binding(0, GameInput::A, 0) != InputField{1, 44} || *held_key != "keyboard_sp") {
                bad.fetch_add(1);
            }
        }
    });
    for (int i = 0; i < 3000; ++i) {
        add_profile("controller_" + std::to_string(i), "Controller", InputDevice::Controller, false);
    }
    done.store(true);
    reader.join();
    EXPECT_EQ(bad.load(), 0);
    EXPECT_EQ(&get_input_binding(0, GameInput::A, 0), held);
    EXPECT_EQ(&get_profile_key(0), held_key);
    EXPECT_EQ(get_profile_count(), 3002);
    EXPECT_EQ(get_profile_key(3001), "controller_2999");
}
