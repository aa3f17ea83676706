// Camera objects' move-wait and wait states, and the camera-zone move: the
// camera move that the current camera zone's key record describes, asked for
// again every frame until it reports the move over.
#include "common/log.h"
#include "game/collision/camera.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/kernel.h"

namespace game {

namespace {
using gs::at;

// Routines of other camera chains these states hand over to.
constexpr uint32_t kEditorStep = vram::camera_editor_step, kSaveAngles = vram::camera_editor_measure;
constexpr uint16_t kButtonCDown = 0x0004;

// Camera zones.
constexpr uint32_t kCurrentZone = 0x801BBBC4;  // word: the current zone record
constexpr uint32_t kZoneKey = 0x14, kZoneKind = 0x18, kZoneUsed = 0x19;
constexpr uint32_t kZoneGroups = 0x80164DAC;   // word per group g at +4 (g - 1)
constexpr uint32_t kRequestSite = 0x80189EDC, kRequestLine = 275;

constexpr const char* kZoneName = GAME_REPORT_NAME(camera_zone_move);

// A word read from game data that the routine follows: false (reported) when
// it is 0 or does not point into RDRAM.
bool pointer(uint8_t* rdram, uint32_t from, uint32_t& out, const char* what) {
    out = load_u32(rdram, from);
    if (out - vuderu::kRdramVramBase < vuderu::kRdramSize) return true;
    static cvlog::Limiter limiter(8);
    if (limiter.allow())
        cvlog::log(cvlog::Game, "%s: the %s word at 0x%08X is 0x%08X, outside RDRAM; not followed", kZoneName, what,
                   from, out);
    return false;
}

// Zone `zone` of room `room` of group `group`: its used flag is cleared.
void rearm(uint8_t* rdram, uint32_t group, uint32_t room, uint32_t zone) {
    uint32_t rooms, zones, record;
    if (pointer(rdram, kZoneGroups + 4 * (group - 1), rooms, "zone group") &&
        pointer(rdram, rooms + 4 * (room - 1), zones, "zone room") &&
        pointer(rdram, zones + 4 * (zone - 1), record, "zone record"))
        store_u8(rdram, record + kZoneUsed, 0);
}

struct Companion {
    uint8_t group, room, key;    // the current zone bytes that re-arm
    uint8_t to_room, to_zone;    // the zone re-armed, in the same group
};
constexpr Companion kCompanions[] = {{3, 1, 1, 1, 2}, {4, 1, 3, 1, 4}, {4, 8, 3, 8, 4}, {5, 1, 1, 1, 2}};
}  // namespace

// a0 the object: the move-wait state of the camera editor's chain.
void func_80114980_100D150(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    if (call(rdram, ctx, vram::func_8011A3D4_1012BA4) != 0) return;
    call(rdram, ctx, kSaveAngles);
    call(rdram, ctx, vram::func_8011AA88_1013258, object, kEditorStep);
}

// a0 the object, a1 the gathered parts: waits for the look blend, then saves
// the camera and goes on to the aim look.
void func_801190F4_10118C4(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    if (call(rdram, ctx, vram::look_pose_blend, object, arg1(ctx)) != 0) return;
    call(rdram, ctx, vram::camera_pose_save);
    call(rdram, ctx, vram::object_set_state, object, vram::aim_look_state);
}

// a0 the object: waits until C-down is no longer held on the player's pad.
void func_80119B80_1012350(uint8_t* rdram, vuderu_context* ctx) {
    if ((load_u16(rdram, at(gs::player_pad) + 2) & kButtonCDown) != 0) return;
    call(rdram, ctx, vram::object_set_state, arg0(ctx), vram::camera_handover_finish);
}

// a0 the object, installed by the zone scanner with the current zone set.
void camera_zone_move(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const uint32_t code = at(gs::camera_code);
    uint32_t zone, key;
    if (!pointer(rdram, kCurrentZone, zone, "current zone") || !pointer(rdram, zone + kZoneKey, key, "key record"))
        return;
    if (load_u8(rdram, code) == 4 && load_u8(rdram, code + 1) == 8 && load_u8(rdram, code + 2) == 1) {
        const uint32_t root = load_u32(rdram, at(gs::player_root_part));
        if (root == 0) {
            static cvlog::Limiter limiter(4);
            if (limiter.allow())
                cvlog::log(cvlog::Game, "%s: no player root part (game state +0xE0 is 0); the zone waits", kZoneName);
            return;
        }
        const uint32_t x = load_u32(rdram, load_u32(rdram, root + 0x2C) + 4);
        store_u32(rdram, key + 0x08, x);
        store_u32(rdram, key + 0x18, x);
    }
    const auto word = [&](uint32_t off) { return load_u32(rdram, key + off); };
    const uint32_t result =
        call_args(rdram, ctx, vram::camera_move_request,
                  {kRequestSite, kRequestLine, object, load_u8(rdram, key + 1), load_u8(rdram, key + 2), word(0x04),
                   word(0x08), word(0x0C), word(0x10), word(0x14), word(0x18), word(0x1C), word(0x20), word(0x24),
                   word(0x28), 0xFFFFFFFF, 0xFFFFFFFF});
    if (result != 0) return;
    for (const Companion& c : kCompanions)
        if (load_u8(rdram, code) == c.group && load_u8(rdram, code + 1) == c.room && load_u8(rdram, code + 2) == c.key)
            rearm(rdram, c.group, c.to_room, c.to_zone);
    if (load_u8(rdram, zone + kZoneKind) == 2) {
        store_u8(rdram, zone + kZoneUsed, 1);
        if (load_u8(rdram, key + 1) == 2)
            for (uint32_t i = 0; i < 3; ++i) store_u8(rdram, code + i, 0);
    }
    store_u8(rdram, at(gs::view_yaw_hold), 30);
    store_u8(rdram, at(gs::camera_handover), 2);
    call(rdram, ctx, vram::object_set_state, object, vram::camera_trigger_watch);
}

}  // namespace game
