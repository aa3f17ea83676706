// The sliding doors: each call advances the mover's phase machine by one frame
// (open along the first part's heading, let the player walk or step through
// with a scripted action, slide or snap shut) and answers 1 while busy, 0 once
// finished.
#include "game/field_effects/movers.h"
#include "game/records/game_state.h"
#include "game/vram/field_effects.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game::field_effects::mover {

namespace {

// Walk in: the player walks to the sequence target point; true when taken.
bool walk_in(uint8_t* rdram, vuderu_context* ctx) {
    ctx->f12.fl = load_f32(rdram, listed::kWalkTarget);
    ctx->f14.fl = load_f32(rdram, listed::kWalkTarget + 8);
    return call(rdram, ctx, ::game::vram::player_walk_to) == 1;
}

// Phase 1 of the walk-in doors: slide forward; at the end walk in, phase 2 when taken.
void open_then_walk_in(uint8_t* rdram, vuderu_context* ctx, uint32_t object, const char* name, uint32_t at) {
    if (slide(rdram, ctx, object, 1, 1.0, name, at) && walk_in(rdram, ctx)) set_phase(rdram, object, 2);
}

// counter += 1.0; true on the call that takes it from 5.0 to 6.0.
bool count_to_six(uint8_t* rdram, uint32_t object) {
    const float c = counter(rdram, object);
    set_counter(rdram, object, c + 1.0f);
    return c == 5.0f;
}

uint32_t walk_through_camera_busy(uint8_t* rdram, vuderu_context* ctx, uint32_t at, uint32_t tag, uint32_t line) {
    constexpr const char* kName = "door_walk_through_camera_step";
    const uint32_t object = arg0(ctx);
    switch (load_u8(rdram, object + kPhase)) {
        case 1:
            open_then_walk_in(rdram, ctx, object, kName, at);
            return 1;
        case 2:
            if (call(rdram, ctx, listed::field_event_code_take) == 4) {
                request_blend(rdram, ctx, 3, 0x1000, 0x01680041);
                store_u8(rdram, object + kPhase, 3);
            }
            return 1;
        case 3:
            if (slide(rdram, ctx, object, -1, 1.0, kName, at)) {
                snap_shut(rdram, object, kName, at);
                set_phase(rdram, object, 4);
            }
            return 1;
        case 4: {
            set_counter(rdram, object, counter(rdram, object) + 1.0f);
            if (counter(rdram, object) < 90.0f) return 1;
            const uint32_t player = player_state(rdram, kName);
            const listed::Vec at_player = player != 0 ? listed::load_vec(rdram, player + 4) : listed::Vec{};
            const listed::Vec look{at_player[0], static_cast<float>(at_player[1] + 15.0), at_player[2]};
            listed::camera_request(rdram, ctx, tag, line, object, 2, 1, 0.0f,
                                   listed::load_vec(rdram, listed::kReturnEye), 0.0f, look);
            call(rdram, ctx, listed::player_request_action, 1, 0);
            return 0;
        }
        default:
            return 1;
    }
}
}  // namespace

// a0 mover, a1 parts: opens, holds the player in a blend while open, waits for
// event flag 11, closes and hands the object over to mode 14.
uint32_t door_slide_pass_flag_phase(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "door_slide_pass_flag_step";
    const uint32_t object = arg0(ctx);
    switch (load_u8(rdram, object + kPhase)) {
        case 1:
            if (slide(rdram, ctx, object, 1, 1.0, kName, vram::door_slide_pass_flag_step)) set_phase(rdram, object, 2);
            return 1;
        case 2: {
            const float c = counter(rdram, object);
            if (c < 20.0f) {
                if (c == 12.0f) {
                    set_counter(rdram, object, 13.0f);
                    request_blend(rdram, ctx, 3, 0x1000, 0x04100045);
                } else {
                    set_counter(rdram, object, c + 1.0f);
                }
            } else if (flag_set(rdram, ctx, 11)) {
                set_phase(rdram, object, 3);
            }
            return 1;
        }
        case 3:
            if (!slide(rdram, ctx, object, -1, 1.0, kName, vram::door_slide_pass_flag_step)) return 1;
            call(rdram, ctx, ::game::vram::object_set_mode, object, 14);
            store_u16(rdram, object + kHandOver, 8);
            call(rdram, ctx, listed::field_event_code_take);
            return 0;
        default:
            return 1;
    }
}

// a0 mover, a1 parts: the two leaves (entries 0 and 1) slide apart, the player
// steps through, and 15 frames later the area change to 0x105 is requested.
uint32_t double_door_area_exit_phase(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "double_door_area_exit_step";
    constexpr uint32_t kAt = vram::double_door_area_exit_step;
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    switch (load_u8(rdram, object + kPhase)) {
        case 1: {
            const uint32_t first = first_record(rdram, object, kName, kAt);
            const int32_t h = first != 0 ? load_s16(rdram, first + 0x12) : 0;
            const double by = speed(rdram, object);
            slide_record(rdram, ctx, entry_record(rdram, parts, 0, kName, kAt), h, 1, by);
            slide_record(rdram, ctx, entry_record(rdram, parts, 1, kName, kAt), h, -1, by);
            if (!advance(rdram, object, by)) return 1;
            request_blend(rdram, ctx, 5, 0x1100, 0x0168003E);
            set_phase(rdram, object, 2);
            return 1;
        }
        case 2: {
            const float c = counter(rdram, object) + 1.0f;
            set_counter(rdram, object, c);
            if (c != 15.0f) return 1;
            set_counter(rdram, object, 16.0f);
            store_u16(rdram, gs::at(gs::area_number), 0x105);
            call_args(rdram, ctx, ::game::vram::func_8012FE50_1028620, {16, 0x105, 6, 1, 0});
            return 1;
        }
        default:
            return 1;
    }
}

// a0 mover, a1 parts: opens, walks the player in (the door's camera view under
// event flag 122), gives back control, then slides (flag bit 0) or snaps shut.
uint32_t door_walk_in_phase(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "door_walk_in_step";
    constexpr uint32_t kAt = vram::door_walk_in_step;
    const uint32_t object = arg0(ctx);
    switch (load_u8(rdram, object + kPhase)) {
        case 1:
            open_then_walk_in(rdram, ctx, object, kName, kAt);
            return 1;
        case 2:
            if (count_to_six(rdram, object) && flag_set(rdram, ctx, 122))
                call(rdram, ctx, ::game::vram::camera_return_start, object);
            if (call(rdram, ctx, listed::field_event_code_take) != 4) return 1;
            call(rdram, ctx, listed::player_request_action, 1, 0);
            if ((load_u8(rdram, object + kFlags) & 1) != 0) {
                set_phase(rdram, object, 3);
                return 1;
            }
            snap_shut(rdram, object, kName, kAt);
            return 0;
        case 3:
            if (!slide(rdram, ctx, object, -1, 1.0, kName, kAt)) return 1;
            snap_shut(rdram, object, kName, kAt);
            return 0;
        default:
            return 1;
    }
}

// a0 mover, a1 parts: opens, walks the player in, gives back control; side 2
// shows the door's camera view and snaps shut, side 1 slides shut at double
// speed with the mode's sound.
uint32_t door_walk_in_sound_phase(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "door_walk_in_sound_step";
    constexpr uint32_t kAt = vram::door_walk_in_sound_step;
    const uint32_t object = arg0(ctx);
    switch (load_u8(rdram, object + kPhase)) {
        case 1:
            open_then_walk_in(rdram, ctx, object, kName, kAt);
            return 1;
        case 2: {
            const uint8_t side = load_u8(rdram, object + kSide);
            if (side == 2 && count_to_six(rdram, object)) call(rdram, ctx, ::game::vram::camera_return_start, object);
            if (call(rdram, ctx, listed::player_action_get) != 0) return 1;
            call(rdram, ctx, listed::player_request_action, 1, 0);
            if (side != 1) {
                snap_shut(rdram, object, kName, kAt);
                return 0;
            }
            set_phase(rdram, object, 3);
            const uint16_t sound = row_sound(rdram, object);
            sound_at_mover(rdram, ctx, object, sound == 0x127 ? 0x21D : sound == 0x128 ? 0x21E : sound);
            return 1;
        }
        case 3:
            if (!slide(rdram, ctx, object, -1, 2.0, kName, kAt)) return 1;
            snap_shut(rdram, object, kName, kAt);
            return 0;
        default:
            return 1;
    }
}

}  // namespace game::field_effects::mover

namespace game::field_effects {

// a0 mover, a1 parts: opens, walks the player in, blends after the walk,
// closes, waits 90 frames, moves the camera back to the player (the request
// tagged with the row's tag and line) and gives the player back control.
void door_walk_through_camera(uint8_t* rdram, vuderu_context* ctx, Site at, uint32_t tag, uint32_t line) {
    set_v0(ctx, mover::walk_through_camera_busy(rdram, ctx, at.vram, tag, line));
}

}  // namespace game::field_effects
