// The lid, lift and door gimmicks by state byte: the door's 31 frames each way
// (sounds, slide, lift, wings, the shape and the flags), the lift's rise to 8
// and sink back, the lid's rise, its swing that stops only at speed 0 (31
// frames from rest, snapped to 3640), its sink to 3 above the position, its
// fall onto the ground (a hard landing sounds), and the counter resets.
#include <functional>

#include "game/field_objects/field_gimmicks.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "tests/game/field_objects/init_fixture.h"

namespace field_gimmicks_test {

using namespace gametest;
namespace fov = game::field_objects::vram;
namespace g = game::field_objects::gimmick;

// The fixture builds one object of four parts at (10, 20, 30), facing 0x0800. A test then sets the
// state byte, runs a reset routine and counts calls of a step routine until the state byte
// changes. Results are read back from the part records, the object's shape fields, the flags byte
// and the calls the fakes recorded. Sine and cosine are fixed at 0.5 and -0.25: both are exact in
// binary, so moved positions can be compared with EXPECT_EQ, and their different sizes and signs
// expose a swapped axis.
class FieldGimmicks : public InitTest {
protected:
    static constexpr uint32_t kFlags = 0x80394000;

    FieldGimmicks() {
        plays = &fake(game::vram::sound_play);
        fake(game::vram::angle_sin).does([](uint8_t*, vuderu_context* c) { c->f0.fl = 0.5f; });
        fake(game::vram::angle_cos).does([](uint8_t*, vuderu_context* c) { c->f0.fl = -0.25f; });
        // The lambda reads the member when it is called, so a test can switch the encounter on
        // between two steps without installing the fake again. The ground answer works the same
        // way.
        fake(game::vram::get_encounter_flag).does([this](uint8_t*, vuderu_context* c) { c->r2 = encounter; });
        walls = &fake(game::vram::segment_hit_test).does([this](uint8_t*, vuderu_context* c) { c->r2 = ground_hit; });
        effects = &fake(0x80380F94).returns({1});
        // Four parts from the compact template, gathered.
        for (int i = 0; i < 4; ++i) run(game::vram::part_create, object, mi::kPartTemplate);
        run(game::vram::object_gather_parts, object);
        // Zeroes the halfwords at 0x10 and 0x12 too, so the angles the tests read there count from
        // 0 and not from the object's facing.
        for (uint32_t i = 0; i < 4; ++i) mem().fill(rec(i) + 4, 0x10, 0);
        // The gimmicks reach their flags through a pointer in the object. The byte starts at 0x04,
        // becomes 0x08 once open and 0x00 once closed again, so the first bit does not come back.
        mem().f32(object + g::pos, 10.0f).f32(object + g::pos + 4, 20.0f).f32(object + g::pos + 8, 30.0f)
            .u16(object + g::facing, 0x0800).u32(object + g::gimmick_flags_ptr, kFlags).u8(kFlags, 0x04);
        for (uint32_t i = 0; i < 4; ++i) mem().f32(rec(i) + 4, 10.0f).f32(rec(i) + 8, 20.0f).f32(rec(i) + 12, 30.0f);
        for (const auto& [a, v] : {std::pair{0x80219618u, 0.5}, {0x80219620u, 0.01}, {0x80219628u, 0.5},
                                   {0x80219630u, 10.0}, {0x80219638u, -2.0}, {0x80219640u, 0.25},
                                   {0x80219648u, 0.5}, {0x80219650u, 1.0}}) {
            // The routines read these constants as big-endian doubles, so the high word goes to
            // the lower address.
            const uint64_t bits = std::bit_cast<uint64_t>(v);
            mem().u32(a, static_cast<uint32_t>(bits >> 32)).u32(a + 4, static_cast<uint32_t>(bits));
        }
        mem().f32(0x80219E10, 0.8f);
    }
    void start(uint8_t state, uint32_t reset) {
        // The counter starts at 99 so that a reset routine that left it alone would change the
        // frame counts the tests expect.
        mem().u8(object + g::gimmick_state, state).u16(object + g::gimmick_counter, 99);
        run(reset, object);
    }
    // Frames until the state is `until` (at most 200).
    int run_until(uint32_t step, uint8_t until) {
        // Counts step calls, 0 if the state already holds. The limit of 200 turns a state that is
        // never reached into a wrong count instead of an endless loop.
        int n = 0;
        while (mem().u8(object + g::gimmick_state) != until && n < 200) run(step, object, kTable), ++n;
        return n;
    }
    uint8_t flags() { return mem().u8(kFlags); }

    uint32_t encounter = 0, ground_hit = 0;
    Fake *plays, *walls, *effects;
};

TEST_F(FieldGimmicks, TheDoorOpensAndClosesInThirtyOneFramesEach) {
    mem().u32(object + g::shape, 0x1234);
    start(1, fov::gimmick_counter_reset);
    EXPECT_EQ(run_until(fov::door_gimmick_step, 2), 31);
    EXPECT_EQ(plays->calls()[0].a[0], 450u);
    EXPECT_EQ(f32(rec(2) + 4), 11.0f) << "slid by sin twice";
    EXPECT_EQ(f32(rec(2) + 12), 29.5f);
    for (uint32_t i = 1; i <= 3; ++i) EXPECT_EQ(f32(rec(i) + 8), 22.0f) << "lifted 0.5 four times";
    // Twenty turns of 204 make 4080, and the two wings go opposite ways, so part 1 holds -4080 as
    // a halfword, 0xF010.
    EXPECT_EQ(mem().u16(rec(1) + 0x12), static_cast<uint16_t>(-204 * 20));
    EXPECT_EQ(mem().u16(rec(3) + 0x12), 204u * 20);
    EXPECT_EQ(mem().u32(object + g::shape), 0u);
    EXPECT_EQ(flags(), 0x08u);
    // The shape's position follows the object, z 30, and not the middle part, which slid to 29.5.
    EXPECT_EQ(f32(object + g::shape_pos + 8), 30.0f);
    EXPECT_EQ(mem().u16(object + g::shape_angles + 2), 0x0800u);
    start(3, fov::gimmick_counter_reset_2);
    // The first closing frame runs alone because the sound and the shape must already be there
    // after it. The 30 frames counted below complete the 31.
    run(fov::door_gimmick_step, object, kTable);
    EXPECT_EQ(plays->calls().back().a[0], 449u);
    EXPECT_EQ(mem().u32(object + g::shape), 0xE000CE08u) << "kind 206, entry 8, in the first frame";
    EXPECT_EQ(run_until(fov::door_gimmick_step, 0), 30);
    for (uint32_t i = 1; i <= 3; ++i) {
        EXPECT_EQ(mem().u16(rec(i) + 0x12), 0x0800u);
        EXPECT_EQ(f32(rec(i) + 8), 20.0f);
    }
    // With the sine at 0.5 the part ends at 10 - 2 * 0.5 = 9. Opening left it at 11, so closing
    // carries it past the object's own x and not back to it.
    EXPECT_EQ(f32(rec(2) + 4), 9.0f) << "x - 2 sin";
    EXPECT_EQ(f32(rec(2) + 12), 30.5f) << "z - 2 cos";
    EXPECT_EQ(flags(), 0x00u);
}

TEST_F(FieldGimmicks, TheLiftRisesEightAndSinksBack) {
    start(1, fov::gimmick_counter_reset);
    EXPECT_EQ(run_until(fov::lift_gimmick_step, 2), 16) << "0.5 a frame to 8";
    EXPECT_EQ(plays->count(), 1u);
    EXPECT_EQ(plays->calls()[0].a[0], 276u);
    EXPECT_EQ(mem().u32(object + g::shape), 0xE000CD06u);
    EXPECT_EQ(flags(), 0x08u);
    start(3, fov::gimmick_counter_reset);
    // Eight units in 8 frames, against 16 on the way up.
    EXPECT_EQ(run_until(fov::lift_gimmick_step, 0), 8);
    EXPECT_EQ(plays->calls().back().a[0], 277u);
    EXPECT_EQ(f32(rec(1) + 8), 20.0f);
    EXPECT_EQ(mem().u32(object + g::shape), 0xE000CD05u);
    EXPECT_EQ(flags(), 0x00u);
}

TEST_F(FieldGimmicks, TheLidRisesSwingsOpenAtSpeedZeroThenSwingsShutAndSinks) {
    start(1, fov::lid_gimmick_reset);
    EXPECT_EQ(f32(object + g::lid_rise_step), 0.8f);
    run(fov::lid_gimmick_step, object, kTable);
    EXPECT_EQ(f32(rec(1) + 8), 20.8f);
    // The step moves the part first and shrinks afterwards: 0.8 is added to y, then 0.8 * 0.5 *
    // 0.5 = 0.2 is kept for the next frame.
    EXPECT_EQ(f32(object + g::lid_rise_step), 0.2f) << "the decay squared";
    EXPECT_EQ(plays->calls()[0].a[0], 274u);
    const int rise = 1 + run_until(fov::lid_gimmick_step, 4);
    EXPECT_EQ(rise, 4) << "0.8, 0.2, 0.05, 0.0125: the next is below 0.01";
    EXPECT_EQ(run_until(fov::lid_gimmick_step, 2), 31) << "accelerate, hold at 192, brake to 0";
    EXPECT_EQ(mem().u16(rec(1) + 0x10), 3640u);
    EXPECT_EQ(mem().u16(rec(2) + 0x10), 3640u);
    EXPECT_EQ(flags(), 0x08u);
    // Closing goes through states 3, 5 and 0, as opening went through 1, 4 and 2. Only the counter
    // is reset here, not the rise step.
    mem().u8(object + g::gimmick_state, 3);
    run(fov::gimmick_counter_reset, object);
    EXPECT_EQ(run_until(fov::lid_gimmick_step, 5), 31);
    EXPECT_EQ(plays->calls().back().a[0], 275u);
    EXPECT_EQ(mem().u16(rec(1) + 0x10), 0u);
    EXPECT_GT(run_until(fov::lid_gimmick_step, 0), 0);
    // The rise added just 1.0625 in all, so 23 is a fixed resting height and not the rise undone.
    EXPECT_EQ(f32(rec(1) + 8), 23.0f) << "3 above the position";
    EXPECT_EQ(flags(), 0x00u);
}

TEST_F(FieldGimmicks, AFallingLidLandsOnTheGroundAndAHardLandingSounds) {
    struct Case {
        float vy;
        bool hard;
    };
    for (const Case k : {Case{-3.0f, true}, Case{-1.0f, false}}) {
        // The landing height comes from the global at 0x801BBF74, here 18, which the probe's fake
        // does not write itself.
        mem().u8(object + g::gimmick_state, 0).u8(kFlags, g::kFalling).f32(object + g::pos + 4, 20.0f)
            .f32(object + g::vel + 4, k.vy).u8(0x801BBF4A, 1).f32(0x801BBF74, 18.0f);
        for (uint32_t i = 0; i < 3; ++i) mem().f32(rec(i) + 8, 20.0f);
        ground_hit = 1;
        // Both cases share one fake, so the landing sound is counted as a difference.
        const size_t sounded = sounds->count();
        run(fov::lid_gimmick_step, object, kTable);
        EXPECT_EQ(f32(object + g::pos + 4), 18.0f);
        EXPECT_EQ(f32(object + g::vel + 4), 0.0f);
        EXPECT_EQ(f32(rec(1) + 8), 18.0f);
        EXPECT_EQ(sounds->count() - sounded, k.hard ? 1u : 0u) << k.vy;
        const FakeCall& probe = walls->calls().back();
        // The probe starts above the lid and uses the velocity from before gravity: 20 + 6 = 26
        // for -3, and 22 for -1.
        EXPECT_EQ(probe.f14, 20.0f - 2.0f * k.vy) << "from y - 2 vy";
    }
    // Falling without ground: gravity, then the bound clears the bit; no fall during an encounter.
    ground_hit = 0;
    mem().f32(object + g::vel + 4, -1.0f).u8(kFlags, g::kFalling);
    run(fov::lid_gimmick_step, object, kTable);
    // Gravity takes 0.25 from the velocity before the move, so y goes from 18 to 16.75 and not to
    // 17.
    EXPECT_EQ(f32(object + g::vel + 4), -1.25f);
    EXPECT_EQ(f32(object + g::pos + 4), 16.75f) << "moved by the new velocity";
    encounter = 1;
    run(fov::lid_gimmick_step, object, kTable);
    EXPECT_EQ(f32(object + g::vel + 4), -1.25f) << "keeps its velocity";
    encounter = 0;
    // Far below the lower bound, where the fall is given up: the bit goes and the velocity is
    // zeroed.
    mem().f32(object + g::pos + 4, -2000.0f);
    run(fov::lid_gimmick_step, object, kTable);
    EXPECT_EQ(flags() & g::kFalling, 0u);
    EXPECT_EQ(f32(object + g::vel + 4), 0.0f);
}

TEST_F(FieldGimmicks, AGimmickWithoutAFlagsByteStillMoves) {
    // With a null pointer the door must skip its flag writes and still take the same 31 frames.
    mem().u32(object + g::gimmick_flags_ptr, 0);
    start(1, fov::gimmick_counter_reset);
    EXPECT_EQ(run_until(fov::door_gimmick_step, 2), 31);
}

// The rise decay and the fall probe's start (tests/game/oracle/field_objects_oracle.c).
TEST_F(FieldGimmicks, TheLidsRiseAndFallAreTheGamesDoubleSteps) {
    // Unlike the fixture's 0.5, 0.93 is not exact in binary, so the bits of the result depend on
    // the precision of each multiplication.
    const uint64_t decay = std::bit_cast<uint64_t>(0.93);
    mem().u32(0x80219618, static_cast<uint32_t>(decay >> 32)).u32(0x8021961C, static_cast<uint32_t>(decay));
    mem().u8(object + g::gimmick_state, 1).f32(object + g::lid_rise_step, 0.7f);
    run(fov::lid_gimmick_step, object, kTable);
    EXPECT_EQ(mem().u32(object + g::lid_rise_step), 0x3F1AFD75u);
    mem().u8(object + g::gimmick_state, 0).u8(kFlags, g::kFalling).f32(object + g::pos + 4, 20.1f).f32(object + g::vel + 4, -1.7f);
    run(fov::lid_gimmick_step, object, kTable);
    // These are the bits of 23.5, which is 20.1 + 2 * 1.7 rounded to single precision.
    EXPECT_EQ(std::bit_cast<uint32_t>(walls->calls().back().f14), 0x41BC0000u);
}

}  // namespace field_gimmicks_test
