// The townsperson by its placement's mode: removed when its flag is set,
// inert from mode 4 on, silent in mode 3; talks on request or within its
// radius; remembers the talk in its flag or in itself; gives item 39 once and
// shows it 90 frames later; challengers start their encounter.
#include <algorithm>

#include "game/vram/scene_module.h"
#include "tests/game/scene_module/town_fixture.h"

namespace {

using namespace gametest;  // NOLINT
namespace sv = game::scene_module::vram;

// Drives townsperson objects one frame at a time through idle, facing, talking and turning back or
// starting an encounter. A test places an object with a mode, radius and flag, sets what the faked
// game routines answer, then steps it and checks its state, the recorded calls and the globals
// written. Fakes keep their last answer and their call records across steps, so tests change
// answers between frames and often look at the latest call. Some tests skip the frames and run the
// talk check, pose choice or camera start directly.
class Townsperson : public TownTest {
protected:
    // Placed, actor made, model placed: the first idle frame comes next.
    uint32_t standing(uint8_t mode, uint8_t radius = 0, uint16_t flag = 0) {
        // Two frames pass before the actor is made ready, and the third must see it ready for the
        // object to go idle.
        const uint32_t o = place(mode, radius, flag);
        step(o);
        step(o);
        actor_ready(o);
        step(o);
        return o;
    }
};

TEST_F(Townsperson, ModesDecideWhetherItBecomesAnActorAndTalks) {
    set_flag(40);
    // The fourth argument is the removal flag, here the one just set; the third, the flag that
    // remembers a talk, stays 0.
    const uint32_t gone = place(0, 0, 0, 40);
    mem().u32(gone + 0x24, 0);  // no parts of the pool's (the planted root part is not one)
    step(gone);
    const std::vector<uint32_t> left = children_of(parents().area);
    EXPECT_TRUE(std::find(left.begin(), left.end(), gone) == left.end()) << "its flag set: removed in its first frame";
    EXPECT_TRUE(actor_->calls().empty());

    const uint32_t inert = place(4);
    step(inert);
    step(inert);
    step(inert);
    // The object stays in its first state on every step, so a mode 4 placement costs frames but
    // makes no progress.
    EXPECT_EQ(state_of(inert), sv::npc_state_become_actor);
    EXPECT_TRUE(actor_->calls().empty()) << "mode 4 never becomes an actor";

    const uint32_t silent = standing(3);
    EXPECT_EQ(actor_->calls().back().a[1], 77u);
    EXPECT_EQ(actor_->calls().back().a[2], 2u);
    // This argument follows the mode: 4 here, 3 for the mode 2 challenger.
    EXPECT_EQ(actor_->calls().back().a[3], 4u);
    EXPECT_EQ(state_of(silent), sv::npc_state_idle);
    EXPECT_EQ(mem().u32(silent + 0x2C) & 0xC00, 0xC00u);
    EXPECT_EQ(mem().u32(silent + 0x74), 0x80600040u);
    EXPECT_EQ(mem().u32(silent + 0x18), game::vram::actor_routine_a);
    near_->returns({1});
    // With the near check answering yes and both the request bit 0x01 and the reach bit 0x10 set,
    // both ways into a talk are open, so only the mode can hold it back.
    mem().u8(kTalkBits, 0x11);
    for (int i = 0; i < 5; ++i) step(silent);
    EXPECT_EQ(state_of(silent), sv::npc_state_idle) << "mode 3 never talks";
    EXPECT_TRUE(messages_->calls().empty());
}

TEST_F(Townsperson, ATalkRadiusWaitsForFieldSubModeZero) {
    const uint32_t o = standing(0, 30);
    near_->returns({1});
    // The player is already near, so the sub-mode alone keeps the object idle until it reads 0.
    submode_->returns({4});
    step(o);
    EXPECT_EQ(state_of(o), sv::npc_state_idle);
    submode_->returns({0});
    step(o);
    EXPECT_EQ(state_of(o), sv::npc_state_face_player);
    // The radius is passed as a float in an integer argument, so its bits have to be
    // reinterpreted.
    EXPECT_EQ(std::bit_cast<float>(near_->calls().back().a[1]), 30.0f);
    EXPECT_EQ(mem().u16(0x801BBD7E), 1u);
    EXPECT_EQ(mem().u16(0x801BBD80), 4u);
    EXPECT_EQ(mem().u16(0x801BBD82), 6u);
    // The object's own x and z, from its root at (10, 2, -5).
    EXPECT_EQ(f32(0x801BCB04), 10.0f);
    EXPECT_EQ(f32(0x801BCB08), -5.0f);
    EXPECT_EQ(mem().u16(0x801BCAF0), 0x1100u);
}

TEST_F(Townsperson, TheGiftIsGivenOnceAndShownNinetyFramesLater) {
    constexpr uint16_t kFlag = 300;
    const uint32_t o = standing(1, 25, kFlag);
    near_->returns({1});
    // until gives the number of steps taken, so these counts pin down the exact frame of each
    // change.
    ASSERT_EQ(until(o, sv::npc_state_talk_wait, 5), 3) << "idle, face, talk";
    EXPECT_TRUE(flag(kFlag));
    EXPECT_EQ(mem().u16(0x801BBF42), 1u) << "a first talk";
    ASSERT_EQ(given_->count(), 1u);
    EXPECT_EQ(given_->calls()[0].a[0], 39u);
    EXPECT_EQ(given_->calls()[0].a[1], 1u);
    EXPECT_EQ(mem().u8(0x801BBC06), 1u);
    EXPECT_EQ(mem().u8(0x80389EE0), 39u);
    EXPECT_EQ(messages_->calls().back().a[0], 0x80449000u);
    EXPECT_EQ(children_of(o).size(), 1u) << "the gift file's preload object";
    EXPECT_EQ(blend_->calls().back().stack[1], 10u);
    // The address is base + 0x100 * table + row * row length + nibble, so row 2 of 8 and nibble 1
    // give 0x1680011; the repeat talk below ends at 0x1680010.
    EXPECT_EQ(blend_->calls().back().a[2], 0x1680000u + 0x100 * 0 + 2 * 8 + 1) << "row 2, the high nibble";
    idle_->returns({0});
    step(o);
    EXPECT_EQ(mem().u16(o + 0x92), 90u) << "the counter waits for the message";
    idle_->returns({1});
    step(o);
    EXPECT_EQ(children_of(o).size(), 2u) << "the gift display in the first frame";
    EXPECT_EQ(mem().u16(0x8038A918), 39u);
    EXPECT_EQ(f32(0x8038A918 + 8), 16.0f) << "the townsperson's y + 14";
    // The step that showed the gift took the first count. The counter of 90 therefore lasts 91
    // steps from the end of the message, counting the one that changes state.
    EXPECT_EQ(until(o, sv::npc_state_turn_back), 90) << "89 frames counted down, then the hand-back";
    const CameraRequest& back = cameras_->calls.back();
    EXPECT_EQ(back.mode, 1u);
    EXPECT_EQ(back.kind, 2u);
    EXPECT_EQ(back.eye_speed, 1.0f);
    EXPECT_EQ(std::vector<float>(back.eye, back.eye + 3), (std::vector<float>{1.0f, 25.0f, 2.0f}))
        << "the camera handed back over the player";
    EXPECT_EQ(std::vector<float>(back.look, back.look + 3), (std::vector<float>{3.0f, 15.0f, 4.0f}));

    // Talking again: the same message as a repeat talk, no gift.
    ASSERT_GT(until(o, sv::npc_state_idle, 5), 0);
    ASSERT_EQ(until(o, sv::npc_state_talk_wait, 5), 3);
    EXPECT_EQ(mem().u16(0x801BBF42), 0u);
    EXPECT_EQ(given_->count(), 1u);
    // With no gift to show, the wait is a single count instead of 90.
    EXPECT_EQ(mem().u16(o + 0x92), 1u);
    EXPECT_EQ(blend_->calls().back().a[2], 0x1680000u + 2 * 8 + 0) << "the low nibble";
}

TEST_F(Townsperson, WithoutAFlagTheTalkIsRememberedInTheObjectOnly) {
    // Flag 0 means no flag, so the memory of the talk is the halfword at 0x90 and goes with the
    // object.
    const uint32_t first = standing(0, 20);
    near_->returns({1});
    ASSERT_EQ(until(first, sv::npc_state_talk_wait, 5), 3);
    EXPECT_EQ(mem().u16(0x801BBF42), 1u);
    EXPECT_EQ(mem().u16(first + 0x90), 1u);
    ASSERT_GT(until(first, sv::npc_state_idle, 10), 0);
    ASSERT_EQ(until(first, sv::npc_state_talk_wait, 5), 3);
    EXPECT_EQ(mem().u16(0x801BBF42), 0u);
    const uint32_t second = standing(0, 20);
    ASSERT_EQ(until(second, sv::npc_state_talk_wait, 5), 3);
    EXPECT_EQ(mem().u16(0x801BBF42), 1u) << "a new object talks as for the first time";
    EXPECT_TRUE(given_->calls().empty());
}

TEST_F(Townsperson, AChallengerStartsItsEncounterAfterThirtyFrames) {
    // Written before the object is placed; the second halfword is changed later to find out when
    // it is read.
    mem().u16(kPlacement + 0x18, 12).u16(kPlacement + 0x1A, 0);
    const uint32_t o = standing(2, 20);
    EXPECT_EQ(actor_->calls().back().a[3], 3u);
    near_->returns({1});
    ASSERT_EQ(until(o, sv::npc_state_talk_wait, 5), 3);
    EXPECT_EQ(mem().u16(o + 0x92), 30u);
    EXPECT_EQ(cameras_->calls.front().eye_speed, 10.0f);
    // A counter of 30 takes 31 steps: 30 to count down and one to change state.
    EXPECT_EQ(until(o, sv::npc_state_start_encounter), 31);
    EXPECT_EQ(ensure_->count(), 1u);
    // Changed only once the encounter state is reached. Finding 55 in the global afterwards proves
    // the value is read in that frame and not copied at placement.
    mem().u16(kPlacement + 0x1A, 55);
    step(o);
    EXPECT_EQ(encounter_->count(), 1u);
    EXPECT_EQ(mem().u16(0x801BBF94), 55u);
    EXPECT_EQ(mem().u16(0x801BBD84), 2u);
}

TEST_F(Townsperson, ThePoseSelectorPicksRowNibbleAndBlendByTable) {
    const uint32_t o = place(0);
    struct Case {
        uint16_t letter;
        uint8_t selector;
        uint32_t table, words, row, index, frames;
    };
    // Pose byte 0x21: high nibble 2, low nibble 1.
    const Case cases[] = {{0x58, 0, 0, 8, 0, 2, 10},  {0x58, 1, 0, 8, 1, 1, 10}, {0x58, 2, 0, 8, 2, 2, 10},
                          {0x58, 3, 0, 8, 2, 1, 10},  {0x58, 4, 0, 8, 0, 2, 1},  {0x58, 7, 0, 8, 0, 2, 10},
                          {0x2F, 3, 1, 3, 2, 1, 10},  {0x2D, 1, 2, 6, 1, 1, 10}, {0x2D, 255, 2, 6, 0, 2, 10}};
    // Selectors 0 to 3 choose row and nibble, 4 is selector 0 with a one-frame blend, and values
    // such as 7 and 255 act as 0. For letter 0x2F with selector 3, table 1 has rows of 3, so the
    // address is 0x1680000 + 0x100 + 2 * 3 + 1 = 0x1680107.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.letter << " selector " << int(c.selector));
        mem().u16(kModel + 0x0E, c.letter);
        blend_->returns({1});
        EXPECT_EQ(run(sv::func_803757E0_12FEDF0, o, 0x8008DA88, c.selector, 0x21), 1u);
        const FakeCall& b = blend_->calls().back();
        EXPECT_EQ(b.a[2], 0x1680000 + 0x100 * c.table + c.row * c.words + c.index);
        EXPECT_EQ(b.stack[1], c.frames);
        // The count is taken after the first run, so the step of the model belongs to the finished
        // blend alone.
        const std::size_t animated = animate_->count();
        blend_->returns({0});
        EXPECT_EQ(run(sv::func_803757E0_12FEDF0, o, 0x8008DA88, c.selector, 0x21), 0u);
        EXPECT_EQ(animate_->count(), animated + 1) << "the model stepped once the blend is done";
    }
}

TEST_F(Townsperson, TalkRequestsNeedReachAndFacing) {
    const uint32_t o = place(0);
    // The player at the origin, the townsperson at (10, -5): the angle toward the player.
    ctx().f12.fl = -10.0f;
    ctx().f14.fl = 5.0f;
    // Uses the game's own arctangent on the offset (-10, 5), so the headings below are exact to
    // the unit.
    const uint16_t a = static_cast<uint16_t>(run(game::vram::angle_atan2));
    struct Case {
        bool near;
        uint8_t bits_before;
        uint16_t heading;  // the player's heading
        uint16_t letter;
        uint32_t result;
        uint8_t bits_after;
    };
    // With d the heading minus a and 8192 units to a turn, facing means 2048 < d < 6144, less than
    // a quarter turn either side of 4096. In reach, bit 0x10 is set and request bit 0x01 is used
    // up whether or not the talk starts; other bits survive, as 0x03 becoming 0x12 shows.
    const Case cases[] = {
        {false, 0x11, a, 0x58, 0, 0x01},                         // out of reach: in-reach cleared, the request kept
        {false, 0x11, a, 0x2D, 0, 0x11},                         // '-' models leave the byte
        {true, 0x00, uint16_t(a + 4096), 0x58, 0, 0x10},         // in reach without a request
        {true, 0x01, a, 0x58, 0, 0x10},                          // facing away (d = 0): the request lost
        {true, 0x01, uint16_t(a + 2048), 0x58, 0, 0x10},         // d = 2048: still away
        {true, 0x01, uint16_t(a + 2049), 0x58, 1, 0x10},         // d = 2049: facing
        {true, 0x03, uint16_t(a + 4096), 0x58, 1, 0x12},         // half a turn: facing
        {true, 0x01, uint16_t(a + 6143), 0x58, 1, 0x10},
        {true, 0x01, uint16_t(a + 6144), 0x58, 0, 0x10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading - a);
        near_->returns({c.near ? 1u : 0u});
        mem().u8(kTalkBits, c.bits_before).u16(kModel + 0x0E, c.letter).u16(kPlayerRootState + 0x12, c.heading);
        EXPECT_EQ(run(sv::npc_talk_request_check, o), c.result);
        EXPECT_EQ(mem().u8(kTalkBits), c.bits_after);
    }
}

TEST_F(Townsperson, TheTalkCameraGivesUpAfterTenBlockedAngles) {
    const uint32_t o = place(0);
    walls_->returns({1});
    EXPECT_EQ(run(sv::npc_talk_camera_start, o, 0), 0u);
    EXPECT_EQ(walls_->count(), 10u);
    EXPECT_TRUE(cameras_->calls.empty()) << "mode 0 moves no camera";
    // Mode 1 asks for the view beside the object at every try.
    EXPECT_EQ(run(sv::npc_talk_camera_start, o, 1), 0u);
    EXPECT_EQ(cameras_->calls.size(), 10u);
    // The third angle is clear, so mode 0 makes one camera request, after the search and not at
    // each try.
    walls_->returns({1, 1, 0});
    cameras_->calls.clear();
    EXPECT_EQ(run(sv::npc_talk_camera_start, o, 0), 1u);
    ASSERT_EQ(cameras_->calls.size(), 1u);
    // The roots' heights are 2 and 0, so the look point is at 1 + 15 = 16.
    EXPECT_EQ(cameras_->calls[0].look[1], 2.0f / 2.0f + 15.0f) << "the midpoint 15 higher";
    EXPECT_EQ(cameras_->calls[0].fov, 35.0f);
}

// Mode 0's radius is the 3D distance between the two roots (at least 20) plus
// rn(10): at angle 0 the eye sits that far beyond the midpoint in z.
TEST_F(Townsperson, TheTalkCameraCirclesAtTheirDistance) {
    struct Case {
        float px, py, pz;  // the player's root; the object's is (10, 2, -5)
        float eye_z;
    };
    // Distance sqrt(6² + 8² + 24²) = 26, then 11.4 (below 20).
    const Case cases[] = {{4.0f, -6.0f, -29.0f, -17.0f + 26.0f + 3.0f}, {0.0f, 0.0f, 0.0f, -2.5f + 20.0f + 3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.eye_z);
        mem().f32(kPlayerRootState + 4, c.px).f32(kPlayerRootState + 8, c.py).f32(kPlayerRootState + 12, c.pz);
        // The angle draw 0, rn(10) for the radius 3, the eye's lift 5.
        fake(game::vram::random_number).does([next = 0u](uint8_t*, vuderu_context* x) mutable {
            // The answers depend on the order of the draws, so a draw added or moved in the camera
            // routine would shift the angle, radius and lift. The new fake starts again at the
            // first answer for each case.
            const uint32_t answers[] = {0, 3, 5};
            x->r2 = answers[next++ % 3];
        });
        cameras_->calls.clear();
        const uint32_t o = place(0);
        EXPECT_EQ(run(sv::npc_talk_camera_start, o, 0), 1u);
        ASSERT_EQ(cameras_->calls.size(), 1u);
        // At angle 0 the radius adds nothing to x, so the eye keeps the midpoint's x, 7 in the
        // first case.
        EXPECT_EQ(cameras_->calls[0].eye[0], (10.0f + c.px) / 2.0f);
        EXPECT_EQ(cameras_->calls[0].eye[2], c.eye_z);
    }
}

}  // namespace
