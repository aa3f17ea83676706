// Sounds at points: volume and pan against MIPS goldens
// (tests/game/oracle/field_effects_oracle.c) in the sound driver's queue, the
// view angle's reduction, the surface classes and flags under an object, the
// run sounds by the ground under the player and the kinds' step sounds.
#include <bit>
#include <vector>

#include "game/field_effects/animation_sequence.h"
#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/sound.h"
#include "tests/game/field_effects/sound_fixture.h"

namespace field_sounds_test {

namespace v = game::field_effects::vram;
using namespace game::field_effects;

// The tests place an object or point, choose the surface or angles through fakes, run a sound hook
// and read back what reached the sound driver's queue. A queued word holds the id in its low half,
// the pan in bits 16 to 23 and the volume in the top byte. Because the queue outlives a single
// call, loops clear it before a run whose output they compare.
class FieldSounds : public gametest::FieldSoundTest {
protected:
    // The hook takes its arguments as raw 32-bit words, so the floats are passed as their bit
    // patterns and not converted to integers.
    void play(float x, float y, float z, uint32_t id, float scale) {
        run_args(v::field_sound_at_point, {std::bit_cast<uint32_t>(x), std::bit_cast<uint32_t>(y), std::bit_cast<uint32_t>(z),
                                           id, std::bit_cast<uint32_t>(scale)});
    }
};

TEST_F(FieldSounds, VolumeAndPanMatchTheMipsValuesInTheDriversQueue) {
    struct Case {
        float x, y, z, scale, sine;
        double k1, k4;
        uint32_t volume, pan;
    };
    // The in-range pans fit 64 + k4 * sine, truncated: 64 + 63.5 * 0.5 = 95.75 gives 95, and 64 -
    // 63.5 = 0.5 gives 0. The scales of -1 and 3 pin the two ends of the volume, 0 and 255.
    const Case cases[] = {
        {3, 4, 12, 1.0f, 0.5f, 4000, 63.5, 200, 95},    {21, 0, 0, 0.7f, -1.0f, 4000, 63.5, 107, 0},
        {100, 50, -30, 2.5f, -1.0f, 4000, 70, 82, 255}, {3, 4, 12, -1.0f, 0.0f, 4000, 63.5, 0, 64},
        {3, 4, 12, 3.0f, 0.25f, 4000, 63.5, 255, 79},   {30, 0, 0, 1.0f, -0.01f, 100000, 63.5, 41, 63},
    };
    for (const Case& c : cases) {
        put_f64(mem(), kVolumeK1, c.k1);
        put_f64(mem(), kPanAmplitude, c.k4);
        fake(game::vram::angle_sin).does([s = c.sine](uint8_t*, vuderu_context* x) { x->f0.fl = s; });
        clear_queue();
        play(c.x, c.y, c.z, 0x10123, c.scale);
        // The driver keeps a pan of 1..127 and a nonzero volume.
        uint32_t want = 0x0123;
        // A pan outside 1..127 leaves its byte zero, while the volume is still queued. The first
        // case becomes 0xC85F0123 (volume 200, pan 95), the third 0x52000123 (volume 82, pan 255
        // dropped).
        if (c.pan >= 1 && c.pan <= 127) want |= c.pan << 16;
        if (c.volume != 0) want |= c.volume << 24;
        EXPECT_EQ(queued(), std::vector<uint32_t>{want}) << c.x << " " << c.scale;
    }
}

TEST_F(FieldSounds, ViewAngleIsTheDifferenceReducedToThirteenBitsSigned) {
    struct Case {
        int16_t point, camera;
        int32_t delta;
    };
    // The difference wraps into -4096..4095. For example, -8000 - 8000 = -16000, and adding 16384
    // (two turns of 8192) gives 384; 4096 is just past the top and becomes -4096.
    for (const Case& c : {Case{100, 40, 60}, Case{40, 100, -60}, Case{4096, 0, -4096}, Case{0, 4097, 4095},
                          Case{-8000, 8000, 384}, Case{0x2001, 0, 1}}) {
        // The fake hands out its values in call order, so the point's angle must be requested
        // before the camera's; swapping the calls would flip the sign of the difference.
        auto& atan = fake(game::vram::angle_atan2).returns({static_cast<uint16_t>(c.point), static_cast<uint16_t>(c.camera)});
        auto& sine = fake(game::vram::angle_sin);
        play(1, 2, 3, 5, 1.0f);
        ASSERT_EQ(sine.count(), 1u);
        EXPECT_EQ(static_cast<int32_t>(sine.calls()[0].a[0]), c.delta) << c.point << " " << c.camera;
        ASSERT_EQ(atan.count(), 2u);
        EXPECT_EQ(atan.calls()[0].f12, 3.0f) << "z - Ez first";
        EXPECT_EQ(atan.calls()[0].f14, 1.0f);
        EXPECT_EQ(atan.calls()[1].f12, 10.0f) << "the look-at's direction";
    }
}

// Both angles are taken from the eye: the point's (z - Ez, x - Ex), then the
// look-at's (Lz - Ez, Lx - Ex).
TEST_F(FieldSounds, BothViewAnglesAreMeasuredFromTheEye) {
    // With no coordinate of the eye at zero, a missing subtraction shows up: the point gives 3 + 4
    // = 7 and 1 - 2 = -1, the look-at 6 + 4 = 10 and 7 - 2 = 5.
    eye(2, 1, -4);
    look(7, 0, 6);
    auto& atan = fake(game::vram::angle_atan2).returns({0, 0});
    play(1, 2, 3, 5, 1.0f);
    ASSERT_EQ(atan.count(), 2u);
    EXPECT_EQ((std::array<float, 4>{atan.calls()[0].f12, atan.calls()[0].f14, atan.calls()[1].f12, atan.calls()[1].f14}),
              (std::array<float, 4>{7.0f, -1.0f, 10.0f, 5.0f}));
}

TEST_F(FieldSounds, IdZeroRequestsNothingAndAPointAheadOrBehindPansToTheCentre) {
    // Only the low half of the id counts, so 0x10000 is id zero and nothing may be queued.
    play(1, 2, 3, 0x10000, 1.0f);
    EXPECT_TRUE(queued().empty());
    // Straight ahead and straight behind differ by half a turn, and the sine is zero at both, so
    // the pan stays at its middle value of 64.
    for (float z : {50.0f, -50.0f}) {
        clear_queue();
        play(0, 0, z, 9, 1.0f);
        ASSERT_EQ(queued().size(), 1u);
        EXPECT_EQ((queued()[0] >> 16) & 0xFF, 64u) << z;
    }
}

TEST_F(FieldSounds, SurfaceClassByIdRange) {
    // The ids sit on both sides of the class borders, such as 1647 and 1648. The last entry has
    // low half 0x0672, which is 1650, so it must give class 4 despite its upper bits.
    const std::pair<uint32_t, uint32_t> cases[] = {{1632, 0}, {1633, 0}, {1647, 0}, {1648, 1}, {1649, 1}, {1650, 4},
                                                   {1651, 4}, {1652, 5}, {1653, 5}, {1654, 0}, {1656, 1}, {1658, 2},
                                                   {1660, 3}, {1661, 3}, {1662, 2}, {1663, 2}, {1664, 0}, {0x10672, 4}};
    for (const auto& [id, cls] : cases) EXPECT_EQ(run(v::surface_sound_class, id), cls) << id;
}

TEST_F(FieldSounds, SurfaceFlagsUnderAnObjectProbeFromAboveToBelow) {
    const uint32_t o = object_at(0x80390000, 5.0f, 10.0f, -3.0f);
    struct Case {
        bool hit;
        uint16_t id;
        uint8_t a, b;
    };
    for (const Case& c : {Case{true, 1633, 1, 0}, Case{true, 1648, 0, 0}, Case{true, 1658, 1, 1}, Case{true, 1660, 0, 1},
                          Case{true, 1663, 1, 1}, Case{true, 1650, 1, 0}, Case{false, 1663, 0, 0}}) {
        surface(c.id);
        ground = &fake(game::field_control::vram::field_segment_blocked).returns({c.hit ? 1u : 0u});
        // Both output bytes start as 0xAA, so a flag of 0 has to be written, also when the probe
        // misses.
        mem().u16(0x80391000, 0xAAAA);
        run(v::surface_flags_under_object, o, 0x80391000, 0x80391001);
        EXPECT_EQ(mem().u8(0x80391000), c.a) << c.id << " " << c.hit;
        EXPECT_EQ(mem().u8(0x80391001), c.b) << c.id << " " << c.hit;
        EXPECT_EQ(run(v::surface_type_at_object, o), c.a);
        EXPECT_EQ(run(v::surface_set_b_at_object, o), c.b);
        // The first recorded probe belongs to the two-output call. With the object at y = 10 it
        // starts at 12, two units above, so that ground level with the object is still crossed.
        const auto& s = ground->calls()[0];
        EXPECT_EQ(s.f12, 5.0f);
        EXPECT_EQ(s.f14, 12.0f);
        EXPECT_EQ(std::bit_cast<float>(s.a[2]), -3.0f);
        EXPECT_EQ(std::bit_cast<float>(s.stack[0]), 5.0f) << "down to y - 5";
    }
}

TEST_F(FieldSounds, FootstepsChooseTheRunSoundByTheGroundUnderThePlayer) {
    const uint32_t o = object_at(0x80390000, 5.0f, 10.0f, -3.0f);
    struct Case {
        uint32_t mode;
        bool hit;
        uint16_t id;
        uint32_t result;
        std::vector<uint32_t> sounds;
    };
    // A mode of 0x101 acts as mode 1. Mode 2 queues its sound but returns 0, the same result as a
    // missed probe, so the result alone does not tell whether a sound was made.
    const Case cases[] = {
        {0, true, 1633, 1, {776}}, {1, true, 1657, 1, {780}}, {0, true, 1652, 1, {778}}, {0x101, true, 1650, 1, {782}},
        {0, true, 1660, 1, {777}}, {1, true, 1700, 1, {781}}, {0, false, 1633, 0, {}},   {2, true, 1633, 0, {783}},
    };
    for (const Case& c : cases) {
        surface(c.id);
        ground = &fake(game::field_control::vram::field_segment_blocked).returns({c.hit ? 1u : 0u});
        clear_queue();
        EXPECT_EQ(run(v::footstep_sound, o, c.mode), c.result) << c.mode << " " << c.id;
        EXPECT_EQ(queued_ids(), c.sounds) << c.mode << " " << c.id;
        EXPECT_EQ(ground->count(), c.mode == 2 ? 0u : 1u);
        // The object passed in stands at x = 5, so a probe starting at x = 10 proves that the
        // ground is tested under the player and not under that object.
        if (ground->count() != 0) {
            EXPECT_EQ(ground->calls()[0].f12, 10.0f) << "the player's position";
        }
    }
}

TEST_F(FieldSounds, KindStepSoundsByKindModeAndSurface) {
    const uint32_t o = object_at(0x80390000, 1.0f, 2.0f, 3.0f), slot = 0x80392000;
    mem().u32(o + kActorSlot, slot).f32(kKindStepScale, 1.0f);
    // Each entry's value names its place: 2003 is entry 3 of the second table.
    for (uint32_t t = 0; t < 3; ++t)
        for (uint32_t k = 0; k < 14; ++k) mem().u16(kStepTables[t] + 2 * k, static_cast<uint16_t>(1000 * (t + 1) + k));
    struct Case {
        uint16_t kind, area;
        uint32_t mode;
        uint16_t surface_id;
        uint32_t sound;
    };
    // Below mode 6 the entry is 2 * mode, plus 1 on surface 1633: mode 5 gives 11, and mode 3 on
    // 1648 gives 6. In mode 6 the surface no longer adds that 1, as 1633 gives entry 12 here; area
    // 41 gives 13.
    for (const Case& c : {Case{12, kArea, 0, 1633, 1001}, Case{12, kArea, 3, 1648, 1006}, Case{41, kArea, 1, 1633, 2003},
                          Case{44, kArea, 2, 1648, 2004}, Case{80, kArea, 5, 1633, 3011}, Case{12, kArea, 6, 1633, 1012},
                          Case{12, 41, 6, 1648, 1013}}) {
        mem().u16(slot + kSlotKind, c.kind).u16(game::gs::at(game::gs::area_number), c.area);
        mem().u8(kAreaSurfaceGroups + c.area, kGroup);
        surface(c.surface_id);
        clear_queue();
        run(v::kind_step_sound, o, c.mode);
        EXPECT_EQ(queued_ids(), std::vector<uint32_t>{c.sound}) << c.kind << " mode " << c.mode;
    }
    // Area 56 asks whether sound 568 is playing.
    mem().u16(slot + kSlotKind, 12).u16(game::gs::at(game::gs::area_number), 56);
    // The answer picks between neighbouring entries: 1012 while the sound is stopped, 1013 while
    // it plays.
    for (uint32_t playing : {0u, 1u}) {
        auto& is_playing = fake(game::vram::sound_is_playing).returns({playing});
        clear_queue();
        run(v::kind_step_sound, o, 6);
        EXPECT_EQ(queued_ids(), std::vector<uint32_t>{1012 + playing});
        EXPECT_EQ(is_playing.calls()[0].a[0], 568u);
    }
}

}  // namespace field_sounds_test
