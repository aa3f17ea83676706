#pragma once
// The arena's second actor (a kind-248 actor of code file 18): its object
// fields and module data, the contact routine its states begin with as two
// rows (the ram's wider one), and the steps its intro states share.
#include <array>
#include <cmath>
#include <cstdint>

#include "game/support/routine.h"
#include "game/vram/area_50.h"

namespace game::area_50::second_actor {

inline constexpr uint32_t kTimer = 0x94;  // s16
// Ten 12-byte animation references of module data.
constexpr uint32_t anim(uint32_t n) { return 0x80258F00 + 12 * n; }
inline constexpr uint32_t kChildTemplate = 0x80258E90;  // the child made on appearance
inline constexpr uint32_t kAppearScale = 0x8025C590;    // float: part 0's scale on appearance
inline constexpr uint32_t kAppearList = 0xC0258F88;     // the tagged display list of parts 1..
// The watch, and the volley's first state.
inline constexpr uint32_t kWatch = vram::file18_second_actor_watch, kVolleyAim = vram::file18_second_actor_volley_aim;

// model point 6 into the focus point (nothing on a model without it).
void publish_focus(uint8_t* rdram, vuderu_context* ctx, uint32_t o, const char* name, uint32_t vram);
// The blend into animation n over 10 frames, then model_animate; false while
// blending.
bool blend_then_animate(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t n);

// The arena camera every frame while the beast is settled and the player is
// beyond |x| + |z| = 40 (tag `site`, `number`), then the throw of a player
// nearer than the row's squared distance in 3D with sound 1725; v0 0.
struct Contact {
    uint32_t site, number;
    float squared;
    uint32_t volume_at;
};
void contact(uint8_t* rdram, vuderu_context* ctx, const Contact* row);
inline constexpr Contact kContact{0x8025BF90, 333, 900.0f, 0x8025C57C};
inline constexpr Contact kContactWide{0x8025BFC8, 361, 1600.0f, 0x8025C580};

// The hit word (bits 0x08, 0x10, 0x40, 0x80 set outside the module) and its
// copy from the previous frame of a charge.
inline constexpr uint32_t kHits = 0x30, kPreviousHits = 0x9C;
// A charge's row: its camera request (tag, number) when the probe meets
// something more than 40 ahead, the level of sound 823 when struck.
struct Charge {
    uint32_t site, number, volume_at;
    const char* name;
    uint32_t vram;
};
// The charge's probe and struck test (skipped while the previous frame's hit
// word has 0x08 or 0x80): true when it installed the ram or the recoil.
bool charge_probe(uint8_t* rdram, vuderu_context* ctx, uint32_t o, const Charge& row);
// The probe's end: 50 ahead along (s, c), 20 up.
std::array<float, 3> probe_end(float x, float y, float z, float s, float c);
// The probe's hit (hx, hz) more than 40 ahead of (x, z) in x/z.
bool far_hit(float x, float z, float hx, float hz);
// The charge camera's eye: 150 from the actor toward the origin at height 230
// (IEEE results for d = 0).
std::array<float, 3> charge_eye(float x, float z, float d);
// shake_start(2.0, 0, 30, 0.7, 5.0).
void shake(uint8_t* rdram, vuderu_context* ctx);

// The far turns (twins): the marker off, the blend into the stand, then once
// facing the player sound 1642 at the row's level and the roar, a turn of 64
// in any case.
struct FarTurn {
    uint32_t volume_at, roar;
    const char* name;
    uint32_t vram;
};
void turn_far(uint8_t* rdram, vuderu_context* ctx, const FarTurn* row);
// The roars (four twins): animation 2 to its end, then bit 0x80, a blend, the
// timer 64 + random(64), for the opening run's the hit word kept, and the
// row's next state.
struct Roar {
    uint32_t next;
    bool keep_hits = false;
};
void roar(uint8_t* rdram, vuderu_context* ctx, const Roar* row);
inline constexpr FarTurn kTurnFarA{0x8025C5B0, vram::file18_second_actor_roar_far_a, "file18_second_actor_turn_far_a",
                                   vram::file18_second_actor_turn_far_a};
inline constexpr FarTurn kTurnFarB{0x8025C5B4, vram::file18_second_actor_roar_far_b, "file18_second_actor_turn_far_b",
                                   vram::file18_second_actor_turn_far_b};
inline constexpr Roar kRoarFarA{vram::file18_second_actor_stalk}, kRoarFarB{vram::file18_second_actor_approach};
inline constexpr Roar kRoarA{vram::file18_second_actor_walk_to_point, true},
    kRoarB{vram::file18_second_actor_charge_straight, true};
// The opening run's turns (twins): the marker off, the blend into the stand,
// then once facing the row's point sound 1642 at its level and the roar; a
// turn of 64 toward the point in any case.
struct PointTurn {
    float x, z;
    uint32_t volume_at, roar;
    const char* name;
    uint32_t vram;
};
void face_point(uint8_t* rdram, vuderu_context* ctx, const PointTurn* row);
inline constexpr PointTurn kFacePointA{0.0f, 350.0f, 0x8025C59C, vram::file18_second_actor_roar_a,
                                       "file18_second_actor_face_point_a", vram::file18_second_actor_face_point_a};
inline constexpr PointTurn kFacePointB{0.0f, 420.0f, 0x8025C5A0, vram::file18_second_actor_roar_b,
                                       "file18_second_actor_face_point_b", vram::file18_second_actor_face_point_b};
// The swipe's reach: the axis distances of the player to point 12 summing
// below 40.
template <class P>
bool swipe_reaches(const P& player, const float (&p)[3]) {
    return std::fabs(player.x - p[0]) + std::fabs(player.y - p[1]) + std::fabs(player.z - p[2]) < 40.0f;
}

// The first free one of the eight drop slots, or -1.
int32_t free_slot(uint8_t* rdram);
// The volley cameras' test: the eye more than 50 (|dx| + |dz|) from the point.
bool focus_far(float ex, float ez, float fx, float fz);

// The arena camera's eye: 120 units from the player at (x, z), d from the
// origin, toward the origin, at height 270.
std::array<float, 3> arena_eye(float x, float z, float d);

}  // namespace game::area_50::second_actor
