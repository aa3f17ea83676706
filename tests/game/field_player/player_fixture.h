#pragma once
// The player in the field: Field I's collision area and player (FieldTest) with
// code file 10's rows at their addresses, the player's model header, the pad
// record it obeys, a camera view part, and recording fakes of the services the
// player routines call (state installs, animation starts and blends, the model
// step with scripted step results). Pad records, animation ids and positions
// are set per frame by the tests.
#include <algorithm>
#include <deque>
#include <map>
#include <vector>

#include "game/code_files.h"
#include "game/field_player/field_player.h"
#include "game/field_player/player_field.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/field_control.h"
#include "game/vram/field_player.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"
#include "tests/game/field_control/field_fixture.h"

namespace gametest {

namespace fp = game::field_player;

class PlayerTest : public FieldTest {
protected:
    static constexpr uint32_t kPartTable = 0x8008DA88, kHeader = 0x80305800, kPad = fp::pad::kSideRecord;
    static constexpr uint32_t kView = 0x80306000, kViewState = 0x80306100;

    PlayerTest() {
        for (auto part : game::code_file_rows(fp::kFile))
            for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
        mem().u32(kPlayer + fp::obj::model_header, kHeader).u32(kPlayer + fp::obj::pad, kPad);
        mem().u32(kPlayer + fp::obj::state, fp::state::player_main_state);
        mem().u16(kHeader + fp::model::part_count, 20);
        mem().u32(gs(game::gs::camera_view_part), kView).u32(kView + 0x2C, kViewState);
        set_camera({0.0f, 100.0f, -300.0f}, {0.0f, 50.0f, 0.0f});
        installs = &fake(game::vram::object_set_state).does([this](uint8_t*, vuderu_context* c) {
            installed.push_back(static_cast<uint32_t>(c->r5));
            mem().u32(static_cast<uint32_t>(c->r4) + fp::obj::state, static_cast<uint32_t>(c->r5));
        });
        animate = &fake(game::vram::model_animate).does([this](uint8_t*, vuderu_context* c) {
            uint32_t step = 0;
            if (!steps.empty()) { step = steps.front(); steps.pop_front(); }
            c->r2 = step;
        });
        starts = &fake(game::vram::set_parts_vector_18);
        blends = &fake(game::vram::model_animate_blend);
    }

    // The pad record the player obeys this frame.
    void set_pad(int16_t stick_x, int16_t stick_y, uint16_t held = 0, uint16_t pressed = 0) {
        mem().u16(kPad + fp::pad::held, held).u16(kPad + fp::pad::pressed, pressed)
            .u16(kPad + fp::pad::stick_x, static_cast<uint16_t>(stick_x)).u16(kPad + fp::pad::stick_y, static_cast<uint16_t>(stick_y));
    }
    // The animation the player's model plays.
    void set_anim(uint32_t id, uint16_t frame = 0, uint16_t flags = 0, float rate = 1.0f) {
        mem().u32(kHeader + fp::model::anim_id, id).u16(kHeader + fp::model::anim_frame, frame)
            .u16(kHeader + fp::model::anim_flags, flags).f32(kHeader + fp::model::anim_rate, rate);
    }
    uint32_t anim() { return mem().u32(kHeader + fp::model::anim_id); }
    void set_camera(FieldPoint eye, FieldPoint look) {
        for (uint32_t i = 0; i < 3; ++i) mem().f32(kViewState + 0x30 + 4 * i, eye[i]).f32(kViewState + 0x3C + 4 * i, look[i]);
    }
    uint16_t flags() { return mem().u16(fp::at::player_state_flags); }
    void set_flags(uint16_t f) { mem().u16(fp::at::player_state_flags, f); }
    FieldPoint position() { return {f32(kState + 4), f32(kState + 8), f32(kState + 12)}; }
    uint16_t heading() { return mem().u16(kState + fp::root::heading); }
    FieldPoint motion() { return {f32(kPlayer + 0x40), f32(kPlayer + 0x44), f32(kPlayer + 0x48)}; }

    // Recording fakes at every action handler's address and at the main state's
    // service routines (answering 0 unless scripted), for tests of the callers.
    void fake_handlers() {
        for (uint32_t h : kHandlers) handlers[h] = &fake(h);
        wind_down = &fake(fp::service::player_action_wind_down);
        busy_bits = &fake(fp::service::player_busy_bit_count);
        push_surface = &fake(fp::service::player_push_surface_step);
    }
    // The handler called since the last `handlers_reset` (0 for none), and the
    // number of handler calls in all.
    uint32_t handler_called() {
        uint32_t which = 0;
        for (auto& [h, f] : handlers)
            if (f->count() > marks[h]) which = h;
        return which;
    }
    bool called(uint32_t handler) { return handlers[handler]->count() > marks[handler]; }
    void handlers_reset() {
        for (auto& [h, f] : handlers) marks[h] = f->count();
    }
    size_t handler_calls() {
        size_t n = 0;
        for (auto& [h, f] : handlers) n += f->count();
        return n;
    }

    // A scene answered by the ground probe routine `field_segment_blocked`: floor
    // bands over x (the first band that holds x answers; height and surface type)
    // and walls across x (at x, a surface type). A vertical segment hits the
    // band's floor when the floor lies between its ends; any other segment hits
    // the first wall it crosses.
    struct Floor {
        float x_from, x_to, y;
        uint8_t type;
    };
    struct Wall {
        float x;
        uint8_t type;
    };
    void use_scene(std::vector<Floor> floors, std::vector<Wall> walls = {}) {
        script_segments(fc::vram::field_segment_blocked, [floors, walls](const FieldSegment& s) {
            FieldHit h;
            if (s.from[0] == s.to[0] && s.from[2] == s.to[2]) {
                for (const Floor& f : floors) {
                    if (s.from[0] < f.x_from || s.from[0] >= f.x_to) continue;
                    const float lo = std::min(s.from[1], s.to[1]), hi = std::max(s.from[1], s.to[1]);
                    if (f.y >= lo && f.y <= hi) h = FieldHit{true, f.type, {0, 1, 0}, {}, {s.from[0], f.y, s.from[2]}, {}, 0};
                    return h;
                }
                return h;
            }
            for (const Wall& w : walls) {
                const float lo = std::min(s.from[0], s.to[0]), hi = std::max(s.from[0], s.to[0]);
                if (w.x >= lo && w.x <= hi) return FieldHit{true, w.type, {-1, 0, 0}, {}, {w.x, s.from[1], s.from[2]}, {}, 0};
            }
            return h;
        });
    }

    // The handler convention's arguments for a direct call of a handler.
    fp::HandlerArgs handler_args(uint16_t step = 0) const { return {kPlayer, kPartTable, kHeader, step}; }

    static constexpr uint32_t kHandlers[] = {
        fp::handler::player_stand_handler, fp::handler::player_gait_slow_handler, fp::handler::player_gait_mid_handler,
        fp::handler::player_gait_fast_handler, fp::handler::player_jump_handler, fp::handler::player_fall_handler,
        fp::handler::player_crawl_handler, fp::handler::player_ledge_hang_handler,
        fp::handler::player_pose_sequence_handler, fp::handler::player_halt_handler,
        fp::handler::player_turnabout_handler, fp::handler::player_climb_onto_handler,
        fp::handler::player_drop_land_handler, fp::handler::player_slide_handler};
    std::map<uint32_t, Fake*> handlers;
    std::map<uint32_t, size_t> marks;
    Fake *wind_down = nullptr, *busy_bits = nullptr, *push_surface = nullptr;
    std::deque<uint32_t> steps;      // step results `model_animate` returns, one a frame (then 0)
    std::vector<uint32_t> installed;  // states installed on any object, in order
    Fake *installs, *animate, *starts, *blends;
};

}  // namespace gametest
