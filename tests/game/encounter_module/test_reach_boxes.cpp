// Reach boxes: the twelve segment queries of a box turned, mirrored and
// widened, the first blocked one ending the test, scenes 10 and 11 without
// walls, the two pair entries and the move descriptor table's lookup.
#include "game/vram/collision.h"
#include "game/vram/encounter_module.h"
#include "tests/game/encounter_module/module_fixture.h"

namespace {

using namespace gametest;  // NOLINT
namespace gv = game::vram;

// The routine under test is handed a combatant, a kind, an entry and a mirror request, and answers
// 0 when blocked, 1 when the box's own side is clear and 2 when the mirrored side is. The
// constructor plants one box and the player's root; `segments` replaces the segment test with a
// recorder that can report a hit at a chosen query, and `clear` makes the call. The pair entry
// tests replace the box routine itself to see which requests it receives, and the descriptor
// lookup only borrows the memory.
class ReachBoxTest : public ModuleTest {
protected:
    static constexpr uint32_t kKindRecord = 0x80315000, kEntries = 0x80315100, kBox = 0x80315200, kPair = 0x80315300;
    static constexpr uint16_t kKind = 12, kEntry = 3;
    ReachBoxTest() {
        // The box is reached through three pointers: word 12 of the kind table gives the record,
        // its word at +4 the entry array, and word 3 of that array the box.
        mem().u32(em::kKindTable + 4 * kKind, kKindRecord).u32(kKindRecord + 4, kEntries).u32(kEntries + 4 * kEntry, kBox);
        // Two corners, (1, 2, 3) and (-4, 5, 6). The widened values the tests expect add 5 to the
        // whole first corner and take 5 from x and z of the second, whose height stays 5.
        mem().f32(kBox + 4, 1).f32(kBox + 8, 2).f32(kBox + 12, 3).f32(kBox + 0x10, -4).f32(kBox + 0x14, 5).f32(kBox + 0x18, 6);
        mem().u16(kPair, kKind).u16(kPair + 2, kEntry);
        place(kPlayerState, 10, 20, 30, 0);
        // Any scene but 10 and 11 will do here, since those two skip the segment queries.
        mem().u16(game::gs::at(game::gs::scene_id), 5);
        segments();
    }
    // The segment test: each query's start and end; a hit on query `hit_at` (1-based, 0 none).
    void segments(unsigned hit_at = 0) {
        queries_.clear();
        // With floats leading the argument list, the first two travel in f12 and f14, the next two
        // as raw bits in r6 and r7, and the rest on the stack from sp + 0x10. Together they are
        // start x, y, z and end x, y, z.
        fake(gv::segment_hit_test_filter1).does([this, hit_at](uint8_t* r, vuderu_context* c) {
            const uint32_t sp = static_cast<uint32_t>(c->r29);
            queries_.push_back({c->f12.fl, c->f14.fl, std::bit_cast<float>(static_cast<uint32_t>(c->r6)),
                                std::bit_cast<float>(static_cast<uint32_t>(c->r7)), std::bit_cast<float>(vuderu::load_u32(r, sp + 0x10)),
                                std::bit_cast<float>(vuderu::load_u32(r, sp + 0x14))});
            // The query is already recorded here, so the size is its 1-based number and a `hit_at`
            // of 0 can never match.
            c->r2 = queries_.size() == hit_at ? 1 : 0;
        });
    }
    uint32_t clear(uint32_t mirror) { return run(em::vram::reach_box_clear, player(), kKind, kEntry, mirror); }
    std::vector<std::array<float, 6>> queries_;
};

// Root (10, 20, 30), corners widened to (6, 7, 8) and (-9, 5, 1).
TEST_F(ReachBoxTest, TwelveQueriesToAndAtTheTurnedCorners) {
    struct Case {
        const char* what;
        uint32_t mirror_field, request, category;
        uint16_t heading;
        float x1, x2, z1, z2;
        uint32_t result;
    } cases[] = {
        {"ahead", 0, 0, 0, 0, 16, 1, 38, 31, 1},
        {"requested mirror", 0, 1, 0, 0, 4, 19, 38, 31, 2},
        {"mirrored side", 3, 0, 0, 0, 4, 19, 38, 31, 2},
        {"both mirror: they cancel", 3, 1, 0, 0, 16, 1, 38, 31, 1},
        {"mirror field 2 is not mirrored", 2, 0, 0, 0, 16, 1, 38, 31, 1},
        {"category 5 turns half a turn", 0, 0, 5, 0, 4, 19, 22, 29, 1},
        {"a quarter turn", 0, 0, 0, 0x800, 18, 11, 24, 39, 1},
    };
    // A quarter turn takes (x, z) to (z, -x): (6, 8) becomes (8, -6), giving 18 and 24 from the
    // root, and (-9, 1) becomes (1, 9), giving 11 and 39. The queries then combine the coordinates
    // of the two turned corners.
    for (const Case& c : cases) {
        segments();
        // The mirror field starts at bit 21 of its word. Only the value 3 mirrors, which the case
        // with 2 guards against a test for nonzero.
        mem().u32(kPlayerSide + 0x30, c.mirror_field << 21).u8(kPlayerSide + 0x2D8, static_cast<uint8_t>(c.category));
        place(kPlayerState, 10, 20, 30, c.heading);
        EXPECT_EQ(clear(c.request), c.result) << c.what;
        ASSERT_EQ(queries_.size(), 12u) << c.what;
        const float xs[2] = {c.x1, c.x2}, ys[2] = {27, 25}, zs[2] = {c.z1, c.z2};
        unsigned q = 0;
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j)
                for (int k = 0; k < 2; ++k, ++q) {
                    EXPECT_EQ(queries_[q][0], 10.0f);
                    EXPECT_EQ(queries_[q][1], 20.0f);
                    EXPECT_EQ(queries_[q][2], 30.0f);
                    EXPECT_NEAR(queries_[q][3], xs[i], 1e-4) << c.what << " " << q;
                    EXPECT_NEAR(queries_[q][4], ys[j], 1e-4) << c.what << " " << q;
                    EXPECT_NEAR(queries_[q][5], zs[k], 1e-4) << c.what << " " << q;
                }
        // The last four queries stand at the corners of the upper height 27 alone, so 8 + 4 makes
        // twelve.
        for (int i = 0; i < 2; ++i)
            for (int k = 0; k < 2; ++k, ++q) {
                const std::array<float, 3> p{xs[i], 27, zs[k]};
                for (int d = 0; d < 3; ++d) {
                    EXPECT_NEAR(queries_[q][d], p[d], 1e-4) << c.what << " " << q;
                    EXPECT_EQ(queries_[q][d], queries_[q][d + 3]) << "a zero-length query";
                }
            }
    }
}

TEST_F(ReachBoxTest, TheFirstBlockedQueryEndsTheTest) {
    // The first and last of the eight queries from the root, then the first and last of the four
    // zero-length ones.
    for (unsigned at : {1u, 8u, 9u, 12u}) {
        segments(at);
        EXPECT_EQ(clear(0), 0u) << at;
        EXPECT_EQ(queries_.size(), at);
    }
}

TEST_F(ReachBoxTest, Scenes10And11HaveNoWalls) {
    const struct {
        uint16_t scene;
        uint32_t field, request, result;
    } cases[] = {{10, 0, 0, 1}, {10, 3, 0, 2}, {11, 0, 1, 2}, {11, 3, 1, 1}};
    for (const auto& c : cases) {
        // A hit is armed on the very first query, so a routine that still asked would answer 0 and
        // leave a record.
        segments(1);
        mem().u16(game::gs::at(game::gs::scene_id), c.scene).u32(kPlayerSide + 0x30, c.field << 21);
        EXPECT_EQ(clear(c.request), c.result) << c.scene;
        EXPECT_TRUE(queries_.empty());
    }
}

TEST_F(ReachBoxTest, PairEntriesTryTheMirroredSideOnlyWhenAllowed) {
    struct Case {
        uint32_t allow, first, second, result;
        std::vector<uint32_t> requests;
    } cases[] = {{0, 0, 2, 0, {0}}, {1, 0, 0, 0, {0, 1}}, {1, 1, 2, 1, {0}}, {1, 2, 1, 2, {0}}, {1, 0, 2, 2, {0, 1}},
                 {0x100, 0, 2, 0, {0}}, {1, 0x101, 2, 1, {0}}};
    // Only the low byte counts, both ways: an allow of 0x100 does not permit the second try, and a
    // first answer of 0x101 is returned as 1.
    for (const Case& c : cases) {
        Fake& box = fake(em::vram::reach_box_clear).returns({c.first, c.second});
        EXPECT_EQ(run(em::vram::reach_box_clear_either_side, other(), kPair, c.allow), c.result);
        std::vector<uint32_t> requests;
        for (const auto& call : box.calls()) {
            EXPECT_EQ(call.a[0], other());
            EXPECT_EQ(call.a[1], kKind);
            EXPECT_EQ(call.a[2], kEntry);
            requests.push_back(call.a[3]);
        }
        EXPECT_EQ(requests, c.requests) << c.allow;
    }
    Fake& box = fake(em::vram::reach_box_clear).returns({2});
    EXPECT_EQ(run(em::vram::reach_box_clear_at, player(), kPair, 1), 2u);
    ASSERT_EQ(box.count(), 1u);
    EXPECT_EQ(box.calls()[0].a[3], 1u);
    EXPECT_EQ(run(em::vram::reach_box_clear_at, player(), 0, 1), 0u);
    EXPECT_EQ(run(em::vram::reach_box_clear_either_side, player(), 0, 1), 0u);
    EXPECT_EQ(box.count(), 1u) << "no pair, no test";
}

// Rows are 20 bytes with the key in the first one, and 0x57 marks the end. Key 4 finds row 0 and
// not its duplicate in row 2, 0x104 is cut to 4, and 12 stays hidden behind the end row.
TEST_F(ReachBoxTest, DescriptorLookupStopsAtTheEndRow) {
    constexpr uint32_t kTable = 0x80388098;
    const uint8_t keys[] = {4, 9, 4, 0x57, 12};
    for (uint32_t i = 0; i < 5; ++i) mem().fill(kTable + 20 * i, 20, 0).u8(kTable + 20 * i, keys[i]);
    const struct {
        uint32_t key, row;
    } cases[] = {{4, kTable}, {9, kTable + 20}, {0x104, kTable}, {0x57, 0}, {12, 0}, {1, 0}};
    for (const auto& c : cases) EXPECT_EQ(run(em::vram::move_descriptor_find, c.key), c.row) << c.key;
    mem().u8(kTable, 0x57);
    EXPECT_EQ(run(em::vram::move_descriptor_find, 9), 0u) << "an empty table";
}

}  // namespace
