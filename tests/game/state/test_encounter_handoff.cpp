// The encounter hand-off (the camera held for the encounter and given back,
// the opponent and the player put into code file 11's set-up state, the
// player's wait for the end with the resume word and the event flags) and the
// positional sound's level and pan against the MIPS oracle.
#include <bit>
#include <string>

#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/shared/shared_callees.h"
#include "game/state/main_callees.h"
#include "game/vram/core.h"
#include "game/vram/field.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "tests/game/main_fixture.h"
#include "tests/game/state/characters_golden.h"
#include "tests/game/trig_tables.h"

namespace {

using namespace gametest;
namespace vram = game::vram;
namespace gs = game::gs;
constexpr uint32_t kEncounterSetup = game::callee::encounter_actor_start;

class EncounterHandoff : public MainTest {
protected:
    // The camera is reached through two pointers: the view part in the game state leads to kView,
    // and the word at kView + 0x2C leads to kCamera, the record that holds the eye and the
    // look-at.
    static constexpr uint32_t kView = 0x80300000, kCamera = 0x80300100;
    static constexpr uint32_t kOpponent = 0x80460000, kPlayer = 0x80461000, kParent = 0x80462000;
    // Plants one camera, the player and the parent object, and replaces the callees that would act
    // on them, so a test sees only the calls made and the words written. The trigonometry tables
    // are planted for the tests that run the real angle_atan2.
    void SetUp() override {
        plant_trig_tables(mem());
        mem().u32(gs(gs::camera_view_part), kView).u32(kView + 0x2C, kCamera);
        const float eye[3] = {1.5f, 2.5f, -3.5f}, look[3] = {10.0f, 0.5f, 7.25f};
        // Three floats for the eye start at +0x30 and three for the look-at at +0x3C, so the eye's
        // z of -3.5 lies at +0x38 and the look-at's x of 10.0 directly after it.
        for (uint32_t i = 0; i < 3; ++i) mem().f32(kCamera + 0x30 + 4 * i, eye[i]).f32(kCamera + 0x3C + 4 * i, look[i]);
        mem().u32(gs(gs::scene4_object), kParent).u32(gs(gs::player_object), kPlayer);
        display = &fake(game::field::vram::field_display_flag_set);
        // The created child gets a fixed address; the test of the encounter's end passes the same
        // address as the object it runs for.
        child = &fake(vram::object_create_child).returns({0x80470000});
        set_state = &fake(vram::object_set_state);
        mode = &fake(game::callee::field_mode_set);
        probes = &fake(game::shared_callee::object_build_collision_probes);
        flag_set = &fake(vram::event_flag_set);
    }
    Fake *display{}, *child{}, *set_state{}, *mode{}, *probes{}, *flag_set{};
};

TEST_F(EncounterHandoff, StartHoldsTheCameraMakesTheEncounterAndSetsUpBothSides) {
    for (uint32_t answer : {0u, 2u}) {  // the request's answer is not looked at
        SCOPED_TRACE(answer);
        CameraRequests& requests = fake_camera_move_request({answer});
        // Every planted value differs from the one expected afterwards, so a write that is left
        // out shows up. The word at +0x4C starts as all ones: 0x0A140A00 then proves that all four
        // of its bytes were written, the zero low byte too.
        mem().u8(gs(gs::encounter_phase), 7).u32(kOpponent + 0x2C, 0x1).u32(kOpponent + 0x54, 0x100);
        mem().u32(kOpponent + 0x4C, 0xFFFFFFFF);
        EXPECT_EQ(run(vram::encounter_start, kOpponent), 1u);
        EXPECT_EQ(mem().u8(gs(gs::encounter_phase)), 0u);
        // The fakes of the fixture keep their calls over both passes, so the count is 1 and then
        // 2, while the list of camera requests holds one entry in each pass.
        ASSERT_EQ(child->count(), answer == 0 ? 1u : 2u);
        EXPECT_EQ(child->calls().back().a[0], kParent);
        EXPECT_EQ(child->calls().back().a[1], 0x8023C250u);
        ASSERT_EQ(requests.calls.size(), 1u);
        const CameraRequest& r = requests.calls[0];
        EXPECT_EQ(r.owner, kOpponent);
        EXPECT_EQ(r.kind, 3u);
        EXPECT_EQ(r.mode, 1u);
        // One component of the eye and one of the look-at, both equal to the planted camera: the
        // request keeps the present view instead of choosing a new one.
        EXPECT_EQ(r.eye[2], -3.5f);
        EXPECT_EQ(r.look[0], 10.0f);
        EXPECT_EQ(r.eye_speed, 0.0f);
        EXPECT_EQ(r.fov, 35.0f);
        EXPECT_EQ(r.roll_step, -1);
        EXPECT_EQ(r.roll, -1);
        EXPECT_EQ(mem().u32(kOpponent + 0x2C), 0x83E0u);
        EXPECT_EQ(mem().u32(kOpponent + 0x4C), 0x0A140A00u);
        // The planted 0x100 is still there and 0xE1 has joined it: 0x100 | 0xE1 = 0x1E1. In the
        // word at +0x2C, by contrast, the planted bit 0 is gone.
        EXPECT_EQ(mem().u32(kOpponent + 0x54), 0x1E1u);
        // Each start sets two states, first the opponent's and then the player's. Calls pile up
        // over the passes, so the pair of the current pass is read from the end of the list.
        const auto& s = set_state->calls();
        ASSERT_EQ(s.size() % 2, 0u);
        EXPECT_EQ(s[s.size() - 2].a[0], kOpponent);
        EXPECT_EQ(s[s.size() - 2].a[1], kEncounterSetup);
        EXPECT_EQ(s.back().a[0], kPlayer);
        EXPECT_EQ(s.back().a[1], kEncounterSetup);
        EXPECT_EQ(mode->calls().back().a[0], 0u);
    }
    // Once in each of the two passes, whatever the camera request answered.
    EXPECT_EQ(display->count(), 2u);
}

TEST_F(EncounterHandoff, TheEndGivesTheCameraToAFieldKindAndThePlayerItsWait) {
    struct Case {
        uint16_t area;
        uint8_t kind;
    };
    // The kind of the camera request depends on the area: area 33 asks for kind 0 and area 12 for
    // kind 2. Owner and field of view are the same for both.
    for (const Case c : {Case{33, 0}, Case{12, 2}}) {
        CameraRequests& requests = fake_camera_move_request({0});
        // The byte starts at 9 so that its clearing can be seen, and the saved mask 0xE7F must
        // turn up again in the player's word at +0x54.
        mem().u16(gs(gs::area_number), c.area).u8(gs(gs::handback_byte), 9).u32(gs(gs::player_mask_copy), 0xE7F);
        mem().u32(kPlayer + 0x4C, 0);
        EXPECT_EQ(run(vram::encounter_end_return_player, 0x80470000), 1u);
        ASSERT_EQ(requests.calls.size(), 1u);
        EXPECT_EQ(requests.calls[0].owner, 0x80470000u);
        EXPECT_EQ(requests.calls[0].kind, c.kind);
        EXPECT_EQ(requests.calls[0].fov, 35.0f);
        EXPECT_EQ(mem().u8(gs(gs::handback_byte)), 0u);
        EXPECT_EQ(mem().u32(kPlayer + 0x54), 0xE7Fu);
        EXPECT_EQ(probes->calls().back().a[0], kPlayer);
        EXPECT_EQ(probes->calls().back().a[1], 0u);
        // The shift drops the low byte, so only the upper three bytes (03, 12, 03) are pinned down
        // and the lowest is left open.
        EXPECT_EQ(mem().u32(kPlayer + 0x4C) >> 8, 0x031203u);
        // The player is left in the routine that the next test runs frame by frame.
        EXPECT_EQ(set_state->calls().back().a[1], vram::player_wait_encounter_end);
    }
}

TEST_F(EncounterHandoff, TheWaitHandsBackFlagsThenTheResumeRoutineOrTheFieldState) {
    // A flag number and pending area flags are already waiting, so the five frames show that it is
    // the encounter flag alone that holds them back.
    mem().u8(gs(gs::encounter_flag), 1).u16(gs(gs::handback_flag), 0x41).u16(gs(gs::pending_area_flags), 0x30);
    for (int frame = 0; frame < 5; ++frame) run(vram::player_wait_encounter_end, kPlayer);
    EXPECT_EQ(set_state->count(), 0u) << "nothing while the encounter flag is set";
    EXPECT_EQ(flag_set->count(), 0u);

    // Values chosen to tell replacing from merging: the area flags go from 0x3 to the pending
    // 0x30, not to 0x33, and the player's state bits lose just 0x10, from 0x31 to 0x21.
    mem().u8(gs(gs::encounter_flag), 0).u16(gs(gs::area_flags), 0x3).u16(gs(gs::player_state_bits), 0x31);
    // With a resume routine planted, the player goes to that routine, its word at +0x2C stays 0x1
    // and no field mode is set. The routine's word is cleared on use, which is what sends the next
    // run down the other path.
    mem().u32(gs(gs::resume_routine), 0x80400000).u32(kPlayer + 0x2C, 0x1);
    run(vram::player_wait_encounter_end, kPlayer);
    ASSERT_EQ(flag_set->count(), 1u);
    EXPECT_EQ(flag_set->calls()[0].a[0], 0x41u);
    EXPECT_EQ(mem().u16(gs(gs::area_flags)), 0x30u);
    EXPECT_EQ(mem().u16(gs(gs::handback_flag)), 0u);
    EXPECT_EQ(mem().u16(gs(gs::pending_area_flags)), 0u);
    EXPECT_EQ(mem().u16(gs(gs::player_state_bits)), 0x21u);
    EXPECT_EQ(set_state->calls().back().a[1], 0x80400000u);
    EXPECT_EQ(mem().u32(gs(gs::resume_routine)), 0u);
    EXPECT_EQ(mem().u32(kPlayer + 0x2C), 0x1u);
    EXPECT_EQ(mode->count(), 0u);

    // The next hand-back, with nothing pending: the field state.
    run(vram::player_wait_encounter_end, kPlayer);
    // Both hand-back words are zero by now: no further event flag is set, and the area flags keep
    // 0x30 instead of being overwritten with zero.
    EXPECT_EQ(flag_set->count(), 1u);
    EXPECT_EQ(mem().u16(gs(gs::area_flags)), 0x30u);
    EXPECT_EQ(set_state->calls().back().a[1], game::callee::player_field_state);
    // The field state adds 0xE0 to the 0x1 that the resume path left alone.
    EXPECT_EQ(mem().u32(kPlayer + 0x2C), 0xE1u);
    EXPECT_EQ(mode->calls().back().a[0], 0u);
}

// Builds on the hand-off fixture for its planted camera and trigonometry tables, which the level
// and the pan are worked out from.
class PositionalSound : public EncounterHandoff {
protected:
    // Follows the MIPS o32 convention: the first two floats travel in f12 and f14 while their
    // integer slots stay as zero fillers, and the later floats are passed as bit patterns in the
    // integer slots after them.
    uint32_t play(float x, float y, float z, uint32_t id, float vf, float df) {
        ctx().f12.fl = x;
        ctx().f14.fl = y;
        return run_args(vram::play_sound_at_position,
                        {0, 0, std::bit_cast<uint32_t>(z), id, std::bit_cast<uint32_t>(vf), std::bit_cast<uint32_t>(df)});
    }
    // Doubles are stored high word first, as the big-endian target reads them: 3000.0 becomes
    // 0x40A77000 at a and 0 at a + 4.
    void plant_f64(uint32_t a, double v) {
        const uint64_t b = std::bit_cast<uint64_t>(v);
        mem().u32(a, static_cast<uint32_t>(b >> 32)).u32(a + 4, static_cast<uint32_t>(b));
    }
};

TEST_F(PositionalSound, LevelVolumeAndPanAgainstTheMipsOracle) {
    Fake& request = fake(vram::sound_request);
    for (const auto& row : characters_golden::kSounds) {
        const auto f = [](uint32_t b) { return std::bit_cast<float>(b); };
        SCOPED_TRACE(testing::Message() << f(row.pt[0]) << "," << f(row.pt[1]) << "," << f(row.pt[2]));
        // The view along +x from the eye; the point's angle difference as planted.
        for (uint32_t i = 0; i < 3; ++i) mem().u32(kCamera + 0x30 + 4 * i, row.eye[i]);
        mem().f32(kCamera + 0x3C, f(row.eye[0]) + 10.0f).u32(kCamera + 0x40, row.eye[1]).u32(kCamera + 0x44, row.eye[2]);
        // The z difference goes in f12 and the x difference in f14. The viewing direction below
        // uses the same order, with 0 and 10 for a look-at 10 further along x.
        ctx().f12.fl = f(row.pt[2]) - f(row.eye[2]);
        ctx().f14.fl = f(row.pt[0]) - f(row.eye[0]);
        const uint32_t toward = run(vram::angle_atan2);
        ctx().f12.fl = 0.0f;
        ctx().f14.fl = 10.0f;
        const uint32_t viewing = run(vram::angle_atan2);
        // Checks the planted geometry before any sound is asked for. The mask keeps 13 bits, so a
        // negative difference wraps: -0x10 becomes 0x1FF0.
        ASSERT_EQ((toward - viewing) & 0x1FFF, row.delta);
        plant_f64(0x8018CB00, row.w);
        plant_f64(0x8018CB08, row.a);
        plant_f64(0x8018CB10, row.c);
        plant_f64(0x8018CB18, row.h);
        // Only the low 16 bits of the identifier reach the request: 0xABC0123 is asked for as
        // 0x0123.
        EXPECT_EQ(play(f(row.pt[0]), f(row.pt[1]), f(row.pt[2]), 0xABC0123, f(row.vf), f(row.df)), 1u);
        const FakeCall& c = request.calls().back();
        EXPECT_EQ(c.a[0], 0x0123u);
        EXPECT_EQ(c.a[1], row.pan);
        EXPECT_EQ(c.a[2], row.volume) << "level " << row.level;
    }
    EXPECT_EQ(request.count(), std::size(characters_golden::kSounds));
}

TEST_F(PositionalSound, SoundZeroRequestsNothingAndTheHeightTakesNoPart) {
    Fake& request = fake(vram::sound_request);
    // 0x10000 is not zero as a whole, but its low 16 bits are, and that is enough for no request.
    // The routine still answers 1.
    EXPECT_EQ(play(5.0f, 0.0f, 5.0f, 0x10000, 1.0f, 1.0f), 1u);
    EXPECT_EQ(request.count(), 0u);
    // Height enters the distance (level 200 close by, less far up) but not the pan.
    plant_f64(0x8018CB00, 3000.0);
    plant_f64(0x8018CB08, 5.0);
    plant_f64(0x8018CB10, 255.0);
    plant_f64(0x8018CB18, 60.0);
    // Both points lie 10 from the eye along x with the same z, and the second is 900 higher. The
    // distance grows, so the volume falls below 200, while the horizontal direction and with it
    // the pan stay the same.
    play(11.5f, 2.5f, -3.5f, 7, 1.0f, 1.0f);
    play(11.5f, 902.5f, -3.5f, 7, 1.0f, 1.0f);
    ASSERT_EQ(request.count(), 2u);
    EXPECT_EQ(request.calls()[0].a[2], 200u);
    EXPECT_LT(request.calls()[1].a[2], 200u);
    EXPECT_EQ(request.calls()[0].a[1], request.calls()[1].a[1]);
}

}  // namespace
