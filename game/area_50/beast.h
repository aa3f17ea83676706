#pragma once
// The arena's beast (a kind-248 actor of code file 18): its object fields,
// animation table and sound words of module data, and the steps its states
// share: the blend step, the preamble of contact and interrupt checks, the
// intro rows.
#include <array>
#include <cstdint>

#include "game/area_modules/actor_steps.h"

namespace game::area_50::beast {

// User area.
inline constexpr uint32_t kFlags = 0x2C, kHits = 0x30, kTimer = 0x94, kKeptHits = 0x9C;

// Ten 12-byte animation references of module data.
constexpr uint32_t anim(uint32_t n) { return 0x80258D80 + 12 * n; }
// The sound factors of module data, one per sound site.
inline constexpr uint32_t kContactVolume = 0x8025BF58, kIntroVolume = 0x8025BF5C, kTurnVolume = 0x8025BF60,
                          kStalkVolume = 0x8025BF64, kBlockVolume = 0x8025BF68, kSwipeVolume = 0x8025BF6C,
                          kCloseVolume = 0x8025BF70, kLungeVolume = 0x8025BF74;
inline constexpr uint32_t kTintList = 0xC0258DF8;  // the tagged module address of the armed parts' word +0x30
inline constexpr uint16_t kKind = 248;

// The blend step: the model blends into animation n over `frames`; true once
// the blend is over and model_animate ran, `ended` its answer.
bool blend_then_animate(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t n, uint16_t frames,
                        bool* ended = nullptr);
// The full preamble: the contact check, then the interrupt check; true when
// the latter installed a state (the frame ends).
bool preamble(uint8_t* rdram, vuderu_context* ctx, uint32_t o);
void contact(uint8_t* rdram, vuderu_context* ctx, uint32_t o);
// The timer +0x94 as a signed halfword.
int16_t timer(uint8_t* rdram, uint32_t o);
void set_timer(uint8_t* rdram, uint32_t o, int32_t v);

// The intro's rows: the blend step into animation n, then once the row's
// condition holds (flag 318; the timer run out; the animation's cycle end) the
// timer set (when `timer` is not 0), the intro sound (when `sound`), and the
// hand-over to `next`.
struct IntroLeg {
    enum Until : uint8_t { kFlag318, kTimer, kCycle };
    const char* name;
    uint32_t vram;
    uint32_t anim;
    uint16_t frames;
    Until until;
    int16_t timer;
    bool sound;
    uint32_t next;
};
void intro_leg(uint8_t* rdram, vuderu_context* ctx, const IntroLeg* leg);

inline constexpr IntroLeg kWaitFlag318{"file18_beast_wait_flag_318", 0x802429C0, 1, 20, IntroLeg::kFlag318, 80, false, 0x80242A5C};
inline constexpr IntroLeg kIntroIdle{"file18_beast_intro_idle", 0x80242A5C, 3, 10, IntroLeg::kTimer, 0, true, 0x80242B30};
inline constexpr IntroLeg kIntroGesture{"file18_beast_intro_gesture", 0x80242B30, 0, 20, IntroLeg::kCycle, 160, false, 0x80242BC4};
inline constexpr IntroLeg kIntroPause{"file18_beast_intro_pause", 0x80242BC4, 3, 20, IntroLeg::kTimer, 0, false, 0x80242C60};

// The release of an arena actor: the module word cleared, its tracked part
// given up, actor_respawn_by_kind.
void arena_release(uint8_t* rdram, vuderu_context* ctx, uint32_t word);

// The tint of parts 1.. of the model (green and blue of colour 1), only parts
// the object has.
void tint_parts(uint8_t* rdram, uint32_t o, uint32_t parts, uint8_t green, uint8_t blue, const char* name,
                uint32_t vram);
// The rage camera's eye: 100 units from the beast at (x, z), d from the
// origin, toward the origin, at height 230.
std::array<float, 3> rage_eye(float x, float z, float d);


}  // namespace game::area_50::beast
