// The low posture: going down, resting, stepping, standing up where there is
// head room, and leaving over an edge, frame by frame on scripted maps.
#include "game/field_control/field_control.h"
#include "tests/game/field_player/player_scene.h"

namespace player_crawl_test {

using gametest::FieldPoint;
namespace fc = game::field_control;
namespace fp = game::field_player;

constexpr uint32_t kCrawl = fp::handler::player_crawl_handler;

class PlayerCrawl : public gametest::PlayerSceneTest {};

TEST_F(PlayerCrawl, AnyOtherAnimationGoesDownAtHalfRateWithTheLowMask) {
    set_anim(0x1680041);
    mem().u32(kPlayer + fp::obj::flags, 0xFF).f32(kPlayer + 0x40, 3.0f).f32(kPlayer + 0x48, -2.0f);
    handle(kCrawl, 0, 1);
    EXPECT_EQ(anim(), 0x1680012u);
    EXPECT_EQ(frame(), 0);
    EXPECT_EQ(play(), 0);
    EXPECT_EQ(rate(), 0.5f);
    EXPECT_EQ(last_start()[0], 0x1680012u);
    EXPECT_EQ(mask(), 0xF181u);
    EXPECT_EQ(camera_mode(), 6);
    EXPECT_EQ(player_flags(), 0x7Fu);
    EXPECT_EQ(motion()[0], 0.0f);
    EXPECT_EQ(motion()[2], 0.0f);
    EXPECT_EQ(flags() & 0x0100, 0x0100);
}

// Frames of going down: each stage ends (step result 1) into the next.
TEST_F(PlayerCrawl, GoingDownRunsThroughTheThreeStagesToRestAndGettingUpRunsThemBackward) {
    struct Row {
        uint32_t id;
        uint16_t in_flags, step;
        uint32_t next;
        uint16_t frame, flags;
    } rows[] = {
        {0x1680012, 0, 0, 0x1680012, 5, 0},  // still going down
        {0x1680012, 0, 1, 0x1680013, 0, 0},
        {0x1680013, 0, 1, 0x1680014, 0, 0},
        {0x1680014, 0, 1, 0x1680017, 0, 0},
        {0x1680014, 2, 0, 0x1680014, 5, 2},  // getting up: backward from frame 30
        {0x1680014, 2, 1, 0x1680013, 30, 2},
        {0x1680013, 2, 1, 0x1680012, 30, 2},
    };
    for (const Row& r : rows) {
        set_anim(r.id, 5, r.in_flags, 0.5f);
        handle(kCrawl, r.step, 1);
        EXPECT_EQ(anim(), r.next) << std::hex << r.id << " " << r.in_flags;
        EXPECT_EQ(frame(), r.frame) << std::hex << r.id << " " << r.in_flags;
        EXPECT_EQ(play(), r.flags) << std::hex << r.id << " " << r.in_flags;
    }
    set_anim(0x1680014, 5, 0, 0.5f);
    handle(kCrawl, 1);
    EXPECT_EQ(rate(), 1.0f) << "the rest plays at rate 1";
    EXPECT_EQ(player_flags() & 0x80, 0x80u);
}

TEST_F(PlayerCrawl, GettingUpEndsInTheStoredStandingReference) {
    mem().words(fp::ref::stand, {0x1680041, 0x00050000, 0x3F800000});
    set_flags(0x0100);
    set_anim(0x1680012, 0, 2);
    handle(kCrawl, 1);
    EXPECT_EQ(last_start(), (std::array<uint32_t, 3>{0x1680041, 0x00050000, 0x3F800000}));
    EXPECT_EQ(flags() & 0x0100, 0);
    EXPECT_EQ(mask(), 0x3Fu) << "the default mask restored";
    EXPECT_EQ(player_flags() & 0x80, 0x80u);
}

TEST_F(PlayerCrawl, AFloorLostWhileGoingDownHalvesTheMotionAndFalls) {
    floor = none();
    set_anim(0x1680012, 3, 0, 0.5f);
    mem().f32(kPlayer + 0x40, 3.0f).f32(kPlayer + 0x44, -1.5f).f32(kPlayer + 0x48, -2.0f);
    handle(kCrawl);
    EXPECT_EQ(anim(), 0x1680053u);
    EXPECT_EQ(play(), 1) << "time held";
    EXPECT_EQ(rate(), 0.5f) << "rate kept";
    EXPECT_EQ(motion(), (FieldPoint{1.5f, -1.5f, -1.0f}));
    EXPECT_EQ(mask(), 0x3Fu | 0xC);
    EXPECT_EQ(flags() & 0x0208, 0x0208);
}

// At rest (0x1680017): the turn class, the floors 4 ahead and 6 behind, room.
TEST_F(PlayerCrawl, AtRestTheClassAndTheFloorsAroundChooseTheStep) {
    struct Row {
        uint8_t cls;
        bool ahead, behind, room;
        uint32_t next;
        uint16_t frame, flags;
    } rows[] = {
        {1, true, true, true, 0x1680015, 0, 0x10},       // forward keeps the alternate bit
        {2, true, true, true, 0x1680015, 21, 0x02},      // backward toggles it (0x10 -> 0)
        {1, false, true, true, 0x1680015, 21, 0x02},     // no floor ahead: backward
        {2, true, false, true, 0x1680015, 0, 0x10},      // no floor behind: forward
        {1, false, false, true, 0x1680015, 0, 0x10},     // neither: class 1 survives
        {4, true, true, true, 0x1680014, 20, 0x02},      // get up in place
        {0, true, true, true, 0x1680017, 7, 0x12},       // none: nothing
        {1, true, true, false, 0x1680016, 0, 0x10},      // no room: stand up
    };
    for (const Row& r : rows) {
        floor = [r](float, float z) {
            if (z > 3.0f && !r.ahead) return std::optional<float>();
            if (z < -3.0f && !r.behind) return std::optional<float>();
            return std::optional<float>(0.0f);
        };
        has_room = r.room;
        set_anim(0x1680017, 7, 0x12);
        handle(kCrawl, 0, r.cls);
        EXPECT_EQ(anim(), r.next) << int(r.cls) << r.ahead << r.behind;
        EXPECT_EQ(frame(), r.frame) << int(r.cls) << r.ahead << r.behind;
        EXPECT_EQ(play(), r.flags) << int(r.cls) << r.ahead << r.behind;
    }
}

// The probes ahead and behind go 4 and 6 along the heading from the player's
// own z (20 here): floor from z 10 on (and below -3, where none of them look)
// lets the forward step go on.
TEST_F(PlayerCrawl, TheFloorProbesRunFromThePlayersOwnPoint) {
    place_player(0.0f, 0.0f, 20.0f, 0);
    floor = [](float, float z) { return z >= 10.0f || z < -3.0f ? std::optional<float>(0.0f) : std::nullopt; };
    has_room = true;
    set_anim(0x1680017, 7, 0x12);
    handle(kCrawl, 0, 1);
    EXPECT_EQ(anim(), 0x1680015u);
    EXPECT_EQ(frame(), 0);
    EXPECT_EQ(play(), 0x10) << "forward";
}

TEST_F(PlayerCrawl, StandingUpNeedsHeadRoomAFloorAndNoType20) {
    struct Row {
        std::optional<float> ceiling;
        uint8_t floor_type;
        uint8_t camera_style;
        bool stands;
        uint8_t camera;
    } rows[] = {
        {std::nullopt, 0, 0, true, 13}, {std::nullopt, 0, 1, true, 12}, {19.0f, 0, 0, false, 0},
        {21.0f, 0, 0, true, 13},         {std::nullopt, 20, 0, false, 0},
    };
    for (const Row& r : rows) {
        ceiling = [r](float, float) { return r.ceiling; };
        floor_type = r.floor_type;
        mem().u8(gs(game::gs::camera_reset_style), r.camera_style).u8(fc::kFieldCameraMode, 0);
        mem().u32(kPlayer + fp::obj::mask, 0xF181);
        set_anim(0x1680017, 4, 0x10);
        handle(kCrawl, 0, 3);
        EXPECT_EQ(anim(), r.stands ? 0x1680016u : 0x1680017u);
        if (!r.stands) continue;
        EXPECT_EQ(play(), 0x10) << "the alternate bit kept";
        EXPECT_EQ(rate(), 0.5f);
        EXPECT_EQ(camera_mode(), r.camera);
        EXPECT_EQ(mask(), 0x3Fu);
    }
}

TEST_F(PlayerCrawl, StepForwardOverADeepDropCrawlsOverTheEdge) {
    floor = step_at(3.0f, std::nullopt);
    set_flags(0x0100);
    mem().u32(kPlayer + fp::obj::flags, 0x40).f32(kPlayer + 0x44, -3.0f);
    set_anim(0x1680015, 6, 0);
    handle(kCrawl, 0, 1);
    EXPECT_EQ(anim(), 0x1680032u);
    EXPECT_EQ(motion(), (FieldPoint{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(player_flags(), 0x80u);
    EXPECT_EQ(flags(), 0x0600);
    EXPECT_EQ(camera_mode(), 7);
    // Over the edge, then dropping into the fall.
    handle(kCrawl, 1);
    EXPECT_EQ(anim(), 0x1680033u);
    EXPECT_EQ(flags(), 0x0200);
    handle(kCrawl, 1);
    EXPECT_EQ(anim(), 0x1680053u);
    EXPECT_EQ(motion(), (FieldPoint{0.0f, -1.0f, 0.0f}));
    EXPECT_EQ(player_flags() & 0x40, 0x40u);
    EXPECT_EQ(mask(), 0x3Fu | 0xC);
}

// A step down of 5 to 18 ahead: held without 20 units of head room, else up.
TEST_F(PlayerCrawl, AStepDownAheadHoldsUnderALowCeilingAndStandsUpElsewhere) {
    for (const float drop : {4.9f, 5.1f, 17.9f, 18.1f}) {
        SCOPED_TRACE(drop);
        floor = step_at(3.0f, -drop);
        ceiling = [](float, float) { return std::optional<float>(15.0f); };
        set_anim(0x1680015, 6, 0);
        const size_t held = hold->count(), resumed = resume->count();
        handle(kCrawl, 0, 1);
        if (drop < 5.0f) {
            EXPECT_EQ(resume->count(), resumed + 1) << "the floor continues";
            EXPECT_EQ(anim(), 0x1680015u);
        } else if (drop < 18.0f) {
            EXPECT_EQ(hold->count(), held + 1);
            EXPECT_EQ(anim(), 0x1680015u);
        } else {
            EXPECT_EQ(anim(), 0x1680032u);
        }
        ceiling = none();
        set_anim(0x1680015, 6, 0);
        handle(kCrawl, 0, 1);
        EXPECT_EQ(anim(), drop < 5.0f ? 0x1680015u : drop < 18.0f ? 0x1680016u : 0x1680032u);
    }
}

TEST_F(PlayerCrawl, StepsFinishIntoRestAndFlipTheAlternateBitOncePerStep) {
    set_anim(0x1680015, 9, 0x10);
    handle(kCrawl, 0, 1);
    EXPECT_EQ(resume->count(), 1u);
    EXPECT_EQ(forward->count(), 1u);
    handle(kCrawl, 1, 1);
    EXPECT_EQ(anim(), 0x1680017u);
    EXPECT_EQ(play(), 0) << "a forward step's end toggles 0x10";
    set_anim(0x1680015, 9, 0x12);
    handle(kCrawl, 0, 2);
    EXPECT_EQ(backward->count(), 1u);
    handle(kCrawl, 1, 2);
    EXPECT_EQ(play(), 0x10) << "a backward step's end only clears the backward bit";
    set_anim(0x1680015, 9, 0x10);
    handle(kCrawl, 0, 0);
    EXPECT_EQ(clear_repeat->count(), 1u) << "no class: the step plays out";
}

TEST_F(PlayerCrawl, GroundType17OrAHitOfType40ForcesTheStandUp) {
    for (const auto& [ground, hit] : {std::pair<uint8_t, uint8_t>{17, 0}, {0, 40}}) {
        mem().u8(fp::at::ground_type, ground).u8(fp::at::hit_type, hit);
        set_anim(0x1680015, 6, 0);
        handle(kCrawl, 0, 1);
        EXPECT_EQ(anim(), 0x1680016u) << int(ground) << " " << int(hit);
    }
}

TEST_F(PlayerCrawl, StepBackwardOverADeepDropClimbsDownBackward) {
    floor = [](float, float z) { return z < -3.0f ? std::optional<float>() : std::optional<float>(0.0f); };
    for (const auto& [old, want] : {std::pair<uint16_t, uint16_t>{0x10, 0x12}, {0x00, 0x02}}) {
        set_flags(0x0100);
        set_anim(0x1680015, 6, old, 0.75f);
        handle(kCrawl, 0, 2);
        EXPECT_EQ(anim(), 0x1680031u);
        EXPECT_EQ(frame(), 81);
        EXPECT_EQ(play(), want);
        EXPECT_EQ(rate(), 0.75f);
        EXPECT_EQ(mask(), 13u);
        EXPECT_EQ(flags(), 0x0400);
    }
}

TEST_F(PlayerCrawl, StandingUpSkipsFrame10AndEndsStanding) {
    set_flags(0x0100);
    set_anim(0x1680016, 10, 0, 0.5f);
    handle(kCrawl);
    EXPECT_EQ(frame(), 11);
    EXPECT_EQ(starts->count(), 1u);
    set_anim(0x1680016, 12, 0, 0.5f);
    handle(kCrawl);
    EXPECT_EQ(starts->count(), 1u);
    handle(kCrawl, 1);
    EXPECT_EQ(anim(), 0x1680041u);
    EXPECT_EQ(rate(), 1.0f);
    EXPECT_EQ(flags(), 0);
}

}  // namespace player_crawl_test
