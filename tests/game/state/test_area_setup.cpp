// The area object's set-up and wait states on fixture areas: the scene's
// standard objects, the spawn records and their masks, the wait for the
// player, the placing of parts, and a spawn that cannot be made.
#include <algorithm>
#include <vector>

#include "game/state/main_callees.h"
#include "game/vram/shared.h"
#include "tests/game/main_fixture.h"

namespace {

using namespace game;

// Table of area record addresses, one word for each area number. Area 12 uses the word at
// 0x80175490 + 48 = 0x801754C0, which SetUp points at kRecord.
constexpr uint32_t kSetupAreaRecords = 0x80175490;
// Table of template addresses indexed by a spawn record's first halfword, so number 2 is read at
// offset 8.
constexpr uint32_t kSetupSpawnTemplates = 0x801760BC;
// Base of the words handed to a state as its second argument. The placing test stores its part at
// offset 8, which is index 2 of this table.
constexpr uint32_t kGathered = 0x8008DA88;
constexpr uint32_t kArea = 12;
// Scratch addresses for the area record, its spawn list and its script. The record holds the list
// address at +0, the resource offset word at +4, the resource number at +8 and the script address
// at +0xC.
constexpr uint32_t kRecord = 0x80410000, kList = 0x80411000, kScript = 0x80412000;

// Builds an area object that sits in its set-up state, with one area record, two spawn templates
// and fakes for the calls that would leave the state machine. Tests write scene and spawn data
// into emulated memory, then call frame() to run whichever state the object is in.
class AreaSetup : public gametest::MainTest {
protected:
    void SetUp() override {
        // The object pools must exist before the first object_create, which is on the next line.
        init_objects(120, 60, 8, 40, 40);
        area_object = run(vram::object_create, object_template(1, 0x41524541, 5, 0, vram::area_setup_state));
        mem().u32(kSetupAreaRecords + 4 * kArea, kRecord).u32(kRecord, kList).u32(kRecord + 0xC, kScript);
        // With a script of just 0xFFFF the set-up does not wait on it and goes on to build the
        // scene in the same frame.
        mem().u16(kScript, 0xFFFF);
        // Area flags of 1 let a spawn record through when its flags mask has bit 0: masks 1 and 3
        // pass, mask 2 does not.
        mem().u16(gs(gs::area_number), kArea).u16(gs(gs::area_flags), 1);
        // Every template the scenes name: type word = its address.
        for (uint32_t t : {0x80163704u, 0x80164EA0u, 0x80164EB4u, 0x80164EC8u, 0x80164DCCu, 0x80044434u,
                           0x800447F0u, 0x80044220u, 0x80044090u, 0x80183320u, 0x802170F8u, 0x80217138u,
                           0x801E0B80u, 0x8023C250u, 0x8017BDE0u, 0x8017BDB8u})
            mem().words(t, {t, 4, 0, 0, 0});
        // Spawn templates 1 and 2.
        for (uint32_t n : {1u, 2u}) {
            // The templates lie at 0x80413020 and 0x80413040. Their type words 0x53500001 and
            // 0x53500002 are unique, so object_find can tell which record made an object.
            const uint32_t t = 0x80413000 + 0x20 * n;
            mem().u32(kSetupSpawnTemplates + 4 * n, t).words(t, {0x53500000 + n, 4, 0, 0, 0});
        }
        demo = &fake(vram::demo_script_load);
        slots = &fake(vram::clear_actor_slots);
        records_pass = &fake(vram::restore_field_actors);
        // The default result 0 means no entry effect, so the wait ends in main_run. A test that
        // wants the entry wait returns 1 instead.
        entry_effect = &fake(vram::area_entry_effect_start).returns({0});
    }
    // Writes record i of the list, 0x20 bytes apart: template number, kind, class, three
    // coordinates in tenths, a heading and the two masks. Bytes 0x0E to 0x1B are left as they
    // were.
    void spawn_record(uint32_t i, uint16_t n, uint16_t kind, uint16_t cls, std::array<int16_t, 4> pos,
                      uint16_t flags_mask, uint16_t entry_mask) {
        const uint32_t r = kList + 0x20 * i;
        mem().u16(r, n).u16(r + 2, kind).u16(r + 4, cls);
        for (uint32_t k = 0; k < 4; ++k) mem().u16(r + 6 + 2 * k, static_cast<uint16_t>(pos[k]));
        mem().u16(r + 0x1C, flags_mask).u16(r + 0x1E, entry_mask);
    }
    // A template number of 0 ends the list, so the record after the last one needs just this
    // halfword.
    void end_list(uint32_t i) { mem().u16(kList + 0x20 * i, 0); }
    uint32_t state() { return mem().u32(area_object + 0x1C); }
    // The state word is read again on each call, so a state change made in one frame decides which
    // function the next frame runs.
    void frame() { run(state(), area_object, kGathered); }
    // Collects the type word of each child. For the standard objects this equals the template
    // address, because SetUp writes each template's own address as its type.
    std::vector<uint32_t> kid_types() {
        std::vector<uint32_t> v;
        for (uint32_t k : children(area_object)) v.push_back(mem().u32(k + 0x10));
        return v;
    }
    // Follows a game-state slot to its object and gives the type word. The slot must hold an
    // object address, since 0 is not checked here.
    uint32_t field(uint32_t offset) { return mem().u32(mem().u32(gs(offset)) + 0x10); }

    uint32_t area_object = 0;
    gametest::Fake *demo = nullptr, *slots = nullptr, *records_pass = nullptr, *entry_effect = nullptr;
};

// The game-state reset by load mode: the scene's files at once unless mode 1,
// the streamed loader's budget for modes 1 and 2; each mode clears the second
// flag array (not the first) and the entry table and goes on to the set-up state.
TEST_F(AreaSetup, ResetClearsTheAreaFlagsAndStartsItsFilesByLoadMode) {
    constexpr uint32_t kFlags1 = event_flags::kFirst, kFlags2 = event_flags::kSecond, kFlags3 = event_flags::kThird;
    constexpr uint32_t kEntryTable = 0x80175D78, kEntryCount = 0x80175D94;
    constexpr uint32_t kAsync = 0x8008D550, kBudget = 0x8008D57C;
    struct Case {
        uint8_t mode;
        std::size_t preloads;
        uint8_t async;
        uint32_t budget;
    };
    // Budgets are compared only in the rows with async 1. Mode 2 both preloads the files and
    // starts the streamed loader, with 0xFFFFFFFF as its budget.
    for (const Case& c : {Case{0, 1, 0, 0}, Case{1, 0, 1, 0x3000}, Case{2, 1, 1, 0xFFFFFFFF}, Case{3, 1, 0, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // The fake is set again in each round because the expected counts 1, 0, 1, 1 are for one
        // round each, not running totals.
        gametest::Fake& preload = fake(vram::preload_scene_files);
        mem().u8(kAsync, 0).u32(kBudget, 0x1234).u8(gs(gs::load_mode), c.mode).u16(gs(gs::scene_id), 17);
        // Each array gets its own pattern, so a clear that hits the wrong one shows. The entry
        // table is 7 entries of 4 bytes, and 0x80175D78 + 28 is where the count byte lies.
        mem().fill(kFlags1, 100, 0x5A).fill(kFlags3, 100, 0x5B).fill(kFlags2, 100, 0xA5).fill(kEntryTable, 28, 3).u8(kEntryCount, 7);
        const uint32_t first = run(vram::object_create, object_template(2, 0x46495253, 5, 0, vram::game_state_reset));
        ASSERT_NE(first, 0u);
        run(vram::game_state_reset, first);
        EXPECT_EQ(mem().u32(first + 0x1C), vram::area_setup_state);
        EXPECT_EQ(mem().bytes(kFlags2, 100), std::vector<uint8_t>(100, 0));
        EXPECT_EQ(mem().u8(kFlags1 + 99), 0x5A) << "only the second array";
        EXPECT_EQ(mem().u8(kFlags3), 0x5B) << "only the second array";
        // An entry is emptied by 0xFF in its first byte; the other three bytes are not checked.
        for (uint32_t i = 0; i < 7; ++i) EXPECT_EQ(mem().u8(kEntryTable + 4 * i), 0xFF);
        EXPECT_EQ(mem().u8(kEntryCount), 0u);
        ASSERT_EQ(preload.count(), c.preloads);
        if (c.preloads != 0) {
            EXPECT_EQ(preload.calls()[0].a[0], 17u);
        }
        EXPECT_EQ(mem().u8(kAsync), c.async);
        if (c.async != 0) {
            EXPECT_EQ(mem().u32(kBudget), c.budget);
        }
        run(vram::object_destroy, first);
    }
}

TEST_F(AreaSetup, FieldSceneBuildsItsObjectsSpawnsItsRecordsAndWaitsForThePlayer) {
    // Starting the counter at 0xFF makes the second spawn cross a byte boundary: the objects get
    // 0xFF and 0x100, and the counter ends at 0x101.
    mem().u16(gs(gs::scene_id), 1).u16(gs(gs::pending_entry), 2).u16(gs(gs::spawn_count), 0xFF);
    spawn_record(0, 1, 77, 8, {15, -20, 3, 0x400}, 1, 2);     // spawned
    spawn_record(1, 2, 78, 9, {0, 0, 0, 0}, 2, 2);            // area flags: skipped
    spawn_record(2, 2, 79, 9, {0, 0, 0, 0}, 1, 4);            // entry mask: skipped
    // Number 0xFFFF skips one record without ending the list, as the spawn from record 4 shows.
    spawn_record(3, 0xFFFF, 80, 9, {0, 0, 0, 0}, 1, 2);       // empty record
    // Masks of 3 match by a shared bit, not by equality: the area flags are 1 and the entry is 2.
    spawn_record(4, 2, 81, 10, {0, 0, 0, 0}, 3, 3);           // spawned
    end_list(5);
    frame();
    // The pending entry becomes the current one and is then cleared, so it is used once.
    EXPECT_EQ(mem().u16(gs(gs::entry_number)), 2u);
    EXPECT_EQ(mem().u16(gs(gs::pending_entry)), 0u);
    EXPECT_EQ(demo->count(), 1u);
    EXPECT_EQ(slots->count(), 0u);
    EXPECT_EQ(mem().u32(gs(gs::parent_area)), area_object);
    EXPECT_EQ(field(gs::camera_object), 0x80163704u);
    EXPECT_EQ(field(gs::parent_class346), 0x80164EA0u);
    // In a field scene these four slots all lead to an object of the same type, the player's.
    for (uint32_t f : {gs::parent_class1, gs::parent_class27, gs::parent_class0, gs::player_object})
        EXPECT_EQ(field(f), 0x80164EB4u);
    const auto types = kid_types();
    // The spawned objects are children of the area object too (class 8 and up).
    ASSERT_EQ(types.size(), 9u);
    EXPECT_EQ(mem().u16(gs(0x1114)), 2u);
    EXPECT_EQ(mem().u8(gs(gs::resource_waited)), 1u);
    EXPECT_EQ(mem().u16(gs(gs::spawn_count)), 0x101u);
    const uint32_t first = run(vram::object_find, 0x53500001), second = run(vram::object_find, 0x53500002);
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    // A spawned object keeps the address of its record at +0x38, its kind at +0x36, the low byte
    // of the spawn counter at +0x35 and its class at +0x34.
    EXPECT_EQ(mem().u32(first + 0x38), kList);
    EXPECT_EQ(mem().u16(first + 0x36), 77u);
    EXPECT_EQ(mem().u8(first + 0x35), 0xFFu);
    EXPECT_EQ(mem().u8(first + 0x34), 8u);
    EXPECT_EQ(mem().u8(second + 0x35), 0x00u) << "the counter's low byte";
    EXPECT_EQ(mem().u16(second + 0x36), 81u);
    EXPECT_EQ(state(), vram::area_wait_player_state);

    // The wait: a file request waited in the last frame.
    // The player state bits are a halfword: the wait bit is its 0x10, and the
    // halfword after it is not touched.
    mem().u8(gs(gs::resource_waited_last), 1).u16(gs(gs::player_state_bits), 0x8001).u16(gs(0xEF2), 0xA5A5);
    frame();
    EXPECT_EQ(mem().u8(gs(gs::area_phase)), 6u);
    EXPECT_EQ(mem().u16(gs(gs::player_state_bits)), 0x8011u);
    EXPECT_EQ(mem().u16(gs(0xEF2)), 0xA5A5u);
    // The player object has no part yet.
    mem().u8(gs(gs::resource_waited_last), 0);
    // With no file wait in the last frame the wait bit is dropped again, but the state stays
    // because the player's word at +0x24 is still 0.
    frame();
    EXPECT_EQ(mem().u16(gs(gs::player_state_bits)), 0x8001u);
    EXPECT_EQ(mem().u16(gs(0xEF2)), 0xA5A5u);
    EXPECT_EQ(mem().u32(gs(gs::player_root_part)), 0u);
    EXPECT_EQ(state(), vram::area_wait_player_state);
    // Parts for the player and the camera: the area runs.
    const uint32_t player = mem().u32(gs(gs::player_object)), camera = mem().u32(gs(gs::camera_object));
    mem().u32(player + 0x24, 0x80430000).u32(camera + 0x24, 0x80430100);
    // These values are nonzero so that the resets made when the area starts can be seen.
    mem().u8(gs(gs::demo_request), 4).u8(gs(gs::level), 2).u16(gs(gs::random_seed), 9).u16(gs(gs::frame_counter), 9);
    mem().u8(gs(gs::change_pending), 1).u16(gs(gs::lighting_mode), 3);
    frame();
    EXPECT_EQ(mem().u32(gs(gs::player_root_part)), 0x80430000u);
    EXPECT_EQ(mem().u32(gs(gs::camera_object_copy)), camera);
    EXPECT_EQ(mem().u32(gs(gs::camera_view_part)), 0x80430100u);
    EXPECT_EQ(mem().u8(gs(gs::demo_mode)), 4u);
    EXPECT_EQ(mem().u16(gs(gs::random_seed)), 0u);
    // The lighting mode 3 has to be copied here before its own field is cleared, as both results
    // are checked after the same frame.
    EXPECT_EQ(mem().u16(gs(0x17A)), 3u);
    EXPECT_EQ(mem().u8(gs(gs::level)), 0u);
    // The count covers all frames so far, so the waiting frames did not restore the field actors.
    EXPECT_EQ(records_pass->count(), 1u);
    EXPECT_EQ(mem().u8(gs(gs::change_pending)), 0u);
    EXPECT_EQ(mem().u16(gs(gs::lighting_mode)), 0u);
    EXPECT_EQ(state(), vram::main_run);
}

// Player and camera words of 0 (their objects not made yet) read as objects
// without parts: no player keeps the wait going, no camera leaves no view part.
TEST_F(AreaSetup, ZeroPlayerOrCameraWordsInTheWait) {
    const uint32_t part = 0x80430000, view = 0x80430100;
    const uint32_t player = run(vram::object_create, object_template(2, 0x504C0000, 5));
    const uint32_t camera = run(vram::object_create, object_template(3, 0x43410000, 5));
    mem().u32(player + 0x24, part).u32(camera + 0x24, view);
    struct Case {
        uint32_t player, camera;
        uint32_t root, view_part, state;
    };
    // In the first row the view part keeps its filler, so the wait stops before it reaches the
    // camera. In the second row 0 is written there and the area still runs.
    const Case cases[] = {{0, camera, 0, 0x5A5A5A5A, vram::area_wait_player_state},
                          {player, 0, part, 0, vram::main_run}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.player << " " << c.camera);
        // The first row leaves the object waiting and the second leaves it in main_run, so state
        // and fillers are set anew. The filler separates a stored 0 from a field that was not
        // written.
        mem().u32(area_object + 0x1C, vram::area_wait_player_state).u32(gs(gs::camera_view_part), 0x5A5A5A5A);
        mem().u32(gs(gs::player_object), c.player).u32(gs(gs::camera_object), c.camera);
        mem().u32(gs(gs::player_root_part), 0x5A5A5A5A);
        frame();
        EXPECT_EQ(mem().u32(gs(gs::player_root_part)), c.root);
        EXPECT_EQ(mem().u32(gs(gs::camera_view_part)), c.view_part);
        EXPECT_EQ(state(), c.state);
    }
}

TEST_F(AreaSetup, AnEntryEffectGoesThroughTheEntryWait) {
    mem().u16(gs(gs::scene_id), 100);
    end_list(0);
    entry_effect->returns({1});
    frame();
    const uint32_t player = mem().u32(gs(gs::player_object));
    // The player has its part already, so what holds the next frame back is the file wait alone.
    mem().u32(player + 0x24, 0x80430000);
    frame();
    EXPECT_EQ(state(), vram::area_wait_player_state) << "the spawn marked a wait for the next frame";
    // Cleared by hand to stand for a frame without a file wait; the third frame can then go on to
    // the entry effect.
    mem().u8(gs(gs::resource_waited_last), 0);
    frame();
    EXPECT_EQ(state(), vram::main_entry_wait);
}

// Each scene's objects, in order.
TEST_F(AreaSetup, StandardObjectsByScene) {
    struct Case {
        uint16_t scene;
        std::vector<uint32_t> types;
        uint8_t camera_kind;
        bool slots;
    };
    // Shared by the plain field scenes, including both ends of the range 100 to 127.
    const std::vector<uint32_t> field = {0x80163704, 0x80164EA0, 0x80164EB4, 0x80044434,
                                         0x800447F0, 0x80044220, 0x80183320};
    const Case cases[] = {
        {1, field, 0, false},   {2, field, 0, false},   {3, field, 0, false},  {6, field, 0, false},
        {7, field, 0, false},   {8, field, 0, false},   {9, field, 0, false},  {16, field, 0, false},
        {17, field, 0, false},  {100, field, 0, false}, {127, field, 0, false},
        {200, {0x80163704, 0x80164EA0, 0x80164EB4, 0x80044434, 0x800447F0, 0x80044220, 0x80044090, 0x80183320}, 0,
         false},
        {4, {0x80164DCC, 0x80163704, 0x80164EA0, 0x80164EC8, 0x802170F8, 0x80217138, 0x801E0B80, 0x80164EB4,
             0x80164EC8, 0x80044434, 0x800447F0, 0x80044220, 0x80044090, 0x80183320}, 2, true},
        {5, {0x80163704, 0x80164EA0, 0x8023C250, 0x802170F8, 0x801E0B80, 0x80164EB4, 0x80164EC8, 0x80044434,
             0x800447F0, 0x80044220, 0x80183320}, 3, true},
        {11, {0x80163704, 0x80164EA0, 0x8023C250, 0x802170F8, 0x801E0B80, 0x80164EB4, 0x80164EC8, 0x80044434,
              0x800447F0, 0x80044220, 0x80183320}, 8, true},
        {10, {0x80163704, 0x80164EA0, 0x8023C250, 0x802170F8, 0x8017BDE0, 0x8017BDB8, 0x80164EB4, 0x80044434,
              0x800447F0, 0x80044220, 0x80183320}, 8, true},
        {15, {0x80163704, 0x80164EA0, 0x802170F8, 0x8023C250, 0x80164EC8, 0x80164EB4, 0x80044434, 0x800447F0,
              0x80044220}, 3, true},
    };
    // An empty spawn list leaves the standard objects as the area object's only children.
    end_list(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // The same area object serves each scene, so the last scene's children are removed and the
        // state is set back before the next frame.
        for (uint32_t k : children(area_object)) run(vram::object_destroy, k);
        mem().u32(area_object + 0x1C, vram::area_setup_state);
        mem().u16(gs(gs::scene_id), c.scene).u8(gs(gs::req_kind), 0).u8(gs(gs::resource_waited_last), 0);
        // The fake counts across the whole loop, so each scene is judged by the difference.
        const size_t slots_before = slots->count();
        frame();
        auto types = kid_types();
        std::vector<uint32_t> want = c.types;
        // Both lists are sorted, so the comparison is about which types exist and how many of
        // each. Scene 4, for example, must have 0x80164EC8 twice.
        std::sort(types.begin(), types.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(types, want);
        EXPECT_EQ(mem().u8(gs(gs::req_kind)), c.camera_kind);
        EXPECT_EQ(slots->count() - slots_before, c.slots ? 1u : 0u);
        EXPECT_EQ(state(), vram::area_wait_player_state);
    }
}

// Scene 10's opponents: kinds from the overrides, else 41 and 284.
TEST_F(AreaSetup, SceneTenOpponentKinds) {
    // An override of 0 means none, so the first kind falls back to 41. The second override, 300,
    // replaces 284.
    mem().u16(gs(gs::scene_id), 10).u16(0x8017DD8C, 0).u16(0x8017DD8E, 300);
    end_list(0);
    frame();
    EXPECT_EQ(field(gs::parent_class0), 0x8017BDE0u);
    // In this scene the player slot shares its object with the class 0 parent slot.
    EXPECT_EQ(mem().u32(gs(gs::player_object)), mem().u32(gs(gs::parent_class0)));
    EXPECT_EQ(mem().u16(mem().u32(gs(gs::parent_class0)) + 0x36), 41u);
    EXPECT_EQ(mem().u16(mem().u32(gs(gs::parent_class1)) + 0x36), 300u);
    EXPECT_EQ(mem().u8(gs(gs::req_accepted)), 1u);
}

TEST_F(AreaSetup, UnlistedScenesStayInTheSetUpState) {
    // Result 1 means the script is done and the set-up may go on; 0 keeps it waiting.
    auto& script = fake(vram::func_80125968_101E138).returns({1});
    // The numbers sit at the edges of the listed scenes: 99 and 128 lie just outside 100 to 127,
    // and 199 and 201 surround 200.
    for (uint16_t scene : {0, 12, 13, 14, 18, 99, 128, 199, 201}) {
        mem().u16(gs(gs::scene_id), scene);
        frame();
        EXPECT_EQ(state(), vram::area_setup_state) << scene;
        EXPECT_TRUE(children(area_object).empty());
    }
    EXPECT_EQ(script.count(), 9u);
    // A script that waits: nothing else happens.
    script.returns({0});
    mem().u16(gs(gs::scene_id), 1);
    frame();
    // Still nine, one for each earlier frame: the demo script is loaded after the area script has
    // finished, so a waiting script holds it back as well. Scene 1 would otherwise have built its
    // objects.
    EXPECT_EQ(demo->count(), 9u);
    EXPECT_TRUE(children(area_object).empty());
}

// The area record's two lists: the one in the main segment's data, then the
// one at an offset (low 24 bits) inside a resident resource; either may be absent.
TEST_F(AreaSetup, BothSpawnListsOfTheAreaRecord) {
    constexpr uint32_t kResourceBlock = 0x80420000, kOffset = 0x140;
    // The spawn lists are run directly here, without the set-up state that normally fills this
    // slot, and class 8 objects need the parent.
    mem().u32(gs(gs::parent_area), area_object);
    run(vram::resource_table_clear);
    ASSERT_EQ(run(vram::resource_register, 300, kResourceBlock), 0u);
    spawn_record(0, 1, 11, 8, {0, 0, 0, 0}, 1, 1);
    spawn_record(1, 1, 12, 8, {0, 0, 0, 0}, 1, 2);  // entry mask: skipped
    end_list(2);
    // The resource block starts at 0x80420000, so its list is at 0x80420140.
    const uint32_t second = kResourceBlock + kOffset;
    // Written by hand because spawn_record can only write into kList. Template 2 and kinds 21 and
    // 22 set these objects apart from those of the data list.
    for (uint16_t i = 0; i < 2; ++i)
        mem().u16(second + 0x20 * i, 2).u16(second + 0x20 * i + 2, static_cast<uint16_t>(21 + i))
            .u16(second + 0x20 * i + 4, 9).u16(second + 0x20 * i + 0x1C, 1).u16(second + 0x20 * i + 0x1E, 1);
    mem().u16(second + 0x40, 0);
    struct Case {
        uint32_t record, list, offset_word;
        uint16_t resource;
        std::vector<uint16_t> kinds;
    };
    // The top byte of the offset word is dropped: 0x07000140 gives 0x140. A list address, resource
    // number or record address of 0 leaves out that part.
    const Case cases[] = {
        {kRecord, kList, 0x07000000 | kOffset, 300, {11, 21, 22}},  // both, the first list first
        {kRecord, 0, kOffset, 300, {21, 22}},                      // no list in the data
        {kRecord, kList, kOffset, 0, {11}},                        // no resource
        {0, kList, kOffset, 300, {}},                              // no area record
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.list << " " << c.resource);
        for (uint32_t k : children(area_object)) run(vram::object_destroy, k);
        mem().u32(kSetupAreaRecords + 4 * kArea, c.record).u32(kRecord, c.list).u32(kRecord + 4, c.offset_word);
        mem().u16(kRecord + 8, c.resource);
        run(vram::area_spawn_lists_b, kArea, 1);
        std::vector<uint16_t> kinds;
        for (uint32_t k : children(area_object)) kinds.push_back(mem().u16(k + 0x36));
        std::sort(kinds.begin(), kinds.end());
        EXPECT_EQ(kinds, c.kinds);
    }
    // The last case left the area without a record, so it is put back before the order of the two
    // lists is checked.
    mem().u32(kSetupAreaRecords + 4 * kArea, kRecord);
    // Each spawn takes the counter's present value, so the object that carries this one was made
    // first.
    const uint16_t before = mem().u16(gs(gs::spawn_count));
    for (uint32_t k : children(area_object)) run(vram::object_destroy, k);
    mem().u32(kRecord, kList).u32(kRecord + 4, kOffset).u16(kRecord + 8, 300);
    run(vram::area_spawn_lists_b, kArea, 1);
    // Both resource records use template 2. The address check below expects object_find to give
    // the object of the first one.
    const uint32_t from_data = run(vram::object_find, 0x53500001), from_resource = run(vram::object_find, 0x53500002);
    ASSERT_NE(from_resource, 0u);
    EXPECT_EQ(mem().u32(from_data + 0x38), kList);
    EXPECT_EQ(mem().u32(from_resource + 0x38), second) << "the record's address inside the resource";
    EXPECT_EQ(mem().u8(from_data + 0x35), static_cast<uint8_t>(before)) << "the data list spawns first";
}

TEST_F(AreaSetup, PlacingPartsFromRecordsAndArguments) {
    const uint32_t part = 0x80430000, full = 0x80430100, compact = 0x80430200;
    // The part index 2 passed below selects the word at offset 8. A nonzero word at +0x2C of the
    // part makes the full block the target.
    mem().u32(kGathered + 8, part).u32(part + 0x2C, full);
    const uint32_t object = run(vram::object_create, object_template(2, 0x4F000000, 5));
    // Coordinates are stored in tenths, so 15 becomes 1.5 and -20 becomes -2.0. The heading is
    // copied unscaled, and -2 is stored as 0xFFFE.
    spawn_record(0, 1, 0, 8, {15, -20, 3, -2}, 1, 1);
    mem().u32(object + 0x38, kList);
    run(vram::place_part_from_spawn_record, object, 2);
    EXPECT_EQ(std::bit_cast<float>(mem().u32(full + 4)), 1.5f);
    EXPECT_EQ(std::bit_cast<float>(mem().u32(full + 8)), -2.0f);
    EXPECT_EQ(std::bit_cast<float>(mem().u32(full + 12)), static_cast<float>(3.0 / 10.0));
    EXPECT_EQ(mem().u16(full + 0x12), 0xFFFEu);
    // With no full block the compact one at +0x30 is written, at the same offsets for position and
    // heading.
    mem().u32(part + 0x2C, 0).u32(part + 0x30, compact);
    // The first argument is not an object address, so the call must work from the part index
    // alone. The third coordinate is a NaN pattern, which shows any change made by float
    // arithmetic, and the heading keeps its low 16 bits.
    run_args(vram::set_part_position_heading, {0xDEAD, 2, 0x3F800000, 0x40000000, 0x7FC00001, 0x12345678});
    EXPECT_EQ(mem().u32(compact + 4), 0x3F800000u);
    EXPECT_EQ(mem().u32(compact + 12), 0x7FC00001u) << "bits stored as they are";
    EXPECT_EQ(mem().u16(compact + 0x12), 0x5678u);
}

using AreaSetupDeathTest = AreaSetup;
TEST_F(AreaSetupDeathTest, ASpawnThatCannotBeMadeStopsTheGameWithCodeOne) {
    mem().u32(gs(gs::parent_area), 0);  // class 8 has no parent: no object
    spawn_record(0, 1, 0, 8, {0, 0, 0, 0}, 1, 1);
    end_list(1);
    // The halt ends the process, so the call runs in a child process and its exit code and message
    // are matched there.
    EXPECT_EXIT(run(vram::spawn_area_objects_from_list, kList, 1), testing::ExitedWithCode(1),
                "game_halt \\(0x8012C778\\): the game stopped with error code 1");
}

TEST_F(AreaSetupDeathTest, AListWithoutItsEndStopsAtTheEndOfRdram) {
    mem().u32(gs(gs::parent_area), area_object);
    // Two records of 0x20 bytes fit exactly before 0x80800000, the end of 8 MB of RDRAM, so
    // looking for a third one leaves memory.
    const uint32_t tail = 0x807FFFC0;
    // Masks of 0 match nothing, so both records are skipped and the walk reaches the end without
    // making an object.
    for (uint32_t r : {tail, tail + 0x20}) mem().u16(r, 1).u16(r + 0x1C, 0).u16(r + 0x1E, 0);
    EXPECT_DEATH(run(vram::spawn_area_objects_from_list, tail, 1),
                 "spawn_area_objects_from_list \\(0x80126570\\): the spawn list runs past RDRAM");
}

}  // namespace
