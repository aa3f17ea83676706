// An area entered, run and left, frame by frame through the object pass:
// start_area, the area object's set-up script, standard objects and spawn
// records, the wait for the player, the running state, an area-change request
// and the next area. The scene's code files, the area-group screen's file and
// the scene's preloaded files come from a synthetic dump; the game-state reset,
// the demo script lookup, the field actors' save and restore and the frame input
// step are the real ones; fakes stand only where code is not written yet (the
// area-group screen).
#include <algorithm>

#include "game/collision/collision_vram.h"
#include "game/core/core_vram.h"
#include "game/kernel/part_kinds.h"
#include "game/shared/shared_vram.h"
#include "game/state/main_callees.h"
#include "tests/game/file_fixture.h"
#include "tests/game/main_fixture.h"

namespace {

using namespace game;

constexpr uint32_t kAreaRecords = 0x80175490;
constexpr uint32_t kSpawnTemplates = 0x801760BC;
constexpr uint32_t kPlayerPart = 0x80460000;
constexpr uint32_t kAreaToScene = 0x80175940;
constexpr uint32_t kLoadPointer = 0x80089470;
constexpr uint32_t kCodeSet = 0x801BF1A0;
// The files the areas load: scene 1's code files, the area-group screen and the
// scene's preloaded resource files, each 0x100 bytes of its own number.
constexpr uint32_t kFiles[] = {9, 10, 55, 115, 118, 126, 143};
constexpr uint32_t kFileSize = 0x100;
// The areas' second spawn list: inside preloaded file 143.
constexpr uint16_t kResourceListFile = 143;
constexpr uint32_t kResourceListOffset = 0x40;
constexpr uint16_t kStartKind = 0x5354;

class AreaChangeEndToEnd : public gametest::MainTest {
protected:
    void SetUp() override {
        init_objects(150, 500, 8, 250, 300);
        // Two areas of scene 1, each with a script, a spawn list in the data and
        // the second list in a preloaded file.
        for (uint32_t area : {12u, 13u}) {
            const uint32_t record = 0x80440000 + 0x100 * area, script = record + 0x20, list = record + 0x80;
            mem().u32(kAreaRecords + 4 * area, record).u32(record, list).u32(record + 0xC, script);
            mem().u32(record + 4, kResourceListOffset).u16(record + 8, kResourceListFile);
            const uint16_t words[] = {3, static_cast<uint16_t>(area), 0, 5, 14, 1, 18, 10, 2000, 0xFFFF};
            for (uint32_t i = 0; i < std::size(words); ++i) mem().u16(script + 2 * i, words[i]);
            for (uint32_t i = 0; i < 3; ++i) {
                const uint32_t r = list + 0x20 * i;
                mem().u16(r, 1).u16(r + 2, static_cast<uint16_t>(area)).u16(r + 4, 9);
                mem().u16(r + 0x1C, 0xFFFF).u16(r + 0x1E, 0xFFFF);
            }
            // A start record (no area-event group), spawned by the area's start.
            mem().u16(list + 0x60, 1).u16(list + 0x62, kStartKind).u16(list + 0x64, 9);
            mem().u16(list + 0x7C, 1).u16(list + 0x7E, 0);
            mem().u16(list + 0x80, 0);
        }
        mem().u32(kSpawnTemplates + 4, 0x80450000).words(0x80450000, {0x53504157, 4, 0, 0, 0});
        for (uint32_t t : {0x80163704u, 0x80164EA0u, 0x80164EB4u, 0x80044434u, 0x800447F0u, 0x80044220u,
                           0x80183320u})
            mem().words(t, {t, 4, 0, 0, 0});
        mem().words(0x80164E58, {0x41524541, 4, 0, vram::game_state_reset, 0});
        mem().u16(kAreaToScene + 2 * 12, 1).u16(kAreaToScene + 2 * 13, 1);
        std::vector<gametest::FileSpec> files(143, gametest::FileSpec{{}, 0});
        for (uint32_t f : kFiles) files[f - 1] = {file_bytes(f), kFileSize};
        gametest::make_dump(mem(), rom(), files);
        screens = &fake(callee::area_group_screen_run);
    }

    // Each file's bytes: its number, and in the file that holds the areas' second
    // spawn list two records (kind 0x4F) and the list's end.
    static std::vector<uint8_t> file_bytes(uint32_t f) {
        std::vector<uint8_t> b(kFileSize, static_cast<uint8_t>(f));
        if (f != kResourceListFile) return b;
        // A start record (no area-event group), two records of every group, the end.
        for (uint32_t i = 0; i < 4; ++i) {
            const uint32_t r = kResourceListOffset + 0x20 * i;
            std::fill(b.begin() + r, b.begin() + r + 0x20, 0);
            if (i == 3) continue;
            const uint8_t words[] = {0, 1, 0, static_cast<uint8_t>(i == 0 ? 0x53 : 0x4F), 0, 9};
            std::copy(std::begin(words), std::end(words), b.begin() + r);
            b[r + 0x1C] = b[r + 0x1D] = 0xFF;
            if (i != 0) b[r + 0x1E] = b[r + 0x1F] = 0xFF;
        }
        return b;
    }
    // The spawned objects of the second list: their records lie in the resident file.
    int spawned_from_resource() {
        const uint32_t base = run(vram::resource_address, kResourceListFile);
        int n = 0;
        for (uint32_t k : children(area_object())) {
            const uint32_t r = mem().u32(k + 0x38);
            n += mem().u32(k + 0x10) == 0x53504157 && r >= base + kResourceListOffset && r < base + kFileSize;
        }
        return n;
    }

    int count_kind(uint16_t kind) {
        int n = 0;
        for (uint32_t k : children(area_object())) n += mem().u16(k + 0x36) == kind;
        return n;
    }

    // One frame: last frame's request flags, then the object pass; the player
    // object gets its part once it exists.
    void frame() {
        run(vram::frame_request_flags_step);
        run(vram::objects_run);
        const uint32_t player = mem().u32(gs(gs::player_object));
        if (player != 0 && mem().u32(player + 0x24) == 0) mem().u32(player + 0x24, kPlayerPart);
    }
    // The area object (the mode object word is also the object pass's cursor,
    // so it is found by its type).
    uint32_t area_object() { return run(vram::object_find, 0x41524541); }
    uint32_t mode_state() { return mem().u32(area_object() + 0x1C); }
    // Frames until the area object runs; the count.
    int frames_to_running() {
        for (int n = 1; n <= 20; ++n) {
            frame();
            if (area_object() != 0 && mode_state() == vram::main_run) return n;
        }
        return -1;
    }
    gametest::Fake* screens = nullptr;
};

TEST_F(AreaChangeEndToEnd, EnterRunLeaveAndEnterTheNextArea) {
    mem().u16(gs(gs::area_number), 12).u8(gs(gs::transition_type), 5).u16(gs(gs::area_flags), 1);
    mem().fill(0x801BED38, 8 * 64, 0x77);  // the area records, cleared for the group screen
    const uint32_t starter = run(vram::object_create, object_template(1, 0x53545254, 5, 0, vram::start_area));
    ASSERT_NE(starter, 0u);
    const int first = frames_to_running();
    ASSERT_GT(first, 0) << "area 12 never ran";
    EXPECT_EQ(std::bit_cast<float>(mem().u32(gs(gs::entry_x))), 12.0f);
    EXPECT_EQ(mem().u16(gs(gs::entry_number)), 1u);
    EXPECT_EQ(mem().u32(gs(gs::player_root_part)), kPlayerPart);
    EXPECT_NE(mem().u32(gs(gs::camera_object)), 0u);
    EXPECT_EQ(mem().u32(gs(gs::camera_object_copy)), mem().u32(gs(gs::camera_object)));
    EXPECT_NE(run(vram::object_find, 0x53504157), 0u) << "spawned objects";
    EXPECT_EQ(mem().u16(gs(gs::spawn_count)), 1u + 7u)
        << "from the reset's 1: four records of the data list, three of the file's";
    EXPECT_EQ(spawned_from_resource(), 3);
    EXPECT_EQ(count_kind(kStartKind), 1) << "the start record of the data list";
    EXPECT_EQ(count_kind(0x53), 1) << "the start record of the file's list";
    EXPECT_EQ(screens->count(), 1u) << "area 12 is in group 1";
    const uint32_t area12 = area_object();
    // The code set at its start from the dump, the load pointer after it, the
    // scene's files resident, the area records and the entry table cleared.
    EXPECT_EQ(mem().bytes(kCodeSet, kFileSize), std::vector<uint8_t>(kFileSize, 9));
    EXPECT_EQ(mem().bytes(kCodeSet + kFileSize, kFileSize), std::vector<uint8_t>(kFileSize, 10));
    EXPECT_EQ(mem().u32(kLoadPointer), kCodeSet + 2 * kFileSize);
    for (uint32_t f : {115u, 118u, 126u, 143u}) {
        ASSERT_NE(run(vram::resource_find, f), 0xFFFFFFFFu) << "file " << f;
        EXPECT_EQ(mem().bytes(run(vram::resource_address, f), kFileSize), file_bytes(f));
    }
    EXPECT_EQ(mem().bytes(0x801BED38, 8 * 64), std::vector<uint8_t>(8 * 64, 0));
    EXPECT_EQ(mem().u8(0x80175D78), 0xFFu) << "the entry table";

    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(mode_state(), vram::main_run);
    EXPECT_EQ(mem().u8(gs(gs::area_phase)), 8u);

    // A change to area 13 with no effects: the dispatcher, start_area, the next area.
    ASSERT_EQ(run_args(vram::func_8012FE50_1028620, {5, 13, 0, 0, 0}), 1u);
    mem().u32(gs(gs::player_object), 0);
    const int second = frames_to_running();
    ASSERT_GT(second, 0) << "area 13 never ran";
    EXPECT_EQ(mem().u16(gs(gs::area_number)), 13u);
    EXPECT_EQ(std::bit_cast<float>(mem().u32(gs(gs::entry_x))), 13.0f);
    EXPECT_EQ(mem().u8(gs(gs::change_pending)), 0u);
    EXPECT_EQ(mem().u16(gs(gs::spawn_count)), 1u + 7u) << "the reset started the count again";
    EXPECT_EQ(spawned_from_resource(), 3);
    EXPECT_EQ(run(vram::object_find, 0x53545254), 0u) << "the starter went with the first objects_init";
    (void)area12;
}

}  // namespace

namespace {

// The leaving effects: the screen fades and the transition objects run frame by
// frame through the object pass until the exit wait hands over, then the next
// area starts with its objects from both lists.
class LeavingEffects : public AreaChangeEndToEnd {
protected:
    static constexpr uint32_t kSlide = 0x534C4944, kSnap = 0x534E4150, kStrip = 0x53545250, kFade = 0x46414445;

    void SetUp() override {
        AreaChangeEndToEnd::SetUp();
        // The effects' object templates, picture and slot part templates, the
        // screen fade's templates; the part kinds' set-ups are not under test.
        mem().words(0x80178C10, {kSlide, 4, 0, vram::panel_transition_setup, 0});
        mem().words(0x80178CB4, {kSnap, 4, 0, vram::screen_snapshot_start, 0});
        mem().words(0x80178CC8, {kStrip, 4, 0, vram::strip_transition_setup, 0});
        mem().words(0x80164F40, {0x50494354, 1, 0x8000000C, 0});
        mem().words(0x80178C94, {0x484F4C44, 1, 0x80000006, 0});
        mem().words(0x80178CA4, {0x53485244, 1, 0x80000006, 0});
        mem().words(0x80163CA4, {0x534C4F54, 1, 0x80000006, 0});
        mem().words(0x800448E0, {kFade, 0x100, 0, vram::screen_fade_init_state, 0});
        mem().words(0x800448F4, {0x0F, 0x7FFFFFFF, 0x1234000D, 0});
        for (uint32_t k : {6u, 12u, 13u}) fake(game::kernel::kPartKinds[k].setup);
        fake(vram::set_part_animation);
        fake(vram::high_resolution_option_set).returns({0});
        fake(vram::is_high_resolution).returns({0});
        for (uint32_t a = 0x8018D754; a <= 0x8018D778; a += 4) mem().f32(a, 1.0f);
        mem().u32(0x8018D760, 0x3FF80000).u32(0x8018D764, 0);
        mem().u32(0x8005CD48, 0);
    }
    // Frames with the main loop's parity flip, counting those with an object of `type`.
    void frame_flipping() {
        frame();
        mem().u16(0x8008934C, static_cast<uint16_t>(mem().u16(0x8008934C) ^ 1));
    }
};

TEST_F(LeavingEffects, EachSelectorRunsItsObjectsToTheirEndAndTheNextAreaStarts) {
    mem().u16(gs(gs::area_number), 12).u8(gs(gs::transition_type), 5).u16(gs(gs::area_flags), 1);
    run(vram::object_create, object_template(1, 0x53545254, 5, 0, vram::start_area));
    ASSERT_GT(frames_to_running(), 0);
    struct Case {
        uint8_t selector;
        uint32_t type;        // the effect's objects (0: none)
        int wait;       // frames of the exit wait
    } cases[] = {
        {1, kFade, 19},   // the fade's set-up, 15 frames rising, the frame at full colour, the hold
        {2, kFade, 19},
        {3, kSlide, 39},  // set-up, start, 36 steps, end
        {4, kSnap, 2},    // start, then the hold ending (the boot segment's word is 0)
        {5, kStrip, 2},
        {6, 0, 0},        // no effect: the dispatcher at once
    };
    uint16_t area = 12;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.selector));
        mem().u32(gs(gs::slot_owner), mem().u32(gs(gs::camera_object)));
        area = area == 12 ? 13 : 12;
        ASSERT_EQ(run_args(vram::func_8012FE50_1028620, {5, area, 0, c.selector, 0}), 1u);
        int waited = 0, with_objects = 0, max_objects = 0;
        bool ran = false;
        uint16_t hold = 0xFFFF;
        for (int f = 0; f < 200 && !ran; ++f) {
            const uint32_t before = area_object() != 0 ? mode_state() : 0;
            frame_flipping();
            if (before == vram::main_exit_wait || (before == vram::main_run && c.selector == 6)) {
                if (before == vram::main_exit_wait) ++waited;
                hold = mem().u16(0x80089354);
            }
            int n = 0;
            if (c.type != 0)
                for (uint32_t p : {mem().u32(gs(gs::parent_class346)), mem().u32(gs(gs::parent_area))})
                    if (p != 0)
                        for (uint32_t k : children(p)) n += mem().u32(k + 0x10) == c.type;
            if (c.type == kFade) n = run(vram::object_find, kFade) != 0;
            with_objects += n != 0;
            max_objects = std::max(max_objects, n);
            ran = area_object() != 0 && mode_state() == vram::main_run && mem().u16(gs(gs::area_number)) == area &&
                  mem().u8(gs(gs::change_pending)) == 0;
        }
        ASSERT_TRUE(ran) << "the next area never ran";
        EXPECT_EQ(waited, c.wait);
        if (c.type != 0) {
            EXPECT_GT(with_objects, 0) << "the effect's objects ran";
            EXPECT_EQ(max_objects, c.type == kSlide ? 5 : c.type == kFade ? 1 : 2);
        }
        EXPECT_EQ(hold, 2u) << "the last picture is held while the next area is made";
        EXPECT_EQ(count_kind(kStartKind), 1) << "the next area's start records";
        EXPECT_EQ(count_kind(0x53), 1);
        EXPECT_EQ(spawned_from_resource(), 3);
    }
}

}  // namespace
