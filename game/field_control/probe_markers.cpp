// Two small object classes: markers shown at the player's 16 probe end points,
// and a sound played once when the player walks into one of a list of zones.
#include "game/field_control/field_control.h"
#include "game/field_control/field_records.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/field_control.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk_math.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::field_control {

namespace {
constexpr uint32_t kMarkers = 16;
constexpr uint32_t kMarkerEnds[3] = {gs::probe_end_x, gs::probe_end_y, gs::probe_end_z};

// Part i's compact state record (+0x30), or 0 after one report.
uint32_t marker_record(uint8_t* rdram, uint32_t parts, uint32_t i, const char* routine, uint32_t vram) {
    const uint32_t part = load_u32(rdram, parts + 4 * i);
    if (!present_or_skip(part, routine, vram, "marker part", 0x34)) return 0;
    const uint32_t record = load_u32(rdram, part + 0x30);
    return present_or_skip(record, routine, vram, "marker state record", 0x24) ? record : 0;
}
}  // namespace

// a0 object, a1 parts: the 16 markers made, animated and scaled.
void probe_markers_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    for (uint32_t i = 0; i < kMarkers; ++i) call(rdram, ctx, game::vram::part_create, object, kMarkerTemplate);
    call(rdram, ctx, game::vram::object_gather_parts, object);
    for (uint32_t i = 0; i < kMarkers; ++i)
        call(rdram, ctx, game::vram::set_part_animation, object, i, load_u16(rdram, kMarkerTable + 6 * i),
             load_u16(rdram, kMarkerTable + 6 * i + 2));
    const float scale = load_f32(rdram, kMarkerScale);
    for (uint32_t i = 0; i < kMarkers; ++i) {
        const uint32_t r = marker_record(rdram, parts, i, "probe_markers_init", vram::probe_markers_init);
        if (r == 0) continue;
        for (uint32_t k = 0; k < 3; ++k) store_f32(rdram, r + 0x18 + 4 * k, scale);
        store_u16(rdram, r + 0x12, 0);
    }
    call(rdram, ctx, game::vram::object_set_state, object, vram::probe_markers_state);
}

// a0 object, a1 parts: marker i at probe end point i.
void probe_markers_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t parts = arg1(ctx);
    for (uint32_t i = 0; i < kMarkers; ++i) {
        const uint32_t r = marker_record(rdram, parts, i, "probe_markers_state", vram::probe_markers_state);
        if (r == 0) continue;
        for (uint32_t k = 0; k < 3; ++k) store_f32(rdram, r + 4 + 4 * k, load_f32(rdram, gs::at(kMarkerEnds[k]) + 4 * i));
    }
}

// a0 object: in scene 4, the sound of the first listed zone the player is in,
// once until the player has been in none of them for a frame.
void zone_sound_state(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "zone_sound_state";
    const uint32_t player = load_u32(rdram, gs::at(gs::player_object));
    if (player == 0 || !present_or_skip(player, kName, vram::zone_sound_state, "player object", 0x28)) return;
    // The byte that holds the field camera also holds the zones.
    if (load_u32(rdram, player + 0x24) == 0 || load_u8(rdram, gs::at(gs::camera_active)) == 0) return;
    if (load_u16(rdram, gs::at(gs::scene_id)) != 4) return store_u8(rdram, kZoneSoundPlayed, 0);
    const uint32_t p = player_root_record(rdram, kName, vram::zone_sound_state);
    const uint32_t list = load_u32(rdram, arg0(ctx) + 0x38);
    if (p == 0 || !present_or_skip(list, kName, vram::zone_sound_state, "zone list", 0x40)) return;
    const Vec at = record_position(rdram, p);
    for (uint32_t zone = list + 0x20;; zone += 0x20) {
        if (!in_rdram(zone, 0x20)) {
            game_report("%s (0x%08X): the zone list runs to the end of RDRAM", kName, vram::zone_sound_state);
            return;
        }
        const Vec c{static_cast<float>(load_s16(rdram, zone + 6) / 10.0), static_cast<float>(load_s16(rdram, zone + 8) / 10.0),
                    static_cast<float>(load_s16(rdram, zone + 0xA) / 10.0)};
        if (c[0] == 0.0f) return store_u8(rdram, kZoneSoundPlayed, 0);
        const double dx = static_cast<double>(at[0]) - c[0], dy = static_cast<double>(at[1]) - c[1],
                     dz = static_cast<double>(at[2]) - c[2];
        ctx->f12.fl = static_cast<float>(dx * dx + dy * dy + dz * dz);
        call(rdram, ctx, game::vram::float_sqrt);
        if (static_cast<float>(load_s16(rdram, zone + 0xC)) > ctx->f0.fl) {
            const uint32_t id = load_u16(rdram, zone + 0x12);
            if (load_u8(rdram, kZoneSoundPlayed) != 0 || call(rdram, ctx, game::vram::sound_is_playing, id) != 0) return;
            call(rdram, ctx, game::vram::sound_play_grouped, id);
            return store_u8(rdram, kZoneSoundPlayed, 1);
        }
    }
}

}  // namespace game::field_control
