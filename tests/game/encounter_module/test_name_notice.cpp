// The name notice: the file wait, the name in its grey box, the hold, the
// box removed before the file is released five frames later.
#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/field_objects.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"
#include "tests/game/encounter_module/module_fixture.h"

namespace {

using namespace gametest;  // NOLINT
namespace gv = game::vram;

// Drives one notice through its load, show, hold and close states by calling each function
// directly, with the loader, text, box pieces and part removal faked. The load repeats until the
// file is granted, the show prints the name and greys the pieces, and the hold and close are run
// in loops that count their frames. A shared log records part removals and the file release, so
// their order can be checked at the end.
TEST_F(ModuleTest, TheNameShowsInItsGreyBoxForAboutASecond) {
    constexpr uint32_t kCompacts = 0x80338000;
    std::vector<std::string> log;
    std::vector<std::vector<uint32_t>> pieces, prints;
    int granted_after = 2;
    // The counter starts at 2: the first request brings it to 1 and is refused, the second brings
    // it to 0 and is granted.
    fake(gv::request_resource_file).does([&](uint8_t*, vuderu_context* c) {
        EXPECT_EQ(c->r5, 193u);
        c->r2 = --granted_after <= 0 ? 1 : 0;
    });
    fake(gv::item_text_address).does([](uint8_t*, vuderu_context* c) { c->r2 = 0x8033F000 + c->r4; });
    record_calls(gv::text_print, prints, 3);
    fake(game::field_objects::vram::spawn_template_actor).does([&](uint8_t* r, vuderu_context* c) {
        std::vector<uint32_t> p{static_cast<uint32_t>(c->r6), static_cast<uint32_t>(c->r7)};
        for (uint32_t k = 0; k < 8; ++k) p.push_back(vuderu::load_u32(r, static_cast<uint32_t>(c->r29) + 0x10 + 4 * k));
        pieces.push_back(p);
    });
    fake(gv::object_gather_parts).returns({3});
    // Each gathered part points at +0x30 to its own block, filled with 0x55 so that bytes left
    // alone can be told from bytes written. The parts lie 0x40 apart, which gives the log the
    // names 0, 64 and 128.
    for (uint32_t k = 0; k < 3; ++k) {
        mem().u32(em::kGathered + 4 * k, 0x80337000 + 0x40 * k).u32(0x80337000 + 0x40 * k + 0x30, kCompacts + 0x40 * k);
        mem().fill(kCompacts + 0x40 * k, 0x10, 0x55);
    }
    auto& destroy = fake(gv::part_destroy).does([&](uint8_t*, vuderu_context* c) { log.push_back("part " + std::to_string(c->r4 & 0xFFF)); });
    fake(gv::release_file_reference).does([&](uint8_t*, vuderu_context* c) { log.push_back("release " + std::to_string(c->r4)); });
    const uint32_t notice = run(gv::object_create_child, player(), object_template(8, 0x70000008, 0x10));
    mem().u8(notice + 0xA1, 7).u8(player() + 0xB3, 0);
    // Running a function does not install it as the state, so this is needed for the busy check
    // below to mean anything.
    run(gv::object_set_state, notice, em::vram::name_notice_load);
    run(em::vram::name_notice_load, notice);
    EXPECT_EQ(state_of(notice), em::vram::name_notice_load) << "the loader busy: asked again next frame";
    EXPECT_TRUE(prints.empty());
    run(em::vram::name_notice_load, notice);
    ASSERT_EQ(state_of(notice), em::vram::name_notice_show);
    run(em::vram::name_notice_show, notice);
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0], (std::vector<uint32_t>{0, 1158, 176, 0x8038CB24, 4, 0, 0x8033F007}));
    ASSERT_EQ(pieces.size(), 3u);
    // The pieces join without a gap: 80 + 16 = 96, where the second starts, and 96 + 128 = 224,
    // where the third does.
    EXPECT_EQ(pieces[0], (std::vector<uint32_t>{102, 80, 166, 16, 32, 0, 0, 255, 203, 0}));
    EXPECT_EQ(pieces[1], (std::vector<uint32_t>{118, 96, 166, 128, 32, 0, 0, 255, 203, 1}));
    EXPECT_EQ(pieces[2], (std::vector<uint32_t>{102, 224, 166, 16, 32, 0, 0, 255, 203, 2}));
    for (uint32_t k = 0; k < 3; ++k) {
        EXPECT_EQ(mem().u32(kCompacts + 0x40 * k + 8), 0xC0C0C055u) << "grey 192, alpha kept";
        // The second colour word goes to black, again with its low byte kept.
        EXPECT_EQ(mem().u32(kCompacts + 0x40 * k + 12), 0x00000055u);
    }
    EXPECT_EQ(state_of(notice), em::vram::name_notice_hold);
    int runs = 0;
    // The limit of 100 ends the loop if the state never changes; the count below then fails
    // instead of the test hanging.
    while (state_of(notice) == em::vram::name_notice_hold && runs < 100) {
        run(em::vram::name_notice_hold, notice, em::kGathered);
        ++runs;
    }
    EXPECT_EQ(runs, 62);
    EXPECT_EQ(prints.back()[3], 0x8038CB2Cu);
    EXPECT_EQ(destroy.count(), 3u);
    runs = 0;
    while (!children(player()).empty() && runs < 100) {
        run(em::vram::name_notice_close, notice);
        ++runs;
    }
    EXPECT_EQ(runs, 7);
    // Parts go from last to first, and the file only after them, since the pieces must not outlive
    // the file.
    EXPECT_EQ(log, (std::vector<std::string>{"part 128", "part 64", "part 0", "release 193"}));
    // This byte was cleared before the load, so the 1 was set during the notice's run.
    EXPECT_EQ(mem().u8(player() + 0xB3), 1u);
}

}  // namespace
