// The pak services message scripts call: note creation by controller, the
// directory check with its retry and its 253, and the list redraw.
#include "game/shared/shared_callees.h"
#include "game/vram/shared.h"
#include "tests/game/main_fixture.h"

namespace {
namespace vram = game::vram;
namespace pm = game::pak_menu;

class PakMenuCalls : public gametest::MainTest {};

TEST_F(PakMenuCalls, NoteCreationByController) {
    // Successive calls get successive answers, so the 7 below shows that the port call's status is
    // passed back unchanged.
    auto& port = fake(vram::pak_port_note_create).returns({0, 7});
    EXPECT_EQ(run(vram::pak_note_create, 1), 0u);
    EXPECT_EQ(run(vram::pak_note_create, 0x102), 7u);  // the low byte names the controller
    ASSERT_EQ(port.count(), 2u);
    EXPECT_EQ(port.calls()[0].a[0], 0u);
    EXPECT_EQ(port.calls()[1].a[0], 1u);
    // Numbers other than 1 and 2 answer 0, just as a success does; only the unchanged call count
    // shows that no port was reached.
    for (uint32_t c : {0u, 3u, 255u}) EXPECT_EQ(run(vram::pak_note_create, c), 0u);
    EXPECT_EQ(port.count(), 2u);
}

TEST_F(PakMenuCalls, DirectoryCheck) {
    struct Case {
        std::vector<uint32_t> answers;
        uint8_t used;  // byte +3 of entry 2
        uint32_t want, reads;
    };
    // Status 2 is retried once, so {2, 0} takes two reads and then judges the entry, while 14
    // comes back after one.
    const Case cases[] = {
        {{0}, 0, 253, 1}, {{0}, 1, 0, 1}, {{2, 0}, 0, 253, 2}, {{2, 2}, 0, 2, 2}, {{14}, 0, 14, 1},
    };
    for (const Case& c : cases) {
        std::size_t call = 0;
        auto& read = fake(vram::pak_header_read).does([&](uint8_t* r, vuderu_context* ctx) {
            const uint32_t dir = static_cast<uint32_t>(ctx->r5);
            // Byte +3 of the other entries is 0 and the rest is 0x11, so testing a wrong offset
            // within entry 2 would miss the 253.
            for (uint32_t i = 0; i < 32; ++i) vuderu::store_u8(r, dir + i, i % 8 == 3 ? 0 : 0x11);
            vuderu::store_u8(r, dir + 8 * 2 + 3, c.used);
            // The last answer repeats, so a surplus read fails the count check instead of indexing
            // past the vector.
            ctx->r2 = c.answers[std::min(call++, c.answers.size() - 1)];
        });
        EXPECT_EQ(run(vram::pak_directory_check, 2), c.want);
        EXPECT_EQ(read.count(), c.reads);
        EXPECT_EQ(read.calls()[0].a[0], 2u);
        EXPECT_GE(read.calls()[0].a[1], 0x80000000u);  // a directory on the emulated stack
    }
}

TEST_F(PakMenuCalls, RedrawShowsPanelARowsFromTheWindow) {
    auto& draw = fake(vram::pak_list_rows_draw);
    mem().u8(pm::kPanelARow, 3).u8(pm::kPanelAWindow, 1);
    run(vram::pak_list_redraw_a);
    ASSERT_EQ(draw.count(), 1u);
    EXPECT_EQ(draw.calls()[0].a[0], 1u);
    EXPECT_EQ(draw.calls()[0].a[1], 1u);
    // Row 3 at window position 1 puts row 2 on top: 2 * 8 bytes = 16.
    EXPECT_EQ(draw.calls()[0].a[2], pm::kDirectoryA + 16);
}

}  // namespace
