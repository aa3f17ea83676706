// What stand-ins share: the frames a stand-in screen has waited, kept per
// object and screen in the port's reserved RDRAM, and the one report each
// stand-in makes.
#include <string>

#include "game/support/report_once.h"
#include "game/support/stand_in.h"
#include "tests/game/game_fixture.h"

namespace {

class StandInWaits : public gametest::GameTest {
protected:
    uint32_t waited(uint32_t object, uint32_t vram, uint16_t now) {
        return game::stand_in_frames(rdram(), game::Site{11, vram}, object, now);
    }
    static constexpr uint32_t kScreen = 0x80237B7C, kOtherScreen = 0x80238928;
};

// From the frame a screen is entered: 0, 1, 2 ...; a second call in one frame
// counts nothing; a frame without a call is a new entry; the 16-bit frame
// counter wraps.
TEST_F(StandInWaits, CountFromTheEntryAndStartAgainAfterAFrameAway) {
    const uint32_t m = 0x80300000;
    EXPECT_EQ(waited(m, kScreen, 10), 0u);
    EXPECT_EQ(waited(m, kScreen, 11), 1u);
    EXPECT_EQ(waited(m, kScreen, 12), 2u);
    EXPECT_EQ(waited(m, kScreen, 12), 2u);
    EXPECT_EQ(waited(m, kScreen, 14), 0u) << "frame 13 without it: entered again";
    EXPECT_EQ(waited(m, kScreen, 15), 1u);
    EXPECT_EQ(waited(m, kScreen, 0xFFFF), 0u);
    EXPECT_EQ(waited(m, kScreen, 0), 1u);
    EXPECT_EQ(waited(m, kScreen, 1), 2u);
}

// Two objects on one screen, and one object on two, each wait on their own.
TEST_F(StandInWaits, EachObjectAndScreenWaitsOnItsOwn) {
    const uint32_t a = 0x80300000, b = 0x80300100;
    EXPECT_EQ(waited(a, kScreen, 100), 0u);
    EXPECT_EQ(waited(b, kScreen, 100), 0u);
    EXPECT_EQ(waited(a, kOtherScreen, 100), 0u);
    for (uint16_t now = 101; now < 110; ++now) {
        EXPECT_EQ(waited(a, kScreen, now), now - 100u);
        if (now >= 105) { EXPECT_EQ(waited(b, kScreen, now), now - 105u) << "b left at 101 and came back at 105"; }
        EXPECT_EQ(waited(a, kOtherScreen, now), now - 100u);
    }
}

// Eight places: a ninth waiting screen takes the place of the one seen longest ago.
TEST_F(StandInWaits, TheOneSeenLongestAgoGivesItsPlace) {
    for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(waited(0x80300000 + 0x100 * i, kScreen, 50), 0u);
    for (uint16_t now = 51; now < 55; ++now)
        for (uint32_t i = 1; i < 8; ++i) EXPECT_EQ(waited(0x80300000 + 0x100 * i, kScreen, now), now - 50u);
    EXPECT_EQ(waited(0x80310000, kScreen, 55), 0u) << "the ninth, in the first one's place";
    for (uint32_t i = 1; i < 8; ++i) EXPECT_EQ(waited(0x80300000 + 0x100 * i, kScreen, 55), 5u) << i << " kept";
    EXPECT_EQ(waited(0x80310000, kScreen, 56), 1u);
}

// Once per routine, by the name its listing row gives and its address; the
// same address in another code file is another routine.
TEST(StandInSaid, OnceARoutineWithItsNameAndAddress) {
    game::forget_reports();
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) game::stand_in_said(game::StandIn{{11, 0x80237B7C, "command_list_screen_state"}}, "what it does");
    game::stand_in_said(game::StandIn{{12, 0x80237B7C, "another_row"}}, "its own");
    game::stand_in_said(game::StandIn{{11, 0x80237EC8}}, "a row made by hand");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err,
              "[cv-game] command_list_screen_state (0x80237B7C) stands in: what it does\n"
              "[cv-game] another_row (0x80237B7C) stands in: its own\n"
              "[cv-game] a routine (0x80237EC8) stands in: a row made by hand\n");
}

}  // namespace
