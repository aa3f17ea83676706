// The ledge hang handler: the pull toward the caught wall ((3/4)^n of the way
// left after n frames, the turn class unread), then by the turn class the
// shimmy (its steps, the stop on a reversed stick, the drop off the ledge's
// end), the climb (the ledge bits and the head room), and the let-go from 3.5
// units out; the ledge probes and let-go point against MIPS-oracle goldens.
#include <cmath>

#include "game/field_control/field_control.h"
#include "tests/game/field_player/handler_fixture.h"

namespace player_ledge_hang_test {

using gametest::HandlerTest;
namespace fp = game::field_player;
namespace fc = game::field_control;

class LedgeHang : public HandlerTest {
protected:
    LedgeHang() {
        add_ledge(8);
        place_player(0.0f, 10.0f, 18.0f, 0);
        mem().f32(fp::var::target_x, 0.0f).f32(fp::var::target_y, 31.0f).f32(fp::var::target_z, 20.0f).u16(fp::var::target_heading, 0);
        set_flags(fp::ps::kLedgeA | fp::ps::kLedgeB);
        mem().u8(fc::kCameraSide, 5);
    }
    void hang(uint16_t step, uint8_t turn) { handle(fp::handler::player_ledge_hang_handler, step, turn); }
};

TEST_F(LedgeHang, TheCatchPullsAQuarterOfTheRemainingWayEachFrameWithoutReadingTheStick) {
    place_player(0.0f, 10.0f, 14.0f, 0x0100);
    set_anim(0x168000D);
    set_flags(fp::ps::kLedgeA | fp::ps::kLedgeB | fp::ps::kLedgeArmed);
    for (int n = 1; n <= 4; ++n) {
        hang(0, 4);
        EXPECT_NEAR(18.0f - position()[2], 4.0 * std::pow(0.75, n), 1e-5) << n << " frames";
    }
    EXPECT_EQ(anim(), 0x168000Du) << "A pressed during the pull does nothing";
    ASSERT_EQ(approach->count(), 4u);
    const auto& c = approach->calls()[0];
    EXPECT_EQ(c.f12, 0.0f);
    EXPECT_EQ(c.f14, 31.0f);
    EXPECT_EQ(std::bit_cast<float>(c.a[2]), 20.0f);
    EXPECT_EQ(std::bit_cast<float>(c.a[3]), 2.0f);
    EXPECT_EQ(c.stack[0], 0u);
    EXPECT_EQ(flags(), fp::ps::kLedgeA | fp::ps::kLedgeB) << "the catch is disarmed";
    EXPECT_EQ(object_flags() & 0x80, 0x80u);
    // At its end the player faces the wall.
    mem().u16(fp::var::target_heading, 0x0040);
    hang(1, 0);
    EXPECT_EQ(heading(), 0x0040);
    EXPECT_EQ(mem().u8(fc::kCameraSide), 0);
    EXPECT_EQ(anim(), 0x168000Du);
    EXPECT_EQ(starts->count(), 1u) << "class 0 re-applies";
}

TEST_F(LedgeHang, AtRestTheTurnClassShimmiesClimbsOrLetsGoWhereTheLedgeAllows) {
    const struct {
        uint8_t turn;
        uint16_t ledge_bits;
        uint32_t id;
        uint16_t play_flags;
        uint8_t side;
    } cases[] = {{1, 0x0006, 0x168000E, 0x10, 1}, {2, 0x0006, 0x168000E, 0, 2},  {1, 0x0102, 0x1680010, 0x77, 5},
                 {3, 0x0006, 0x1680011, 0, 0},   {3, 0x0004, 0x1680010, 0x77, 5}, {0, 0x0006, 0x1680010, 0x77, 0},
                 {4, 0x0006, 0x1680050, 0, 0}};
    for (const auto& k : cases) {
        SCOPED_TRACE(::testing::Message() << int(k.turn) << " bits " << std::hex << k.ledge_bits);
        place_player(0.0f, 10.0f, 18.0f, 0);
        set_anim(0x1680010, 3, 0x77, 1.0f);
        set_flags(k.ledge_bits);
        mem().u8(fc::kCameraSide, 5);
        hang(0, k.turn);
        EXPECT_EQ(anim(), 0x1680010u) << "nothing before the hanging animation's end";
        const std::size_t applied = starts->count();
        hang(1, k.turn);
        EXPECT_EQ(starts->count(), applied + 1);
        EXPECT_EQ(anim(), k.id);
        EXPECT_EQ(play_flags(), k.play_flags);
        EXPECT_EQ(mem().u8(fc::kCameraSide), k.side);
        if (k.id == 0x1680011) {
            EXPECT_EQ(rate(), 0.5f);
        }
    }
}

TEST_F(LedgeHang, AnythingWithinSevenUnitsAheadAtHeadHeightStopsTheClimb) {
    boxes.push_back({{-10.0f, 36.0f, 19.0f}, {10.0f, 50.0f, 30.0f}, 1, 1});
    set_anim(0x1680010);
    hang(1, 3);
    EXPECT_EQ(anim(), 0x1680010u);
    boxes.pop_back();
    hang(1, 3);
    EXPECT_EQ(anim(), 0x1680011u);
}

TEST_F(LedgeHang, LettingGoDropsFromThreeAndAHalfUnitsOut) {
    // Golden words from oracle/player_handlers_oracle.c: at heading 0x0321 from
    // (1.25, 9.5, 16.0) the let-go point is 3.5 units back.
    place_player(1.25f, 9.5f, 16.0f, 0x0321);
    set_anim(0x1680010);
    set_flags(fp::ps::kLedgeA | fp::ps::kLedgeB | fp::ps::kLowPosture | 0x0001);
    mem().u8(fc::kFieldCameraMode, 9);
    hang(1, 4);
    EXPECT_EQ(anim(), 0x1680050u);
    EXPECT_EQ(mem().u32(kState + 4), 0xBF447C60u);
    EXPECT_EQ(mem().u32(kState + 12), 0x41523D70u);
    EXPECT_EQ(position()[1], 9.5f);
    EXPECT_EQ(flags(), fp::ps::kAirborne | 0x0001) << "the ledge bits cleared";
    EXPECT_EQ(mem().u8(fc::kFieldCameraMode), 11);
    EXPECT_EQ(mask(), 0x0F0Fu | 0xC);
    EXPECT_EQ(object_flags() & 0x40, 0x40u);
    // A ledge without the shimmy bit leaves the camera mode.
    place_player(1.25f, 9.5f, 16.0f, 0x0321);
    set_anim(0x1680010);
    set_flags(fp::ps::kLedgeA);
    hang(1, 4);
    EXPECT_EQ(anim(), 0x1680050u);
    EXPECT_EQ(mem().u8(fc::kFieldCameraMode), 11);
    mem().u8(fc::kFieldCameraMode, 9);
    set_anim(0x1680010);
    set_flags(fp::ps::kLedgeA);
    hang(1, 4);
    EXPECT_EQ(mem().u8(fc::kFieldCameraMode), 9);
}

TEST_F(LedgeHang, AShimmyStepsOnTowardItsSideStopsOnAReversedStickAndDropsOffTheEnd) {
    set_anim(0x1680010);
    hang(1, 1);
    EXPECT_EQ(anim(), 0x168000Eu);
    hang(0, 1);
    EXPECT_EQ(mask(), 13u) << "every frame of the start";
    hang(1, 1);
    EXPECT_EQ(anim(), 0x168000Fu);
    EXPECT_EQ(play_flags(), 0x10) << "the side carries over";
    hang(0, 0);
    EXPECT_EQ(anim(), 0x168000Fu) << "mid-step nothing changes";
    hang(1, 1);
    EXPECT_EQ(anim(), 0x168000Fu);
    EXPECT_EQ(frame_field(), 0);
    EXPECT_EQ(play_flags(), 0x10);
    // The stick reversed: first a stop, then the other way.
    hang(1, 2);
    EXPECT_EQ(anim(), 0x1680010u);
    EXPECT_EQ(mem().u8(fc::kCameraSide), 0);
    hang(1, 2);
    EXPECT_EQ(anim(), 0x168000Eu);
    EXPECT_EQ(play_flags(), 0);
    EXPECT_EQ(mem().u8(fc::kCameraSide), 2);
    hang(1, 2);
    hang(1, 2);
    EXPECT_EQ(anim(), 0x168000Fu);
    EXPECT_EQ(play_flags(), 0);
    // The stick released: stop.
    hang(1, 0);
    EXPECT_EQ(anim(), 0x1680010u);
    // Past the ledge's end (x above 10) the step drops the player at once.
    set_anim(0x168000F, 4, 0x10);
    place_player(12.0f, 10.0f, 18.0f, 0);
    hang(0, 1);
    EXPECT_EQ(anim(), 0x1680050u);
    EXPECT_EQ(position()[2], 14.5f);
}

TEST_F(LedgeHang, TheClimbEndsInTheClimbOntoOrTheLowClimbByTheLedgeBit) {
    for (bool low : {false, true}) {
        set_anim(0x1680011, 0, 0, 0.5f);
        set_flags(low ? 0x0102 : 0x0006);
        mem().u8(fc::kFieldCameraMode, 9);
        hang(0, 3);
        EXPECT_EQ(anim(), 0x1680011u);
        hang(1, 0);
        EXPECT_EQ(anim(), low ? 0x1680031u : 0x1680026u);
        EXPECT_EQ(rate(), 1.0f);
        EXPECT_EQ(mem().u8(fc::kFieldCameraMode), low ? 6 : 9);
        EXPECT_EQ(mask(), 12u);
    }
    // Other animations are not the hang's.
    set_anim(0x1680041);
    hang(1, 4);
    EXPECT_EQ(anim(), 0x1680041u);
}

TEST_F(LedgeHang, TheLedgeProbeAndTheWallFacingMatchTheOracle) {
    // The ledge-top probe 5 ahead at heading 0x0321 from (1.25, 9.5, 16.0).
    place_player(1.25f, 9.5f, 16.0f, 0x0321);
    set_anim(0x168000F, 2, 0x10);
    segments.clear();
    hang(0, 1);
    ASSERT_FALSE(segments.empty());
    EXPECT_EQ(std::bit_cast<uint32_t>(segments[0].from[0]), 0x40843AC8u);
    EXPECT_EQ(std::bit_cast<uint32_t>(segments[0].from[1]), 0x41FC0000u);
    EXPECT_EQ(std::bit_cast<uint32_t>(segments[0].from[2]), 0x41A0AF8Bu);
    EXPECT_EQ(segments[0].to[1], 25.5f);
    // A caught wall of normal (-0.6, 0, -0.8) gives the facing 0x0347.
    script_segments(game::field_control::vram::field_segment_blocked, [this](const gametest::FieldSegment& s) {
        gametest::FieldHit h = hit(s);
        if (h.hit && h.normal[2] != 0.0f) h.normal = {-0.6f, 0.0f, -0.8f};
        return h;
    });
    place_player(0.0f, 10.0f, 16.0f, 0);
    set_anim(0x1680050);
    set_flags(fp::ps::kLedgeArmed);
    set_contact(false);
    handle(fp::handler::player_fall_handler, 0, kPad);
    EXPECT_EQ(anim(), 0x168000Du);
    EXPECT_EQ(mem().u16(fp::var::target_heading), 0x0347);
}

}  // namespace player_ledge_hang_test
