#include <gtest/gtest.h>

#include "input/controller_registry.h"
#include "input/player_assignment.h"
#include "input/player_slots.h"
#include "input/profiles.h"
#include "port/controller_discovery.h"
#include "tests/input/input_state_test.h"
#include "tests/input/virtual_controllers.h"

namespace {

class ControllerDiscoveryTest : public cvtest::InputStateTest {
protected:
    void SetUp() override {
        InputStateTest::SetUp();
        vuderuinput::create_sp_profiles();
        vuderuinput::set_player_count_limits(1, 2);
    }

    std::string poll() {
        testing::internal::CaptureStderr();
        discovery_.poll();
        return testing::internal::GetCapturedStderr();
    }

    cvtest::VirtualControllers pads_;
    cv::ControllerDiscovery discovery_;
};

}  // namespace

// Polling again and again opens each controller once: after shutdown no handle
// of this discovery is left open.
TEST_F(ControllerDiscoveryTest, OpensEachControllerOnceAndReportsChanges) {
    const SDL_JoystickID first = pads_.attach_device(0x057E, 0x2009, "Pad One");
    const SDL_JoystickID second = pads_.attach_device(0x057E, 0x2019, "Pad Two");
    const std::string out = poll();
    EXPECT_NE(out.find("[cv] player 1 profiles: controller "), std::string::npos);
    EXPECT_NE(out.find("[cv] 2 controllers connected; assigned to 2 players\n"), std::string::npos);
    ASSERT_EQ(discovery_.connected().size(), 2u);
    EXPECT_EQ(discovery_.primary(), discovery_.connected()[0]);
    EXPECT_EQ(vuderuinput::get_player_assignment(1, false).controller, discovery_.connected()[1]);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(poll(), "");  // unchanged: nothing printed
    }
    EXPECT_NE(SDL_GameControllerFromInstanceID(first), nullptr);
    discovery_.shutdown();
    EXPECT_EQ(SDL_GameControllerFromInstanceID(first), nullptr);
    EXPECT_EQ(SDL_GameControllerFromInstanceID(second), nullptr);
}

TEST_F(ControllerDiscoveryTest, UnpluggingTheOnlyController) {
    const SDL_JoystickID id = pads_.attach_device(0x057E, 0x2009, "Pad One");
    EXPECT_NE(poll().find("[cv] 1 controller connected; assigned to 1 player\n"), std::string::npos);
    pads_.detach_device(id);
    const std::string out = poll();
    EXPECT_NE(out.find("[cv] 0 controllers connected; assigned to 1 player\n"), std::string::npos);
    EXPECT_EQ(discovery_.primary(), nullptr);
    EXPECT_EQ(vuderuinput::get_player_device_type(0, false), 1);  // a keyboard player now
    EXPECT_EQ(SDL_GameControllerFromInstanceID(id), nullptr);     // nothing left open
}

// A controller that is gone stays open while a player slot still holds it, so
// the input library never reads through a closed handle.
TEST_F(ControllerDiscoveryTest, GoneControllerStaysOpenWhileASlotHoldsIt) {
    const SDL_JoystickID id = pads_.attach_device(0x057E, 0x2009, "Pad One");
    poll();
    vuderuinput::start_player_assignment();  // automatic assignment now waits
    pads_.detach_device(id);
    poll();
    EXPECT_NE(SDL_GameControllerFromInstanceID(id), nullptr);
    EXPECT_NE(vuderuinput::get_player_assignment(0, false).controller, nullptr);
    vuderuinput::commit_player_assignment();  // empty temporary table replaces the committed one
    poll();
    EXPECT_EQ(SDL_GameControllerFromInstanceID(id), nullptr);
}

using ControllerDiscoveryProcess = cvtest::InputStateTest;

TEST_F(ControllerDiscoveryProcess, ProcessWideDiscovery) {
    cvtest::VirtualControllers pads;
    vuderuinput::create_sp_profiles();
    const SDL_JoystickID id = pads.attach_device(0x057E, 0x2009, "Pad One");
    testing::internal::CaptureStderr();
    cv::controller_discovery_poll();
    testing::internal::GetCapturedStderr();
    ASSERT_NE(cv::controller_discovery_primary(), nullptr);
    cv::controller_discovery_shutdown();
    EXPECT_EQ(cv::controller_discovery_primary(), nullptr);
    EXPECT_EQ(SDL_GameControllerFromInstanceID(id), nullptr);
}

// A controller plugged in after the events of a pass were handled is counted by
// discovery before its added event arrives: the player still gets the
// controller's own profile, and the event that follows keeps it.
TEST_F(ControllerDiscoveryTest, AControllerCountedBeforeItsAddedEventGetsItsOwnProfile) {
    const SDL_JoystickID id = pads_.attach_device(0x057E, 0x2009, "Pad One");
    poll();
    SDL_GameController* controller = SDL_GameControllerFromInstanceID(id);
    ASSERT_NE(controller, nullptr);
    const int32_t own = vuderuinput::get_profile_index(
        vuderuinput::controller_guid_to_string(vuderuinput::get_controller_guid(controller)));
    ASSERT_GE(own, 0);
    EXPECT_NE(own, vuderuinput::get_sp_controller_profile_index());
    EXPECT_EQ(vuderuinput::get_player_profile_index(0, vuderuinput::InputDevice::Controller), own);
    EXPECT_EQ(vuderuinput::get_committed_controller_profile(0), own);
    const int32_t profiles = vuderuinput::get_profile_count();
    vuderuinput::register_controller(controller);  // what the late added event does
    EXPECT_EQ(vuderuinput::get_profile_count(), profiles);
    EXPECT_EQ(vuderuinput::get_committed_controller_profile(0), own);
}

// In single-player mode a new controller waits among the pending ones and the
// player keeps the single-player profile.
TEST_F(ControllerDiscoveryTest, InSinglePlayerModeANewControllerWaits) {
    vuderuinput::set_single_player_mode(true);
    pads_.attach_device(0x057E, 0x2009, "Pad One");
    poll();
    EXPECT_EQ(vuderuinput::get_pending_controller_count(), 1u);
    EXPECT_EQ(vuderuinput::get_player_profile_index(0, vuderuinput::InputDevice::Controller),
              vuderuinput::get_sp_controller_profile_index());
}
