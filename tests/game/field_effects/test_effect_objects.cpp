// Effect objects: the spawn and its wrappers, the type table, the parts by
// flags and part class, a failed part, the cap of 32, the colour fade against
// MIPS goldens (tests/game/oracle/field_effects_oracle.c), the plain class's
// life and a spawner's end request.
#include <bit>

#include "game/field_effects/effect_object.h"
#include "game/records/kernel_records.h"
#include "game/vram/field_effects.h"
#include "game/vram/kernel.h"
#include "tests/game/field_effects/effect_fixture.h"

namespace effect_objects_test {

namespace v = game::field_effects::vram;
namespace fx = game::field_effects::effect;
using namespace game::field_effects;

class FieldEffectObjects : public gametest::EffectObjectTest {};

TEST_F(FieldEffectObjects, SpawnFillsTheRecordCountsTheParentAndStartsInTheTypesInit) {
    Spawn s;
    s.count = 40;
    s.flags = 0xA5;
    // Starts at 6 so that 7 shows the spawn adding one to the parent's count, not setting it.
    mem().u16(parents.class0 + fx::spawned, 6);
    const uint32_t o = spawn(parents.class0, s);
    ASSERT_NE(o, 0u);
    EXPECT_EQ(mem().u32(o + 0x0C), parents.class0);
    // The word at 0x1C is the state the next run executes; a new effect starts in its type's init.
    EXPECT_EQ(mem().u32(o + 0x1C), kInitA);
    EXPECT_EQ(mem().u32(kEffectTemplate + 0x0C), kInitA);
    EXPECT_EQ(mem().u16(parents.class0 + fx::spawned), 7);
    EXPECT_EQ(mem().u32(o + fx::init), kInitA);
    EXPECT_EQ(mem().u8(o + fx::part_class), 3);
    EXPECT_EQ(mem().u8(o + fx::type), 7);
    EXPECT_EQ(mem().u8(o + fx::part_count), 40) << "capped only when the parts are made";
    EXPECT_EQ(mem().u16(o + fx::duration), 9);
    EXPECT_EQ(mem().u16(o + fx::age), 0);
    EXPECT_EQ(mem().u8(o + fx::flags), 0xA5);
    EXPECT_EQ(mem().u32(o + fx::param), std::bit_cast<uint32_t>(0.25f));
    for (uint32_t k = 0; k < 16; ++k) EXPECT_EQ(mem().u8(o + fx::colour + k), s.colours[k]) << k;
    // One loop reads the three sizes and the centre's x, y and z, because the centre lies directly
    // behind the sizes.
    const float want[6] = {1.0f, 2.0f, 3.0f, 1.5f, -2.0f, 30.0f};
    for (uint32_t k = 0; k < 6; ++k) EXPECT_EQ(mem().u32(o + fx::size + 4 * k), std::bit_cast<uint32_t>(want[k])) << k;
    for (uint32_t w : {0x2Cu, 0x30u}) EXPECT_EQ(mem().u32(o + w), 0u);
    // The 32-bit read covers the 16-bit ended count and the halfword after it.
    EXPECT_EQ(mem().u32(o + fx::ended) , 0u);
}

TEST_F(FieldEffectObjects, TheWrappersSpreadTheirColoursAndSizeIntoTheSpawn) {
    struct Case {
        uint32_t vram;
        std::vector<uint32_t> colour_args;  // arguments 5 on, before the tail
        uint8_t c[16];
    };
    // One colour fills C0 and C1 and leaves the rest 0. Two colours are doubled, C0 = C1 and C2 =
    // C3, so the fades from C0 to C1 and from C2 to C3 change nothing. The scaled form takes two
    // alphas per colour: 9, 8, 7 keeps its RGB while alpha goes from 200 to 100.
    const Case cases[] = {
        {v::effect_spawn_one_colour, {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0, 0, 0, 0, 0}},
        {v::effect_spawn_two_colours, {255, 0, 0, 255, 0, 0, 255, 0},
         {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 0}},
        {v::effect_spawn_two_colours_scaled, {9, 8, 7, 200, 100, 1, 2, 3, 50, 60},
         {9, 8, 7, 200, 9, 8, 7, 100, 1, 2, 3, 50, 1, 2, 3, 60}},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> a{parents.class1, 9, std::bit_cast<uint32_t>(4.0f), std::bit_cast<uint32_t>(5.0f),
                                std::bit_cast<uint32_t>(6.0f)};
        a.insert(a.end(), c.colour_args.begin(), c.colour_args.end());
        // The shared tail is part count, duration, one size for three axes, and flags. There is no
        // argument for param, which stays 0.0.
        a.insert(a.end(), {5u, 33u, std::bit_cast<uint32_t>(2.5f), 0x0Cu});
        const uint32_t o = run_args_span(c.vram, a);
        ASSERT_NE(o, 0u) << std::hex << c.vram;
        for (uint32_t k = 0; k < 16; ++k) EXPECT_EQ(mem().u8(o + fx::colour + k), c.c[k]) << std::hex << c.vram << " byte " << k;
        EXPECT_EQ(mem().u8(o + fx::part_count), 5);
        EXPECT_EQ(mem().u16(o + fx::duration), 33);
        EXPECT_EQ(mem().u8(o + fx::flags), 0x0C);
        EXPECT_EQ(mem().u32(o + fx::init), kInitB);
        for (uint32_t k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(std::bit_cast<float>(mem().u32(o + fx::size + 4 * k)), 2.5f);
        EXPECT_EQ(mem().u32(o + fx::param), 0u) << "0.0";
        EXPECT_FLOAT_EQ(std::bit_cast<float>(mem().u32(o + fx::centre + 8)), 6.0f);
    }
    // The parent's counter is not reset between cases, so the three spawns add up.
    EXPECT_EQ(mem().u16(parents.class1 + fx::spawned), 3);
}

TEST_F(FieldEffectObjects, TypeFindTakesTheFirstRowOfTheIdAndNeverMatchesTheEndRow) {
    // Row 3 repeats the id 7 of row 0, so getting row 0 back shows that the first match wins.
    type_row(3, 0x80400300, 4, 7);
    type_row(4, 0, 0, 255);
    EXPECT_EQ(run(v::effect_type_find, 7), kEffectTypes);
    EXPECT_EQ(run(v::effect_type_find, 0x109), kEffectTypes + 8) << "only the low byte counts";
    // Row 4 does carry 255, yet the search finds nothing, so 255 cannot serve as a type id.
    EXPECT_EQ(run(v::effect_type_find, 255), 0u);
    EXPECT_EQ(run(v::effect_type_find, 44), 0u);
}

// A table without its end row: the search stops at the end of RDRAM with no row.
TEST_F(FieldEffectObjects, TypeFindStopsAtTheEndOfRdramWithoutAnEndRow) {
    // Id 8 goes in row 3, at 3 * 8 = 24 bytes. Id 201 has no row, so its search runs to the memory
    // limit and must return 0 there.
    type_row(3, 0x80400300, 4, 8);
    EXPECT_EQ(run(v::effect_type_find, 201), 0u);
    EXPECT_EQ(run(v::effect_type_find, 8), kEffectTypes + 24);
}

TEST_F(FieldEffectObjects, NoFreeObjectLeavesTheParentsCountersAlone) {
    fake(game::vram::object_create_child).returns({0});
    EXPECT_EQ(spawn(parents.class0, Spawn{}), 0u);
    // A child counted but never made would leave a spawned count that the ended count cannot
    // reach, and a parent waiting for the two to match would never finish.
    EXPECT_EQ(mem().u16(parents.class0 + fx::spawned), 0);
}

// Flags to render word, display list and layer; then the start colours.
TEST_F(FieldEffectObjects, FlagsChooseRenderWordDisplayListAndLayer) {
    struct Case {
        uint8_t flags;
        uint32_t render, list;
        uint16_t layer;
    };
    // Bit 0 gives render word 0x6030F and bit 1 gives 0x8030F; with both set, as in 3 and 0xF, bit
    // 1 wins. Bit 2 picks list B and bit 3 changes the layer from 0x1000 to 64, independently of
    // the render word.
    for (const Case& c : {Case{0, 0x30F, kEffectListA, 0x1000}, Case{1, 0x6030F, kEffectListA, 0x1000},
                          Case{3, 0x8030F, kEffectListA, 0x1000}, Case{2, 0x8030F, kEffectListA, 0x1000},
                          Case{4, 0x30F, kEffectListB, 0x1000}, Case{8, 0x30F, kEffectListA, 64},
                          Case{0xF, 0x8030F, kEffectListB, 64}}) {
        Spawn s;
        s.flags = c.flags;
        const uint32_t o = spawn(parents.class0, s);
        // Cleared so that a count left by the case before cannot pass for this one's.
        mem().u8(kCounter, 0);
        ASSERT_EQ(run(v::effect_create_parts, o, kCounter), 0u);
        EXPECT_EQ(counter(kCounter), 3);
        for (uint32_t i = 0; i < 3; ++i) {
            // Setups and templates are parallel arrays with one entry per part; template i points
            // to setup i at 0x0C.
            const uint32_t rec = kPartSetups + kSetupBytes * i, tmpl = kPartTemplates + kPartTemplateBytes * i;
            EXPECT_EQ(mem().u32(rec + setup::render), c.render) << int(c.flags);
            EXPECT_EQ(mem().u16(tmpl + 8), c.layer) << int(c.flags);
            EXPECT_EQ(mem().u32(tmpl + 0x0C), rec);
            EXPECT_EQ(mem().u32(tmpl), 0x1234u);
            EXPECT_EQ(mem().u16(rec + setup::file_a), 21);
            EXPECT_EQ(mem().u16(rec + setup::file_b), 22);
            EXPECT_EQ(mem().u32(rec + setup::size + 8), std::bit_cast<uint32_t>(3.0f));
            EXPECT_EQ(mem().u32(rec + setup::centre), std::bit_cast<uint32_t>(1.5f));
        }
        const auto parts = parts_of(o);
        ASSERT_EQ(parts.size(), 3u);
        for (uint32_t p : parts) {
            const uint32_t st = mem().u32(p + kPartCompact);
            EXPECT_EQ(mem().u32(st + part_state::list), c.list);
            // The current colours begin at the start of each fade: C0 is 10, 20, 30, 40 and C2 is
            // 90, 100, 110, 120, one byte per channel.
            EXPECT_EQ(mem().u32(st + part_state::colour1), 0x0A141E28u) << "C0";
            EXPECT_EQ(mem().u32(st + part_state::colour2), 0x5A646E78u) << "C2";
            EXPECT_EQ(mem().u16(p + 0x28), c.layer);
        }
    }
}

// Part class to its table and maker: the model word, the image and the sprite animations.
TEST_F(FieldEffectObjects, PartClassChoosesTableModelAndAnimation) {
    struct Case {
        uint8_t cls;
        uint32_t model;
        uint32_t image_calls;
        std::vector<std::array<uint32_t, 6>> sprites;  // kind, entry, speed, mode, part
    };
    // Class 14 plays its animation at duration / 24, here 6 / 24 = 0.25, while classes 5 and 16
    // use 1.0.
    const uint32_t one = std::bit_cast<uint32_t>(1.0f), quarter = std::bit_cast<uint32_t>(static_cast<float>(6 / 24.0));
    const Case cases[] = {
        {3, 0x06001300, 0, {}},
        {5, 0x06001500, 0, {{881, 0, one, 1, 0}, {881, 0, one, 1, 1}}},
        {8, 0x06009020, 1, {}},
        {14, 0x06009010, 0, {{kKind, 11, quarter, 2, 0}, {kKind, 11, quarter, 2, 1}}},
        {16, 0x06009030, 0, {{kKind, 13, one, 1, 0}, {kKind, 13, one, 1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.cls));
        Spawn s;
        s.count = 2;
        s.duration = 6;
        const uint32_t o = spawn(parents.class0, s);
        // Overwriting the class after the spawn reaches five classes with one type row. It works
        // because effect_create_parts reads the class from the object.
        mem().u8(o + fx::part_class, c.cls);
        // The lookup returns its result through the pointer in its second argument, so the fake
        // has to store the image there.
        auto& e = fake(game::vram::kind_entry_address).does([](uint8_t* rdram, vuderu_context* x) {
            vuderu::store_u32(rdram, static_cast<uint32_t>(x->r5), kImage);
        });
        auto& sp = fake(game::vram::set_model_animation_ex);
        ASSERT_EQ(run(v::effect_create_parts, o, 0x80360000), 0u);
        EXPECT_EQ(mem().u32(kPartSetups + setup::model), c.model);
        EXPECT_EQ(mem().u32(kPartSetups + kSetupBytes + setup::model), c.model);
        ASSERT_EQ(e.count(), c.image_calls);
        const auto parts = parts_of(o);
        if (c.image_calls != 0) {
            // The image is looked up once, into part 0's state, and the other part ends up with
            // the same value.
            EXPECT_EQ(e.calls()[0].a[1], mem().u32(parts[0] + kPartCompact) + part_state::image);
            EXPECT_EQ(e.calls()[0].a[2], kKind);
            EXPECT_EQ(e.calls()[0].a[3], 2u);
            for (uint32_t p : parts) EXPECT_EQ(mem().u32(mem().u32(p + kPartCompact) + part_state::image), kImage);
        }
        ASSERT_EQ(sp.count(), c.sprites.size());
        for (size_t i = 0; i < c.sprites.size(); ++i) {
            // The first four arguments travel in registers, mode and part index on the stack.
            const auto& call = sp.calls()[i];
            EXPECT_EQ(call.a[0], o);
            EXPECT_EQ(call.a[1], c.sprites[i][0]);
            EXPECT_EQ(call.a[2], c.sprites[i][1]);
            EXPECT_EQ(call.a[3], c.sprites[i][2]);
            EXPECT_EQ(call.stack[0], c.sprites[i][3]);
            EXPECT_EQ(call.stack[1], c.sprites[i][4]);
        }
    }
}

TEST_F(FieldEffectObjects, FortyPartsAreCappedToThirtyTwo) {
    const auto [o, failed] = spawn_with_parts(40);
    EXPECT_EQ(failed, 0u);
    // The cap is written back to the object, so its count agrees with the parts that exist.
    EXPECT_EQ(mem().u8(o + fx::part_count), 32);
    EXPECT_EQ(parts_of(o).size(), 32u);
    EXPECT_EQ(counter(0x80360000), 32);
}

// A pool with room for three parts, small enough to make part creation fail midway.
class FieldEffectPartPool : public gametest::EffectObjectTest {
protected:
    FieldEffectPartPool() : EffectObjectTest(3) {}
};

TEST_F(FieldEffectPartPool, APartFailingAtIndexThreeDestroysTheThreeMadeAndEndsCounted) {
    const auto [o, failed] = spawn_with_parts(5);
    EXPECT_EQ(failed, 1u);
    // Indexes 0 to 2 fill the pool and index 3 fails; the counter keeps 3 although those parts are
    // destroyed again.
    EXPECT_EQ(counter(0x80360000), 3);
    EXPECT_TRUE(parts_of(o).empty()) << "the three parts made are destroyed";
    // The failed effect is not removed at once. It switches to the counted destroy, whose run adds
    // 1 to the parent's ended count and so balances the 1 added by the spawn.
    EXPECT_EQ(mem().u32(o + 0x1C), v::object_destroy_counted);
    run_state(o);
    EXPECT_EQ(mem().u16(parents.class0 + fx::ended), 1);
    // The pool has its three parts back.
    const uint32_t again = spawn(parents.class0, Spawn{});
    // A default spawn asks for three parts, exactly the pool's size, so a single part not given
    // back would make this fail.
    EXPECT_EQ(run(v::effect_create_parts, again, 0x80360000), 0u);
    EXPECT_EQ(parts_of(again).size(), 3u);
}

TEST_F(FieldEffectObjects, ByteLerpMatchesTheMipsValuesWithItsWrapAndNegativeAs255) {
    struct Case {
        uint8_t from, to;
        uint32_t t;
        uint32_t out;
    };
    // t is passed as float bits. Half of 255 truncates to 127. From 255 toward 0 at 1.05 the
    // result is -12.75, which comes out as 255 where plain wrapping would give 244. From 0 toward
    // 255 at 1.5 it is 382, wrapped to 126.
    for (const Case& c : {Case{0, 255, 0x3F000000, 127}, Case{255, 0, 0x3F866666, 255}, Case{10, 200, 0x3E99999A, 67},
                          Case{200, 10, 0x3F333333, 67}, Case{0, 255, 0x3FC00000, 382 & 0xFF},
                          Case{17, 93, 0x3DCCCCCD, 24}, Case{0x1FF & 0xFF, 0, 0, 255}})
        EXPECT_EQ(run(v::byte_lerp, c.from, c.to, c.t), c.out) << int(c.from) << " " << int(c.to) << std::hex << " " << c.t;
}

TEST_F(FieldEffectObjects, ColourStepGivesEveryPartBothColoursAtTheMipsT) {
    struct Case {
        uint16_t age, duration;
        uint32_t t;
    };
    // t is (age + 1) / (duration + 1): 5/10, 1/3, 7/7, and 41/7 = 5.857, which is not clamped to
    // 1. Duration 65535 gives 2/65536, so the + 1 must not wrap in 16 bits.
    for (const Case& c : {Case{4, 9, 0x3F000000}, Case{0, 2, 0x3EAAAAAB}, Case{6, 6, 0x3F800000},
                          Case{40, 6, 0x40BB6DB7}, Case{1, 65535, 0x38000000}}) {
        Spawn s;
        s.count = 2;
        const uint32_t o = spawn(parents.class0, s);
        run(v::effect_create_parts, o, 0x80360000);
        mem().u16(o + fx::age, c.age).u16(o + fx::duration, c.duration);
        const uint32_t n = run(game::vram::object_gather_parts, o);
        ASSERT_EQ(n, 2u);
        run(v::effect_colour_step, o, 0x8008DA88);
        for (uint32_t p : parts_of(o)) {
            const uint32_t st = mem().u32(p + kPartCompact);
            for (uint32_t k = 0; k < 8; ++k) {
                // k 0 to 3 is colour 1, fading from C0 to C1; k 4 to 7 is colour 2, from C2 to C3.
                // For k = 5 that is byte 9 to byte 13.
                const uint32_t from = s.colours[k < 4 ? k : k + 4], to = s.colours[k < 4 ? k + 4 : k + 8];
                // byte_lerp supplies the expected value and has its own test against the MIPS
                // values; checked here are t and the pairing of the colours.
                const uint32_t want = run(v::byte_lerp, from, to, c.t);
                EXPECT_EQ(mem().u8(st + part_state::colour1 + k), want) << c.age << "/" << c.duration << " byte " << k;
            }
        }
    }
}

TEST_F(FieldEffectObjects, PlainEffectRunsPastItsDurationThenEndsCounted) {
    Spawn s;
    s.type = 12;  // the plain class, part class 8
    s.duration = 2;
    const uint32_t o = spawn(parents.class0, s);
    run_state(o);  // init: one part
    EXPECT_EQ(mem().u8(o + fx::part_count), 1);
    ASSERT_EQ(mem().u32(o + 0x1C), v::effect_plain_step);
    // The end needs an age greater than the duration, so ages 0, 1 and 2 survive a duration of 2:
    // duration + 1 live frames.
    for (int frame = 0; frame < 3; ++frame) {
        run_state(o);
        EXPECT_EQ(mem().u32(o + 0x1C), v::effect_plain_step) << "age " << frame;
    }
    run_state(o);  // age 3 > duration 2
    EXPECT_EQ(mem().u32(o + 0x1C), v::object_destroy_counted);
    // The parts go in the run that notices the end; the object lives one run longer so that it can
    // be counted.
    EXPECT_TRUE(parts_of(o).empty());
    EXPECT_EQ(mem().u16(parents.class0 + fx::ended), 0) << "counted in the next pass";
    run_state(o);
    EXPECT_EQ(mem().u16(parents.class0 + fx::ended), 1);
}

TEST_F(FieldEffectObjects, ASpawnersEndRequestEndsEveryChildEffectInItsNextStep) {
    Spawn s;
    s.type = 12;
    // Long enough that age cannot end either effect during the test.
    s.duration = 100;
    const uint32_t a = spawn(parents.class0, s), b = spawn(parents.class0, s);
    run_state(a);
    run_state(b);
    // The request shares a halfword with the ended count: bit 15 is the request and the bits below
    // it count.
    mem().u16(parents.class0 + fx::ended, 0x8000);
    run_state(a);
    run_state(b);
    EXPECT_EQ(mem().u32(a + 0x1C), v::object_destroy_counted);
    EXPECT_EQ(mem().u32(b + 0x1C), v::object_destroy_counted);
    run_state(a);
    run_state(b);
    EXPECT_EQ(mem().u16(parents.class0 + fx::ended), 0x8002) << "counted under the request bit";
}

TEST_F(FieldEffectObjects, RandomPositionDrawsXYZAroundTheCentre) {
    Spawn s;
    const uint32_t o = spawn(parents.class0, s);
    put_f64(mem(), kRandomRise, 0.5);
    // The draws are used in the order x, y, z: 1.5 + (70 - 50) / 10 = 3.5, then -2 + 8 * 0.5 = 2.0
    // with the rise set above, then 30 + (25 - 50) / 10 = 27.5.
    auto& r = fake(game::vram::random_number).returns({70, 8, 25});
    constexpr uint32_t kState = 0x80361000;
    run(v::effect_random_position, o, kState);
    EXPECT_FLOAT_EQ(std::bit_cast<float>(mem().u32(kState + 4)), 3.5f);
    EXPECT_FLOAT_EQ(std::bit_cast<float>(mem().u32(kState + 8)), 2.0f);
    EXPECT_FLOAT_EQ(std::bit_cast<float>(mem().u32(kState + 12)), 27.5f);
    ASSERT_EQ(r.count(), 3u);
    EXPECT_EQ(r.calls()[0].a[0], 100u);
    EXPECT_EQ(r.calls()[1].a[0], 20u);
    // Installed again so that the same three draws are served from the start; the raised variant
    // then puts y 18 above the plain one.
    fake(game::vram::random_number).returns({70, 8, 25});
    run(v::effect_random_position_raised, o, kState);
    EXPECT_FLOAT_EQ(std::bit_cast<float>(mem().u32(kState + 8)), 20.0f);
}

}  // namespace effect_objects_test
