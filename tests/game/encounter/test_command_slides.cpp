// The page slide and the cursor glide: the new window put in its place, the
// old one destroyed, the new one recorded with its rows, the slide cleared;
// the cursor's two parts stepping toward the chosen entry and stopping there.
#include <algorithm>

#include "game/records/kernel_records.h"
#include "game/vram/kernel.h"
#include "tests/game/encounter/encounter_fixture.h"

namespace command_slides_test {

namespace ev = game::encounter::vram;
namespace enc = game::encounter;

constexpr uint32_t kGathered = 0x8008DA88;
constexpr uint32_t kRowTable = 0x802407E8, kBuiltRows = 0x80240828;
constexpr uint32_t kFirstStrip = 0x80240864, kFirstLabel = 0x80240868, kShownStrips = 0x8024086C,
                   kShownLabels = 0x80240870;
constexpr uint32_t kParts = 0x80348000;  // part records of 0x34 bytes, each with its compact record after it

class CommandSlides : public gametest::EncounterTest {
protected:
    CommandSlides() {
        menu_ = run(game::vram::object_create, object_template(2, 0x70700000, 0x100));
        destroyed_ = &fake(game::vram::part_destroy);
    }
    // Gathered entry i holds a part whose screen x is `x`.
    uint32_t plant_part(uint32_t i, int16_t x) {
        const uint32_t p = kParts + 0x100 * i;
        mem().fill(p, 0x100, 0).u32(p + 0x30, p + 0x40).u16(p + 0x40, static_cast<uint16_t>(x));
        mem().u32(kGathered + 4 * i, p);
        return p;
    }
    int16_t x_of(uint32_t part) { return static_cast<int16_t>(mem().u16(part + 0x40)); }
    uint32_t scroll(uint32_t mode) { return run(ev::command_page_scroll, menu_, kGathered, mode); }
    uint32_t menu_ = 0;
    gametest::Fake* destroyed_ = nullptr;
};

TEST_F(CommandSlides, AForwardSlideEndsWithTheNewWindowInPlaceAndTheOldOneDestroyed) {
    // On show: three rows (strips at entries 2-4, labels 5-7); built 280 to the
    // right for the list: two rows (strips 8-9 at 32 + 280, labels 10-11 at 108 + 280).
    std::vector<uint32_t> old_parts, strips, labels;
    for (uint32_t i = 2; i < 8; ++i) old_parts.push_back(plant_part(i, 50));
    for (uint32_t i = 8; i < 10; ++i) strips.push_back(plant_part(i, 32 + 280));
    for (uint32_t i = 10; i < 12; ++i) labels.push_back(plant_part(i, 108 + 280));
    mem().u32(kShownStrips, kGathered + 8).u32(kShownLabels, kGathered + 20);
    mem().u32(kFirstStrip, kGathered + 32).u32(kFirstLabel, kGathered + 40);
    mem().u8(menu_ + 0xA2, 0xFF).u8(menu_ + 0xA3, 2).u8(menu_ + 0xA4, 3);
    for (uint32_t b = 0; b < 60; ++b) mem().u8(kBuiltRows + b, static_cast<uint8_t>(0xA0 + b));
    mem().fill(kRowTable, 64, 0x11);
    scroll(2);
    for (uint32_t p : strips) EXPECT_EQ(x_of(p), 32) << "a strip in its place";
    for (uint32_t p : labels) EXPECT_EQ(x_of(p), 108) << "a label in its place";
    ASSERT_EQ(destroyed_->count(), 6u);
    std::vector<uint32_t> asked;
    for (const auto& call : destroyed_->calls()) asked.push_back(static_cast<uint32_t>(call.a[0]));
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, old_parts) << "the three strips and three labels on show";
    EXPECT_EQ(mem().u32(kShownStrips), kGathered + 32);
    EXPECT_EQ(mem().u32(kShownLabels), kGathered + 40);
    EXPECT_EQ(mem().u8(menu_ + 0xA4), 2u) << "the new window's rows on show";
    for (uint32_t b = 0; b < 60; ++b) EXPECT_EQ(mem().u8(kRowTable + b), 0xA0 + b) << b;
    EXPECT_EQ(mem().u8(kRowTable + 60), 0x11u) << "60 bytes, no more";
    EXPECT_EQ(mem().u8(menu_ + 0xA2), 0u) << "the slide is over";
}

TEST_F(CommandSlides, ABackSlideBringsTheWindowInFromTheLeft) {
    const uint32_t strip = plant_part(3, 32 - 280), label = plant_part(4, 108 - 280);
    mem().u32(kShownStrips, 0).u32(kShownLabels, 0);  // nothing on show yet
    mem().u32(kFirstStrip, kGathered + 12).u32(kFirstLabel, kGathered + 16);
    mem().u8(menu_ + 0xA2, 1).u8(menu_ + 0xA3, 1).u8(menu_ + 0xA4, 2);
    scroll(0);
    EXPECT_EQ(x_of(strip), 32);
    EXPECT_EQ(x_of(label), 108);
    EXPECT_EQ(destroyed_->count(), 0u);
    EXPECT_EQ(mem().u8(menu_ + 0xA2), 0u);
    EXPECT_EQ(mem().u32(kShownLabels), kGathered + 16);
}

TEST_F(CommandSlides, NoSlideRunningChangesNothing) {
    const uint32_t label = plant_part(4, 77);
    mem().u32(kShownStrips, kGathered + 16).u32(kShownLabels, kGathered + 16);
    mem().u32(kFirstStrip, kGathered + 16).u32(kFirstLabel, kGathered + 16);
    mem().u8(menu_ + 0xA2, 0).u8(menu_ + 0xA3, 1).u8(menu_ + 0xA4, 1).u8(kBuiltRows, 0x55).u8(kRowTable, 0x66);
    scroll(2);
    EXPECT_EQ(x_of(label), 77);
    EXPECT_EQ(destroyed_->count(), 0u);
    EXPECT_EQ(mem().u8(kRowTable), 0x66u);
}

TEST_F(CommandSlides, AMissingEntryPartIsSkippedAndTheSlideStillEnds) {
    const uint32_t label = plant_part(5, 108 + 280);
    mem().u32(kGathered + 16, 0);  // the strip was not made
    mem().u32(kShownStrips, 0).u32(kShownLabels, 0);
    mem().u32(kFirstStrip, kGathered + 16).u32(kFirstLabel, kGathered + 20);
    mem().u8(menu_ + 0xA2, 0xFF).u8(menu_ + 0xA3, 1).u8(menu_ + 0xA4, 0);
    scroll(2);
    EXPECT_EQ(x_of(label), 108);
    EXPECT_EQ(mem().u8(menu_ + 0xA2), 0u);
}

TEST_F(CommandSlides, TheCursorGlidesFifteenAFrameToTheChosenEntryAndStops) {
    // The cursor's frame and label made at the first entry's place (-70: frame
    // at -70 + 96, label at -70 + 108); the second entry stands 140 to the right.
    const uint32_t frame = plant_part(2, 26), label = plant_part(3, 38);
    mem().u32(0x80240874, frame).u32(0x80240878, label);
    mem().u8(menu_ + 0xA5, 1);
    std::vector<int16_t> xs;
    for (int n = 0; n < 11; ++n) {
        run(ev::command_cursor_glide, menu_, kGathered, 15);
        xs.push_back(x_of(label));
        EXPECT_EQ(x_of(frame), x_of(label) - 12) << "the frame keeps to its label";
    }
    EXPECT_EQ(xs, (std::vector<int16_t>{53, 68, 83, 98, 113, 128, 143, 158, 173, 178, 178}))
        << "140 in nine steps of 15 and one of 5";
    // Back to the first entry, and a step of 100 reaches it in two frames.
    mem().u8(menu_ + 0xA5, 0);
    run(ev::command_cursor_glide, menu_, kGathered, 100);
    EXPECT_EQ(x_of(label), 78);
    run(ev::command_cursor_glide, menu_, kGathered, 100);
    EXPECT_EQ(x_of(label), 38);
    EXPECT_EQ(x_of(frame), 26);
}

TEST_F(CommandSlides, ACursorWithoutItsLabelStaysPut) {
    const uint32_t frame = plant_part(2, 26);
    mem().u32(0x80240874, frame).u32(0x80240878, 0).u8(menu_ + 0xA5, 1);
    run(ev::command_cursor_glide, menu_, kGathered, 15);
    EXPECT_EQ(x_of(frame), 26);
}

}  // namespace command_slides_test
