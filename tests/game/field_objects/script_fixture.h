#pragma once
// Field scripts over the player's fixture (code file 10's rows at their
// addresses, a camera view part): a script builder that writes 20-byte cells,
// a script object and a cast object with a part each, the player as cast
// slot 1, and recording stand-ins for the services the commands call (the
// message state, the camera request with all its stack words, sounds, spawns,
// the encounter start, the model's blend and animation steps).
#include <bit>
#include <cstdint>
#include <deque>
#include <vector>

#include "game/field_objects/field_script.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/field.h"
#include "game/vram/field_control.h"
#include "game/vram/field_objects.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "tests/game/field_player/player_fixture.h"

namespace gametest {

namespace fs = game::field_objects::script;

// A command as the script data holds it: an opcode cell, then one cell per
// operand (its word first, the other four words 0 unless given).
struct Cell {
    uint32_t words[5] = {};
};
inline Cell value(int32_t v) { return Cell{{static_cast<uint32_t>(v)}}; }
inline constexpr uint32_t op(uint32_t n) { return 0x12340000u + n; }

namespace fsop {
inline constexpr uint32_t wait_button_a = op(0x01), signal_on = op(0x02), message = op(0x05), cast_place = op(0x0B),
                          cast_anim_turn = op(0x0C), cast_anim_turn_next = op(0x0D), cast_anim = op(0x0E),
                          cast_anim_next = op(0x0F), cast_wait_anim = op(0x10), encounter = op(0x11),
                          wait_message_idle = op(0x13), skip = op(0x14), end = op(0x15), halt = op(0x16),
                          store_word = op(0x1C), store_float = op(0x1D), wait_frames = op(0x1E), repeat = op(0x1F),
                          wait_event_flag = op(0x20), set_flag_later = op(0x21), clear_flag_later = op(0x22),
                          camera_move = op(0x2A), camera_move_look = op(0x2C), point_set = op(0x2D),
                          camera_move_points = op(0x2F), wait_camera = op(0x31), sound = op(0x33),
                          sound_at_point = op(0x34), spawn = op(0x37), call = op(0x38), spawn_param = op(0x3C),
                          yield = op(0x3D);
}

// Writes commands one after another from `at`.
class ScriptBuilder {
public:
    ScriptBuilder(RdramImage& mem, uint32_t at) : mem_(mem), start_(at), at_(at) {}
    // The command's opcode cell address.
    uint32_t cmd(uint32_t opcode, std::initializer_list<int32_t> operands = {}) {
        return cmd(opcode, std::vector<int32_t>(operands));
    }
    uint32_t cmd(uint32_t opcode, const std::vector<int32_t>& operands) {
        std::vector<Cell> cells;
        for (int32_t v : operands) cells.push_back(value(v));
        return cmd_cells(opcode, cells);
    }
    uint32_t cmd_cells(uint32_t opcode, const std::vector<Cell>& operands) {
        const uint32_t here = at_;
        put(Cell{{opcode}});
        for (const Cell& c : operands) put(c);
        return here;
    }
    uint32_t start() const { return start_; }
    uint32_t next() const { return at_; }

private:
    void put(const Cell& c) {
        for (uint32_t i = 0; i < 5; ++i) mem_.u32(at_ + 4 * i, c.words[i]);
        at_ += fs::kCell;
    }
    RdramImage& mem_;
    uint32_t start_, at_;
};

// One camera request: a0..a3 and the 13 stack words.
struct ScriptCameraRequest {
    uint32_t tag, number, owner, flag;
    uint32_t words[13];
    float f(unsigned k) const { return std::bit_cast<float>(words[k]); }  // stack word k + 1
};

class ScriptTest : public PlayerTest {
protected:
    static constexpr uint32_t kScriptObject = 0x80310000, kScriptPart = 0x80310200, kScriptPartState = 0x80310300;
    static constexpr uint32_t kCast = 0x80311000, kCastPart = 0x80311100, kCastState = 0x80311200,
                              kCastModel = 0x80311300;
    static constexpr uint32_t kScript = 0x80320000, kAnim = 0x80330000, kRoutine = 0x80400100;

    ScriptTest() {
        mem().fill(kScriptObject, 0xB4, 0).fill(kCast, 0xB4, 0).fill(kScriptPart, 0x30, 0).fill(kCastPart, 0x30, 0);
        mem().u32(kScriptObject + 0x24, kScriptPart).u32(kScriptPart + 0x2C, kScriptPartState);
        mem().u32(kCast + 0x24, kCastPart).u32(kCastPart + 0x2C, kCastState).u32(kCast + 0x5C, kCastModel);
        mem().u8(kCast + 0x63, 1).u8(kPlayer + 0x63, 1);
        mem().words(kAnim, {0x01230045, 0x00000100, std::bit_cast<uint32_t>(1.0f)});
        set_camera({1.5f, 100.25f, -300.0f}, {0.0f, 50.0f, 8.0f});
        mem().f32(kViewState + 0x1C, 40.0f);
        namespace v = game::vram;
        message_start = &fake(v::message_start);
        message_idle = &fake(v::message_is_idle).returns({0});
        message_advanced = &fake(v::message_was_advanced).returns({0});
        service = &fake(game::field::vram::field_service_object_ensure);
        probes = &fake(game::field_control::vram::object_build_collision_probes);
        twin = &fake(v::sound_play_twin);
        grouped = &fake(v::sound_play_grouped);
        at_point = &fake(v::play_sound_at_position);
        spawner = &fake(v::spawn_object_in_class).returns({0});
        encounter = &fake(v::encounter_start).returns({1});
        blend = &fake(v::model_blend_step).returns({0});
        vector24 = &fake(v::set_parts_vector_24);
        fake(v::spawn_param_object);
        routine = &fake(kRoutine);
        last_frame = &fake(v::anim_last_frame).returns({9});
        fake(v::camera_move_request).does([this](uint8_t* r, vuderu_context* c) {
            ScriptCameraRequest q{static_cast<uint32_t>(c->r4), static_cast<uint32_t>(c->r5), static_cast<uint32_t>(c->r6),
                                  static_cast<uint32_t>(c->r7), {}};
            for (uint32_t k = 0; k < 13; ++k) q.words[k] = vuderu::load_u32(r, static_cast<uint32_t>(c->r29) + 0x10 + 4 * k);
            camera.push_back(q);
            uint32_t answer = 0;
            if (!camera_answers.empty()) {
                answer = camera_answers.front();
                if (camera_answers.size() > 1) camera_answers.pop_front();
            }
            c->r2 = answer;
        });
        fill_cast();
    }

    // A fresh script at kScript; the builder writes its commands.
    ScriptBuilder script() { return ScriptBuilder(mem(), kScript); }
    void bind(uint32_t at = kScript) {
        run(game::field_objects::vram::field_script_init, kScriptObject, at);
        fill_cast();
        ASSERT_EQ(run(game::field_objects::vram::field_script_cast_ready), 1u);
    }
    void fill_cast() {
        mem().u32(fs::cast_slot(0), kCast).u32(fs::cast_slot(1), kPlayer);
        for (uint32_t i = 0; i < fs::kSlotCount; ++i) mem().u32(fs::cast_slot(i) + fs::slot_anim, kAnim);
    }
    uint32_t step() { return run(game::field_objects::vram::field_script_run, kScriptObject, kPartTable); }
    uint32_t ptr() { return mem().u32(kScriptObject + fs::script_ptr); }
    bool flag(uint32_t n) { return run(game::vram::event_flag_test, n) != 0; }
    uint32_t slot(uint32_t i, uint32_t field) { return fs::cast_slot(i) + field; }

    // The routine FS_CALL reaches: records whether `probe_flag` is set when it runs.
    void probe_routine(uint32_t probe_flag) {
        routine->does([this, probe_flag](uint8_t*, vuderu_context*) { seen.push_back(flag(probe_flag)); });
    }


    std::vector<ScriptCameraRequest> camera;
    std::deque<uint32_t> camera_answers;
    std::vector<bool> seen;
    Fake *routine, *message_start, *message_idle, *message_advanced, *service, *probes, *twin, *grouped, *at_point, *spawner,
        *encounter, *blend, *vector24, *last_frame;
};

}  // namespace gametest
