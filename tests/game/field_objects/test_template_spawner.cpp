// The template part spawner: the parameter block the part's kind set-up reads
// during part_create (arguments, the kind's asset words, the special sizes of
// some kinds' entries), the template's block word left behind, and the counter
// counting only parts made.
#include "game/vram/scene_module.h"
#include "tests/game/field_objects/init_fixture.h"

namespace template_spawner_test {

using namespace gametest;
namespace fov = game::field_objects::vram;

// The constructor lays out kind records in memory and fakes part_create, and spawn() then runs the
// real spawner against them. The fake copies the parameter block while the call is still in
// progress, so the tests read what the part's set-up would have seen, not what memory holds
// afterwards.
class TemplateSpawner : public InitTest {
protected:
    static constexpr uint32_t kTemplate = 0x80181A84, kCounter = 0x80390400;

    TemplateSpawner() {
        // 203, 521 and 540 have entries with sizes of their own. 7 has none here and shows the
        // plain path.
        for (const uint32_t kind : {203u, 521u, 540u, 7u}) {
            // Each record takes exactly 0x40 bytes: two pointers at the start, a halfword at +0x10
            // and eight words from +0x20. Neighbouring kinds therefore can't overlap.
            const uint32_t record = 0x80391000 + 0x40 * kind;
            mem().u32(0x80171CEC + 4 * kind, record).words(record, {record + 0x10, record + 0x20});
            mem().u16(record + 0x10, static_cast<uint16_t>(0x1000 + kind));
            // Each word names its own kind and entry, so a wrong lookup shows in the value: kind
            // 521 (0x209) with entry 3 gives 0xE0020903.
            for (uint32_t e = 0; e < 8; ++e) mem().u32(record + 0x20 + 4 * e, 0xE0000000u | kind << 8 | e);
        }
        // The lambda reads refuse at the time of the call, so a test may set it after
        // construction. A result of 0 means that no part was made.
        fake(game::vram::part_create).does([this](uint8_t* r, vuderu_context* c) {
            block = mem().bytes(vuderu::load_u32(r, kTemplate + 0x0C), 0x34);
            c->r2 = refuse ? 0 : 0x80392000;
        });
        gathers = &fake(game::vram::object_gather_parts);
    }
    uint32_t spawn(uint16_t kind, uint16_t entry) {
        // The values differ so that a swapped argument shows up. Only 22 and 33 land in the block
        // twice, at +0x04 and +0x06 and again at +0x30 and +0x32.
        return run_args(fov::spawn_template_actor,
                        {object, kCounter, 0x0102, 0xFFF0, 11, 22, 33, 44, 55, 0x1AB, kind, entry});
    }
    // The block is a copy in big-endian order, so the high byte comes first: 0xFF, 0xF0 reads as
    // 0xFFF0.
    uint16_t half(uint32_t off) { return static_cast<uint16_t>(block[off] << 8 | block[off + 1]); }

    std::vector<uint8_t> block;
    bool refuse = false;
    Fake* gathers;
};

TEST_F(TemplateSpawner, TheBlockCarriesTheArgumentsTheKindsWordsAndItsSizes) {
    struct Case {
        uint16_t kind, entry, first, second;
    };
    // Where an entry has no special size, the arguments 22 and 33 are expected at +0x28 and +0x2A,
    // as for kind 521 entry 1.
    for (const Case k : {Case{203, 0, 16, 32}, Case{203, 2, 16, 32}, Case{521, 0, 32, 32}, Case{521, 3, 88, 8},
                         Case{521, 1, 22, 33}, Case{540, 6, 56, 7}, Case{540, 0, 32, 32}, Case{540, 2, 22, 33},
                         Case{7, 0, 22, 33}}) {
        mem().u8(kCounter, 4);
        EXPECT_EQ(spawn(k.kind, k.entry), 0u);
        EXPECT_EQ(mem().u8(kCounter), 5u);
        ASSERT_EQ(block.size(), 0x34u);
        EXPECT_EQ(half(0x00), 0xFFF0u);
        EXPECT_EQ((std::vector<uint16_t>{half(0x02), half(0x04), half(0x06)}), (std::vector<uint16_t>{11, 22, 33}));
        // Only the low byte of 0x1AB is kept, which gives 0xAB.
        EXPECT_EQ((std::vector<uint8_t>{block[8], block[9], block[10], block[11]}), (std::vector<uint8_t>{255, 255, 255, 0xAB}));
        EXPECT_EQ(half(0x10), 0x0106u) << "bit 2 added";
        EXPECT_EQ(half(0x12), 0u);
        EXPECT_EQ(half(0x18), 0x1000u + k.kind);
        EXPECT_EQ(uint32_t{half(0x1C)} << 16 | half(0x1E), 0xE0000000u | uint32_t{k.kind} << 8 | k.entry);
        EXPECT_EQ(half(0x28), k.first) << k.kind << " " << k.entry;
        EXPECT_EQ(half(0x2A), k.second) << k.kind << " " << k.entry;
        EXPECT_EQ((std::vector<uint16_t>{half(0x2C), half(0x2E), half(0x30), half(0x32)}), (std::vector<uint16_t>{55, 44, 22, 33}));
        EXPECT_EQ(gathers->calls().back().a[0], object);
    }
    EXPECT_NE(mem().u32(kTemplate + 0x0C), 0u) << "the last block's address stays in the template";
}

TEST_F(TemplateSpawner, APartNotMadeIsNotCounted) {
    refuse = true;
    mem().u8(kCounter, 4);
    // The spawner returns 1 when part_create gives 0, the reverse of the part pointer's sense.
    EXPECT_EQ(spawn(203, 1), 1u);
    EXPECT_EQ(mem().u8(kCounter), 4u);
}

// Its game caller: code file 56's frame strip makes its three kind-203 pieces
// through it, each with the sizes 16 and 32 whatever its arguments.
TEST_F(TemplateSpawner, TheFrameStripOfCodeFile56MakesItsPiecesThroughIt) {
    for (auto part : game::code_file_rows(56))
        for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
    std::vector<std::vector<uint8_t>> blocks;
    // This replaces the fixture's fake, which would keep only the last of the three blocks.
    fake(game::vram::part_create).does([&](uint8_t* r, vuderu_context* c) {
        blocks.push_back(mem().bytes(vuderu::load_u32(r, kTemplate + 0x0C), 0x34));
        c->r2 = 0x80392000;
    });
    fake(game::vram::set_last_part_colors);
    fake(game::vram::object_set_state);
    run(game::scene_module::vram::frame_sprites_state_create, object, kTable);
    ASSERT_EQ(blocks.size(), 3u);
    const uint16_t widths[3] = {16, 128, 16};
    for (uint32_t i = 0; i < 3; ++i) {
        // half() reads the member block, so each saved copy is put there first.
        block = blocks[i];
        EXPECT_EQ(half(0x04), widths[i]) << "argument 6 kept at +0x04";
        EXPECT_EQ(half(0x28), 16u);
        EXPECT_EQ(half(0x2A), 32u);
        EXPECT_EQ(uint32_t{half(0x1C)} << 16 | half(0x1E), 0xE000CB00u | i) << "kind 203's entry " << i;
    }
}

}  // namespace template_spawner_test
