// The actors' animation sounds: evaluated once per new animation word or
// frame, dropped when the camera cannot see the actor or it stands on no
// ground, chosen by kind and played at the actor's position.
#include <array>
#include <map>

#include "game/records/game_state.h"
#include "game/vram/collision.h"
#include "game/vram/state.h"
#include "tests/game/field_effects/field_effects_fixture.h"

namespace anim_sound_events_test {

namespace v = game::field_effects::vram;
namespace gv = game::vram;
using gametest::FieldHit;

constexpr uint32_t kActor = 0x80320000, kSlot = 0x80320200, kRecord = 0x80321100;
constexpr uint32_t kView = 0x80322000, kViewRecord = 0x80322100;

struct Played {
    float x, y, z;
    uint32_t id;
    float scale;
};

// Fakes the routines the evaluation consults: selectors write distinct ids, the ground and camera
// tests give scripted answers, and calls to the sound player land in played. The actor keeps the
// last evaluated word at 0x6C and frame at 0x70, so a test must change these or the slot's
// animation to get a second evaluation.
class AnimSoundEvents : public gametest::FieldEffectsTest {
protected:
    AnimSoundEvents() {
        mem().u32(kActor + 0x24, kRoot).u32(kRoot + 0x2C, kRecord).u32(kActor + 0x5C, kSlot);
        mem().f32(kRecord + 4, 3.0f).f32(kRecord + 8, 4.0f).f32(kRecord + 12, 5.0f);
        mem().u32(gs(game::gs::camera_view_part), kView).u32(kView + 0x2C, kViewRecord);
        mem().u16(gs(game::gs::area_number), 30).u16(gs(game::gs::scene_id), 10);
        animation(0x01910100, 7, 1.0f);
        // 0x4057 is 87 with a higher bit set, and it gets the step sound just as plain 87 does in
        // the kinds test.
        kind(0x4057);
        encounter = &fake(gv::get_encounter_flag).returns({0});
        // The point arrives as float bits in the first three integer argument registers and the id
        // in the fourth; the scale is the fifth argument, on the stack at 0x10.
        fake(v::field_sound_at_point).does([this](uint8_t* rdram, vuderu_context* c) {
            const auto fl = [](uint64_t r) { return std::bit_cast<float>(static_cast<uint32_t>(r)); };
            played.push_back({fl(c->r4), fl(c->r5), fl(c->r6), static_cast<uint32_t>(c->r7) & 0xFFFF,
                              std::bit_cast<float>(game::load_u32(rdram, static_cast<uint32_t>(c->r29) + 0x10))});
        });
        // Each selector names itself by the sound it writes.
        selector(v::step_sound_for_actor, 2, 3, 101, 0.5f);
        selector(v::actor_step_sound_variant, 2, 3, 0, 0.25f);
        // A scale of 0 makes this selector leave the scale alone, so played then shows the value
        // the caller had set beforehand, 1.0.
        selector(v::player_anim_sound_table, 1, 2, 103, 0.0f);
        fake(v::anim_frame_table_sound).returns({0});
        fake(v::anim_step_sound_at_point).returns({105});
        fake(v::surface_set_b_at_object).returns({1});
        ground(true, false);
        occluded(false);
    }
    void animation(uint32_t word, uint16_t frame, float speed) {
        mem().u32(kSlot + 0x1C, word).u16(kSlot + 0x20, frame).f32(kSlot + 0x24, speed);
    }
    void kind(uint16_t k, uint8_t side = 0) { mem().u16(kSlot + 0x0E, k).u8(kSlot + 0x74, side); }
    // A selector writing `sound` (variant: 200 + n) and, unless 0, `scale` through its pointer arguments.
    void selector(uint32_t vram, unsigned sound_arg, unsigned scale_arg, uint32_t sound, float scale) {
        // The argument registers are read as an array starting at r4, so sound_arg and scale_arg
        // are plain argument indices.
        fake(vram).does([=, this](uint8_t* rdram, vuderu_context* c) {
            const uint64_t* a = &c->r4;
            // The variant number is a fifth argument on the stack. Adding it to 200 makes it
            // readable in the id: 202 means variant 2 was asked for.
            const uint32_t id = vram == v::actor_step_sound_variant
                                    ? 200 + (game::load_u32(rdram, static_cast<uint32_t>(c->r29) + 0x10) & 0xFF)
                                    : (next_sound ? next_sound : sound);
            game::store_u16(rdram, static_cast<uint32_t>(a[sound_arg]), static_cast<uint16_t>(id));
            if (scale != 0.0f) game::store_f32(rdram, static_cast<uint32_t>(a[scale_arg]), scale);
            called.push_back(vram);
        });
    }
    void ground(bool under, bool ahead) {
        // A probe is recorded before it is answered, so the first one since evaluate began counts
        // as 1 and is the one under the actor; a later one gets the answer for ahead.
        script_segments(game::field_control::vram::field_segment_blocked, [=, this](const gametest::FieldSegment&) {
            FieldHit h;
            h.hit = (segments.size() - first_ground) == 1 ? under : ahead;
            return h;
        });
    }
    // The camera's line of sight: its start in f12, f14, a2 and its end in a3
    // and the two stack words, recorded.
    void occluded(bool hit) {
        fake(gv::segment_hit_test_filter1).does([=, this](uint8_t* rdram, vuderu_context* c) {
            ++occlusion_tests;
            const auto fl = [](uint64_t r) { return std::bit_cast<float>(static_cast<uint32_t>(r)); };
            const uint32_t sp = static_cast<uint32_t>(c->r29);
            sight_from = {c->f12.fl, c->f14.fl, fl(c->r6)};
            sight_to = {fl(c->r7), std::bit_cast<float>(game::load_u32(rdram, sp + 0x10)),
                        std::bit_cast<float>(game::load_u32(rdram, sp + 0x14))};
            c->r2 = hit ? 1 : 0;
        });
    }
    // The logs are cleared, so the result counts the sounds of this run alone. The segments are
    // kept, and first_ground marks where this run's probes begin.
    size_t evaluate() {
        played.clear();
        called.clear();
        first_ground = segments.size();
        run(v::actor_anim_sound_events, kActor, kSlot);
        return played.size();
    }
    std::vector<Played> played;
    std::vector<uint32_t> called;
    size_t first_ground = 0;
    int occlusion_tests = 0;
    std::array<float, 3> sight_from{}, sight_to{};
    // When nonzero, this replaces the id of the selectors other than the variant one. It is read
    // at call time, so a test can set it after the fixture is built.
    uint32_t next_sound = 0;
    gametest::Fake* encounter;
};

TEST_F(AnimSoundEvents, EachFrameOfEachAnimationIsEvaluatedOnce) {
    EXPECT_EQ(evaluate(), 1u);
    EXPECT_EQ(played[0].id, 101u);
    EXPECT_EQ(played[0].scale, 0.5f);
    EXPECT_EQ(played[0].x, 3.0f);
    EXPECT_EQ(played[0].z, 5.0f);
    EXPECT_EQ(evaluate(), 0u) << "a paused frame sounds once";
    EXPECT_TRUE(called.empty());
    // The animation word is unchanged; a new frame alone is enough for another evaluation.
    mem().u16(kSlot + 0x20, 8);
    EXPECT_EQ(evaluate(), 1u);
    // Frame 9 is new, so the silence comes from the area number, and the area must be tested
    // before the frame is recorded.
    mem().u16(kSlot + 0x20, 9).u16(gs(game::gs::area_number), 220);
    EXPECT_EQ(evaluate(), 0u);
    EXPECT_EQ(mem().u16(kActor + 0x70), 8) << "area 220 and above record nothing";
}

TEST_F(AnimSoundEvents, HiddenOrAirborneActorsAreSilentButTheirFrameIsSpent) {
    mem().u16(gs(game::gs::scene_id), 4);
    kind(0x4057, 3);
    occluded(true);
    // The eye is the three floats from 0x30. The -8 and 99 on either side of them would appear in
    // sight_from if the offset were one word out.
    mem().f32(kViewRecord + 0x2C, -8.0f).f32(kViewRecord + 0x30, 11.0f).f32(kViewRecord + 0x34, 12.5f);
    mem().f32(kViewRecord + 0x38, -13.0f).f32(kViewRecord + 0x3C, 99.0f);
    EXPECT_EQ(evaluate(), 0u);
    EXPECT_EQ(occlusion_tests, 1);
    // From the camera eye to one unit above the actor.
    EXPECT_EQ(sight_from, (std::array<float, 3>{11.0f, 12.5f, -13.0f}));
    EXPECT_EQ(sight_to, (std::array<float, 3>{3.0f, 5.0f, 5.0f}));
    // The word is recorded although nothing was heard, so an actor that comes into view on the
    // same frame stays silent for it.
    EXPECT_EQ(mem().u32(kActor + 0x6C), 0x01910100u);
    occluded(false);
    ground(false, false);
    // Each further check needs a new frame, because a silent run uses up its frame too.
    mem().u16(kSlot + 0x20, 8);
    EXPECT_EQ(evaluate(), 0u);
    EXPECT_EQ(segments.size() - first_ground, 2u) << "under the actor, then ahead";
    // Ahead is 5 along the player's heading from the actor at (3, 4, 5) (the
    // fixture's player root is the actor's): a quarter turn (0x800) puts it at
    // x 8, the same vertical span.
    mem().u16(kRecord + 0x12, 0x800);
    mem().u16(kSlot + 0x20, 10);
    EXPECT_EQ(evaluate(), 0u);
    ASSERT_EQ(segments.size() - first_ground, 2u);
    // Index 0 of this run is the probe under the actor, so the one ahead is the next.
    const gametest::FieldSegment& probe = segments[first_ground + 1];
    EXPECT_NEAR(probe.from[0], 8.0f, 1e-4f);
    EXPECT_NEAR(probe.from[2], 5.0f, 1e-4f);
    // The span runs from 20 above the actor's height of 4 to 10 below it.
    EXPECT_EQ(probe.from[1], 24.0f);
    EXPECT_EQ(probe.to[1], -6.0f);
    EXPECT_NEAR(probe.to[0], 8.0f, 1e-4f);
    mem().u16(kRecord + 0x12, 0);
    ground(false, true);
    mem().u16(kSlot + 0x20, 9);
    EXPECT_EQ(evaluate(), 1u) << "ground ahead along the player's heading";
    // Both probes miss again, so the sound that follows can only come from the animation word
    // being exempt from the ground test.
    ground(false, false);
    animation(0x0168001F, 3, 1.0f);
    EXPECT_EQ(evaluate(), 1u) << "this animation keeps its sounds in the air";
}

TEST_F(AnimSoundEvents, TheTwoFixedAnimationsPlayBeforeTheGroundTest) {
    // With no ground anywhere, a sound in this test must come from a branch taken ahead of the
    // probes.
    ground(false, false);
    animation(0x0168000D, 0, 1.0f);
    EXPECT_EQ(evaluate(), 1u);
    EXPECT_EQ(played[0].id, 509u);
    EXPECT_TRUE(segments.size() == first_ground) << "no ground probe";
    animation(0x0168000F, 12, 1.0f);
    EXPECT_EQ(evaluate(), 1u);
    EXPECT_EQ(played[0].id, 1678u);
    // One frame past the trigger the word still takes the fixed branch and passes on id 0; it does
    // not fall through to the selectors.
    animation(0x0168000F, 13, 1.0f);
    EXPECT_EQ(evaluate(), 1u) << "a sound of 0 goes to the player of sounds, which plays nothing";
    EXPECT_EQ(played[0].id, 0u);
}

TEST_F(AnimSoundEvents, KindsChooseTheirSelectors) {
    struct Case {
        uint16_t kind;
        uint32_t flag;
        uint32_t sound;  // 0: nothing played
        float scale;
    };
    // A scale of 0.5 marks the step selector, 0.25 the variant one, and 1.0 a scale that no
    // selector wrote. Kind 41 uses the player table at flag 0, the step selector at 1 and is
    // silent at 2; kind 51 keeps the step selector's 0.5 while its id is replaced by 1726.
    const Case cases[] = {
        {41, 0, 103, 1.0f},  {41, 1, 101, 0.5f},  {41, 2, 0, 0.0f},    {283, 0, 103, 1.0f}, {42, 0, 0, 0.0f},
        {321, 1, 0, 0.0f},   {43, 0, 0, 0.0f},    {43, 1, 101, 0.5f},  {328, 1, 101, 0.5f}, {48, 0, 101, 0.5f},
        {87, 0, 101, 0.5f},  {244, 0, 200, 0.25f}, {245, 0, 201, 0.25f}, {60, 0, 202, 0.25f}, {300, 0, 202, 0.25f},
        {51, 0, 1726, 0.5f}, {80, 1, 202, 0.25f}, {80, 0, 1620, 1.0f}, {0x80F8, 0, 105, 1.0f}, {247, 0, 0, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " flag " << c.flag);
        kind(c.kind);
        encounter->returns({c.flag});
        // A recorded word of 0 differs from the current animation, so the same frame is evaluated
        // again for the next kind.
        mem().u32(kActor + 0x6C, 0);
        // A wrong count ends the test here, because reading played[0] below from an empty list
        // would be out of range.
        ASSERT_EQ(evaluate(), c.sound != 0 ? 1u : 0u);
        if (c.sound == 0) continue;
        EXPECT_EQ(played[0].id, c.sound);
        EXPECT_EQ(played[0].scale, c.scale);
    }
    // Kind 80's player-table sounds of the surfaces stay.
    kind(80);
    encounter->returns({0});
    // With the table's usual 103, kind 80 played 1620 instead; 1651 has to pass through unchanged.
    next_sound = 1651;
    mem().u32(kActor + 0x6C, 0);
    evaluate();
    EXPECT_EQ(played.at(0).id, 1651u);
}

TEST_F(AnimSoundEvents, TriggerTablesDecideForKinds81And248) {
    kind(81);
    // An id from the trigger table is played as it is, without consulting a selector.
    fake(v::anim_frame_table_sound).returns({1500});
    EXPECT_EQ(evaluate(), 1u);
    EXPECT_EQ(played[0].id, 1500u);
    EXPECT_EQ(played[0].scale, 1.0f);
    EXPECT_TRUE(called.empty()) << "never the variant table";
    kind(248);
    // The animation has not changed since kind 81, so the recorded word is cleared to have it
    // evaluated again.
    mem().u16(gs(game::gs::area_number), 19).u32(kActor + 0x6C, 0);
    // Faked anew, so call 0 belongs to kind 248 and not to the run before it.
    auto& table = fake(v::anim_frame_table_sound).returns({1501});
    EXPECT_EQ(evaluate(), 1u);
    EXPECT_EQ(table.calls()[0].a[1], 0x801E1F7Cu);
    EXPECT_EQ(played[0].scale, 1.5f);
}

TEST_F(AnimSoundEvents, SpeedScaledTriggersForKinds50And88) {
    kind(50);
    // The trigger frame is scaled by the playing speed. The slot holds whole frames, so frame 5
    // matches a trigger at 5.5, while frame 4 below does not.
    animation(0x03200015, 5, 0.5f);  // 11 x 0.5 = 5.5
    EXPECT_EQ(evaluate(), 1u);
    EXPECT_EQ(played[0].id, 1668u);
    animation(0x03200015, 4, 0.5f);
    EXPECT_EQ(evaluate(), 1u);
    EXPECT_EQ(played[0].id, 101u) << "no trigger: the step sound";
    kind(88);
    // At speed 1.0 the scaling changes nothing, and frame 36 itself sets off the sound.
    animation(0x01910016, 36, 1.0f);
    EXPECT_EQ(evaluate(), 1u);
    EXPECT_EQ(played[0].id, 1634u);
}

}  // namespace anim_sound_events_test
