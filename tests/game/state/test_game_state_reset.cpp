// The game-state reset: the record's starting state for a new area, field by
// field, the callees in their order, and what depends on the transition, the
// save block, the area and scene, and the fourth controller.
#include <bit>

#include "game/records/save_records.h"
#include "game/vram/core.h"
#include "game/vram/shared.h"
#include "tests/game/main_fixture.h"

namespace {

using namespace game;

// Runs game_state_reset on a record filled with a marker byte and checks what it writes, what it
// leaves and which routines it calls. SetUp fills the record first and then plants the inputs the
// reset reads, so a test can change one input and call reset() again. The first test lets most
// callees run for real and checks their effects in memory, while the second fakes them to record
// their order. The last varies the inputs behind two single bytes and the kept entry point.
constexpr uint32_t kResetNeutralPad = 0x80176090;
constexpr uint32_t kLightConstants = 0x8018BB08;
constexpr uint32_t kRecordBytes = 0x1300;

class GameStateReset : public gametest::MainTest {
protected:
    void SetUp() override {
        init_objects();
        // With 0xA5 everywhere, a field the reset clears can be told from one it never touches.
        // The fill has to come before the inputs below, or it would wipe them.
        mem().fill(gs(0), kRecordBytes, 0xA5);
        // Thirty-two different bytes, 0x40 to 0x5F, so a shifted or short copy of the neutral pad
        // is noticed.
        for (uint32_t i = 0; i < 32; ++i) mem().u8(kResetNeutralPad + i, static_cast<uint8_t>(0x40 + i));
        // K0..K5: 13/13, 25/25, 30/sqrt(1000), -13/13, 25/20, -30/60, times 100.
        const float k[] = {169.0f, 625.0f, 1000.0f, 169.0f, 400.0f, 3600.0f};
        // The routine divides by the square roots of these. The third gives 30 / 31.62 * 100 =
        // 94.87, stored as 94, so the fraction is cut off. The sixth gives -30 / 60 * 100 = -50,
        // stored as the byte 0xCE.
        for (uint32_t i = 0; i < 6; ++i) mem().f32(kLightConstants + 4 * i, k[i]);
        // Load mode 1 starts the resource loader without preloading scene files, which the first
        // test counts on.
        mem().u16(gs(gs::area_number), 12).u16(gs(gs::scene_id), 1).u8(gs(gs::load_mode), 1);
        mem().u8(gs(gs::transition_type), 5).u8(save::kStage, 0);
        mem().u16(0x8008934C, 1).u16(0x800894D6, 0x2000);
        // Both loading routines are faked, so calls are counted and no files are needed.
        preload = &fake(vram::preload_scene_files);
        loader = &fake(vram::resource_loader_begin);
        // The reset takes the object it runs for, because it ends by giving that object its next
        // state.
        object = run(vram::object_create, object_template(2, 0x41524541, 5, 0, vram::game_state_reset));
    }
    void reset() { run(vram::game_state_reset, object); }
    uint32_t object = 0;
    gametest::Fake *preload = nullptr, *loader = nullptr;
};

TEST_F(GameStateReset, TheRecordsStartingStateForANewArea) {
    reset();
    struct Field {
        uint32_t offset, width, value;
    };
    // Offset, width in bytes and expected value. The working copy of the light bytes is packed
    // more tightly than its source: the byte at 0xF2E reappears 0x16 higher at 0xF44, but 0xF35
    // only 0x13 higher at 0xF48. The untouched rows at the end check where runs of writes stop;
    // 0xBCC, for instance, is cleared while 0xBD0 keeps the marker.
    const Field fields[] = {
        {0x17E, 1, 4}, {0x112C, 4, 0}, {0x3A4, 2, 0}, {0xE0, 4, 0}, {0x104, 2, 1}, {0x108, 1, 1}, {0x22C, 4, 70},
        {0x2E, 2, 12}, {0x100, 4, std::bit_cast<uint32_t>(10.0f)}, {0x198, 4, 0}, {0x19C, 4, 0}, {0x1A0, 4, 0},
        {0x32, 2, 0x1000}, {0xDC, 4, 0}, {0x230, 1, 0}, {0xF5, 1, 0}, {0xF4, 1, 1},
        // Light defaults and their working copy.
        {0xF20, 1, 0x80}, {0xF21, 1, 0x80}, {0xF22, 1, 0x80}, {0xF23, 1, 0xFF}, {0xF24, 1, 0xFF}, {0xF25, 1, 0xFF},
        {0xF26, 1, 100}, {0xF27, 1, 100}, {0xF28, 1, 94}, {0xF29, 1, 0}, {0xF2A, 1, 0}, {0xF2B, 1, 0},
        {0xF2C, 1, 0x9C}, {0xF2D, 1, 125}, {0xF2E, 1, 0xCE}, {0xF32, 1, 0}, {0xF33, 1, 0}, {0xF34, 1, 0},
        {0xF35, 1, 185}, {0xF36, 1, 0x80}, {0xF39, 1, 0xFF}, {0xF3C, 1, 100}, {0xF3E, 1, 94}, {0xF3F, 1, 0},
        {0xF42, 1, 0x9C}, {0xF44, 1, 0xCE}, {0xF45, 1, 0}, {0xF48, 1, 185},
        {0x164, 1, 0}, {0x1158, 4, 0x801BBBF0 + 0xF50 + 32}, {0x115C, 4, 0x801BBBF0 + 0xF90 + 16},
        {0x1160, 4, 0x801BBBF0 + 0xFB0 + 64}, {0x23C, 4, std::bit_cast<uint32_t>(18.0f)}, {0x244, 2, 0},
        {0x238, 4, 0}, {0x240, 4, 0}, {0xBA8, 4, 0}, {0xBCC, 4, 0}, {0xCE8, 4, 0}, {0xD0C, 4, 0}, {0xD28, 4, 0},
        {0xD2C, 4, 0}, {0xD40, 4, 0}, {0xEA4, 4, 0}, {0xEE0, 4, 0}, {0xEEC, 4, 0}, {0xEDC, 4, 0}, {0xED8, 4, 0},
        {0xEC0, 4, 0}, {0xEC4, 4, 0}, {0xEF8, 4, 0}, {0x24, 4, 0}, {0xEE8, 4, 0}, {0xEE4, 4, 0}, {0xEF0, 2, 0},
        {0xEF4, 1, 0}, {0xEF5, 1, 0}, {0xBA2, 1, 0}, {0xBA3, 1, 1}, {0xBA4, 1, 0}, {0x28, 1, 0}, {0xFC, 1, 1},
        {0x248, 4, 0}, {0x250, 4, 0}, {0x254, 1, 0}, {0x256, 1, 0}, {0x258, 4, 0}, {0x294, 4, 0},
        {0x298, 1, 0}, {0x299, 1, 1}, {0x29A, 1, 0xFF}, {0x2AD, 1, 0}, {0x2AE, 1, 0}, {0x2B4, 1, 0}, {0x2B5, 1, 0},
        {0x2B0, 4, 0}, {0x29C, 4, std::bit_cast<uint32_t>(5.0f)}, {0x2A0, 4, std::bit_cast<uint32_t>(1800.0f)},
        {0x2BC, 4, 0}, {0x2C4, 4, 0}, {0x2D0, 4, 0}, {0x2DC, 4, 0}, {0x2EC, 4, 0}, {0x2F8, 4, 0}, {0x304, 4, 0},
        {0x30C, 4, std::bit_cast<uint32_t>(35.0f)}, {0x314, 4, std::bit_cast<uint32_t>(35.0f)}, {0x31A, 2, 0},
        {0x31E, 2, 0}, {0x320, 4, 0}, {0x324, 4, 0}, {0x334, 4, 0}, {0x33C, 4, 0}, {0x72A, 1, 0}, {0x734, 1, 0},
        {0xAC6, 1, 0}, {0xAD0, 1, 0}, {0x2A4, 4, std::bit_cast<uint32_t>(5.0f)},
        {0x2A8, 4, std::bit_cast<uint32_t>(1800.0f)}, {0x1A4, 2, 0}, {0x1A8, 4, 0}, {0x1B2, 2, 0}, {0x1E4, 4, 0},
        {0x190, 2, 0}, {0x18E, 2, 0}, {0xF8, 4, 0}, {0x21C, 2, 0}, {0x220, 4, 0}, {0x224, 2, 0}, {0x226, 2, 0},
        {0x228, 2, 0}, {0x3B8, 2, 0}, {0x434, 1, 0}, {0x435, 1, 0}, {0x1B0, 2, 0}, {0x3BC, 4, 0}, {0x430, 4, 0},
        {0x1AC, 4, 0}, {0x20C, 4, 0}, {0x218, 4, 0}, {0x18C, 2, 0}, {0x1035, 1, 0}, {0x1036, 1, 0}, {0x1048, 4, 0},
        // Kept across the change of area.
        {0x04, 2, 12}, {0x2C, 2, 1}, {0x2A, 2, 0xA5A5}, {0x180, 1, 1}, {0x17C, 1, 5},
        // Between the runs and fields: untouched.
        {0xBD0, 4, 0xA5A5A5A5}, {0xD30, 4, 0xA5A5A5A5}, {0xF2F, 1, 0xA5}, {0xF49, 1, 0xA5}, {0x2B8, 4, 0xA5A5A5A5},
    };
    for (const Field& f : fields) {
        const uint32_t a = gs(f.offset);
        // Reads exactly the field's width, so bytes beside it that still hold the marker do not
        // enter the comparison.
        const uint32_t got = f.width == 4 ? mem().u32(a) : f.width == 2 ? mem().u16(a) : mem().u8(a);
        EXPECT_EQ(got, f.value) << std::hex << "+0x" << f.offset;
    }
    // The four pads lie back to back, 32 bytes each, and all get the same neutral contents.
    for (uint32_t pad : {0x5Cu, 0x7Cu, 0x9Cu, 0xBCu}) EXPECT_EQ(mem().bytes(gs(pad), 32), mem().bytes(kResetNeutralPad, 32));
    for (uint32_t a : {0x80089342u, 0x80089344u, 0x80089346u, 0x80089348u}) EXPECT_EQ(mem().u16(a), 0u);
    EXPECT_EQ(mem().bytes(event_flags::kSecond, 100), std::vector<uint8_t>(100, 0));
    EXPECT_EQ(mem().u8(gs(gs::demo_request)), 1u) << "the demo state reset";
    EXPECT_EQ(mem().u16(0x801BED30), 1u) << "the actor entries cleared";
    // The object's state routine is now the area setup, which replaces the reset it was created
    // with.
    EXPECT_EQ(mem().u32(object + 0x1C), vram::area_setup_state);
    // Stops the test here if no call was recorded, since the next line indexes the first one.
    ASSERT_EQ(loader->count(), 1u);
    EXPECT_EQ(loader->calls()[0].a[0], 0x3000u);
    EXPECT_EQ(preload->count(), 0u);
}

TEST_F(GameStateReset, CalleesInTheirOrderAndTheLoadModes) {
    std::vector<std::string> order;
    // Each fake only appends its name. The real routine's effects are absent in this test,
    // including the change of the object's state.
    const auto log = [&](uint32_t vram, const char* name) {
        fake(vram).does([&order, name](uint8_t*, vuderu_context*) { order.push_back(name); });
    };
    log(vram::clear_event_flags2, "flags2");
    log(vram::clear_actor_entries, "entries");
    log(vram::entry_table_reset, "slots");
    log(vram::demo_state_reset, "demo");
    log(vram::freeze_clear, "freeze");
    log(vram::file_references_release_all, "release");
    log(vram::frame_request_flags_clear, "request flags");
    // Takes the place of the plain fake from SetUp, as the loader line below does, so both now
    // appear in the order.
    log(vram::preload_scene_files, "scene files");
    log(vram::resource_loader_begin, "loader");
    log(vram::object_set_state, "set state");
    struct Case {
        uint8_t mode;
        std::vector<std::string> tail;
    };
    // Mode 2 does both loads, scene files first. Mode 7 behaves like mode 0.
    const Case cases[] = {
        {0, {"scene files", "set state"}},
        {1, {"loader", "set state"}},
        {2, {"scene files", "loader", "set state"}},
        {7, {"scene files", "set state"}},
    };
    for (const Case& c : cases) {
        // The log is shared by all cases, so it is emptied before each reset.
        order.clear();
        mem().u8(gs(gs::load_mode), c.mode);
        reset();
        // These seven calls come first in every mode tested; the mode affects only the loading
        // between them and the final state change.
        std::vector<std::string> want = {"flags2", "entries", "slots", "demo", "freeze", "release", "request flags"};
        want.insert(want.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(order, want) << int(c.mode);
    }
}

TEST_F(GameStateReset, EntryPointOpponentByteAndTheFourthController) {
    mem().f32(gs(gs::entry_x), 4.0f).f32(gs(gs::entry_z), 5.0f).u8(gs(gs::transition_type), 24);
    // SetUp planted 0x2000 here, for which the byte at 0xFC becomes 1. With 0x1000 it must become
    // 0.
    mem().u16(0x800894D6, 0x1000);
    reset();
    EXPECT_EQ(mem().u32(gs(gs::entry_x)), std::bit_cast<uint32_t>(4.0f)) << "type 24 keeps the entry point";
    EXPECT_EQ(mem().u32(gs(gs::entry_z)), std::bit_cast<uint32_t>(5.0f));
    EXPECT_EQ(mem().u8(gs(0xFC)), 0u);

    struct Case {
        uint8_t stage;
        uint16_t location, area, scene;
        uint8_t value;
    };
    // With stage 0 the area decides: 19 and 100 give 1, while 20, 101 and 102 give 0. With another
    // stage the location counts: 284 gives 1 even in area 101, and 40 gives 1 where 41 gives 0.
    // The last row has location 40 again but area 5 and scene 11, and gets 0.
    const Case cases[] = {
        {1, 40, 50, 1, 1}, {1, 41, 5, 1, 0},   {3, 284, 101, 1, 1}, {0, 0, 19, 1, 1}, {0, 0, 20, 1, 0},
        {0, 0, 100, 1, 1}, {0, 0, 101, 1, 0}, {0, 0, 102, 1, 0},   {0, 0, 5, 11, 0}, {1, 40, 5, 11, 0},
    };
    for (const Case& c : cases) {
        mem().u8(save::kStage, c.stage).u16(save::kLocation, c.location);
        // 0x77 is neither expected result, so the reset has to write the byte even when the answer
        // is 0.
        mem().u16(gs(gs::area_number), c.area).u16(gs(gs::scene_id), c.scene).u8(gs(gs::opponent_variant), 0x77);
        reset();
        EXPECT_EQ(mem().u8(gs(gs::opponent_variant)), c.value)
            << int(c.stage) << " " << c.location << " " << c.area << " " << c.scene;
    }
}

}  // namespace
