#pragma once
// What the modules' kind-248 actors (file 14's guard, file 18's beast and
// second actor) repeat: positions of state records, the player tests and
// turns, the facing window, the hand-over between states, the launch of the
// player, model points used only on models that have them, the claw contact
// and the layered attack of the two part masks.
#include <cstdint>

#include "game/area_modules/area_kit.h"

namespace game::area_modules::actor {

// A state record's position and heading; zeros for a missing record (0), which
// the callers skip.
struct Pos {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    int16_t heading = 0;
};
Pos pos(uint8_t* rdram, uint32_t state);

void set_flags(uint8_t* rdram, uint32_t o, uint32_t set, uint32_t clear = 0);
void install(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t state);
// The blend counter set to 1, then the state.
void hand_over(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t state);
// object_near_player_xz: the player's x/z distance below r.
bool near_player(uint8_t* rdram, vuderu_context* ctx, uint32_t o, float r);
// object_face_player by at most `turn`: 0 once the heading is the player's direction.
uint32_t face_player(uint8_t* rdram, vuderu_context* ctx, uint32_t o, int16_t turn);
uint32_t random(uint8_t* rdram, vuderu_context* ctx, uint32_t n);

// The facing window: D = (heading - angle) & 0x1FFF below `width` (512), or
// above 8192 - width but not 8191.
constexpr bool facing(uint32_t heading, uint32_t angle, uint32_t width = 512) {
    const uint32_t d = (heading - angle) & 0x1FFF;
    return d < width || (d > 8192 - width && d != 8191);
}
// The window with the angle angle_atan2(player - actor) of the first part's
// heading; false (reported once) without either record.
bool facing_player(uint8_t* rdram, vuderu_context* ctx, uint32_t o, const char* name, uint32_t vram);
// The window toward the point (x, z); false (reported once) without the record.
bool facing_point(uint8_t* rdram, vuderu_context* ctx, uint32_t o, float x, float z, const char* name, uint32_t vram,
                  uint32_t width = 512);

// player_launch(angle, up, speed, the s16 at `value_at`); its answer unused.
void launch_player(uint8_t* rdram, vuderu_context* ctx, int16_t angle, float up, float speed, uint32_t value_at);
// play_sound_at_position at the first part's position, the float of module
// data at `volume_at`, distance factor 1.0.
void sound_at_actor(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint16_t id, uint32_t volume_at,
                    const char* name, uint32_t vram);

// model_point_world_position of point `index`, only on a model with more parts
// than the index (reported once otherwise, false).
bool model_point(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t index, const char* name, uint32_t vram,
                 float (&v)[3]);

// tracked_part_add (or _remove) of the first gathered part with the first
// part's position words (0s without a state record); the answer unused.
void track_first_part(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t parts, const char* name, uint32_t vram);
void untrack_first_part(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t parts, const char* name,
                        uint32_t vram);

// The arming of a kind-248 actor: the 12-byte reference at `ref` as the
// model's animation with a blend armed, the field's display flag, flag bits
// 0x23E0, body sizes 27, 27, 27, 0, 10, collision mask bits 0xE1, and its first
// part tracked.
void arm_actor(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t parts, uint32_t ref, const char* name,
               uint32_t vram);

// The look of parts 1.. of the model (only parts the object has): render
// bit 0x100, the display-list word `list`, colour 1.
void look_parts(uint8_t* rdram, uint32_t o, uint32_t parts, uint32_t list, const uint8_t (&colour)[4], const char* name,
                uint32_t vram);

// The turn's tail: facing the player, a blend armed, `sound` at the actor
// (its level the float at `volume_at`; 0: none) and the state `next`; then in
// any case a turn toward the player by at most 64.
void turn_then(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint16_t sound, uint32_t volume_at, uint32_t next,
               const char* name, uint32_t vram);

// The claw at point 12: while the u16 at `timer_at` is nonzero, a player whose
// axis distances to the point sum below 30.0 clears it (one throw an attack),
// hears `sound` (0: none) and is launched a quarter turn off the heading.
struct Claw {
    uint32_t timer;      // object offset of the armed halfword
    uint16_t sound;      // play_sound_at_position before the launch when nonzero
    uint32_t volume_at;  // its level factor, module data
    uint32_t value_at;   // the launch's fourth argument, an s16 of module data
};
void claw_contact(uint8_t* rdram, vuderu_context* ctx, uint32_t o, const Claw& claw, const char* name, uint32_t vram);

// The layered attack: the body (0xE3F001) keeps its animation, the attack
// layer (0x1C0FFE) blends into `ref` over 10 frames, then both animate; true on
// the frame the state record of gathered part 6 has its byte +0x6A set.
bool layered_attack(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t parts, uint32_t ref, const char* name,
                    uint32_t vram);
inline constexpr uint32_t kBodyMask = 0xE3F001, kLayerMask = 0x1C0FFE, kClawPoint = 12, kCuePart = 6;

}  // namespace game::area_modules::actor
