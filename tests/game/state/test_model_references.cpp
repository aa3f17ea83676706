// Model animation references written by mask, attachment points in world space,
// the per-part records and the size figures of the model set-up.
#include <cmath>

#include "game/vram/state.h"
#include "tests/game/main_fixture.h"

namespace {

using namespace game;

// Lays out a small model by hand and checks the routines that read or write it. A table points to
// part records, each part leads to a state and to a shared object, and the object leads to the
// model header; the tests plant values along these links and look at which parts were written or
// where a point ends up. SetUp builds the links, and matrices are added only by the test that
// needs drawn parts. The last two tests use their own vectors and point records.
class ModelReferences : public gametest::MainTest {
protected:
    static constexpr uint32_t kTable = 0x80290000, kParts = 0x80291000, kStates = 0x80292000;
    static constexpr uint32_t kObject = 0x80294000, kModel = 0x80295000, kOut = 0x80296000;
    static constexpr uint32_t kMatrices = 0x80297000;
    // There are more parts than the model's count of 25, so a write past the count would show up
    // in written().
    static constexpr uint32_t kParts_ = 30;

    void SetUp() override {
        for (uint32_t i = 0; i < kParts_; ++i) {
            mem().u32(kTable + 4 * i, part(i));
            // Word +0x1C is the part's matrix pointer; 0 means that the part has not been drawn.
            mem().u32(part(i) + 0x18, kObject).u32(part(i) + 0x1C, 0).u32(part(i) + 0x2C, state(i));
        }
        mem().u32(kObject + 0x5C, kModel);
        // A count of 25 covers parts 0 to 24, the root included.
        mem().u16(kModel + 0x0C, 0xAB00 | 25);  // only the low byte counts
    }
    static uint32_t part(uint32_t i) { return kParts + 0x40 * i; }
    static uint32_t state(uint32_t i) { return kStates + 0x100 * i; }
    // Which carry the reference: -1 the model header, then the parts of the table (0 the root).
    std::vector<int> written() {
        std::vector<int> out;
        if (mem().u32(kModel + 0x1C) == 0x11111111) out.push_back(-1);
        for (uint32_t i = 0; i < kParts_; ++i)
            if (mem().u32(state(i) + 0x5C) == 0x11111111) out.push_back(static_cast<int>(i));
        return out;
    }
    void clear() {
        // Has to run before each write under test, because written() cannot tell a fresh reference
        // from one left by the previous case.
        mem().fill(kModel + 0x1C, 12, 0).u8(kModel + 0x76, 0);
        for (uint32_t i = 0; i < kParts_; ++i) mem().fill(state(i) + 0x5C, 12, 0);
    }
    static std::vector<int> range(int from, int to) {
        std::vector<int> out;
        for (int i = from; i <= to; ++i) out.push_back(i);
        return out;
    }
    // A fixed-point matrix with the given float rows.
    void fixed(uint32_t at, const float m[4][4]) {
        for (uint32_t k = 0; k < 16; ++k) {
            // The matrix is 16.16 fixed point, with the sixteen integer halves first and the
            // fractions 32 bytes later. For example, 10.5 is 0x000A8000, stored as 0x000A and
            // 0x8000.
            const int32_t v = static_cast<int32_t>(std::lround(m[k / 4][k % 4] * 65536.0f));
            const uint32_t word = static_cast<uint32_t>(v);
            mem().u16(at + 2 * k, static_cast<uint16_t>(word >> 16)).u16(at + 32 + 2 * k, static_cast<uint16_t>(word));
        }
    }
    float f32(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }
};

TEST_F(ModelReferences, MasksSelectTheRootWithPartOneAndPartKPlusOneForBitK) {
    struct Case {
        uint32_t mask;
        std::vector<int> parts;
    };
    // Bits 16 to 23 of 0xFF0000 select parts 17 to 24. Bit 0 is special: it also reaches the root
    // and the model header and sets the byte at +0x76. The full mask stops at part 24 because of
    // the count.
    const Case cases[] = {
        {0x1, {-1, 0, 1}},
        {0x2, {2}},
        {0xFF0000, range(17, 24)},
        {0x180000, {20, 21}},
        {0xE00000, {22, 23, 24}},
        {0x40000, {19}},
        {0x0, {}},
        {0xFFFFFFFF, range(-1, 24)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.mask);
        clear();
        run_args(vram::set_parts_vector, {kTable, 0x11111111, 0x00020100, 0x3F800000, c.mask});
        EXPECT_EQ(written(), c.parts);
        EXPECT_EQ(mem().u8(kModel + 0x76), (c.mask & 1) ? 1u : 0u);
    }
    // The fixed forms reach every part up to the count; a count below 2 only the root.
    clear();
    run(vram::set_parts_vector_18, kTable, 0x11111111, 0, 0);
    EXPECT_EQ(written(), range(-1, 18));
    clear();
    run(vram::set_parts_vector_24, kTable, 0x11111111, 0, 0);
    EXPECT_EQ(written(), range(-1, 24));
    // With a count of 1 there is no part 1 to write, though the root and the header still get the
    // reference.
    mem().u16(kModel + 0x0C, 1);
    clear();
    run(vram::set_parts_vector_24, kTable, 0x11111111, 0, 0);
    EXPECT_EQ(written(), (std::vector<int>{-1, 0}));
}

TEST_F(ModelReferences, PointWorldPositions) {
    const float def[3] = {7.0f, 8.0f, 9.0f};
    for (uint32_t c = 0; c < 3; ++c) mem().f32(0x8017BCC0 + 4 * c, def[c]);
    mem().f32(state(0) + 4, 1.0f).f32(state(0) + 8, 2.0f).f32(state(0) + 12, 3.0f);
    const auto out = [&] { return std::array<float, 3>{f32(kOut), f32(kOut + 4), f32(kOut + 8)}; };
    // The high half of the point number is filled with ones to show that it is ignored.
    const auto point = [&](uint32_t p) { return run(vram::model_point_world_position, kOut, kTable, kModel, 0xFFFF0000 | p); };

    EXPECT_EQ(point(0), kOut);
    EXPECT_EQ(out(), (std::array<float, 3>{7, 8, 9})) << "no root matrix: the default point";

    const float root_m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {50, 60, 70, 1}};
    fixed(kMatrices, root_m);
    // The matrix merely marks the root as drawn; its translation of 50, 60, 70 must not appear in
    // the result.
    mem().u32(part(0) + 0x1C, kMatrices);
    point(0);
    EXPECT_EQ(out(), (std::array<float, 3>{1, 2, 3})) << "point 0 is the stored position, not the matrix";

    point(4);
    EXPECT_EQ(out(), (std::array<float, 3>{7, 8, 9})) << "part 4 undrawn";
    const float m4[4][4] = {{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 2, 0}, {10.5f, -20.25f, 30, 1}};
    fixed(kMatrices + 0x40, m4);
    mem().u32(part(4) + 0x1C, kMatrices + 0x40);
    point(4);
    EXPECT_EQ(out(), (std::array<float, 3>{10.5f, -20.25f, 30})) << "the translation row";

    // Point 30 of the kind's table: record 29, carried by the part the point table names.
    constexpr uint32_t kKind = 5, kRecord = 0x80298000, kFiles = 0x80298010, kEntries = 0x80298020;
    plant_kind({kKind, kRecord, kFiles, kEntries, 61, 0x802A0000});
    // The kind is stored with extra high bits that have to be masked off, and the 3 picks entry 3
    // of that kind, which leads to the point records at 0x802A0100.
    mem().u16(kModel + 0x0E, 0xF000 | kKind).u32(kModel + 0x10, 3);
    mem().u32(kEntries + 12, 0x06000100);
    // Point numbers start at 1 in this table, so point 30 is record 29, and 12 * 29 = 348 bytes
    // in.
    const uint32_t rec = 0x802A0100 + 12 * 29;
    mem().f32(rec, 1.0f).f32(rec + 4, 2.0f).f32(rec + 8, 3.0f);
    // This table has one halfword per point that names the carrying part, here part 6.
    mem().u16(0x8017BC7C + 2 * 30, 6);
    point(30);
    EXPECT_EQ(out(), (std::array<float, 3>{7, 8, 9})) << "its part undrawn: the default, not the origin";
    mem().u32(part(6) + 0x1C, kMatrices + 0x40);
    point(30);
    // (1, 2, 3) x m4: (1*0 + 2*-1 + 3*0 + 10.5, 1*1 + 0 + 0 - 20.25, 3*2 + 30).
    EXPECT_EQ(out(), (std::array<float, 3>{8.5f, -19.25f, 36.0f}));
}

TEST_F(ModelReferences, PartRecordsTakeAOrFromNineteenOnB) {
    constexpr uint32_t kA = 0x80299000, kB = 0x80299010, kRecords = 0x801BCE60;
    mem().words(kA, {0xAAAA0001, 0xAAAA0002, 0});
    mem().words(kB, {0xBBBB0001, 0xBBBB0002, 0});
    // Only the low half of the count matters, giving 22 records: 0 to 18 take vector A and 19 to
    // 21 take B. Record 22 must stay empty. The call also writes 1.0 into the third word of both
    // source vectors.
    run(vram::part_records_set_vector, 0x10000 | 22, kA, kB);
    EXPECT_EQ(f32(kA + 8), 1.0f);
    EXPECT_EQ(f32(kB + 8), 1.0f);
    for (uint32_t i = 0; i < 22; ++i) EXPECT_EQ(mem().u32(kRecords + 64 * i + 0x24), i < 19 ? 0xAAAA0001u : 0xBBBB0001u) << i;
    EXPECT_EQ(mem().u32(kRecords + 64 * 22 + 0x24), 0u);
    // Without a second vector the records from 19 on take A as well, which record 20 shows.
    run(vram::part_records_set_vector, 21, kA, 0);
    EXPECT_EQ(mem().u32(kRecords + 64 * 20 + 0x28), 0xAAAA0002u);
    EXPECT_EQ(f32(kRecords + 64 * 20 + 0x2C), 1.0f);

    // The index 0x1207 marks entry 7, so its upper bits do not count.
    run(vram::part_mark_flag_set, 0x1207);
    EXPECT_EQ(mem().u8(0x801BD960 + 7), 1u);
}

TEST_F(ModelReferences, SizeFiguresFromThePointRecords) {
    constexpr uint32_t kPoints = 0x8029A000;
    const auto p = [&](uint32_t k, float x, float y, float z) {
        mem().f32(kPoints + 12 * k, x).f32(kPoints + 12 * k + 4, y).f32(kPoints + 12 * k + 8, z);
    };
    // Points that a figure does not use are zero and add nothing to any sum of lengths.
    for (uint32_t k = 0; k < 32; ++k) p(k, 0, 0, 0);
    p(0, 0, 150, 0);
    p(1, 10, 0, 0), p(2, 30, 0, 0), p(5, 5, 0, 0);
    // These coordinates give whole lengths, so the results can be compared exactly: 5 + 10 + 5 =
    // 20 here, and 50 + 2 + 2 = 54 for the next three points.
    p(11, 3, 4, 0), p(10, 0, 6, 8), p(28, 0, 0, 5);
    p(8, 30, 40, 0), p(7, 0, 0, 2), p(27, 2, 0, 0);
    p(31, 0, 25, 0);
    p(22, 6, 8, 0), p(21, 1, 0, 0), p(23, 0, 1, 0);
    p(9, 0, 12, 5);
    p(25, 0, -40, 0), p(26, 0, 30, 0);
    run(vram::model_measure_points, kModel, kPoints);
    EXPECT_EQ(f32(kModel + 0x54), 25.0f / 100.0f);
    EXPECT_EQ(f32(kModel + 0x58), 20.0f / 100.0f);
    EXPECT_EQ(f32(kModel + 0x5C), 54.0f / 100.0f);
    EXPECT_EQ(f32(kModel + 0x60), 1.5f);
    EXPECT_EQ(f32(kModel + 0x50), 1.5f + (0.25f - 0.25f));
    EXPECT_EQ(f32(kModel + 0x64), 12.0f / 100.0f);
    // Point 9 counts with its full length, the root of 12 * 12 + 5 * 5, which is 13.
    EXPECT_EQ(f32(kModel + 0x68), 13.0f / 100.0f);
    // Point 25 lies at y = -40, yet the figure is positive.
    EXPECT_EQ(f32(kModel + 0x6C), 0.4f);
    EXPECT_EQ(f32(kModel + 0x70), 0.3f);
}

}  // namespace
