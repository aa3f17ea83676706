#pragma once
// A field area end to end through the game's frame: code files 9-11 loaded by
// the code-set loader from a synthetic dump (file 9's probe table and constants
// in the file), a floor and a wall in the collision area, the player object made
// by the object pass from a template naming its init routine and run by it (its
// set-up, then its state by the field control block, the main segment's
// actor_field_update building the probes and running the collision step), the
// field camera object following in its follow-behind mode, and an area object
// running a script routine the test gives. Code file 10's player state is a
// stand-in unless the test asks for the real one.
#include <vector>

#include "game/code_files.h"
#include "game/records/game_state.h"
#include "game/vram/dlist.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"
#include "game/field/field.h"
#include "game/field_effects/field_sounds.h"
#include "game/state/actor_chains.h"
#include "game/vram/field.h"
#include "tests/game/field_effects/field_effects_fixture.h"
#include "tests/game/field_effects/actor_model_fixture.h"
#include "tests/game/field_effects/sound_fixture.h"
#include "tests/game/file_fixture.h"
#include "tests/game/frame_fixture.h"


namespace gametest::field_area {

namespace fc = game::field_control;
namespace vram = game::vram;
namespace gs = game::gs;
namespace fe = game::field_effects;
using gametest::Fake;

inline constexpr uint32_t kStart = 0x801BF1A0;
inline constexpr uint32_t kFieldState = 0x801E5010;  // code file 10's player state, stood in for below
inline constexpr uint32_t kView = 0x80306000, kSlot = 0x80306100, kSlotRecord = 0x80308000;
inline constexpr uint32_t kRecord = 0x801BBDA8;
inline constexpr uint32_t kActorSlots = 0x801BD980;  // the opponent side's actor slot records, 224 bytes each
inline constexpr float kWallZ = 40.0f;
inline constexpr uint32_t kWalk = 0x00C00004;  // an actor's looping walk
inline constexpr uint16_t kStep = 700;
inline constexpr uint32_t kShadowTilt = 0x801E3718;  // f64 x 2
inline constexpr uint32_t kShadowTemplate = 0x801E14B4, kShadowList = 0x801E14C8;
inline constexpr uint32_t kShadowParams = 0x801E1440;  // a parameter block of zeros in file 9's data

inline uint32_t b(float f) { return std::bit_cast<uint32_t>(f); }

class FieldAreaTest : public gametest::WithFrameNeighbours<gametest::FieldEffectsTest> {
protected:
    static constexpr uint32_t kScript = kRoutines + 0x40, kModelReady = kRoutines + 0x80;
    // The part and compact-record pools (a test with many effect parts sets
    // larger ones before its SetUp).
    uint32_t pool_parts = 60, pool_compact = 40;

    void SetUp() override {
        // The heap lies past code file 10's image when a test gives one (or an
        // area module, which the files' extents put at its slot).
        init_objects(60, pool_parts, 8, 40, pool_compact, file10.empty() && more_files.empty() ? 0x80200000 : 0x80700000);
        for (auto part : game::code_file_rows(game::field::kFile))  // code file 10's routines written so far
            for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
        load_code_set();
        // The map: a floor of type 1 over -100..100 at height 0, a wall of type 1
        // across z = 40 facing the player.
        const uint32_t floor = plant_mesh(kMeshes, {gametest::tri(1, {-100, 0, -100}, {-100, 0, 100}, {100, 0, -100}),
                                                    gametest::tri(1, {100, 0, -100}, {-100, 0, 100}, {100, 0, 100}),
                                                    gametest::end_record()});
        const int16_t z = static_cast<int16_t>(kWallZ);
        const uint32_t wall = plant_mesh(kMeshes + 0x2000, {gametest::tri(1, {-100, -10, z}, {-100, 100, z}, {100, -10, z}),
                                                             gametest::tri(1, {100, -10, z}, {-100, 100, z}, {100, 100, z}),
                                                             gametest::end_record()});
        add_object(0, floor, {0, 0, 0});
        add_object(1, wall, {0, 0, 0});
        mem().u8(0x80163530, 0xFF).u8(0x80163570, 0xFF);  // the queries' skipped types: none
        // The player: made by the object pass from a template naming its init
        // routine (routine C the main segment's field actor update). The kind
        // actor's creation stands in for the model build: it gives the object its
        // root part and actor slot record as the player side's actor and, a frame
        // later, calls the ready routine it was given. Another actor (of the
        // opponent side, a3 = 3, or any other object) gets a root part of its own at its placement point and
        // the next actor slot record instead.
        const uint32_t actor_part = part_template(60, 0x4F505054, 1, 0x8000, 0);  // a full state record
        fake(vram::create_kind_actor_default).does([this, actor_part](uint8_t* r, vuderu_context* c) {
            const uint32_t object = static_cast<uint32_t>(c->r4);
            game::store_u32(r, object + 0x64, game::load_u32(r, static_cast<uint32_t>(c->r29) + 0x10));
            if ((c->r7 & 0xFF) == 3 || (player != 0 && object != player)) {  // any actor but the player
                const uint32_t slot = kActorSlots + 224 * opponents++;
                game::store_u32(r, object + 0x5C, slot);
                game::store_u16(r, slot + 0x0C, 1);
                const uint32_t rec = game::load_u32(r, game::call(r, c, vram::part_create, object, actor_part) + 0x2C);
                const uint32_t placement = game::load_u32(r, object + 0x38);
                for (uint32_t k = 0; k < 3; ++k)
                    game::store_f32(r, rec + 4 + 4 * k, static_cast<float>(game::load_s16(r, placement + 6 + 2 * k)) / 10.0f);
                game::store_u16(r, rec + 0x12, game::load_u16(r, placement + 0x0C));
            } else {
                game::store_u32(r, object + 0x24, kRoot);
                game::store_u32(r, object + 0x5C, kSlotRecord);
                game::store_u32(r, gs::at(gs::player_object), object);
                game::store_u32(r, gs::at(gs::player_root_part), kRoot);
            }
            game::call(r, c, vram::object_set_state, object, kModelReady);
            c->r2 = object;
        });
        fake(kModelReady).does([](uint8_t* r, vuderu_context* c) {
            game::call(r, c, game::load_u32(r, static_cast<uint32_t>(c->r4) + 0x64), static_cast<uint32_t>(c->r4),
                       static_cast<uint32_t>(c->r5));
        });
        make_player_and_camera();
        requests = &fake_camera_move_request({0});
        // Code file 10's player state as far as the hand-over goes, unless the test
        // runs the real one.
        if (real_player_state) return finish_set_up();
        stand_in = &fake(kFieldState).does([](uint8_t* r, vuderu_context* c) {
            const uint32_t object = static_cast<uint32_t>(c->r4);
            const uint32_t mode = game::call(r, c, fc::vram::field_mode_get);
            if (mode == 1) {
                game::call(r, c, fc::vram::field_camera_mode_set, 0);
                game::call(r, c, fc::vram::field_mode_set, 2);
                game::call(r, c, vram::object_set_state, object, fc::vram::func_801C1970_108C4C0);
            } else if (mode == 3) {
                game::call(r, c, fc::vram::player_collision_reset);
                game::call(r, c, fc::vram::field_mode_set, 0);
            }
        });
        finish_set_up();
    }

    // The player object (from a template naming its init routine) and the
    // field camera, as an area's set-up makes them (again after an area start
    // has made new object pools).
    void make_player_and_camera() {
        mem().u32(gs::at(gs::player_object), 0).u32(gs::at(gs::player_root_part), 0);
        player = run(vram::object_create, object_template(1, 0x504C4159, 0x300, 0, fc::vram::player_object_init, vram::actor_field_update));
        mem().u8(player + 0x3E, 25);  // gravity 1.0 a frame
        place_player(0, 0, 0, 0);
        mem().u32(gs::at(gs::camera_view_part), kView).u32(kView + 0x2C, kSlot).u8(gs::at(gs::camera_active), 1);
        for (uint32_t i = 0; i < 3; ++i) mem().f32(kSlot + 0x30 + 4 * i, i == 1 ? 30.0f : -40.0f).f32(kSlot + 0x3C + 4 * i, 0.0f);
        camera = run(vram::object_create, object_template(2, 0x43414D45, 0x200, 0, fc::vram::field_camera_controller));
    }

    // The model stand-ins, the frame's neighbours and the area object.
    void finish_set_up() {
        // The model: the walk's blend is over at once, animations never end, a
        // blend into an animation ends after its frame count (the sixth argument).
        fake(vram::model_blend_step).returns({0});
        fake(vram::model_animate).returns({0});
        blends = &fake(vram::model_animate_blend).does([this](uint8_t* r, vuderu_context* c) {
            const uint32_t frames = game::load_u32(r, static_cast<uint32_t>(c->r29) + 0x14);
            const bool done = ++blend_frames >= frames;
            if (done) blend_frames = 0;
            c->r2 = done ? 1 : 0;
        });
        fake(vram::set_parts_vector);
        fake(vram::model_animation_step);
        fake(vram::actor_fade_step);
        fake(game::actor_chains::kFieldPlayerAction).returns({0});  // code file 10: no player action
        fake_frame_neighbours({vram::objects_run, vram::get_encounter_flag});
        area = run(vram::object_create, object_template(3, 0x41524541, 0x100, 0, kScript));
    }

    // Files 9, 10 and 11 of the scene of area 115 from a synthetic dump; file 9's
    // probe table, probe factors, wall slope and action animation in its data.
    void load_code_set() {
        std::vector<uint8_t> file9(fc::kVariables - kStart, 0);
        const auto put16 = [&](uint32_t a, uint16_t v) {
            file9[a - kStart] = static_cast<uint8_t>(v >> 8);
            file9[a - kStart + 1] = static_cast<uint8_t>(v);
        };
        const auto put32 = [&](uint32_t a, uint32_t v) {
            put16(a, static_cast<uint16_t>(v >> 16));
            put16(a + 2, static_cast<uint16_t>(v));
        };
        const auto put64 = [&](uint32_t a, double d) {
            const uint64_t v = std::bit_cast<uint64_t>(d);
            put32(a, static_cast<uint32_t>(v >> 32));
            put32(a + 4, static_cast<uint32_t>(v));
        };
        for (uint32_t n = 0; n < 16; ++n) {
            put16(fc::kProbeDirections + 4 * n, static_cast<uint16_t>(1u << n));
            put16(fc::kProbeDirections + 4 * n + 2, static_cast<uint16_t>(n));
        }
        put64(fc::kProbeDepthFactor, 1.5);
        put64(fc::kProbeCornerFactor, 0.75);
        put64(fc::kWallSlope, 0.5);
        put32(fc::kActionAnimRate, b(1.0f));
        // The sounds at points and the actors' step sounds: a looping walk whose
        // steps (code 1) fall on frames 4 and 12, other actors' variant-2 step
        // sound for code 1, the shadow's part template and tilt factors.
        put64(fe::kVolumeK1, 4000.0);
        put64(fe::kVolumeK2, 5.0);
        put64(fe::kVolumeCeiling, 250.0);
        put64(fe::kPanAmplitude, 63.5);
        put32(fe::kEventTable, kWalk);
        put32(fe::kEventTable + 4, 0x040CC801);
        put16(fe::kVariantSounds + 16 + 8, kStep);
        put32(kShadowTemplate + 4, 0x100);  // priority
        put16(kShadowTemplate + 0x0A, 12);   // a model part with a compact record
        put32(kShadowTemplate + 0x0C, kShadowParams);
        put64(kShadowTilt, 8.0);
        put64(kShadowTilt + 8, 1.0);
        std::vector<gametest::FileSpec> files(11, gametest::FileSpec{{}, 0});
        files.insert(files.end(), more_files.begin(), more_files.end());
        files[8] = {file9, fc::kVariablesEnd - kStart};
        // Code file 10: the image a test gives (its code and data up to its variables,
        // which the load clears up to file 11), else a short file.
        if (file10.empty())
            files[9] = {std::vector<uint8_t>(0x40, 0), 0x100};
        else
            files[9] = {file10, 0x8021B150 - 0x801E4AA0};
        files[10] = {std::vector<uint8_t>(0x40, 0), 0x100};
        if (!more_files.empty()) {  // files 10 and 11 fill their memory up to the area-module slot
            files[9].mem_size = 0x8021B150 - 0x801E4AA0;
            files[10].mem_size = 0x802408F0 - 0x8021B150;
        }
        mem().fill(fc::kProbeDirections, 0x80, 0);
        gametest::make_dump(mem(), rom(), files);
        mem().u16(0x80175940 + 2 * code_set_area, code_set_scene);
        mem().u16(gs::at(gs::area_number), code_set_area);
        run(vram::func_801251BC_101D98C, code_set_area);
    }

    gametest::FieldPoint player_at() { return {f32(kState + 4), f32(kState + 8), f32(kState + 12)}; }
    void request(uint32_t code, std::initializer_list<uint32_t> record) {
        uint32_t i = 0;
        for (uint32_t w : record) mem().u32(kRecord + 4 * i++, w);
        ASSERT_EQ(run(fc::vram::player_request_action, code, kRecord), 1u);
    }

    bool real_player_state = false;  // set by a test's constructor: code file 10's own player state runs
    std::vector<uint8_t> file10;     // set by a test's constructor: code file 10's image from 0x801E4AA0
    // Set by a test's constructor: the area the code set is loaded for, its scene
    // and the dump's files from 12 on (an area module among them).
    uint16_t code_set_area = 115, code_set_scene = 12;
    std::vector<gametest::FileSpec> more_files;
    uint32_t player = 0, camera = 0, area = 0, blend_frames = 0, opponents = 0;
    gametest::CameraRequests* requests{};
    Fake *stand_in{}, *blends{};
};

}  // namespace gametest::field_area
