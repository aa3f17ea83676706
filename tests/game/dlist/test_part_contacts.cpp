// The part contact pass over hand-planted part trees: gathering by layer into
// the three lists, points by contact type (sampling against the MIPS oracle),
// tests between sides with hit words, side hit lists and phases; the list
// bound and the unfilled chain record; the vector rotations.
#include <array>
#include <bit>
#include <string>
#include <vector>

#include "game/records/kernel_records.h"
#include "game/vram/dlist.h"
#include "tests/game/kernel_fixture.h"
#include "tests/game/state/characters_golden.h"
#include "tests/game/trig_tables.h"
#include "tests/support/fresh_process.h"

namespace {

using namespace gametest;
namespace vram = game::vram;

constexpr uint32_t kCtLists[3] = {0x8005D050, 0x8005EF40, 0x80060E30};
constexpr uint32_t kCtCounts = 0x80062D20;
constexpr uint32_t kCtPlayer = 0x801BC03C, kCtOpponent = 0x801BC3D8;
constexpr uint32_t kCtView = 0x80400000;
uint32_t ct_record(uint32_t list, uint32_t i) { return kCtLists[list] + 132 * i; }

class PartContacts : public KernelTest {
protected:
    struct Part {
        uint16_t flags;
        float radius = 1.0f;
        std::array<float, 3> first{}, second{}, position{};
        uint8_t number = 0;
        uint16_t kind = 6, layers = 0x0100;
        uint8_t visible = 1;
    };
    void SetUp() override {
        plant_trig_tables(mem());
        // The view of layer 0x0100 leads the top-level list.
        plant_raw(kCtView, 1, 0x0100, 1, 0);
        mem().u32(kCtView + 0x24, 0xFFFFFFFF);
        mem().u32(game::kernel::kPartRoot, kCtView);
        for (uint32_t s : {kCtPlayer, kCtOpponent}) {
            mem().fill(s, 0x39C, 0);
            mem().u8(s + 0x2DE, 1).f32(s + 0x2EC, 1.0f);
        }
    }
    void plant_raw(uint32_t p, uint16_t kind, uint16_t layers, uint8_t visible, uint32_t state) {
        mem().fill(p, 52, 0);
        mem().u16(p + 0x28, layers).u16(p + 0x2A, kind).u8(p + 0x22, visible).u32(p + 0x2C, state);
        mem().u32(p + 0x24, 0x80000900);
    }
    // Part n, a child of `parent` (appended to its children) with its state.
    uint32_t add(uint32_t n, const Part& d, uint32_t parent = kCtView) {
        const uint32_t p = kCtView + 0x100 + 0x40 * n, st = 0x80410000 + 0x100 * n;
        plant_raw(p, d.kind, d.layers, d.visible, st);
        mem().u32(p + 0x0C, parent).fill(st, 0xB8, 0);
        mem().u8(st + 0x68, d.number).u16(st + 0x6C, d.flags).f32(st + 0x70, d.radius);
        for (uint32_t c = 0; c < 3; ++c)
            mem().f32(st + 0x98 + 4 * c, d.first[c]).f32(st + 0xA4 + 4 * c, d.second[c]).f32(st + 0x04 + 4 * c, d.position[c]);
        uint32_t at = parent + 0x08;  // the first child, then each child's next
        while (mem().u32(at) != 0) at = mem().u32(at) + 0x00;
        mem().u32(at, p);
        return p;
    }
    static uint32_t state(uint32_t n) { return 0x80410000 + 0x100 * n; }
    static uint32_t part(uint32_t n) { return kCtView + 0x100 + 0x40 * n; }
    uint32_t count(uint32_t list) { return mem().u8(kCtCounts + list); }
    float f32(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }
    void pass() { run(vram::part_contact_pass); }
};

TEST_F(PartContacts, SampledPointsAgainstTheMipsOracle) {
    for (const auto& row : characters_golden::kSegments) {
        const auto f = [](uint32_t b) { return std::bit_cast<float>(b); };
        SCOPED_TRACE(testing::Message() << f(row.e[0]) << "," << f(row.e[1]) << "," << f(row.e[2]) << " r " << f(row.r));
        add(0, Part{0x01A0, f(row.r), {f(row.e[0]), f(row.e[1]), f(row.e[2])}, {f(row.s[0]), f(row.s[1]), f(row.s[2])}});
        add(1, Part{0x0120, 1.0f, {f(row.s[0]), f(row.s[1]), f(row.s[2])}}, part(0));
        const uint32_t rec = ct_record(2, 0);
        mem().u32(rec, part(0)).u32(rec + 132, part(1));
        // From the second point (type 0xA0), and from the next record's part (type 0x20).
        for (uint32_t vram_routine : {vram::contact_points_segment, vram::contact_points_chain}) {
            mem().fill(rec + 4, 0x7D, 0xEE);
            run(vram_routine, rec, rec + 132);
            EXPECT_EQ(mem().u32(rec + 0x7C), row.length);
            EXPECT_EQ(static_cast<int8_t>(mem().u8(rec + 0x80)), row.count);
            for (int32_t k = 0; k < row.count; ++k)
                for (uint32_t c = 0; c < 3; ++c) EXPECT_EQ(mem().u32(rec + 4 + 12 * k + 4 * c), row.points[k][c]) << k;
            if (row.count < 10) {
                EXPECT_EQ(mem().u32(rec + 4 + 12 * row.count), 0xEEEEEEEEu) << "nothing past the count";
            }
        }
        mem().u32(kCtView + 0x08, 0);
    }
}

TEST_F(PartContacts, GatheringByLayerVisibilityKindAndType) {
    add(0, Part{0x0212});                                   // player attacker, type 0x10: list 0
    add(1, Part{0x0114});                                   // opponent target: list 1
    add(2, Part{0x0130});                                   // neither side: list 2
    add(3, Part{0x0302});                                   // no contact type
    add(4, Part{0x0212, 1.0f, {}, {}, {}, 0, 6, 0x0100, 0});  // hidden
    add(5, Part{0x0212, 1.0f, {}, {}, {}, 0, 5});           // not a model part
    add(6, Part{0x0212, 1.0f, {}, {}, {}, 0, 6, 0x0200});   // another layer, without a view
    add(7, Part{0x0216}, part(1));                          // both side bits: list 0, after part 1's subtree order
    pass();
    EXPECT_EQ(count(0), 2u);
    EXPECT_EQ(count(1), 1u);
    EXPECT_EQ(count(2), 1u);
    EXPECT_EQ(mem().u32(ct_record(0, 0)), part(0));
    EXPECT_EQ(mem().u32(ct_record(0, 1)), part(7));
    EXPECT_EQ(mem().u32(ct_record(1, 0)), part(1));
    EXPECT_EQ(mem().u32(ct_record(2, 0)), part(2));
    // One-point types: the position for 0x10, the first point for 0x30.
    mem().f32(state(0) + 0x04, 7.5f);
    mem().f32(state(2) + 0x98, -2.5f);
    pass();
    EXPECT_EQ(f32(ct_record(0, 0) + 4), 7.5f);
    EXPECT_EQ(mem().u8(ct_record(0, 0) + 0x80), 1u);
    EXPECT_EQ(f32(ct_record(2, 0) + 4), -2.5f);
}

TEST_F(PartContacts, AttackersHitTargetsOfTheOtherListsAndTheSideRecordsFollow) {
    add(0, Part{0x0252, 1.0f, {}, {}, {0, 0, 0}, 4});                 // player attacker at the origin
    add(1, Part{0x0154, 1.0f, {}, {}, {1.5f, 0, 0}, 9});              // opponent target in reach
    add(2, Part{0x0140, 0.6f, {1, 0, 0}, {2, 0, 0}, {}, 12});         // list-2 target, midpoint (1.5, 0, 0)
    add(3, Part{0x0250, 5.0f, {}, {}, {1.0f, 0, 0}, 2});              // list-2 attacker: never tested
    add(4, Part{0x0114, 0.25f, {}, {}, {30, 0, 0}, 3});               // out of reach
    mem().u8(kCtOpponent + 0x2DE, 0);
    pass();
    // Part 1 hits (phase 0 -> 1, the side's list starts); part 4, tested next in
    // list 1, is out of reach: the contact ends (phase 2, testing disabled); the
    // list-2 target still hits in this call sequence but the side's list stays.
    EXPECT_EQ(mem().u16(state(0) + 0x74), 0x0202u);
    EXPECT_EQ(mem().u32(state(0) + 0x78), part(1));
    EXPECT_EQ(mem().u32(state(0) + 0x7C), part(2));
    EXPECT_EQ(mem().u8(kCtPlayer + 0x2DF), 1u);
    EXPECT_EQ(mem().u8(kCtPlayer + 0x2E0), 10u);
    EXPECT_EQ(mem().u8(kCtPlayer + 0x2E1), 0u);
    EXPECT_EQ(mem().u16(state(3) + 0x74), 0u) << "attackers of list 2 are never tested";
    EXPECT_EQ(mem().u8(kCtPlayer + 0x2DE), 0u);
    EXPECT_EQ(mem().u8(kCtPlayer + 0x2E8), 2u);

    // Both enable bytes 0: nothing is gathered and the hit words stay.
    mem().u8(kCtCounts, 77);
    pass();
    EXPECT_EQ(mem().u16(state(0) + 0x74), 0x0202u);
    EXPECT_EQ(count(0), 77u);
}

TEST_F(PartContacts, ADistanceEqualToTheLimitIsNoContactAndTheFactorScalesTheAttacker) {
    add(0, Part{0x0212, 2.0f});
    add(1, Part{0x0114, 1.0f, {}, {}, {3.0f, 0, 0}});
    for (const auto& [factor, hit] : {std::pair{1.0f, false}, std::pair{1.0001f, true}}) {
        mem().f32(kCtPlayer + 0x2EC, factor).u8(kCtPlayer + 0x2DE, 1).u8(kCtPlayer + 0x2E8, 1);
        pass();
        EXPECT_EQ(mem().u16(state(0) + 0x74), hit ? 0x0201u : 0u) << factor;
        EXPECT_EQ(mem().u8(kCtPlayer + 0x2E8), hit ? 1u : 2u);
        EXPECT_EQ(mem().u8(kCtPlayer + 0x2DE), hit ? 1u : 0u);
    }
}

TEST_F(PartContacts, ANinthHitCountsWithoutStoringAndTheSideListStopsAtEight) {
    add(0, Part{0x0212});
    for (uint32_t n = 1; n <= 10; ++n) add(n, Part{0x0114, 1.0f, {}, {}, {}, static_cast<uint8_t>(20 + n)});
    mem().u32(state(0) + 0x98, 0x5A5A5A5A);
    pass();
    EXPECT_EQ(mem().u16(state(0) + 0x74), 0x020Au);
    for (uint32_t h = 1; h <= 8; ++h) EXPECT_EQ(mem().u32(state(0) + 0x74 + 4 * h), part(h)) << h;
    EXPECT_EQ(mem().u32(state(0) + 0x98), 0x5A5A5A5Au) << "the ninth and tenth hits are not stored";
    EXPECT_EQ(mem().u8(kCtPlayer + 0x2DF), 8u);
    for (uint32_t k = 0; k < 8; ++k) EXPECT_EQ(mem().u8(kCtPlayer + 0x2E0 + k), 21u + k + 1);
    EXPECT_EQ(mem().u8(kCtPlayer + 0x2E8), 0u + 1);
}

TEST_F(PartContacts, AFullListAndAnUnfilledChainRecordAreReported) {
    if (cvtest::ran_in_fresh_copy()) return;  // told once per process
    for (uint32_t n = 0; n < 61; ++n) add(n, Part{0x0330});  // list 2, target and attacker, first point
    testing::internal::CaptureStderr();
    pass();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("contact_gather (0x80006F8C)"), std::string::npos);
    EXPECT_EQ(count(2), 60u);
    EXPECT_EQ(mem().u32(ct_record(2, 59)), part(59));
    EXPECT_EQ(count(0), 0u) << "the counts after list 2 are not overwritten";
    EXPECT_EQ(count(1), 0u);

    // A chained part last in its list pairs with a record whose part word is 0.
    mem().u32(kCtView + 0x08, 0);
    add(0, Part{0x0120});
    mem().u32(ct_record(2, 1), 0).u8(ct_record(2, 0) + 0x80, 5);
    testing::internal::CaptureStderr();
    pass();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("contact_points_chain (0x80007328)"), std::string::npos);
    EXPECT_EQ(mem().u8(ct_record(2, 0) + 0x80), 0u);
}

TEST_F(PartContacts, VectorRotationsAboutXAndZ) {
    const uint32_t v = 0x80420000;
    mem().f32(v, 1.0f).f32(v + 4, 2.0f).f32(v + 8, 3.0f);
    run(vram::vector_rotate_x, v, 2048);
    EXPECT_EQ(f32(v), 1.0f);
    EXPECT_EQ(f32(v + 4), -3.0f);
    EXPECT_EQ(f32(v + 8), 2.0f);
    run(vram::vector_rotate_z, v, 0xF000);  // -4096: half a turn
    EXPECT_EQ(f32(v), -1.0f);
    EXPECT_EQ(f32(v + 4), 3.0f);
    EXPECT_EQ(f32(v + 8), 2.0f);
    // The distance routine: point B's y and z on the stack.
    run_args(vram::contact_point_distance,
             {std::bit_cast<uint32_t>(1.0f), std::bit_cast<uint32_t>(2.0f), std::bit_cast<uint32_t>(3.0f),
              std::bit_cast<uint32_t>(4.0f), std::bit_cast<uint32_t>(6.0f), std::bit_cast<uint32_t>(3.0f)});
    EXPECT_EQ(ctx().f0.fl, 5.0f);
}

}  // namespace
