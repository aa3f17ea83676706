#include <chrono>
#include <deque>
#include <cmath>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "input/device_state.h"
#include "input/player_assignment.h"
#include "input/player_slots.h"
#include "input/rumble.h"
#include "os/clock.h"
#include "tests/input/input_state_test.h"
#include "tests/input/virtual_controllers.h"
#include "tests/support/fresh_process.h"

using namespace vuderuinput;

namespace {

constexpr int64_t kFrameNs = 1'000'000'000 / 60;

// The envelope as the game's requests move it, one step per frame.
std::vector<float> expected_levels(const std::vector<bool>& requests) {
    std::vector<float> levels;
    float level = 0.0f;
    for (bool on : requests) {
        level = on ? std::min(level + 0.17f, 1.0f) : std::max(level * 0.92f - 0.01f, 0.0f);
        levels.push_back(level);
    }
    return levels;
}

uint16_t expected_speed(double strength, float level) {
    const double s = static_cast<double>(level) * level * (3.0 - 2.0 * level);
    return static_cast<uint16_t>(strength * 65535.0 / 100.0 * s);
}

class Rumble : public cvtest::InputStateTest {
protected:
    void SetUp() override {
        InputStateTest::SetUp();
        cvtest::full_general_tab();
        n64os::set_clock_source(&clock_);
    }
    void TearDown() override { n64os::set_clock_source(nullptr); }

    SDL_GameController* add_pad(uint16_t product, cvtest::RumbleLog* log) {
        SDL_GameController* c = pads_.attach_rumbling(0x045E, product, "Rumble Pad", log);
        add_controller(c);
        return c;
    }
    void frame() {
        clock_.advance_ns(kFrameNs);
        update_rumble();
    }

    // Motor logs outlive the controllers: SDL stops their motors when it closes them.
    cvtest::RumbleLog& new_log() { return logs_.emplace_back(); }

    n64os::ManualClock clock_;
    std::deque<cvtest::RumbleLog> logs_;
    cvtest::VirtualControllers pads_;
};

}  // namespace

// One frame on, then off: the envelope rises by 0.17 and decays, and the motor
// speeds follow its smoothstep at the configured strength.
TEST_F(Rumble, EnvelopeFollowsRequestsFramebyFrame) {
    set_single_player_mode(true);
    cvtest::RumbleLog& log = new_log();
    add_pad(1, &log);
    update_input_state();
    std::vector<bool> requests = {true};
    for (int i = 0; i < 40; ++i) requests.push_back(false);
    requests.insert(requests.end(), 8, true);
    const std::vector<float> levels = expected_levels(requests);
    std::vector<uint16_t> speeds;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        set_player_rumble(0, requests[i]);
        frame();
        EXPECT_NEAR(get_rumble_level(0), levels[i], 1e-6) << "frame " << i;
        const uint16_t speed = expected_speed(25.0, levels[i]);
        if (speeds.empty() || speeds.back() != speed) speeds.push_back(speed);
    }
    EXPECT_NEAR(levels[1], 0.1464f, 1e-4);
    EXPECT_NEAR(levels[2], 0.1247f, 1e-4);
    EXPECT_EQ(levels.back(), 1.0f);
    EXPECT_EQ(log.high, speeds);  // SDL passes on changes only
    EXPECT_EQ(log.high.back(), 16383);
}

// The envelope moves with time, not with how often the frame update runs.
TEST_F(Rumble, StepsFollowTheClock) {
    set_single_player_mode(true);
    set_player_rumble(0, true);
    update_rumble();  // the first call steps once
    EXPECT_NEAR(get_rumble_level(0), 0.17f, 1e-6);
    for (int i = 0; i < 10; ++i) {
        clock_.advance_ns(kFrameNs / 10 + 1);
        update_rumble();
    }
    EXPECT_NEAR(get_rumble_level(0), 0.34f, 1e-6);  // ten calls within one frame's time: one step
    clock_.advance_ns(3 * kFrameNs);
    update_rumble();
    EXPECT_NEAR(get_rumble_level(0), 0.85f, 1e-6);  // three frames late: three steps
    set_player_rumble(0, false);
    clock_.advance_ns(3'600 * 1'000'000'000LL);  // an hour's stall: back to rest, no endless loop
    update_rumble();
    EXPECT_EQ(get_rumble_level(0), 0.0f);
}

TEST_F(Rumble, StrengthScalesTheMotor) {
    set_single_player_mode(true);
    cvtest::RumbleLog& log = new_log();
    add_pad(1, &log);
    update_input_state();
    vuderu::config::Config& general = vuderu::config::get_general_config();
    set_player_rumble(0, true);
    general.set_option_value("rumble_strength", 0.0);
    for (int i = 0; i < 8; ++i) frame();
    EXPECT_TRUE(log.high.empty());  // every request at speed 0: nothing for SDL to change
    EXPECT_EQ(get_rumble_level(0), 1.0f);
    general.set_option_value("rumble_strength", 100.0);
    frame();
    EXPECT_EQ(log.high, std::vector<uint16_t>{65535});
}

// Multiplayer: each player's request drives only that player's controller; a
// keyboard player drives nothing; a refused controller is asked once.
TEST_F(Rumble, PlayersDriveTheirOwnControllers) {
    cvtest::RumbleLog& log0 = new_log();
    cvtest::RumbleLog& log1 = new_log();
    cvtest::RumbleLog& refusing = new_log();
    refusing.refuse = true;
    SDL_GameController* pads[] = {add_pad(1, &log0), add_pad(2, &log1), add_pad(3, &refusing)};
    AssignmentTable table;
    for (int i = 0; i < 3; ++i) table.slots[static_cast<std::size_t>(i)].controller = pads[i];
    table.slots[3].is_keyboard = true;
    table.count = 4;
    detail::publish_committed_table(table);
    update_input_state();
    set_player_rumble(1, true);
    set_player_rumble(2, true);
    set_player_rumble(3, true);  // the keyboard player: no controller to drive
    for (int i = 0; i < 6; ++i) frame();
    EXPECT_TRUE(log0.high.empty());
    ASSERT_EQ(log1.high.size(), 6u);
    EXPECT_EQ(log1.high.back(), 16383);
    const int32_t refused_id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pads[2]));
    EXPECT_TRUE(get_controller_state(refused_id)->rumble_failed);
    refusing.refuse = false;
    frame();
    EXPECT_TRUE(refusing.high.empty());  // never asked again
}

// Out-of-range players are ignored instead of writing past the table.
TEST_F(Rumble, PlayerIndexIsChecked) {
    if (cvtest::ran_in_fresh_copy()) return;  // told once per process
    testing::internal::CaptureStderr();
    set_player_rumble(-1, true);
    set_player_rumble(128, true);
    set_player_rumble(1'000'000, true);
    const std::string said = testing::internal::GetCapturedStderr();
    // 128 is one past the last player: refused like the others, not stored.
    for (const char* player : {"-1", "128", "1000000"})
        EXPECT_NE(said.find(std::string("rumble request for player ") + player + " ignored: no such player"),
                  std::string::npos)
            << player << "\n" << said;
    EXPECT_EQ(get_rumble_level(128), 0.0f);
    set_player_rumble(127, true);
    set_single_player_mode(true);
    frame();
    EXPECT_EQ(get_rumble_level(0), 0.0f);
}

// A request lasts a short while only: when the program stops renewing it (hung
// or gone), the motor stops by itself.
TEST_F(Rumble, UnrenewedRequestRunsOut) {
    set_single_player_mode(true);
    cvtest::RumbleLog& log = new_log();
    add_pad(1, &log);
    update_input_state();
    set_player_rumble(0, true);
    for (int i = 0; i < 6; ++i) frame();
    ASSERT_FALSE(log.high.empty());
    EXPECT_NE(log.high.back(), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(kRumbleRequestMs + 150));
    SDL_JoystickUpdate();  // SDL stops expired requests here
    ASSERT_FALSE(log.high.empty());
    EXPECT_EQ(log.high.back(), 0);
}

// Without a "rumble_strength" option nothing moves and SDL is never asked.
TEST(RumbleWithoutOption, NothingRumbles) {
    cvtest::run_in_fresh_process([] {
        cvtest::FreshInputSystem fresh_input;
        vuderuinput::update_rumble();  // no general tab yet: nothing, no exception
        vuderu::config::create_general_tab({false, false, false});
        cvtest::RumbleLog log;
        cvtest::VirtualControllers pads;
        vuderuinput::add_controller(pads.attach_rumbling(0x045E, 1, "Rumble Pad", &log));
        vuderuinput::set_single_player_mode(true);
        vuderuinput::update_input_state();
        vuderuinput::set_player_rumble(0, true);
        for (int i = 0; i < 5; ++i) vuderuinput::update_rumble();
        EXPECT_EQ(vuderuinput::get_rumble_level(0), 0.0f);
        EXPECT_TRUE(log.high.empty());
    });
}
