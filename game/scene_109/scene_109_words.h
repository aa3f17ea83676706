#pragma once
// What scene 109's scripts share: the step kit's forms and shapes, the
// module's words, the cast's kinds and the request shapes its cast scripts
// repeat.
#include "game/scene_109/scene_109.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"
#include "game/scene_steps/stage_forms.h"

namespace game::scene_109 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT
using ::game::steps::sound;             // the form, not the folder game/sound

// The part-4 blink's phase and frame count (prop script 8).
inline constexpr uint32_t kBlinkPartPhase = 0x801E8580, kBlinkPartCount = 0x801E8584;
// The stage words of cast member 0's and member 2's staged steps; member 4's once flag.
inline constexpr uint32_t kMember0Stage = 0x801E85F4, kMember2Stage = 0x801E8718, kMember4Once = 0x801E87B0;

inline constexpr const sv::CastKind& k41 = sv::cast_k41;
inline constexpr const sv::CastKind& k54 = sv::cast_k54;
inline constexpr const sv::CastKind& k45 = sv::cast_k45;
inline constexpr const sv::CastKind& k45b = sv::cast_k45b;

// The cast scripts start with record_copy_step(vram, 4) (actor 4's slot 0,
// the cast set-up), the prop scripts with record_copy_step(vram) (actor 3's,
// the prop set-up).

// The screen overlay: made (its two objects), and shown or hidden.
constexpr ServiceCall overlay_start() { return service(sv::screen_overlay_start, {}); }
constexpr ServiceCall overlay_show(int32_t shown) { return service(sv::screen_overlay_show, {shown}); }

}  // namespace game::scene_109
