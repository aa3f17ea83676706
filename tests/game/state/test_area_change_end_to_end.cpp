// An area entered, run and left, frame by frame through the object pass:
// start_area, the area object's set-up script, standard objects and spawn
// records, the wait for the player, the running state, an area-change request
// and the next area. The scene's code files, the area-group screen's file and
// the scene's preloaded files come from a synthetic dump; the game-state reset,
// the demo script lookup, the field actors' save and restore and the frame input
// step are the real ones; fakes stand only where code is not written yet (the
// area-group screen).
#include <algorithm>
#include <cmath>

#include "game/kernel/part_kinds.h"
#include "game/records/kernel_records.h"
#include "game/state/main_callees.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "game/vram/splash_module.h"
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
        screens = &fake(game::splash_module::vram::area_records_load_group);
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

namespace {

// Placed objects in a synthetic area: area 14's spawn list places a spinning
// decoration and a trigger zone (the two placed-object kinds' set-ups), a
// sliding door (the flag marker), a talker and a burst emitter; the area is
// entered through start_area and run frame by frame by the object pass. The
// player (a stand-in record the test moves, walking where the talker asks)
// walks into the zone, the door opens on its flag and closes when it is
// cleared, the talker starts its message through the message system, the
// frame's draw pass puts the shown parts in the display list, and the
// emitter's particles fade and go.
class PlacedArea : public AreaChangeEndToEnd {
protected:
    static constexpr uint32_t kRecord = 0x80441400, kScript = kRecord + 0x20, kList = 0x80442000;
    static constexpr uint32_t kPlayerRec = 0x80460100, kMessage = 0x80445000;
    static constexpr uint16_t kZoneFlag = 40, kEmitterFlag = 41;
    static constexpr uint32_t kDecoration = 0x504C4430, kZone = 0x504C4431, kDoor = 0x504C4432, kTalker = 0x504C4433,
                              kEmitter = 0x504C4434;

    void SetUp() override {
        AreaChangeEndToEnd::SetUp();
        mem().u32(kAreaRecords + 4 * 14, kRecord).u32(kRecord, kList).u32(kRecord + 0xC, kScript);
        mem().u32(kRecord + 4, 0).u16(kRecord + 8, 0);
        const uint16_t words[] = {3, 14, 0, 5, 14, 1, 18, 10, 2000, 0xFFFF};
        for (uint32_t i = 0; i < std::size(words); ++i) mem().u16(kScript + 2 * i, words[i]);
        mem().u16(kAreaToScene + 2 * 14, 1);
        // The placed objects' templates: their first states.
        const std::pair<uint32_t, uint32_t> templates[] = {{kDecoration, vram::func_80133B00_102C2D0},
                                                           {kZone, vram::func_801359C0_102E190},
                                                           {kDoor, vram::flag_marker_setup},
                                                           {kTalker, vram::func_801359C0_102E190},
                                                           {kEmitter, vram::flag_emitter_dispatch}};
        for (uint32_t n = 0; n < std::size(templates); ++n) {
            const uint32_t t = 0x80450100 + 0x20 * n;
            mem().u32(kSpawnTemplates + 4 * (n + 2), t).words(t, {templates[n].first, 4, 0, templates[n].second, 0});
        }
        // Records 2-6 (x, y, z in tenths, heading, then the word +0x10 and the halfwords +0x14..+0x18).
        struct Rec { uint16_t x, z, heading; uint32_t w10; uint16_t h14, h16, h18; };
        const Rec recs[] = {
            {0, 0, 0, 0x05000200, 0, 100, 0},                           // decoration: variant 5, heading +100 a frame
            {500, 0, 0, 0x00000003, kZoneFlag, 0, 0},                   // zone: radius 3 x 10 at x 50
            {1000, 0, 0, 0x00031400, kZoneFlag, 0, 0},                  // door: 4 frames at 2 units
            {static_cast<uint16_t>(-300), 0, 0, 0x02140000, 0, 0, 0},   // talker (table message 0), radius 20
            {0, 2000, 0, (uint32_t{kEmitterFlag} << 16) | 3, 0, 0, 0},  // emitter: the first burst emitter
        };
        for (uint32_t i = 0; i < std::size(recs); ++i) {
            const uint32_t r = kList + 0x20 * i;
            mem().fill(r, 0x20, 0).u16(r, static_cast<uint16_t>(i + 2)).u16(r + 2, 0).u16(r + 4, 9);
            mem().u16(r + 6, recs[i].x).u16(r + 0xA, recs[i].z).u16(r + 0xC, recs[i].heading);
            mem().u32(r + 0x10, recs[i].w10).u16(r + 0x14, recs[i].h14).u16(r + 0x16, recs[i].h16).u16(r + 0x18, recs[i].h18);
            mem().u16(r + 0x1C, 1).u16(r + 0x1E, 0);
        }
        mem().fill(kList + 0x20 * std::size(recs), 0x20, 0);
        // The compact part template (part kind 12) and its set-up, which shows the
        // part and clears its record; the particles' template and type rows.
        mem().words(0x80164F40, {0x50494354, 1, 0x8000000C, 0});
        fake(game::kernel::kPartKinds[12].setup).does([](uint8_t* r, vuderu_context* c) {
            const uint32_t part = static_cast<uint32_t>(c->r4), rec = vuderu::load_u32(r, part + 0x30);
            for (uint32_t i = 0; i < 80; i += 4) vuderu::store_u32(r, rec + i, 0);
            vuderu::store_u8(r, part + 0x22, 1);
        });
        for (uint32_t k : {6u, 13u}) fake(game::kernel::kPartKinds[k].setup);
        fake(vram::set_part_animation);
        fake(vram::set_part_animation_own_kind);
        fake(vram::part_mode_display_list).returns({0x80222220});
        mem().words(0x80175C40, {0x50415254, 0x400, 0, vram::param_particle_setup, 0});
        for (uint32_t type : {9u, 10u, 12u, 13u})
            mem().words(0x80175D98 + 28 * type, {0x00000003, 0x00020000, 0, 0, 0x80000500, 0x00060100, 0x0017B3E0});
        // The angle routines stand in for their tables: sine and cosine of 8192 units a turn.
        constexpr double kUnit = 6.283185307179586 / 8192.0;
        fake(vram::angle_sin).does([=](uint8_t*, vuderu_context* c) { c->f0.fl = static_cast<float>(std::sin((c->r4 & 0x1FFF) * kUnit)); });
        fake(vram::angle_cos).does([=](uint8_t*, vuderu_context* c) { c->f0.fl = static_cast<float>(std::cos((c->r4 & 0x1FFF) * kUnit)); });
        fake(vram::angle_atan2).does([=](uint8_t*, vuderu_context* c) {
            c->r2 = static_cast<int64_t>(std::lround(std::atan2(c->f12.fl, c->f14.fl) / kUnit)) & 0x1FFF;
        });
        // The talker's message, and the player's stand-in record far from everything.
        mem().u32(0x8017AC24, kMessage).words(kMessage, {0x00010002, 0xFFFF0000});
        mem().fill(kPlayerRec, 0xB8, 0).u32(kPlayerPart + 0x2C, kPlayerRec);
        player_at(500.0f, 500.0f, 0);
    }
    void player_at(float x, float z, int16_t heading) {
        mem().f32(kPlayerRec + 4, x).f32(kPlayerRec + 8, 0.0f).f32(kPlayerRec + 0xC, z).u16(kPlayerRec + 0x12, static_cast<uint16_t>(heading));
    }
    uint32_t find(uint32_t type) { return run(vram::object_find, type); }
    // One draw pass into a display list of its own; the parts named in it. The
    // first call makes the view part of layer 0x8000 and the kinds' stand-ins.
    std::vector<uint32_t> drawn_parts() {
        constexpr uint32_t kDl = 0x80480000, kMarker = 0x00ABCDEF;
        if (view_ == 0) {
            const uint32_t holder = run(vram::object_create, object_template(30, 0x56494557, 0x100, 0, 0));
            mem().words(0x80450400, {0x56494557, 0xFFFFFFFE, 0x80000001, 0});
            fake(game::kernel::kPartKinds[1].setup);
            view_ = run(vram::part_create, holder, 0x80450400);
            mem().u8(view_ + 0x22, 1);
            for (uint32_t k : {1u, 12u})
                fake(game::kernel::kPartKinds[k].draw).does([](uint8_t* r, vuderu_context* c) {
                    const uint32_t dl = vuderu::load_u32(r, game::kernel::kDisplayListPtr);
                    vuderu::store_u32(r, dl, kMarker);
                    vuderu::store_u32(r, dl + 4, static_cast<uint32_t>(c->r4));
                    vuderu::store_u32(r, game::kernel::kDisplayListPtr, dl + 8);
                });
            fake(vram::frame_color_image_set);
            mem().u16(game::kernel::kNoDepthClear, 1).u16(game::kernel::kNoColorClear, 1).u16(game::kernel::kNoLayers, 0);
        }
        mem().fill(kDl, 0x1000, 0).u32(game::kernel::kDisplayListPtr, kDl);
        run(vram::parts_draw);
        std::vector<uint32_t> out;
        for (uint32_t a = kDl; a < mem().u32(game::kernel::kDisplayListPtr); a += 8)
            if (mem().u32(a) == kMarker) out.push_back(mem().u32(a + 4));
        return out;
    }
    uint32_t view_ = 0;
    uint32_t state_of(uint32_t type) { return mem().u32(find(type) + 0x1C); }
    uint32_t compact(uint32_t type) { return mem().u32(mem().u32(find(type) + 0x24) + 0x30); }
    float x_of(uint32_t type) { return std::bit_cast<float>(mem().u32(compact(type) + 4)); }
    int particles() {
        int n = 0;
        for (uint32_t o : children(mem().u32(gs(gs::parent_class346)))) n += mem().u8(o + 0x34) == 4;
        return n;
    }
};

TEST_F(PlacedArea, ObjectsPlacedFromTheSpawnListRunFrameByFrame) {
    mem().u16(gs(gs::area_number), 14).u8(gs(gs::transition_type), 5).u16(gs(gs::area_flags), 1);
    mem().u32(gs(gs::class4_limit), 60);
    run(vram::clear_event_flags);
    run(vram::object_create, object_template(1, 0x53545254, 5, 0, vram::start_area));
    ASSERT_GT(frames_to_running(), 0) << "area 14 never ran";
    for (uint32_t t : {kDecoration, kZone, kDoor, kTalker, kEmitter}) ASSERT_NE(find(t), 0u) << std::hex << t;
    frame();
    // The set-ups have run: each object in its per-frame state.
    EXPECT_EQ(state_of(kDecoration), vram::placed_spin_and_tint);
    EXPECT_EQ(state_of(kZone), vram::trigger_zone_wait);
    EXPECT_EQ(state_of(kDoor), vram::flag_marker_wait_set);
    EXPECT_EQ(state_of(kTalker), vram::talker_c_wait);
    EXPECT_EQ(state_of(kEmitter), vram::flag_emitter_dispatch);
    EXPECT_EQ(x_of(kZone), 50.0f);
    EXPECT_EQ(x_of(kDoor), 100.0f);

    // The decoration turns 100 units a frame.
    const uint16_t h0 = mem().u16(compact(kDecoration) + 0x12);
    for (int f = 0; f < 3; ++f) frame();
    EXPECT_EQ(mem().u16(compact(kDecoration) + 0x12), static_cast<uint16_t>(h0 + 300));

    // The player walks into the zone: its flag is set once, the door slides 4 frames x 2 units.
    player_at(45.0f, 0.0f, 0);
    frame();
    EXPECT_NE(run(vram::event_flag_test, kZoneFlag), 0u);
    EXPECT_EQ(state_of(kZone), vram::idle_state_routine_3);
    player_at(500.0f, 500.0f, 0);
    for (int f = 0; f < 7; ++f) frame();
    EXPECT_EQ(x_of(kDoor), 108.0f);
    EXPECT_EQ(state_of(kDoor), vram::flag_marker_wait_clear);
    run(vram::event_flag_clear, kZoneFlag);
    for (int f = 0; f < 7; ++f) frame();
    EXPECT_EQ(x_of(kDoor), 100.0f);
    EXPECT_EQ(state_of(kDoor), vram::flag_marker_wait_set);

    // The player stands in front of the talker, facing it: the talker asks for the
    // walk, the stand-in walks there, and the message starts.
    player_at(-30.0f, 15.0f, 4096);
    frame();
    ASSERT_EQ(state_of(kTalker), vram::talker_c_approach);
    EXPECT_EQ(mem().u16(gs(gs::handoff_request)), 5u);
    EXPECT_EQ(mem().u16(gs(gs::field_mode)), 1u) << "the talker claimed the field control";
    const float tx = std::bit_cast<float>(mem().u32(gs(gs::entry_x))), tz = std::bit_cast<float>(mem().u32(gs(gs::entry_z)));
    EXPECT_EQ(tx, -30.0f);
    EXPECT_EQ(tz, 20.0f);
    player_at(tx, tz - 1.0f, 4096);  // the stand-in stops just inside the talk radius
    mem().u16(gs(gs::walk_done), 1);
    frame();
    EXPECT_EQ(state_of(kTalker), vram::talker_c_read);
    EXPECT_EQ(mem().u32(0x8008EE78), kMessage) << "the message system shows the table's message";
    // The message is closed; the player walks away and the talker waits again.
    mem().u32(0x8008EE78, 0);
    player_at(500.0f, 500.0f, 0);
    frame();
    EXPECT_EQ(mem().u16(gs(gs::handoff_step)), 2u);
    EXPECT_EQ(state_of(kTalker), vram::talker_c_wait);

    // The frame's draw pass under a view of the placed parts' layer: the kinds'
    // draw routines stand in, each writing its part's address into the frame's
    // display list. The decoration and the door are drawn; the zone's and the
    // talker's parts are hidden.
    const std::vector<uint32_t> drawn = drawn_parts();
    const auto has = [&](uint32_t type) {
        return std::find(drawn.begin(), drawn.end(), mem().u32(find(type) + 0x24)) != drawn.end();
    };
    EXPECT_TRUE(has(kDecoration));
    EXPECT_TRUE(has(kDoor));
    EXPECT_FALSE(has(kZone));
    EXPECT_FALSE(has(kTalker));

    // The emitter's flag: particles every third frame (their alpha rising by 8 a
    // frame); once it is cleared the emitter idles, and the particles go when
    // their frame sequences end (the sequences are stood in for: the test marks
    // their end).
    run(vram::event_flag_set, kEmitterFlag);
    int most = 0;
    for (int f = 0; f < 30; ++f) frame(), most = std::max(most, particles());
    EXPECT_EQ(state_of(kEmitter), vram::flag_emitter_burst_a);
    EXPECT_GE(most, 5) << "the area fills with particles";
    run(vram::event_flag_clear, kEmitterFlag);
    frame();
    EXPECT_EQ(state_of(kEmitter), vram::idle_state_routine_6);
    bool bright = false;
    for (uint32_t o : children(mem().u32(gs(gs::parent_class346))))
        if (mem().u8(o + 0x34) == 4 && mem().u32(o + 0x24) != 0)
            bright |= mem().u8(mem().u32(mem().u32(o + 0x24) + 0x30) + 0x4B) == 255;
    EXPECT_TRUE(bright) << "the first particles have risen to full alpha";
    const int left = particles();
    for (int k = 0; k < 2; ++k) {  // the newest one is set up first
        for (uint32_t o : children(mem().u32(gs(gs::parent_class346))))
            if (mem().u8(o + 0x34) == 4) mem().u32(o + 0x30, mem().u32(o + 0x30) | 0x20);
        frame();
    }
    EXPECT_GT(left, 0);
    EXPECT_EQ(particles(), 0) << "the particles went at their sequences' end";
}

}  // namespace
