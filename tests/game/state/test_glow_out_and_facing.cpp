// The actor glow-out through its timed phases on a planted actor (the parts'
// records, the part list with a part without a model, the burst particles from
// a faked spawner), and the facing and proximity tests of an object against
// the player; with the listing of the effect routines under their names.
#include <gtest/gtest.h>

#include <map>
#include <string_view>

#include "game/main_section.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "tests/game/state/effect_fixture.h"
#include "tests/game/state/state_listing_check.h"

namespace gametest {
namespace {

using namespace game;

class GlowOut : public EffectTest {
protected:
    static constexpr uint32_t kActor = 0x80730000, kSlot = 0x80731000, kList = 0x80731100;
    static constexpr uint32_t kParts = 0x80732000;  // part i at kParts + 0x100 i, its record at + 0x40
    static constexpr uint32_t kNew = 0x80740000;    // burst object j at kNew + 0x400 j
    Fake* sound = nullptr;
    Fake* emit = nullptr;
    Fake* spawner = nullptr;
    Fake* point = nullptr;
    Fake* priority = nullptr;
    uint32_t spawned = 0;

    void SetUp() override {
        EffectTest::SetUp();
        sound = &fake(vram::sound_play_twin);
        emit = &fake(vram::emit_particle_at_model_point);
        priority = &fake(vram::part_set_priority);
        point = &fake(vram::model_point_world_position).does([](uint8_t* r, vuderu_context* c) {
            const uint32_t p = static_cast<uint32_t>(c->r4), n = static_cast<uint32_t>(c->r7);
            vuderu::store_f32(r, p, 10.0f * n);
            vuderu::store_f32(r, p + 4, 1.0f);
            vuderu::store_f32(r, p + 8, 0.0f);
        });
        spawner = &fake(vram::func_8012A0F0_10228C0).does([this](uint8_t*, vuderu_context* c) {
            const uint32_t o = kNew + 0x400 * spawned++;
            plant_effect(o, o + 0x200, o + 0x300);
            c->r2 = static_cast<int32_t>(o);
        });
        f64(0x8018CDD0, 0.013);
        mem().f32(0x8018CDD8, 1.5f).f32(0x8018CDDC, 0.75f).f32(0x8018CDE0, 0.5f);
    }
    // An actor of `count` parts; list words of the parts in `unmodelled` negative.
    void plant_actor(uint32_t count, std::initializer_list<uint32_t> unmodelled = {}) {
        mem().fill(kActor, 0xC0, 0).u32(kActor + 0x5C, kSlot).u32(kActor + 0x24, kParts);
        mem().u32(kSlot + 4, kList).u16(kSlot + 0x0C, static_cast<uint16_t>(count));
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t part = kParts + 0x100 * i;
            mem().fill(part, 0x100, 0).u32(part + 0x2C, part + 0x40).u8(part + 0x22, 1);
            mem().u32(kGathered + 4 * i, part).u32(kList + 4 * i, 0x06000000 + i);
            mem().f32(part + 0x40 + 0x18, 1.0f).f32(part + 0x40 + 0x20, 1.0f).u8(part + 0x40 + 0x4B, 0x40);
        }
        for (uint32_t i : unmodelled) mem().u32(kList + 4 * i, 0xFFFFFFFF);
        mem().u16(gs(0xB9A), 0);
    }
    uint32_t rec(uint32_t i) { return kParts + 0x100 * i + 0x40; }
    uint32_t frame(uint32_t limit = 255, uint32_t wait = 1) { return run(0x80129554, kActor, limit, wait); }
};

TEST_F(GlowOut, RunsItsPhasesAndReturnsOneWhenDone) {
    plant_actor(4, {2});
    std::vector<uint32_t> results;
    int frames = 0;
    while (frames < 200) {
        results.push_back(frame(255, 1));
        ++frames;
        if (results.back() == 1) break;
    }
    // 1 frame start, 1 wait frame (a2 = 1: switch at once), 96 brightening, the
    // burst frame, then 31 more fade frames.
    EXPECT_EQ(frames, 1 + 1 + 95 + 1 + 31);
    EXPECT_EQ(mem().u16(gs(0xB9A)), 4u);
    EXPECT_EQ(frame(), 1u);  // finished: keeps answering 1
    ASSERT_EQ(sound->count(), 3u);
    EXPECT_EQ(sound->calls()[0].a[0], 0x135u);
    EXPECT_EQ(sound->calls()[1].a[0], 0x136u);
    EXPECT_EQ(sound->calls()[2].a[0], 0x137u);
    EXPECT_EQ(priority->calls().at(0).a[0], kParts);
    EXPECT_EQ(priority->calls().at(0).a[1], 0x80000900u);
    // Silhouette on the modelled parts 1 and 3, never on part 2 nor the root.
    for (uint32_t i : {1u, 3u}) {
        EXPECT_EQ(mem().u32(rec(i) + 0x24) & 0x100, 0x100u);
        EXPECT_EQ(mem().u32(rec(i) + 0x30), 0xC017AFE8u);
    }
    EXPECT_EQ(mem().u32(rec(2) + 0x30), 0u);
    EXPECT_EQ(mem().u32(rec(0) + 0x30), 0u);
    // The last brightening colours: intensity 288, clamped to 255.
    EXPECT_EQ(mem().bytes(rec(1) + 0x48, 3), (std::vector<uint8_t>{255, 255, 255}));
    // Root widened 96 times, hidden at the end; alpha faded 32 times by 5 from 255.
    float x = 1.0f;
    for (int i = 0; i < 96; ++i) x = static_cast<float>(static_cast<double>(x) + 0.013);
    EXPECT_EQ(std::bit_cast<float>(mem().u32(rec(0) + 0x18)), x);
    EXPECT_EQ(mem().u8(kParts + 0x22), 0);
    EXPECT_EQ(mem().u8(rec(0) + 0x4B), 255 - 32 * 5);
    EXPECT_EQ(mem().u8(rec(3) + 0x4B), 255 - 32 * 5);
    EXPECT_EQ(mem().u8(rec(1) + 0x4B), 0xFF);  // part 1 keeps its alpha
    EXPECT_EQ(mem().u8(rec(2) + 0x4B), 0x40);  // no model: untouched
    // Burst: the first particle at point 1, one for part 3 (part 2 has none)
    // at the point computed before it, and two kind-6 objects.
    ASSERT_EQ(spawner->count(), 4u);
    const auto& s = spawner->calls();
    EXPECT_EQ(s[0].a[1], std::bit_cast<uint32_t>(10.0f));
    EXPECT_EQ(s[0].stack[0], std::bit_cast<uint32_t>(1.5f));
    EXPECT_EQ(s[0].stack[1], 1u);
    EXPECT_EQ(s[1].a[1], std::bit_cast<uint32_t>(10.0f));  // still point 1
    EXPECT_EQ(s[1].a[2], std::bit_cast<uint32_t>(3.0f));   // y + 2
    EXPECT_EQ(s[1].stack[0], std::bit_cast<uint32_t>(0.5f));
    EXPECT_EQ(s[2].stack[1], 6u);
    EXPECT_EQ(s[3].stack[1], 6u);
    EXPECT_EQ(s[2].stack[0], 0u);
    EXPECT_EQ(mem().bytes(kNew + 0x90, 4), (std::vector<uint8_t>{0, 10, 10, 5}));
    EXPECT_EQ(mem().u16(kNew + 0x3C), 30u);
    EXPECT_EQ(std::bit_cast<float>(mem().u32(kNew + 0x44)), 0.75f);
    EXPECT_EQ(mem().u32(kNew + 0x300 + 0x48), 0xFFFFFFC0u);
    EXPECT_EQ(mem().u16(kNew + 0x400 + 0x3C), 3u);  // delay = its part number
    EXPECT_EQ(mem().u32(kNew + 0x400 + 0x300 + 0x48), 0xFFFFFFFFu);
    EXPECT_EQ(mem().u16(kNew + 0x800 + 0x3C), 30u);
    EXPECT_EQ(mem().u16(kNew + 0xC00 + 0x3C), 32u);
    // Sparkles: one a frame while waiting, two a frame while brightening.
    EXPECT_EQ(emit->count(), 1u + 2u * 96u);
    EXPECT_EQ(emit->calls()[0].a[1], 0u);
    EXPECT_EQ(emit->calls()[1].a[1], std::bit_cast<uint32_t>(3 * 0.015625f));
    EXPECT_EQ(emit->calls()[2].a[1], std::bit_cast<uint32_t>(3 * 0.0078125f));
}

TEST_F(GlowOut, ColourLimitClampsFromAboveOnly) {
    plant_actor(2);
    mem().u16(gs(0xB9A), 2).u16(gs(0xB9C), 10).u16(gs(0xB9E), 165);
    draws = {19, 0, 5};
    EXPECT_EQ(frame(255), 0u);
    // intensity 168: red 252 + 19 -> 255, green 168, blue 173.
    EXPECT_EQ(mem().bytes(rec(1) + 0x48, 3), (std::vector<uint8_t>{255, 168, 173}));
    EXPECT_EQ(mem().u16(gs(0xB9C)), 9u);
}

TEST_F(GlowOut, OnePartActorMakesOnlyTheFirstParticleAndTheRings) {
    plant_actor(1);
    mem().u16(gs(0xB9A), 2).u16(gs(0xB9C), 0);
    EXPECT_EQ(frame(), 0u);
    EXPECT_EQ(spawner->count(), 3u);
    EXPECT_EQ(mem().u16(gs(0xB9A)), 3u);
    EXPECT_EQ(mem().u16(gs(0xB9C)), 30u);  // the burst frame is the fade's first
    // A state above 4 does nothing.
    mem().u16(gs(0xB9A), 5);
    EXPECT_EQ(frame(), 0u);
}

class Facing : public EffectTest {
protected:
    static constexpr uint32_t kPlayerPart = 0x80750000, kPlayerRec = 0x80750100;
    static constexpr uint32_t kFull = 0x80750400;
    void SetUp() override {
        EffectTest::SetUp();
        mem().u32(gs(0xE0), kPlayerPart).u32(kPlayerPart + 0x2C, kPlayerRec);
        mem().u32(kPart + 0x2C, kFull);
    }
    void place(uint32_t rec, float x, float z) { mem().f32(rec + 4, x).f32(rec + 0x0C, z); }
};

TEST_F(Facing, NearnessIsStrictAndIgnoresHeight) {
    place(kFull, 0.0f, 0.0f);
    mem().f32(kFull + 8, 1000.0f);
    struct Case { float px, pz, d; uint32_t near; };
    for (const Case c : {Case{3.0f, 4.0f, 5.0f, 0}, Case{3.0f, 4.0f, 5.001f, 1}, Case{-3.0f, -3.9f, 5.0f, 1},
                         Case{0.0f, 0.0f, 0.0f, 0}}) {
        place(kPlayerRec, c.px, c.pz);
        EXPECT_EQ(run(vram::object_near_player_xz, kObject, std::bit_cast<uint32_t>(c.d)), c.near) << c.d;
    }
    // Without a full record the compact one is used.
    mem().u32(kPart + 0x2C, 0);
    place(kRec, 100.0f, 0.0f);
    place(kPlayerRec, 3.0f, 4.0f);
    EXPECT_EQ(run(vram::object_near_player_xz, kObject, std::bit_cast<uint32_t>(5.0f)), 0u);
}

TEST_F(Facing, AngleToPlayerHandsTheDifferencesToTheArctangent) {
    auto& atan = fake(vram::angle_atan2).returns({1234});
    place(kFull, 1.0f, 2.0f);
    place(kPlayerRec, 4.0f, -6.0f);
    EXPECT_EQ(run(vram::object_angle_to_player, kObject), 1234u);
    EXPECT_EQ(atan.calls()[0].f12, 3.0f);
    EXPECT_EQ(atan.calls()[0].f14, -8.0f);
}

TEST_F(Facing, TurnTowardAngleStepsTheShortWayUnmasked) {
    struct Case { int16_t cur, target, step; uint32_t arrived; int16_t after; };
    for (const Case c : {Case{8190, 2, 100, 0, 8290}, Case{8290, 2, 100, 1, 2}, Case{50, 50, 0, 1, 50},
                         Case{100, 4000, 10, 0, 110}, Case{4000, 100, 10, 0, 3990}}) {
        mem().u16(kFull + 0x12, static_cast<uint16_t>(c.cur));
        EXPECT_EQ(run(vram::object_turn_toward_angle, kObject, c.target, c.step), c.arrived) << c.cur;
        EXPECT_EQ(static_cast<int16_t>(mem().u16(kFull + 0x12)), c.after) << c.cur;
    }
}

TEST_F(Facing, TurnTowardPointStaysWithinATurn) {
    auto& atan = fake(vram::angle_atan2);
    place(kFull, 1.0f, 1.0f);
    struct Case { uint32_t angle; int16_t offset, cur, step; uint32_t result; uint16_t after; };
    for (const Case c : {Case{8192 + 100, 0, 100, 1, 0, 100},   // straight ahead, masked
                         Case{100, 0, 100, 0, 1, 100},          // m = 0, step 0: turns by 0
                         Case{500, 0, 100, 100, 1, 200},        // ahead
                         Case{100, 0, 8100, 100, 1, 8},         // ahead across 0, masked
                         Case{100, 0, 300, 50, 2, 250},         // behind
                         Case{50, 8000, 8000, 100, 0, 8050}}) { // offset added then masked
        atan.returns({c.angle});
        mem().u16(kFull + 0x12, static_cast<uint16_t>(c.cur));
        EXPECT_EQ(run_args(vram::object_turn_toward_point,
                           {kObject, std::bit_cast<uint32_t>(4.0f), std::bit_cast<uint32_t>(-1.0f),
                            static_cast<uint16_t>(c.step), static_cast<uint16_t>(c.offset)}),
                  c.result)
            << c.angle << " " << c.cur;
        EXPECT_EQ(mem().u16(kFull + 0x12), c.after) << c.angle << " " << c.cur;
    }
    EXPECT_EQ(atan.calls()[0].f12, 3.0f);
    EXPECT_EQ(atan.calls()[0].f14, -2.0f);
}

// The effect and particle routines' rows, in address order under the names of their own descriptions.
TEST(EffectListing, EveryRowOnceAtItsAddressUnderItsOwnName) {
    constexpr std::pair<uint32_t, std::string_view> kRows[] = {
        {0x801277BC, "placed_part_setup"},        {0x80127800, "saved_pose_model_setup"},
        {0x80127918, "object_state_idle"},        {0x80127924, "scene_light_setup"},
        {0x8012798C, "scene_light_state"},        {0x80127D70, "fade_effect_start"},
        {0x80127E3C, "fade_effect_step"},         {0x80127F78, "delayed_model_effect_start"},
        {0x80128028, "color_fade_state"},         {0x801280D4, "random_tint_effect_start"},
        {0x80128208, "effect_wait_end_destroy"},  {0x8012823C, "sparkle_setup"},
        {0x801283AC, "sparkle_state"},            {0x80128630, "sparkle_delayed_setup"},
        {0x80128714, "swelling_particle_step"},   {0x8012899C, "dark_effect_start"},
        {0x80128A90, "sparkle_grow_state"},       {0x80128D1C, "spread_effect_start"},
        {0x80128E0C, "spread_effect_step"},       {0x80128EB0, "pulsing_particle_start"},
        {0x80129040, "pulsing_particle_step"},    {0x801293C8, "emit_particle_at_model_point"},
        {0x80129554, "func_80129554_1021D24"},    {0x80129C20, "param_particle_setup"},
        {0x80129E68, "param_particle_state"},     {0x80129FB8, "spawn_param_object"},
        {0x8012A564, "object_near_player_xz"},
        {0x8012A72C, "object_angle_to_player"},   {0x8012A774, "object_turn_toward_angle"},
        {0x8012A988, "object_turn_toward_point"}, {0x8012C2DC, "part_apply_environment_color"},
    };
    EXPECT_EQ(std::size(kRows), 31u);
    // Names other descriptions give these addresses are not registered.
    expect_state_rows(kRows, {"color_fade_delayed_setup", "sparkle_dark_setup", "sparkle_slow_state",
                              "model_sparkle_step", "func_80128028_10207F8", "func_80128A90_1021260",
                              "placed_part_idle_state"});
}

}  // namespace
}  // namespace gametest
