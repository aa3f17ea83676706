// Movers through the object pass as the game's data drives them: a listed
// object of the main segment whose row names this file's door routine in its
// run table runs it each frame; engaged from side 1 it opens, the player walks
// through by the real scripted actions of the field control (a walk to the
// point beyond, then control given back), it slides shut and goes idle, and
// the cues its pass and end tables name queue their sounds in the sound
// driver. A lift started by the phase hook of its pass table answers the
// handshake byte the area modules write. Stand-ins: code file 10's player
// state (it takes the player over when claimed), the player's motion (its
// velocity added each frame), the model's animation and blends, the kind data
// and the camera move request.
#include "game/field/field.h"
#include "game/field_control/field_control.h"
#include "game/shared/listed_objects.h"
#include "tests/game/field_effects/mover_fixture.h"
#include "tests/game/field_effects/sound_fixture.h"

namespace mover_program_test {

using namespace gametest;
namespace lo = game::listed;
namespace fc = game::field_control;
namespace vram = game::vram;
namespace v = game::field_effects::vram;

constexpr uint32_t kParams = 0x80318100, kDoorParts = 0x80318200, kLiftParts = 0x80318240;
constexpr uint32_t kDoorSpawn = 0x80318300, kLiftSpawn = 0x80318340;
constexpr uint32_t kSlot = 0x80318400, kView = 0x80318600, kCamera = 0x80318700;
constexpr uint16_t kDoorType = 5, kLiftType = 6;
constexpr uint32_t kDoorRow = lo::kTable + lo::kRowSize * 3, kLiftRow = lo::kTable + lo::kRowSize * 4;

class MoverProgram : public FieldEffectsTest {
protected:
    static constexpr uint32_t kMotion = kRoutines + 0x40;

    void SetUp() override {
        for (auto rows : {fe::movers_routines(), fe::hooks_routines(), game::field::field_routines(),
                          game::field::field_services_routines()})
            for (const auto& row : rows) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
        plant_area(60, 60);
        mem().fill(kParams, 0x40, 0);
        mem().words(0x80164F40, {0x444F4F52, 4, (1u << 16) | 12u, kParams});
        // The door: one leaf, travel 4 at 2.0 a frame, 16 wide; the lift: three stages, travel 3 at 1.5, sound 600.
        mem().words(kDoorParts, {0x00280001, 0xFFFF0000});
        mem().words(kLiftParts, {0x00280001, 0x00280001, 0x00280001, 0xFFFF0000});
        mem().u32(kDoorRow, kDoorParts).u16(kDoorRow + 4, kDoorType).u16(kDoorRow + 6, 4).f32(kDoorRow + 8, 2.0f);
        mem().u16(kDoorRow + 0xC, 16).u16(kDoorRow + 0xE, 1).u16(kDoorRow + 0x10, 2).u16(kDoorRow + 0x12, 0);
        mem().u32(kLiftRow, kLiftParts).u16(kLiftRow + 4, kLiftType).u16(kLiftRow + 6, 3).f32(kLiftRow + 8, 1.5f);
        mem().u16(kLiftRow + 0xC, 16).u16(kLiftRow + 0xE, 1).u16(kLiftRow + 0x10, 2).u16(kLiftRow + 0x12, 600);
        // The data's routine tables name this file's routines: the door's run,
        // pass and end routines, the lift's pass (the phase hook) and run.
        for (uint32_t table : {lo::kIdleTable, lo::kWaitTable, lo::kPassTable, lo::kRunTable, lo::kEndTable})
            mem().fill(table, 4 * 8, 0);
        mem().u32(lo::kRunTable + 4 * kDoorType, v::door_walk_in_step);
        mem().u32(lo::kPassTable + 4 * kDoorType, v::side_cue_801D71E4);
        mem().u32(lo::kEndTable + 4 * kDoorType, v::side_choice_cue_801D7108);
        mem().u32(lo::kPassTable + 4 * kLiftType, v::mover_phase_4_set);
        mem().u32(lo::kRunTable + 4 * kLiftType, v::lift_three_stage_step);
        // Spawn records: the door at (10, 2, -5) heading 0, row 3, closing by sliding; own
        // passage 7, target passage 9 in area 42; the lift at (30, 0, 30), row 4, running from the start.
        mem().fill(kDoorSpawn, 0x80, 0);
        mem().u16(kDoorSpawn + 6, 100).u16(kDoorSpawn + 8, 20).u16(kDoorSpawn + 0xA, static_cast<uint16_t>(-50));
        mem().words(kDoorSpawn + 0x10, {0x03010000u, 0x0709002Au, 0x01010202u});
        mem().u16(kLiftSpawn + 6, 300).u16(kLiftSpawn + 8, 0).u16(kLiftSpawn + 0xA, 300);
        mem().words(kLiftSpawn + 0x10, {0x04100000u, 0x08000000u, 0});
        fake(vram::set_part_animation);
        fake(vram::kind_entry_pointer).returns({0x80377000});
        fake(vram::unregister_marked_actors);
        fake(vram::event_mask_claim).returns({1});
        fake_camera_move_request({0});
        // The camera, for the sounds at points.
        mem().u32(gs(game::gs::camera_view_part), kView).u32(kView + 0x2C, kCamera);
        for (uint32_t i = 0; i < 3; ++i) mem().f32(kCamera + 0x30 + 4 * i, 0.0f).f32(kCamera + 0x3C + 4 * i, 1.0f);
        // The player: an object of the pass whose first part is the fixture's root,
        // in code file 10's state; walks at 2.0 a frame.
        player = run(vram::object_create, object_template(1, 0x504C4159, 0x300, 0, fc::kFieldControlState, kMotion));
        mem().u32(player + 0x24, kRoot).u32(player + 0x5C, kSlot).u8(player + 0x63, 1).u32(player + 0x54, 0xFFFF);
        mem().u32(gs(game::gs::player_object), player).fill(kSlot, 0xE0, 0);
        mem().f32(0x80190680, 2.0f);
        place_player(10.0f, 2.0f, 5.0f, 0);
        fake(fc::kFieldControlState).does([](uint8_t* r, vuderu_context* c) {
            const uint32_t object = static_cast<uint32_t>(c->r4);
            if (game::call(r, c, fc::vram::field_mode_get) != 1) return;
            game::call(r, c, fc::vram::field_mode_set, 2);
            game::call(r, c, vram::object_set_state, object, fc::vram::func_801C1970_108C4C0);
        });
        fake(kMotion).does([](uint8_t* r, vuderu_context* c) {
            const uint32_t o = static_cast<uint32_t>(c->r4);
            const uint32_t s = game::load_u32(r, game::load_u32(r, o + 0x24) + 0x2C);
            game::store_f32(r, s + 4, game::load_f32(r, s + 4) + game::load_f32(r, o + 0x40));
            game::store_f32(r, s + 0xC, game::load_f32(r, s + 0xC) + game::load_f32(r, o + 0x48));
        });
        fake(vram::model_blend_step).returns({0});
        fake(vram::model_animate).returns({0});
        fake(vram::set_parts_vector);
        door = run(vram::object_create, object_template(30, 0x444F4F52, 0x700, 0, vram::listed_object_setup));
        mem().u32(door + lo::kSpawn, kDoorSpawn).u16(door + lo::kKind, 0);
        lift = run(vram::object_create, object_template(31, 0x4C494654, 0x700, 0, vram::listed_object_setup));
        mem().u32(lift + lo::kSpawn, kLiftSpawn).u16(lift + lo::kKind, 0);
        mem().u8(game::sound::request_count, 0);
    }
    void frame() { run(vram::objects_run); }
    uint32_t state_of(uint32_t o) { return mem().u32(o + 0x1C); }
    uint32_t leaf(uint32_t object, uint32_t i) {
        uint32_t part = mem().u32(object + 0x24);
        for (uint32_t n = 0; n < i; ++n) part = mem().u32(part + 0x10);
        return mem().u32(part + 0x30);
    }
    std::vector<uint32_t> queued_ids() {
        std::vector<uint32_t> out;
        for (uint32_t w : sound_requests(mem())) out.push_back(w & 0xFFFF);
        return out;
    }
    uint32_t player = 0, door = 0, lift = 0;
};

TEST_F(MoverProgram, TheDoorOpensLetsThePlayerWalkThroughClosesAndItsCuesSound) {
    frame();
    frame();
    ASSERT_EQ(state_of(door), vram::listed_object_idle);
    // The field's contact rules name the door from side 1.
    mem().u32(0x801BBD98, door).u16(0x801BBD94, 1);
    for (int i = 0; i < 3; ++i) frame();
    ASSERT_EQ(state_of(door), vram::listed_object_run);
    EXPECT_EQ(queued_ids(), std::vector<uint32_t>{32}) << "the pass table's side cue on side 1";
    EXPECT_EQ(mem().u16(gs(game::gs::field_mode)), 2u) << "code file 10's state gave the player over";
    // Open: 2.0 a frame to the travel of 4, then the walk is taken.
    int frames = 0;
    while (mem().u8(door + lo::kPhase) == 1 && frames < 10) {
        frame();
        ++frames;
    }
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(mem().u16(gs(game::gs::player_action_code)), 2u) << "player action 2: walk to the point beyond";
    const uint32_t rec = leaf(door, 0);
    EXPECT_EQ(f32(rec + 4), 14.0f) << "slid 4 along its heading";
    // The player walks through to the target 30 beyond the door, the door waiting open.
    float furthest = 100.0f;
    for (frames = 0; frames < 60 && mem().u8(door + lo::kPhase) == 2; ++frames) {
        frame();
        furthest = std::min(furthest, vec(kState + 4).z);
    }
    EXPECT_LT(furthest, -33.0f) << "the player went through";
    EXPECT_EQ(mem().u8(door + lo::kPhase), 3) << "event 4 after the walk: control given back, closing";
    EXPECT_GT(frames, 10);
    for (frames = 0; frames < 10 && state_of(door) != vram::listed_object_idle; ++frames) frame();
    EXPECT_EQ(state_of(door), vram::listed_object_idle);
    EXPECT_EQ(f32(rec + 4), 10.0f) << "closed at its placement";
    EXPECT_EQ(f32(rec + 0xC), -5.0f);
    EXPECT_EQ(mem().u16(gs(game::gs::field_mode)), 0u) << "action 1 gave the player back";
    EXPECT_EQ(state_of(player), fc::kFieldControlState);
    EXPECT_EQ(queued_ids(), (std::vector<uint32_t>{32, 27})) << "and the end table's choice cue";
}

TEST_F(MoverProgram, TheLiftAnswersTheHandshakeByte) {
    frame();
    ASSERT_EQ(state_of(lift), vram::listed_object_run) << "started running";
    EXPECT_EQ(mem().u8(lift + lo::kPhase), 4) << "put at the bottom by its pass table's hook";
    const uint32_t top = leaf(lift, 2);
    frame();
    EXPECT_EQ(f32(top + 8), 0.0f);
    mem().u8(lo::kLiftState, 1);  // an area module asks it to rise
    frame();
    EXPECT_EQ(mem().u8(lo::kLiftState), 2);
    EXPECT_EQ(mem().u32(lift + lo::kEntry), 0u) << "its collision shape parked while it moves";
    int frames = 0;
    while (mem().u8(lo::kLiftState) == 2 && frames < 10) {
        frame();
        ++frames;
    }
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(mem().u8(lo::kLiftState), 3);
    EXPECT_EQ(f32(top + 8), 3.0f);
    EXPECT_EQ(f32(leaf(lift, 0) + 8), 1.0f);
    mem().u8(lo::kLiftState, 4);
    for (frames = 0; frames < 10 && mem().u8(lo::kLiftState) != 0; ++frames) frame();
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(f32(top + 8), 0.0f);
    EXPECT_EQ(mem().u32(lift + lo::kEntry), 0x80377000u);
    EXPECT_EQ(queued_ids(), std::vector<uint32_t>{600}) << "the row's sound at the lift";
}

// A door engaged from side 2 whose pass table names a cue sequence: the cue plays
// 503 at once and hands 1693 to the field's sound request with a delay of one
// frame; the request object, made by the object pass from a template naming
// its first state, serves the delayed mode through the mode table of code file
// 10's data: running before the door in the pass, its first step after the
// request comes a frame later, and 1693 follows 503 in the sound driver's queue.
TEST_F(MoverProgram, ADoorsCueReachesTheFieldSoundRequestAndItsDelayedSoundPlaysAFrameLater) {
    namespace fv = game::field::vram;
    const uint32_t table[] = {0, 0, fv::field_sound_delay_play, 0, 0, fv::field_sound_delay_play_grouped};
    for (uint32_t i = 0; i < 6; ++i) mem().u32(0x80217120 + 4 * i, table[i]);
    const uint32_t requester = run(vram::object_create, object_template(32, 0x534E4452, 0x800, 0, fv::field_sound_object_init));
    mem().u32(lo::kPassTable + 4 * kDoorType, v::side_cue_seq_801D7078);
    frame();
    frame();
    ASSERT_EQ(state_of(requester), fv::field_sound_object_step);
    ASSERT_EQ(state_of(door), vram::listed_object_idle);
    mem().u8(game::sound::request_count, 0);
    mem().u32(0x801BBD98, door).u16(0x801BBD94, 2);
    std::vector<std::vector<uint32_t>> heard;
    for (int i = 0; i < 4; ++i) {
        frame();
        heard.push_back(queued_ids());
    }
    const auto at = std::find_if(heard.begin(), heard.end(), [](const auto& q) { return !q.empty(); });
    ASSERT_NE(at, heard.end()) << "the pass cue played";
    EXPECT_EQ(*at, std::vector<uint32_t>{503}) << "the played sound at once, the request waiting";
    EXPECT_EQ(mem().u16(0x801BBE0C), 0u);
    ASSERT_NE(at + 1, heard.end());
    EXPECT_EQ(*(at + 1), (std::vector<uint32_t>{503, 1693})) << "the request object's delayed play";
    EXPECT_EQ(heard.back(), (std::vector<uint32_t>{503, 1693})) << "once";
    EXPECT_EQ(mem().u16(0x801BBE0C), 0u) << "the request served";
}

}  // namespace mover_program_test
