#pragma once
// The player's state routines of code file 9 against recording fakes of the
// services they call: installs, blends, animation steps, steering, distance,
// turning; the player object with its actor slot record, in field mode 2.
#include <vector>

#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/field.h"
#include "game/vram/field_control.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"
#include "tests/game/field_control/field_fixture.h"

namespace gametest {

class PlayerStateTest : public FieldTest {
protected:
    static constexpr uint32_t kParts = 0x80307000, kHeader = 0x80305800, kFieldState = 0x801E5010;

    PlayerStateTest() {
        mem().u32(kPlayer + 0x5C, kHeader).u32(kPlayer + 0x2C, 0xFFFF00);
        mem().u16(0x801BBD7E, 2).u16(0x801BBD80, 2);
        installs = &fake(game::vram::object_set_state).does([this](uint8_t*, vuderu_context* c) {
            state = static_cast<uint32_t>(c->r5);
        });
        blend_step = &fake(game::vram::model_blend_step);
        animate = &fake(game::vram::model_animate);
        animate_blend = &fake(game::vram::model_animate_blend);
        parts_vector = &fake(game::vram::set_parts_vector);
        face = &fake(game::vram::object_face_point).does([this](uint8_t*, vuderu_context* c) {
            faced_heading = mem().u16(kState + 0x12);
            c->r2 = face_answer;
        });
        velocity = &fake(game::vram::object_velocity_from_heading).does([this](uint8_t*, vuderu_context*) {
            mem().f32(kPlayer + 0x40, 1.0f).f32(kPlayer + 0x44, 1.0f).f32(kPlayer + 0x48, 1.0f);
        });
        distance = &fake(game::vram::object_distance_xz);
        move = &fake(game::vram::object_move_toward_point);
        lerp = &fake(game::field::vram::angle_lerp).returns({0x123});
        probes = &fake(fc::vram::object_build_collision_probes);
    }
    // One frame of the player's state.
    void frame() { run(state, kPlayer, kParts); }

    uint32_t state = 0;
    uint16_t faced_heading = 0;
    uint32_t face_answer = 0;
    Fake *installs, *blend_step, *animate, *animate_blend, *parts_vector, *face, *velocity, *distance, *move, *lerp, *probes;
};

}  // namespace gametest
