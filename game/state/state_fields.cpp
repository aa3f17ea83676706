// Accessors of single fields of the game state record: the entry position, the
// encounter flag, the pending area flags, the field control mode, the sound
// players, the frame pacing word, and the area-change request.
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/state/loader_record.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game {

namespace {
using gs::at;
constexpr uint32_t kFramePacing = 0x8017AA90;    // word of the main segment's data
}  // namespace

// a0, a1, a2 addresses of three floats, a3 of an s16: the entry position and heading.
void get_entry_position(uint8_t* rdram, vuderu_context* ctx) {
    store_f32(rdram, arg0(ctx), load_f32(rdram, at(gs::entry_x)));
    store_f32(rdram, arg1(ctx), load_f32(rdram, at(gs::entry_y)));
    store_f32(rdram, arg2(ctx), load_f32(rdram, at(gs::entry_z)));
    store_u16(rdram, arg3(ctx), load_u16(rdram, at(gs::entry_heading)));
}

// The same, 40 units behind the entry point and facing back the other way.
void get_entry_position_behind(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t px = arg0(ctx), py = arg1(ctx), pz = arg2(ctx), ph = arg3(ctx);
    const uint32_t heading = static_cast<uint32_t>(load_s16(rdram, at(gs::entry_heading)));
    const uint32_t angle = (0x1800 - heading) & 0x1FFF;
    call(rdram, ctx, vram::angle_cos, angle);
    store_f32(rdram, px, load_f32(rdram, at(gs::entry_x)) - 40.0f * ctx->f0.fl);
    store_f32(rdram, py, load_f32(rdram, at(gs::entry_y)));
    call(rdram, ctx, vram::angle_sin, angle);
    store_f32(rdram, pz, load_f32(rdram, at(gs::entry_z)) - 40.0f * ctx->f0.fl);
    store_u16(rdram, ph, static_cast<uint16_t>((heading + 0x1000) & 0x1FFF));
}

// a0 u16: the area flags to set when the player is handed back (0: the current ones).
void set_pending_area_flags(uint8_t* rdram, vuderu_context* ctx) {
    const uint16_t flags = static_cast<uint16_t>(arg0(ctx));
    store_u16(rdram, at(gs::pending_area_flags), flags != 0 ? flags : load_u16(rdram, at(gs::area_flags)));
    set_v0(ctx, 1);
}

// Takes the field control mode: 1, or 0 when it is taken already.
void field_mode_claim(uint8_t* rdram, vuderu_context* ctx) {
    if (load_u16(rdram, at(gs::field_mode)) != 0) return set_v0(ctx, 0);
    store_u16(rdram, at(gs::field_mode), 1);
    store_u16(rdram, at(gs::field_sub_mode), 1);
    store_u16(rdram, at(gs::handoff_request), 1);
    store_u16(rdram, at(gs::walk_done), 0);
    set_v0(ctx, 1);
}

void set_encounter_flag(uint8_t* rdram, vuderu_context* ctx) {
    store_u8(rdram, at(gs::encounter_flag), static_cast<uint8_t>(arg0(ctx)));
    set_v0(ctx, 1);
}

void get_encounter_flag(uint8_t* rdram, vuderu_context* ctx) { set_v0(ctx, load_u8(rdram, at(gs::encounter_flag))); }

// The sound ids of sound players 0 to 3, kept in the record.
void save_sound_players(uint8_t* rdram, vuderu_context* ctx) {
    for (uint32_t p = 0; p < 4; ++p) {
        const uint32_t id = call(rdram, ctx, vram::sound_group_current, p);
        store_u16(rdram, at(gs::sound_players + 2 * p), static_cast<uint16_t>(id));
    }
    set_v0(ctx, 1);
}

// Plays the four saved sound ids again (a saved 0 plays nothing).
void restore_sound_players(uint8_t* rdram, vuderu_context* ctx) {
    for (uint32_t p = 0; p < 4; ++p)
        call(rdram, ctx, vram::sound_play_grouped, load_u16(rdram, at(gs::sound_players + 2 * p)));
    set_v0(ctx, 1);
}

void frame_time_minimum_get(uint8_t* rdram, vuderu_context* ctx) { set_v0(ctx, load_u32(rdram, kFramePacing)); }
void set_frame_pacing(uint8_t* rdram, vuderu_context* ctx) { store_u32(rdram, kFramePacing, arg0(ctx)); }

void get_game_byte_16(uint8_t* rdram, vuderu_context* ctx) { set_v0(ctx, load_u8(rdram, at(gs::game_byte_16))); }

void get_transition_type(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, load_u8(rdram, at(gs::transition_type)));
}

void high_resolution_active(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, call(rdram, ctx, vram::is_high_resolution) != 0 ? 1 : 0);
}

// The area-change request: a0 transition type (1-36), a1 area, a2 entry effect,
// a3 leaving effect, fifth argument load mode, each masked to its width. Refused
// with 0 while a change is pending or the streamed loader runs; types 0, 13 and
// above 36 are recorded but keep the transition class and answer 0.
void func_8012FE50_1028620(uint8_t* rdram, vuderu_context* ctx) {
    if (load_u8(rdram, at(gs::change_pending)) != 0 || load_u8(rdram, loader_record::kAsync) != 0) return set_v0(ctx, 0);
    const uint32_t type = arg0(ctx) & 0xFF;
    store_u16(rdram, at(gs::area_number), static_cast<uint16_t>(arg1(ctx)));
    store_u8(rdram, at(gs::entry_effect), static_cast<uint8_t>(arg2(ctx)));
    store_u8(rdram, at(gs::leaving_effect), static_cast<uint8_t>(arg3(ctx)));
    store_u8(rdram, at(gs::transition_type), static_cast<uint8_t>(type));
    store_u8(rdram, at(gs::change_pending), 1);
    store_u8(rdram, at(gs::load_mode), static_cast<uint8_t>(stack_arg(rdram, ctx, 4)));
    if (type < 1 || type > 36 || type == 13) return set_v0(ctx, 0);
    uint8_t cls = 0;
    switch (type) {
        case 7: cls = 2; break;
        case 9: cls = 1; break;
        case 10: case 30: cls = 4; break;
        case 17: cls = 3; break;
        case 22: cls = 5; break;
        default: break;
    }
    store_u8(rdram, at(gs::transition_class), cls);
    set_v0(ctx, 1);
}

}  // namespace game
