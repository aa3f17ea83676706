// A door frame by frame through the object pass: placed from a spawn record, it
// builds its part and registers in the list, becomes engageable when the player
// comes near, is engaged by a stand-in of code file 9 (the field event word and
// code), starts the area change to its target, opens through its row's door
// routine (table D of the data), lets the player walk through while its return
// camera object runs, closes and is idle again. Fakes stand for the kind data
// (part animations, kind entries), the camera move request (recorded,
// answering done) and the event mask claim.
#include "game/vram/shared.h"
#include "tests/game/shared/listed_fixture.h"

namespace door_end_to_end_test {

using namespace game;
using gametest::bitsf;
namespace lo = game::listed;

constexpr uint32_t kSpawnAt = 0x80318000, kParams = 0x80318100, kPartListAt = 0x80318200;
constexpr uint32_t kRowAt = lo::kTable + lo::kRowSize * 3;
constexpr uint16_t kDoorType = 5, kTargetArea = 42;

class DoorEndToEnd : public gametest::FieldStandIn {
protected:
    void SetUp() override {
        plant_area(60, 60);
        mem().fill(kParams, 0x40, 0);
        mem().words(0x80164F40, {0x444F4F52, 4, (1u << 16) | 12u, kParams});
        mem().words(kPartListAt, {0x00280001, 0xFFFF0000});
        mem().u32(kRowAt, kPartListAt).u16(kRowAt + 4, kDoorType).u16(kRowAt + 6, 4).f32(kRowAt + 8, 2.0f);
        mem().u16(kRowAt + 0xC, 16).u16(kRowAt + 0xE, 1).u16(kRowAt + 0x10, 2).u16(kRowAt + 0x12, 0);
        mem().u32(lo::kRunTable + 4 * kDoorType, vram::door_slide_run);
        // The camera objects' templates in the data: their first states.
        mem().words(0x801826AC, {0x45564341, 0x100, 0, vram::event_camera_enter, 0});
        mem().words(0x801826C0, {0x52455443, 0x100, 0, vram::camera_return_enter, 0});
        // The spawn record: at (10, 2, -5), heading 0; row 3, close after the passage; own passage 7,
        // target passage 9 in area 42; events 0x101 and 0x202; no kind resources.
        mem().fill(kSpawnAt, 0x20, 0);
        mem().u16(kSpawnAt + 6, 100).u16(kSpawnAt + 8, 20).u16(kSpawnAt + 0xA, static_cast<uint16_t>(-50));
        mem().words(kSpawnAt + 0x10, {0x03010000u, 0x0709002Au, 0x01010202u});
        fake(vram::set_part_animation);
        fake(vram::kind_entry_pointer).returns({0x80377000});
        fake(vram::unregister_marked_actors);
        claims = &fake(vram::event_mask_claim).returns({1});
        fake(vram::camera_move_request).does([this](uint8_t* r, vuderu_context* c) { record_request(r, c); });
        door = run(vram::object_create, object_template(30, 0x444F4F52, 0x700, 0, vram::listed_object_setup));
        mem().u32(door + lo::kSpawn, kSpawnAt).u16(door + lo::kKind, 0);
    }
    void frame() { run(vram::objects_run); }
    uint32_t state_of(uint32_t object) { return mem().u32(object + 0x1C); }
    uint32_t root_record() {
        const uint32_t part = mem().u32(door + 0x24);
        return part_state_record(rdram(), part);
    }
    uint32_t door = 0;
    gametest::Fake* claims = nullptr;
};

TEST_F(DoorEndToEnd, EngagedOpenedPassedAndClosedWithTheAreaChange) {
    place_player({10.0f, 2.0f, 60.0f}, 0);
    frame();
    ASSERT_EQ(state_of(door), vram::listed_object_wait_player);
    EXPECT_EQ(mem().u32(lo::kList), door);
    EXPECT_EQ(mem().u16(lo::kListLength), 30);
    const uint32_t rec = root_record();
    ASSERT_NE(rec, 0u);
    EXPECT_EQ(bitsf(mem().u32(rec + 4)), 10.0f) << "the part placed from the spawn record";
    EXPECT_EQ(bitsf(mem().u32(rec + 0xC)), -5.0f);
    frame();
    ASSERT_EQ(state_of(door), vram::listed_object_idle);
    frame();
    EXPECT_EQ(mem().u32(door + 0x2C) & 0x800, 0u) << "the player is far";
    place_player({10.0f, 2.0f, 5.0f}, 0);
    frame();
    EXPECT_EQ(mem().u32(door + 0x2C) & 0x800, 0x800u) << "near and within the height band";

    // Code file 9 engages the door from side 1.
    mem().u32(kEventWord, door).u16(kEventCode, 1);
    frame();
    EXPECT_EQ(mem().u8(lo::kEngaged) & 1, 1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0][1], 1260u) << "the camera held by the door";
    EXPECT_EQ(state_of(door), vram::listed_object_engage);
    frame();
    EXPECT_EQ(mem().u16(lo::kEntryEvent), 0x0101) << "side 1's event for the next area";
    EXPECT_EQ(state_of(door), vram::listed_object_pass);
    frame();
    EXPECT_EQ(mem().u16(gs(gs::area_number)), kTargetArea);
    EXPECT_EQ(mem().u8(gs(gs::transition_type)), 9);
    EXPECT_EQ(mem().u8(lo::kSavedPassage), 9);
    EXPECT_EQ(mem().u8(lo::kSavedSide), 1);
    EXPECT_EQ(state_of(door), vram::listed_object_run);

    // Opening: 2 a frame along the door until its travel of 4, then the walk.
    pending_action = 2;
    int frames = 0;
    while (requested.empty() && frames < 10) {
        frame();
        ++frames;
    }
    EXPECT_EQ(frames, 2);
    ASSERT_EQ(requested.size(), 1u);
    EXPECT_EQ(requested[0].code, 2u);
    EXPECT_EQ(bitsf(mem().u32(rec + 4)), 14.0f);
    // The passage: the return camera object runs its two requests and goes.
    const size_t held = requests.size();
    for (frames = 0; frames < 12; ++frames) frame();
    ASSERT_EQ(requests.size(), held + 2);
    EXPECT_EQ(requests[held][1], 2223u);
    EXPECT_EQ(requests[held + 1][1], 2232u);
    EXPECT_EQ(mem().u8(lo::kCameraDone), 1);
    EXPECT_EQ(state_of(door), vram::listed_object_run) << "the player still walks";
    // The player has gone through: the door closes and is idle again.
    pending_action = 0;
    for (frames = 0; frames < 10 && state_of(door) != vram::listed_object_idle; ++frames) frame();
    EXPECT_EQ(state_of(door), vram::listed_object_idle);
    EXPECT_EQ(requested.back().code, 1u);
    EXPECT_EQ(bitsf(mem().u32(rec + 4)), 10.0f) << "closed at the spawn position";
    EXPECT_EQ(mem().u8(lo::kEngaged) & 1, 0);
    EXPECT_EQ(claims->calls().back().a[0], 0x0202u) << "the other side's event";
}

}  // namespace door_end_to_end_test
