// The level adjustment as the host reaches it: the plug-in host's loading
// state in a two-controller scene calls file 12 for both side records, each
// adjusted by its own side's offset.
#include "game/encounter/encounter_callees.h"
#include "game/records/kernel_records.h"
#include "game/vram/encounter.h"
#include "game/vram/kernel.h"
#include "tests/game/encounter_extras/extras_fixture.h"

namespace versus_loading_test {

namespace ev = game::encounter::vram;
namespace enc = game::encounter;

class VersusLoading : public gametest::ExtrasTest {
protected:
    VersusLoading() {
        host_ = run(game::vram::object_create, object_template(3, 0x70000003, 0x100));
        mem().words(enc::kPrepTemplate, {0x73000000, 0x80, 0, 0, 0});
        fake(game::vram::request_resource_file).returns({1});
        for (uint32_t at : {ev::side_record_load_stats, ev::combatant_part_totals, ev::side_record_derive_value})
            fake(at);
        stats_ = &fake(ev::side_record_setup_stats);
        mem().u8(player() + 0x63, 1).u8(other() + 0x63, 1);
        // Stat 0's increments: 10 a level; stat 2's: 3 a level.
        for (uint32_t n = 0; n < 100; ++n)
            mem().u16(0x80388410 + 1782 + 2 * n, 10).u16(0x80388410 + 198 + 2 * n, 3);
        mem().u8(0x8017DC40 + 0x04, 5).u8(0x8017DCDE + 0x04, 5).u8(0x8017DC40 + 0x52, 5).u8(0x8017DCDE + 0x52, 5);
        mem().u16(kPlayerSide + 0x02, 100).u16(kOpponentSide + 0x02, 100);
        mem().u16(kPlayerSide + 0x4E, 50).u16(kOpponentSide + 0x4E, 50);
    }
    // Frames of the loading state until it hands over (at most a few).
    void load(uint16_t scene) {
        mem().u16(enc::kSceneId, scene).u8(host_ + 0x90, 0).u32(host_ + 0x1C, ev::encounter_load_state);
        for (int i = 0; i < 4 && mem().u32(host_ + 0x1C) == ev::encounter_load_state; ++i)
            run(mem().u32(host_ + 0x1C), host_);
    }
    uint32_t host_ = 0;
    gametest::Fake* stats_ = nullptr;
};

TEST_F(VersusLoading, BothSideRecordsTakeTheirOffsetsInScene10) {
    mem().u8(0x8017DD8A, 2).u8(0x8017DD8B, static_cast<uint8_t>(-1));
    load(10);
    EXPECT_EQ(mem().u32(host_ + 0x1C), ev::encounter_load_files_state);
    EXPECT_EQ(mem().u16(kPlayerSide + 0x02), 120);
    EXPECT_EQ(mem().u16(kPlayerSide + 0x00), 120);
    EXPECT_EQ(mem().u16(kPlayerSide + 0x4E), 56);
    EXPECT_EQ(mem().u16(kOpponentSide + 0x02), 90);
    EXPECT_EQ(mem().u16(kOpponentSide + 0x4E), 47);
    ASSERT_EQ(stats_->count(), 2u);
    EXPECT_EQ(stats_->calls()[0].a[0], kPlayerSide);
    EXPECT_EQ(stats_->calls()[1].a[0], kOpponentSide);
}

TEST_F(VersusLoading, ScenesWithAKindModuleLeaveTheRecordsAlone) {
    mem().u8(0x8017DD8A, 2).u8(0x8017DD8B, 2);
    fake(ev::side_record_copy_player_to_opponent);
    fake(ev::side_record_init);
    fake(ev::player_side_derive_values);
    load(15);
    EXPECT_EQ(mem().u16(kPlayerSide + 0x02), 100);
    EXPECT_EQ(mem().u16(kOpponentSide + 0x4E), 50);
    EXPECT_EQ(stats_->count(), 0u);
}

// The host's sequence commit takes its move from file 12's menu look-up.
TEST_F(VersusLoading, TheSequenceCommitTakesItsMoveFromTheMenuLookUp) {
    const uint32_t menu = run(game::vram::object_create, object_template(6, 0x70800000, 0x100));
    mem().u32(menu + 0x98, kPlayerSide);
    fake(game::encounter::callee::move_category_set);
    struct Case {
        uint8_t page, second, column, row, move;  // second choice s gives the base (s - 1) / 2
    };
    const Case cases[] = {{1, 5, 1, 2, 0x22}, {0, 3, 0, 1, 0x03}, {1, 1, 2, 0, 0x1E}, {2, 9, 0, 0, 0}};
    for (const Case& c : cases) {
        mem().u8(0x80240880 + 0x1B, c.page).u8(0x80240880 + 0x1C, c.second).u8(0x80240880 + 0x1D, c.column)
            .u8(0x80240880 + 0x1E, c.row);
        run(ev::sequence_commit_state, menu, 0);
        EXPECT_EQ(mem().u8(kPlayerSide + 0x2D9), c.move) << int(c.page) << " " << int(c.column) << " " << int(c.row);
        EXPECT_EQ(mem().u32(kPlayerSide + 0x2D4), enc::kMoveRows + enc::kMoveRowSize * c.move);
    }
}

}  // namespace versus_loading_test
