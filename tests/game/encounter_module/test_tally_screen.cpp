// The tally screen: its set-up (nothing gained goes straight to the close;
// otherwise the panels, cells and icons, darkened once), the counts taken one
// marker at a time every 32 frames per group, and the markers' flash and lit
// cells.
#include <algorithm>
#include <cmath>

#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/encounter_module.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "tests/game/encounter_module/module_fixture.h"

namespace {

using namespace gametest;  // NOLINT
namespace gv = game::vram;

// Plants 35 sprite parts with their records and makes a screen object under the player, so a test
// can run one tally routine on it directly and then read the bytes it left in memory. The creators
// that a test fakes only log their arguments; the colours always come from the planted records.
class TallyTest : public ModuleTest {
protected:
    // The twelve counts fill kCounts to kCounts + 11, six for each group, and the two totals sit
    // at kCounts + 13 and + 14. Parts and records are both 0x40 bytes apart, so 35 of them take
    // 0x8C0 bytes and the two blocks do not overlap.
    static constexpr uint32_t kCounts = 0x80240744, kTotals = 0x80240751, kParts = 0x80341000, kRecords = 0x80342000;
    static uint32_t record(uint32_t i) { return kRecords + 0x40 * i; }
    TallyTest() {
        // The fake reads parts_ when it is called, not when it is installed. It leaves the part
        // pointers at kGathered and returns how many there are.
        fake(gv::object_gather_parts).does([this](uint8_t* r, vuderu_context* c) {
            for (uint32_t i = 0; i < parts_; ++i) vuderu::store_u32(r, em::kGathered + 4 * i, kParts + 0x40 * i);
            c->r2 = parts_;
        });
        // Word +0x30 of a part points to its record, whose bytes +8, +9 and +0xA are the three
        // colour channels the tests compare.
        for (uint32_t i = 0; i < 35; ++i) mem().u32(kParts + 0x40 * i + 0x30, record(i));
        screen_ = run(gv::object_create_child, player(), object_template(17, 0x70000011, 0x10));
    }
    // Both lists need six entries: they are written as one run, so a shorter first list would
    // shift the second group's counts into the first.
    void counts(std::vector<uint8_t> first, std::vector<uint8_t> second, uint8_t t1, uint8_t t2) {
        first.insert(first.end(), second.begin(), second.end());
        mem().bytes(kCounts, first).u8(kTotals, t1).u8(kTotals + 1, t2);
    }
    std::vector<uint32_t> markers() {
        std::vector<uint32_t> out;
        for (uint32_t o : children(screen_)) out.push_back(o);
        return out;
    }
    uint32_t screen_ = 0, parts_ = 35;
};

TEST_F(TallyTest, NothingGainedDrawsNothingAndGoesToTheClose) {
    counts({0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, 0, 0);
    Fake& parts = fake(gv::create_part_from_args);
    // A non-zero value beforehand, so the 0 expected below must have been written by the set-up.
    mem().u16(screen_ + 0xB0, 77);
    run(em::vram::tally_setup, screen_);
    EXPECT_EQ(parts.count(), 0u);
    EXPECT_EQ(mem().u16(screen_ + 0xB0), 0u);
    EXPECT_EQ(state_of(screen_), em::vram::tally_close);
}

TEST_F(TallyTest, SetupDrawsTheGroupsAndDarkensTheCellsOnce) {
    counts({1, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, 1, 0);
    std::vector<std::vector<uint32_t>> background, icons, rows, frames;
    record_calls(gv::create_part_from_args, background, 12);
    record_calls(em::vram::func_80382B2C_133D7FC, icons, 1);
    std::vector<uint8_t> acting;
    // The action given here does the logging: a1 to a3 and the stack word at sp + 0x10. The acting
    // side is a byte in memory rather than an argument, so it has to be sampled during each call.
    record_calls(em::vram::create_status_row_image_part, rows, 2).does([&](uint8_t* r, vuderu_context* c) {
        acting.push_back(vuderu::load_u8(r, em::kActingSide));
        rows.push_back({static_cast<uint32_t>(c->r5), static_cast<uint32_t>(c->r6), static_cast<uint32_t>(c->r7),
                        vuderu::load_u32(r, static_cast<uint32_t>(c->r29) + 0x10)});
    });
    record_calls(em::vram::create_frame_image_part, frames, 4);
    // Three values that show a quarter rounded down: 200 gives 50, 101 gives 25 and 3 gives 0.
    // Darkening a second time would leave 12 in the first channel.
    for (uint32_t i = 0; i < 35; ++i) mem().u8(record(i) + 8, 200).u8(record(i) + 9, 101).u8(record(i) + 0xA, 3);
    mem().u8(screen_ + 0xA9, 5).u8(screen_ + 0x9C, 5);  // left over from an earlier use of the object
    run(em::vram::tally_setup, screen_);
    EXPECT_EQ(mem().u8(screen_ + 0xA9), 0u) << "the marker count from 0";
    EXPECT_EQ(mem().u8(screen_ + 0x9C), 0u) << "the category from 0";
    ASSERT_EQ(background.size(), 1u);
    EXPECT_EQ((std::vector<uint32_t>(background[0].begin() + 2, background[0].end())),
              (std::vector<uint32_t>{36, 56, 240, 140, 11, 32, 32, 32, 128, 2, 32, 32, 32, 64}));
    ASSERT_EQ(icons.size(), 8u);
    EXPECT_EQ((std::vector<uint32_t>{icons[5][1], icons[5][2], icons[5][3]}), (std::vector<uint32_t>{242, 90, 5}));
    EXPECT_EQ((std::vector<uint32_t>{icons[7][1], icons[7][2], icons[7][3]}), (std::vector<uint32_t>{242, 156, 7}));
    // Two groups of six categories, each a frame followed by its icon: 2 * 6 * 2 = 24. Within a
    // group, category c has its frame at row 2c and its icon at 2c + 1, so row 12 opens the second
    // group.
    ASSERT_EQ(rows.size(), 24u);
    EXPECT_EQ(rows[0], (std::vector<uint32_t>{40, 72, 32, 6}));
    EXPECT_EQ(rows[1], (std::vector<uint32_t>{40, 72, 32, 0}));
    EXPECT_EQ(rows[11], (std::vector<uint32_t>{176, 96, 32, 5})) << "category 5's icon: x 40 + 68 * 2, y 72 + 24";
    EXPECT_EQ(rows[12], (std::vector<uint32_t>{40, 144, 32, 6}));
    EXPECT_EQ(acting.front(), 0u) << "orange frames";
    EXPECT_EQ(acting.back(), 1u) << "blue frames";
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ((std::vector<uint32_t>(frames[1].begin() + 1, frames[1].begin() + 7)), (std::vector<uint32_t>{40, 132, 0, 128, 255, 9}));
    EXPECT_EQ(mem().u8(screen_ + 0xAB), 35u);
    for (uint32_t i = 0; i < 35; ++i) {
        // Parts 7 to 30 are the 24 frames and icons of the cells; the parts on either side must
        // keep their colours.
        const bool cell = i >= 7 && i <= 30;
        const std::vector<uint8_t> expected = cell ? std::vector<uint8_t>{50, 25, 0} : std::vector<uint8_t>{200, 101, 3};
        EXPECT_EQ(mem().bytes(record(i) + 8, 3), expected) << i;
    }
    EXPECT_EQ(mem().u16(screen_ + 0xB0), 10u);
    EXPECT_EQ(state_of(screen_), em::vram::tally_spawn_first);
}

TEST_F(TallyTest, OneMarkerEveryThirtyTwoFramesTakesTheCountsInCategoryOrder) {
    // First group: one of category 1, two of category 4, and a total one larger; second group: one of category 0.
    counts({0, 1, 0, 0, 2, 0}, {1, 0, 0, 0, 0, 0}, 4, 1);
    for (uint32_t t : {0x80389B28u, 0x80389B3Cu}) mem().words(t, {0x70000030, 0x10, 0, 0, 0});
    // The set-up is not run here, so the marker count, the category and the delay of 10 it would
    // leave are written by hand.
    mem().u8(screen_ + 0xA9, 0).u8(screen_ + 0x9C, 0).u16(screen_ + 0xB0, 10);
    run(gv::object_set_state, screen_, em::vram::tally_spawn_first);
    std::vector<std::pair<int, uint8_t>> made;
    for (int f = 1; f <= 200 && state_of(screen_) != em::vram::tally_close; ++f) {
        const std::vector<uint32_t> before = markers();
        // Runs the screen alone. The markers never get a turn, so they stay among its children and
        // a new one is found by comparing with the list from before.
        run(state_of(screen_), screen_);
        for (uint32_t m : markers())
            if (std::find(before.begin(), before.end(), m) == before.end()) made.push_back({f, mem().u8(m + 0xA9)});
    }
    const std::vector<std::pair<int, uint8_t>> expected{{11, 1}, {43, 4}, {75, 4}, {107, 6}, {139, 0}};
    EXPECT_EQ(made, expected) << "the first after 11 frames, then every 32; a total past the counts gives 6";
    EXPECT_EQ(mem().bytes(kCounts, 12), std::vector<uint8_t>(12, 0)) << "the counts consumed";
    EXPECT_EQ(mem().u16(screen_ + 0xB0), 200u);
}

TEST_F(TallyTest, AMarkerFlashesItsIconAndLightsItsCellFor17Frames) {
    std::vector<float> sines;
    // Takes 8192 units to a turn and keeps the magnitude of each sine, so the expected levels are
    // worked out from the very value the marker was given.
    fake(gv::angle_sin).does([&sines](uint8_t*, vuderu_context* c) {
        const float s = std::sin(static_cast<float>(c->r4 & 0x1FFF) * 6.2831853f / 8192.0f);
        sines.push_back(std::fabs(s));
        c->f0.fl = s;
    });
    mem().u8(screen_ + 0xAB, 35);
    for (const bool second : {false, true}) {
        // The filler 9 shows which channels are left alone: the first group's frame keeps its
        // third channel and the second group's its first.
        for (uint32_t i = 0; i < 35; ++i) mem().fill(record(i) + 8, 3, 9);
        const uint32_t m = run(gv::object_create_child, screen_, object_template(18, 0x70000012, 0x10));
        mem().u8(m + 0xA9, 2).u16(m + 0xB0, 0);
        const uint32_t state = second ? em::vram::tally_mark_second : em::vram::tally_mark_first;
        // Category 2 lies 2 * 2 = 4 parts into its group. The first group's cells start at part 7
        // and the second's at 7 + 12 = 19, with the icon right after its frame.
        const uint32_t frame_part = second ? 19 + 4 : 7 + 4, cell_icon = frame_part + 1;
        for (int t = 0; t <= 32; ++t) {
            sines.clear();
            run(state, m);
            ASSERT_EQ(sines.size(), 1u);
            const float s = sines[0];
            // The sum is made in single precision and cut toward zero: with s = 0.5, lv(63, 191)
            // is 158.5 and gives 158.
            const auto lv = [s](int base, int swing) { return static_cast<uint8_t>(static_cast<int>(static_cast<float>(base) + static_cast<float>(swing) * s)); };
            const std::vector<uint8_t> icon = second ? std::vector<uint8_t>{lv(255, -255), lv(255, -80), 255}
                                                     : std::vector<uint8_t>{255, lv(255, -128), lv(255, -255)};
            EXPECT_EQ(mem().bytes(record(3) + 8, 3), icon) << t;
            // The cell is written for t = 0 to 16 only, while the icon above goes on changing up
            // to t = 32.
            if (t < 17) {
                const std::vector<uint8_t> frame = second ? std::vector<uint8_t>{9, lv(40, 120), lv(63, 191)}
                                                          : std::vector<uint8_t>{lv(63, 191), lv(32, 96), 9};
                EXPECT_EQ(mem().bytes(record(frame_part) + 8, 3), frame) << t;
                EXPECT_EQ(mem().bytes(record(cell_icon) + 8, 3), std::vector<uint8_t>(3, lv(63, 191))) << t;
            }
        }
        // At t = 16 the sine is 1, so the level is 63 + 191 = 254, and nothing lowers it
        // afterwards.
        EXPECT_EQ(mem().u8(record(cell_icon) + 8), 254u) << "the cell stays at its peak from t = 16";
        EXPECT_TRUE(markers().empty()) << "destroyed after t = 32";
    }
    // Category 6 is the gain without a category: it has no icon or cell to light, so the marker
    // goes on its first run and every record keeps its filler.
    const uint32_t none = run(gv::object_create_child, screen_, object_template(18, 0x70000012, 0x10));
    mem().u8(none + 0xA9, 6);
    for (uint32_t i = 0; i < 35; ++i) mem().fill(record(i) + 8, 3, 9);
    run(em::vram::tally_mark_first, none);
    EXPECT_TRUE(markers().empty());
    for (uint32_t i = 0; i < 35; ++i) EXPECT_EQ(mem().bytes(record(i) + 8, 3), std::vector<uint8_t>(3, 9));
}

// The screens one after the other through the object pass: the statistics
// screen's close makes the tally (its template as the game data gives it),
// whose markers take the result record's counts every 32 frames, and whose
// close makes the next screen under the same parent. The pictures are not made
// here (the part creator answers without a part): the markers write nothing.
class ResultScreensRun : public ModuleTest {};

TEST_F(ResultScreensRun, TheStatisticsCloseStartsTheTallyWhichCountsThenHandsOn) {
    constexpr uint32_t kNext = 0x80390300;
    // With the next screen's routine faked, its object stays under the parent and can be counted.
    fake(kNext);
    fake(gv::create_part_counted).returns({1});
    fake(gv::text_print);
    constexpr uint32_t kSet = 0x80343000;  // the displays' image set
    mem().u32(em::kImageSet, kSet).words(kSet, {kSet + 0x10, kSet + 0x20}).u16(kSet + 0x10, 0x0202);
    // Four templates of five words, 0x14 bytes apart. The first word is the type that of_type
    // looks for, the fourth the routine the object starts in.
    mem().words(0x80389B14, {0x70000040, 0x10, 0, em::vram::tally_setup, 0});
    mem().words(0x80389B28, {0x70000041, 0x10, 0, em::vram::tally_mark_first, 0});
    mem().words(0x80389B3C, {0x70000042, 0x10, 0, em::vram::tally_mark_second, 0});
    mem().words(0x80389B50, {0x70000043, 0x10, 0, kNext, 0});
    // Two gains of category 1 in the first group and one of category 2 in the second. The totals
    // match, so three markers are due.
    mem().bytes(0x80240744, {0, 2, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}).u8(0x80240751, 2).u8(0x80240752, 1);
    const uint32_t parent = run(gv::object_create_child, player(), object_template(19, 0x70000013, 0x10));
    run(gv::object_create_child, parent, object_template(20, 0x70000014, 0x10, 0, em::vram::stats_close));
    mem().u8(kPlayerSide + 0x2FC, 4);
    const auto of_type = [&](uint32_t type) {
        uint32_t n = 0;
        for (uint32_t o : children(parent)) n += mem().u32(o + 0x10) == type;
        return n;
    };
    std::vector<uint32_t> last;  // the tally's markers of the frame before
    int frames = 0, markers = 0;
    // The limit of 300 passes keeps a tally that never hands on from looping forever; the check
    // after the loop then fails.
    for (; frames < 300 && of_type(0x70000043) == 0; ++frames) {
        run(gv::objects_run);
        std::vector<uint32_t> now;
        for (uint32_t o : children(parent))
            if (mem().u32(o + 0x10) == 0x70000040) now = children(o);
        // A marker counts as new if it was absent one frame earlier. Comparing with that frame
        // alone lets an object address that is used again later count as another marker.
        for (uint32_t m : now) markers += std::find(last.begin(), last.end(), m) == last.end();
        last = now;
    }
    EXPECT_LT(frames, 300) << "the tally handed on";
    EXPECT_EQ(of_type(0x70000014), 0u) << "the statistics screen gone";
    EXPECT_EQ(of_type(0x70000040), 0u) << "the tally gone";
    EXPECT_EQ(of_type(0x70000043), 1u) << "the next screen under the same parent";
    EXPECT_EQ(markers, 3) << "two first-group gains and one second-group";
    EXPECT_EQ(mem().bytes(0x80240744, 12), std::vector<uint8_t>(12, 0));
}

}  // namespace
