// The sinking platform: rests at the top of its travel, sinks with the player
// once the player stands on it, waits at the bottom until the player steps
// off, then rises back empty. Its ride and wait are the lift's; in area 13 the
// start sound and the arrival at the top are silent.
#include "game/field_player/lift.h"
#include "game/field_player/player_field.h"
#include "game/sdk_audio/audio_records.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/field.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"

namespace game::field {

namespace {
constexpr uint16_t kSilentArea = 13;
constexpr uint32_t kStartSound = 506, kLandSound = 508;

bool silent_area(uint8_t* rdram) { return load_u16(rdram, field_player::at::area_number) == kSilentArea; }
uint32_t placement_of(uint8_t* rdram, uint32_t object) { return load_u32(rdram, object + 0x38); }
}  // namespace

// The lift's set-up with part 0 at the top and no second part, then the wait.
void sinking_platform_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    if (field_player::platform_setup(rdram, ctx, false, "sinking_platform_init", vram::sinking_platform_init))
        call(rdram, ctx, ::game::vram::object_set_state, object, vram::sinking_platform_wait);
}

// At the bottom it rises (with the start sound outside area 13); at the top it
// sinks once the player stands on it. Both ends are exact comparisons.
void sinking_platform_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), placement = placement_of(rdram, object);
    const double y = field_player::platform_height(rdram, object);
    if (!in_rdram(placement, 0x1C) || y != y) return;  // missing records: reported by the ride's states
    field_player::clear_occupancy(rdram, placement);
    const field_player::PlatformEnds e = field_player::platform_ends(rdram, placement);
    if (y == e.bottom) {
        if (!silent_area(rdram)) call(rdram, ctx, ::game::vram::sound_play, kStartSound);
        call(rdram, ctx, ::game::vram::object_set_state, object, vram::sinking_platform_rise);
    } else if (y == e.top && load_u32(rdram, field_player::platform::kStandingOn) == object) {
        call(rdram, ctx, ::game::vram::sound_play, kStartSound);
        call(rdram, ctx, ::game::vram::rumble_start, 0, 7, 6);
        call(rdram, ctx, ::game::vram::object_set_state, object, vram::sinking_platform_descend);
    }
}

// Arrival at either end: sound 508 and a rumble, except in area 13 away from
// the bottom; then the wait for the player to step off.
void sinking_platform_land(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), placement = placement_of(rdram, object);
    const bool at_bottom = in_rdram(placement, 0x1C) &&
                           static_cast<double>(field_player::platform_height(rdram, object)) ==
                               field_player::platform_ends(rdram, placement).bottom;
    if (!silent_area(rdram) || at_bottom) {
        call(rdram, ctx, ::game::vram::sound_play, kLandSound);
        call(rdram, ctx, ::game::vram::rumble_start, 0, 7, 6);
    }
    call(rdram, ctx, ::game::vram::object_set_state, object, vram::sinking_platform_occupied);
}

}  // namespace game::field
