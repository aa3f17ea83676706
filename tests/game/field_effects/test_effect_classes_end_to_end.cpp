// The effect classes in the field: code file 9 loaded by the code-set loader
// from a synthetic dump whose data holds the effect-type table, the emitters'
// templates and the classes' constants; a routine in the role of code files
// 56 and 57 starts one of Field II's emitters (the spark burst, the dust
// emitter or the dust puff) beside a walker object; every type the emitter
// spawns names one class's init routine in the table; the real object pass
// runs the emitter and its effects frame by frame until all of them are gone.
// Each class must reach its step routine, end counted for its emitter (the
// emitter's ended counter equal to its spawned counter when it gives up
// waiting) and give every part and object back to the pools.
#include <set>

#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/field_effects.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"
#include "tests/game/field_effects/effect_class_fixture.h"
#include "tests/game/file_fixture.h"

namespace effect_classes_end_to_end_test {

namespace v = game::field_effects::vram;
namespace gv = game::vram;
namespace gs = game::gs;

constexpr uint32_t kStart = 0x801BF1A0, kVariables = 0x801E4010, kVariablesEnd = 0x801E4AA0;
constexpr uint32_t kSparkTemplate = 0x801E0CFC, kDustEmitterTemplate = 0x801E0D10, kDustPuffTemplate = 0x801E0D24;
constexpr uint32_t kWalkerPart = 0x80363000, kWalkerRecord = 0x80363100;
constexpr uint32_t kRandomScale = 0x8018D530;

enum class Spawner { spark_burst, dust_emitter, dust_puff };

// One class: its init routine named by every type the emitter spawns, the step
// routine it must reach, its part class, its emitter, and whether the walker
// (the emitter's parent) must ask for the end (classes that end only then).
struct ClassRow {
    const char* name;
    uint32_t init, step;
    uint8_t part_class;
    Spawner spawner;
    bool parent_asks;
};

// Every effect class's init routine, one row each.
const ClassRow kClasses[] = {
    {"fan", v::effect_fan_init, v::effect_fan_step, 8, Spawner::dust_emitter, false},
    {"facing_flash", v::effect_facing_flash_init, v::effect_facing_flash_step, 8, Spawner::dust_puff, false},
    {"sparkle", v::effect_sparkle_init, v::effect_sparkle_step, 8, Spawner::spark_burst, false},
    {"sparkle_fast", v::effect_sparkle_fast_init, v::effect_sparkle_fast_step, 8, Spawner::dust_emitter, false},
    {"column", v::effect_column_init, v::effect_column_step, 8, Spawner::spark_burst, false},
    {"sprite_ring", v::effect_sprite_ring_init, v::effect_sprite_step, 8, Spawner::spark_burst, true},
    {"sprite_single", v::effect_sprite_single_init, v::effect_sprite_step, 8, Spawner::dust_puff, true},
    {"view_ring", v::effect_view_ring_init, v::effect_plain_step, 8, Spawner::spark_burst, false},
    {"heading_ring", v::effect_heading_ring_init, v::effect_plain_step, 8, Spawner::spark_burst, false},
    {"view_ring_animated", v::effect_view_ring_animated_init, v::effect_plain_step, 16, Spawner::dust_puff, false},
    {"jitter", v::effect_jitter_init, v::effect_plain_step, 8, Spawner::dust_emitter, false},
    {"view_cluster", v::effect_view_cluster_init, v::effect_plain_step, 8, Spawner::dust_emitter, false},
    {"rising_column", v::effect_rising_column_init, v::effect_rising_column_step, 8, Spawner::spark_burst, false},
    {"flash", v::effect_flash_init, v::effect_flash_step, 8, Spawner::dust_puff, false},
    {"swell", v::effect_swell_init, v::effect_swell_grow, 8, Spawner::spark_burst, false},
    {"cycle_cloud", v::effect_cycle_cloud_init, v::effect_cycle_cloud_step, 8, Spawner::dust_emitter, false},
    {"spray", v::effect_spray_init, v::effect_spray_step, 8, Spawner::spark_burst, false},
    {"spray_b", v::effect_spray_init_b, v::effect_spray_step, 8, Spawner::dust_emitter, false},
    {"burst", v::effect_burst_init, v::effect_burst_step, 8, Spawner::spark_burst, false},
    {"cylinder", v::effect_cylinder_init, v::effect_cylinder_step, 8, Spawner::dust_puff, false},
    {"late_shrink", v::effect_late_shrink_init, v::effect_late_shrink_step, 8, Spawner::dust_emitter, false},
    {"scale_flat", v::effect_scale_flat_init, v::effect_scale_step, 8, Spawner::dust_puff, false},
    {"scale", v::effect_scale_init, v::effect_scale_step, 8, Spawner::spark_burst, false},
    {"fade_scale_flat", v::effect_fade_scale_flat_init, v::effect_fade_scale_step, 8, Spawner::dust_emitter, false},
    {"fade_scale_heading", v::effect_fade_scale_heading_init, v::effect_fade_scale_step_b, 8, Spawner::spark_burst, false},
    // The homing, limb, particle, circling, sprite and disc classes. Not here: the
    // pillar (its rendezvous counts each pillar twice, so an emitter stops waiting
    // early) and the contracting rings and sprite follower (they end only when
    // their own spawner asks, which no emitter does); their own tests hold them.
    {"homing", v::effect_homing_init, v::effect_homing_step, 8, Spawner::spark_burst, false},
    {"limb_spark", v::effect_limb_spark_init, v::effect_limb_spark_step, 16, Spawner::dust_puff, false},
    {"limb_rise", v::effect_limb_rise_init, v::effect_limb_rise_step, 8, Spawner::dust_emitter, false},
    {"pulse", v::effect_pulse_init, v::effect_pulse_step, 8, Spawner::dust_puff, false},
    {"scatter", v::effect_scatter_init, v::effect_scatter_step, 8, Spawner::dust_emitter, false},
    {"spiral", v::effect_spiral_init, v::effect_spiral_step, 8, Spawner::spark_burst, false},
    {"ring", v::effect_ring_init, v::effect_ring_step, 8, Spawner::dust_emitter, false},
    {"grow", v::effect_grow_init, v::effect_grow_step, 8, Spawner::dust_puff, false},
    {"sprite_scatter", v::effect_sprite_scatter_init, v::effect_sprite_scatter_step, 16, Spawner::dust_emitter, false},
    {"sprite_column", v::effect_sprite_column_init, v::effect_sprite_column_step, 16, Spawner::spark_burst, false},
    {"disc", v::effect_disc_init, v::effect_disc_step, 16, Spawner::spark_burst, false},
};

uint32_t b(float f) { return std::bit_cast<uint32_t>(f); }

class EffectClassesInTheField : public gametest::EffectClassTest, public ::testing::WithParamInterface<ClassRow> {
protected:
    static constexpr uint32_t kCaller = kRoutines + 0x100;

    // File 9's data for the class of `row`: the type rows of every type the
    // emitters spawn (20-24) naming its init, type 6 (the column's bursts) the
    // plain class; the emitters' templates and sizes; the classes' constants.
    // The data goes into the dump and comes back through the code-set loader.
    void load_field(const ClassRow& row) {
        uint32_t n = 0;
        for (uint8_t id = 20; id <= 24; ++id) type_row(n++, row.init, row.part_class, id);
        type_row(n++, v::effect_plain_init, 8, 6);
        type_row(n, 0, 0, 255);
        mem().words(kSparkTemplate, {0x53504B00, 0x100, 0, v::spark_burst_step, 0});
        mem().words(kDustEmitterTemplate, {0x44555300, 0x100, 0, v::dust_emitter_step, 0});
        mem().words(kDustPuffTemplate, {0x50554600, 0x100, 0, v::dust_puff_step, 0});
        mem().f32(0x801E3430, 0.75f).f32(0x801E3434, 1.25f).f32(0x801E3438, 2.5f).f32(0x801E343C, 3.5f);
        const std::pair<uint32_t, double> doubles[] = {
            {0x801E3570, 0.5},  {0x801E3578, 0.5},  {0x801E3580, 0.05}, {0x801E3588, 0.05}, {0x801E3590, 0.5},
            {0x801E3598, 0.25}, {0x801E35A8, 0.5},  {0x801E35B0, 0.5},  {0x801E35B8, 0.5},  {0x801E35C0, 0.8},
            {0x801E35C8, 0.5},  {0x801E35D8, 2.0},  {0x801E35E0, 1000.0}, {0x801E35E8, 0.5}, {0x801E35F0, 20.0},
            {0x801E35F8, 0.9},  {0x801E3600, 1.1},  {0x801E3608, 0.95}, {0x801E3618, 2.0},  {0x801E3620, 1000.0},
            {0x801E3638, 0.95}, {0x801E3640, 0.1},
            // The pillar's, particles', spiral's, grow effect's and disc's.
            {0x801E3628, 4.0}, {0x801E3630, 2.5}, {0x801E3650, 0.05}, {0x801E3658, 50.0}, {0x801E3660, 50.0},
            {0x801E3670, 0.5}, {0x801E3678, 0.5}, {0x801E3680, 0.25}, {0x801E3688, 200.0}, {0x801E3690, 0.75},
            {0x801E3698, 180.0}, {0x801E36A0, 0.1}, {0x801E36A8, 2.0}, {0x801E36B0, 2.0}, {0x801E36B8, 2.0},
            {0x801E36C0, 0.02}, {0x801E36C8, 2.0}, {0x801E36D0, 5.0}};
        for (const auto& [at, value] : doubles) f64(at, value);
        mem().f32(0x801E35A0, 0.5f).f32(0x801E35D0, 0.25f).f32(0x801E35D4, 1.0f).f32(0x801E3610, 1.0f);
        mem().f32(0x801E3648, 0.75f).f32(0x801E3668, 1.0f);
        std::vector<uint8_t> file9(kVariables - kStart);
        for (uint32_t a = kStart; a < kVariables; ++a) file9[a - kStart] = mem().u8(a);
        mem().fill(kStart, kVariables - kStart, 0);
        std::vector<gametest::FileSpec> specs(11, gametest::FileSpec{{}, 0});
        specs[8] = {file9, kVariablesEnd - kStart};
        specs[9] = {std::vector<uint8_t>(0x40, 0), 0x100};
        specs[10] = {std::vector<uint8_t>(0x40, 0), 0x100};
        gametest::make_dump(mem(), rom(), specs);
        mem().u16(0x80175940 + 2 * 115, 12);
        mem().u16(gs::at(gs::area_number), 115);
        run(gv::func_801251BC_101D98C, 115);
        ASSERT_EQ(mem().u32(game::field_effects::kEffectTypes), row.init) << "the type table came with file 9";
        // The sprite animations of animated parts: a looping one (mode 1) marks
        // the part's sprite flags bit 0, as the model's animation set-up does.
        sprites->does([](uint8_t* rdram, vuderu_context* c) {
            const uint32_t i = game::load_u32(rdram, static_cast<uint32_t>(c->r29) + 0x14);
            if (game::load_u32(rdram, static_cast<uint32_t>(c->r29) + 0x10) != 1) return;
            const uint32_t state = game::load_u32(rdram, game::load_u32(rdram, game::kernel::kGatheredParts + 4 * i) + 0x30);
            game::store_u16(rdram, state + 0x3E, static_cast<uint16_t>(game::load_u16(rdram, state + 0x3E) | 1));
        });
    }

    // The walker, child of the class-0 parent: a root part whose state record
    // stands at (1.5, -2.0, 30.0) facing 0x0777; the emitters' parent.
    uint32_t plant_walker() {
        const uint32_t walker = run(gv::object_create_child, parents.class0, object_template(20, 0x57414C4B, 0x180));
        mem().u32(walker + 0x24, kWalkerPart).u32(kWalkerPart + 0x2C, kWalkerRecord).u32(kWalkerPart + 0x10, 0);
        mem().f32(kWalkerRecord + 4, 1.5f).f32(kWalkerRecord + 8, -2.0f).f32(kWalkerRecord + 12, 30.0f).u16(kWalkerRecord + 0x12, 0x0777);
        return walker;
    }

    // The caller of code files 56 and 57 starts the emitter under the walker.
    uint32_t start_emitter(Spawner s, uint32_t walker, float dz = -1.0f) {
        fake(kCaller).does([=](uint8_t* rdram, vuderu_context* c) {
            uint32_t e = 0;
            if (s == Spawner::spark_burst) {
                e = game::call_args(rdram, c, v::spark_burst_spawn, {walker, b(1.5f), b(-2.0f), b(30.0f), b(0.0f), b(0.0f), b(dz)});
            } else if (s == Spawner::dust_emitter) {
                game::store_u32(rdram, kParts, kWalkerPart);
                e = game::call(rdram, c, v::dust_emitter_spawn, walker, kParts);
            } else {
                e = game::call(rdram, c, v::dust_puff_spawn, walker);
            }
            c->r2 = e;
        });
        return run(kCaller);
    }

    uint32_t free_count(uint32_t head) {
        uint32_t n = 0;
        for (uint32_t r = mem().u32(head); r != 0 && n < 10000; r = mem().u32(r)) ++n;
        return n;
    }

    // Effects directly under `spawner` (its children).
    std::vector<uint32_t> children_of(uint32_t spawner) {
        std::vector<uint32_t> out;
        for (uint32_t o = mem().u32(spawner + 0x08); o != 0; o = mem().u32(o)) out.push_back(o);
        return out;
    }

    static constexpr uint32_t kParts = 0x80364000;
};

TEST_P(EffectClassesInTheField, TheEmittersEffectsRunTheirClassToItsEnd) {
    const ClassRow& row = GetParam();
    load_field(row);
    f64(kRandomScale, 1.0 / 4535.0);
    mem().u16(gs::at(gs::random_seed), 77);
    mem().u16(gs::at(gs::view_yaw), 300);
    const uint32_t walker = plant_walker();
    const uint32_t parts_before = free_count(game::kernel::kPartFreeHead);
    const uint32_t objects_before = free_count(game::kernel::kObjectFreeHead);
    const uint32_t emitter = start_emitter(row.spawner, walker);
    ASSERT_NE(emitter, 0u);
    std::set<uint32_t> states;
    uint32_t ended = 0, spawned = 0, frames = 0, most_parts_out = 0;
    bool waited = false;
    while (mem().u32(walker + 0x08) != 0 && frames < 600) {
        if (row.parent_asks && frames == 40) mem().u16(walker + 0x4C, 0x8000);
        if (mem().u32(walker + 0x08) == emitter && mem().u32(emitter + 0x1C) == v::emitter_destroy) {
            ended = mem().u16(emitter + 0x4C) & 0x7FFF;
            spawned = mem().u16(emitter + 0x4E);
            waited = true;
        }
        run(gv::objects_run);
        ++frames;
        if (mem().u32(walker + 0x08) == emitter)
            for (uint32_t e : children_of(emitter)) states.insert(mem().u32(e + 0x1C));
        most_parts_out = std::max(most_parts_out, parts_before - free_count(game::kernel::kPartFreeHead));
    }
    EXPECT_LT(frames, 600u) << row.name << ": everything ended";
    EXPECT_TRUE(waited) << row.name << ": the emitter waited for its effects";
    EXPECT_GT(spawned, 0u) << row.name;
    EXPECT_EQ(ended, spawned) << row.name << ": each effect counted for its emitter";
    EXPECT_TRUE(states.count(row.step)) << row.name << ": reached its step routine";
    EXPECT_GT(most_parts_out, 0u) << row.name << ": parts were made";
    EXPECT_EQ(free_count(game::kernel::kPartFreeHead), parts_before) << row.name << ": every part given back";
    EXPECT_EQ(free_count(game::kernel::kObjectFreeHead), objects_before) << row.name << ": every object given back";
}

INSTANTIATE_TEST_SUITE_P(EveryClass, EffectClassesInTheField, ::testing::ValuesIn(kClasses),
                         [](const ::testing::TestParamInfo<ClassRow>& info) { return std::string(info.param.name); });

// A spray under a spark burst takes the direction's z from the burst's +0xA0,
// not from +0x84 where the burst keeps it: thrown straight down the burst's z
// (-1.0, base speed 2.0) its parts would land 2.0 or more away; read as the
// game reads it the direction has length 0 and only the spread (under 0.1)
// moves them.
class SprayInTheField : public EffectClassesInTheField {};

TEST_F(SprayInTheField, ASprayUnderASparkBurstReadsTheDirectionsZFromPlusA0) {
    const ClassRow row{"spray", v::effect_spray_init, v::effect_spray_step, 8, Spawner::spark_burst, false};
    load_field(row);
    f64(kRandomScale, 1.0 / 4535.0);
    mem().u16(gs::at(gs::random_seed), 77);
    const uint32_t walker = plant_walker();
    const uint32_t emitter = start_emitter(Spawner::spark_burst, walker, -1.0f);
    EXPECT_EQ(mem().u32(emitter + 0x84), b(-1.0f));
    EXPECT_EQ(mem().u32(emitter + 0xA0), 0u);
    // The pass after which the inits have placed the parts (and no step has run yet).
    const auto placed = [&] {
        const std::vector<uint32_t> effects = children_of(emitter);
        return !effects.empty() && std::all_of(effects.begin(), effects.end(),
                                               [&](uint32_t e) { return mem().u32(e + 0x1C) == v::effect_spray_step; });
    };
    for (int pass = 0; pass < 3 && !placed(); ++pass) run(gv::objects_run);
    ASSERT_TRUE(placed());
    const std::vector<uint32_t> sprays = children_of(emitter);
    ASSERT_EQ(sprays.size(), 2u);
    for (uint32_t e : sprays) {
        for (uint32_t p : parts_of(e)) {
            const float z = bitsf(mem().u32(mem().u32(p + 0x30) + 12));
            EXPECT_NEAR(z, 30.0f, 0.3f);
        }
    }
}

}  // namespace effect_classes_end_to_end_test
