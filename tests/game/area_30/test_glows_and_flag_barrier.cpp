// The pulsing glows (two set-up rows of one form, one pulse form at two
// addresses) and the flag barrier of areas 30-39, placed in area 31 and run by
// the object pass. The glows' alphas are area_guardian_oracle.c's.
#include <vector>

#include "game/vram/field_control.h"
#include "tests/game/area_30/area_30_fixture.h"
#include "tests/game/trig_tables.h"

namespace glows_barrier_test {

using namespace gametest::area_modules;  // NOLINT

// The fixture plants three templates and the sine tables the pulses read. The resource fake is
// kept in a member so that a test can change its answers, and alpha() reads the result back from
// an object's first part.
class GlowsBarrier : public Area30Test {
protected:
    static constexpr uint32_t kPartGlow = 0x8024A100, kObjectGlow = 0x8024A114, kBarrier = 0x8024A128;
    GlowsBarrier() {
        image_template(kPartGlow, 0x474C4F31, a30::glow_part_init);
        image_template(kObjectGlow, 0x474C4F32, a30::glow_object_setup);
        image_template(kBarrier, 0x42415252, a30::flag_barrier_init);
    }
    void SetUp() override {
        Area30Test::SetUp();
        plant_trig_tables(mem());
        // The first request answers 0 and later ones 1, so a glow placed first spends one frame
        // waiting in its set-up. The barrier tests replace this with a plain 1 to be set up in a
        // single frame.
        resources = &fake(vram::request_kind_resources).returns({0, 1});
        entries->returns({0x80392300});
    }
    // The last byte of the big-endian colour word at +0x48: 0x00FEFF00 reads as alpha 0.
    uint8_t alpha(uint32_t o) { return mem().u8(compact(o, 0) + 0x4B); }
    Fake* resources{};
};

// The glow's alpha for counters c (area_guardian_oracle.c, the game's sine
// table in single precision).
struct Pulse {
    uint16_t c;
    uint8_t alpha;
};
// The values fit 128 + 127 x sin(5c / 512 of a turn), cut to an integer. At c = 25 that is 125/512
// of a turn, just short of the peak, hence 254; c = 384 is a trough, 128 - 127 = 1.
constexpr Pulse kPulses[] = {{0, 128}, {25, 254}, {128, 255}, {384, 1}, {1, 135}, {200, 91}, {511, 120}};

TEST_F(GlowsBarrier, BothGlowsWaitAsTheirRowsSayThenPulseBetweenOneAnd255) {
    const uint32_t part_glow = place(kPartGlow, 1, 0, 0, 0, 926);
    run(vram::main_frame);
    EXPECT_EQ(state(part_glow), a30::glow_part_init) << "its kind's files not resident yet";
    run(vram::main_frame);
    ASSERT_EQ(state(part_glow), a30::glow_part_pulse);
    const uint32_t c = compact(part_glow, 0);
    EXPECT_EQ(mem().u32(c + 0x30), 0xC0249AB8u);
    EXPECT_EQ(mem().u32(c + 0x24) & 0x100, 0x100u);
    EXPECT_EQ(animations->calls().back().a[2], 926u);
    EXPECT_EQ(animations->calls().back().a[3], 4u);
    const uint32_t player_object = mem().u32(gs::at(gs::player_object));
    // The pointer is taken away for one frame only. The resource fake already answers 1 by now, so
    // the missing player alone holds this set-up back.
    mem().u32(gs::at(gs::player_object), 0);
    const uint32_t object_glow = place(kObjectGlow, 2, 0, 0, 0, 927);
    run(vram::main_frame);
    EXPECT_EQ(state(object_glow), a30::glow_object_setup) << "no player object yet";
    mem().u32(gs::at(gs::player_object), player_object);
    run(vram::main_frame);
    ASSERT_EQ(state(object_glow), a30::glow_object_pulse);
    EXPECT_EQ(mem().u32(compact(object_glow, 0) + 0x30), 0xC0249B28u);
    EXPECT_EQ(animations->calls().back().a[2], 927u);
    for (uint32_t o : {part_glow, object_glow}) {
        for (const Pulse& p : kPulses) {
            SCOPED_TRACE(p.c);
            // Writing the counter jumps straight to a point of the wave. The pulse uses c first
            // and raises it afterwards, so the alpha belongs to p.c while the counter reads p.c +
            // 1.
            mem().u16(o + 0x3C, p.c);
            run(vram::main_frame);
            EXPECT_EQ(alpha(o), p.alpha);
            EXPECT_EQ(mem().u16(o + 0x3C), p.c + 1u);
        }
        // The counter wraps without a jump: 65535 then 0 continue the wave.
        mem().u16(o + 0x3C, 65535);
        // The wave repeats every 512 counts and 65536 is a multiple of 512, so 65535 falls on the
        // same point as 511.
        run(vram::main_frame);
        const uint8_t last = alpha(o);
        EXPECT_EQ(mem().u16(o + 0x3C), 0u);
        run(vram::main_frame);
        EXPECT_EQ(alpha(o), 128u);
        EXPECT_EQ(last, 120u) << "the same as c = 511";
    }
}

TEST_F(GlowsBarrier, TheGlowsNeverReachZero) {
    const uint32_t o = place(kPartGlow, 1, 0, 0, 0, 926);
    run(vram::main_frame);
    run(vram::main_frame);
    uint8_t lowest = 255;
    // Any 512 frames in a row cover the whole wave, so the count at which the loop starts does not
    // matter.
    for (int c = 0; c < 512; ++c) {
        run(vram::main_frame);
        lowest = std::min(lowest, alpha(o));
    }
    EXPECT_EQ(lowest, 1u);
}

TEST_F(GlowsBarrier, APulseOrAFadeOfAnObjectWithoutItsPartSkipsThePartAndGoesOn) {
    const uint32_t o = place(kPartGlow, 1, 0, 0, 0, 926);
    // The set-up never runs here, so the object has no part. The states are called directly and
    // need the gathered table filled first, as it is their second argument.
    run(vram::object_gather_parts, o);
    run(a30::glow_part_pulse, o, am::kGatheredParts);
    EXPECT_EQ(mem().u16(o + 0x3C), 1u) << "the counter goes on";
    run(vram::event_flag_set, 190);
    run(a30::flag_barrier_fade, o, am::kGatheredParts);
    EXPECT_EQ(state(o), a30::flag_barrier_done) << "no part: read as alpha 0";
}

TEST_F(GlowsBarrier, TheBarrierFadesInOnFlag189AndOutOnFlag190) {
    fake(game::field_control::vram::player_ready).returns({1});
    resources->returns({1});
    const uint32_t b = place(kBarrier, 3, 0, 0, 0, 926);
    run(vram::main_frame);
    ASSERT_EQ(state(b), a30::flag_barrier_wait);
    EXPECT_EQ(mem().u32(compact(b, 0) + 0x48), 0x00FEFF00u) << "colour 0, 254, 255, alpha 0";
    EXPECT_EQ(mem().u32(compact(b, 0) + 0x30), 0xC017B608u);
    EXPECT_EQ(mem().u32(b + 0x74), 0x80392300u);
    EXPECT_EQ(entries->calls().back().a[1], 6u);
    EXPECT_EQ(mem().u32(b + 0x2C) & 0x800, 0u) << "the shape off while waiting";
    run(vram::main_frame);
    EXPECT_EQ(state(b), a30::flag_barrier_wait);
    run(vram::event_flag_set, 189);
    run(vram::main_frame);
    ASSERT_EQ(state(b), a30::flag_barrier_fade);
    EXPECT_EQ(mem().u32(b + 0x2C) & 0x800, 0x800u);
    // The frame that saw flag 189 only changed the state and left alpha at 0. Each fade frame then
    // adds 4: 31 x 4 = 124, and the next reaches 128.
    for (int i = 0; i < 31; ++i) run(vram::main_frame);
    EXPECT_EQ(alpha(b), 124u);
    run(vram::main_frame);
    EXPECT_EQ(alpha(b), 128u);
    run(vram::main_frame);
    EXPECT_EQ(alpha(b), 128u) << "held at 128";
    run(vram::event_flag_set, 190);
    run(vram::main_frame);
    EXPECT_EQ(alpha(b), 124u);
    run(vram::event_flag_clear, 190);
    run(vram::main_frame);
    EXPECT_EQ(alpha(b), 128u) << "flag 190 cleared again: back up";
    run(vram::event_flag_set, 190);
    // 32 steps of 4 bring 128 down to 0, but the state ends one frame later, when it finds alpha
    // already 0.
    for (int i = 0; i < 32; ++i) run(vram::main_frame);
    EXPECT_EQ(alpha(b), 0u);
    EXPECT_EQ(state(b), a30::flag_barrier_fade);
    run(vram::main_frame);
    EXPECT_EQ(state(b), a30::flag_barrier_done);
    EXPECT_EQ(mem().u32(b + 0x2C) & 0x800, 0u) << "the shape off";
}

TEST_F(GlowsBarrier, FlagNinetyAtTheStartLeavesTheBarrierDoingNothing) {
    fake(game::field_control::vram::player_ready).returns({1});
    resources->returns({1});
    // The flag has to be set before the set-up frame, which then goes straight to the done state
    // without making a part or a shape.
    run(vram::event_flag_set, 190);
    const uint32_t b = place(kBarrier, 3, 0, 0, 0, 926);
    run(vram::main_frame);
    EXPECT_EQ(state(b), a30::flag_barrier_done);
    EXPECT_EQ(part(b, 0), 0u) << "no part";
    EXPECT_EQ(mem().u32(b + 0x74), 0u);
}

}  // namespace glows_barrier_test
