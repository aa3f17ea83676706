#pragma once
// What scene 100's scripts share: the step kit's forms as the tables' words and
// the words of other modules the steps name.
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"

namespace game::scene_100 {

using namespace ::game::steps;  // NOLINT: the forms are the tables' words
using ::game::steps::sound;     // not the game's sound driver
// The kit's shapes the cuts name: F, the path with the field of view, and
// actor 3's parts (a field, a placement, an animation).
using ::game::steps::shapes::F;
using ::game::steps::shapes::fovy_path;
using ::game::steps::shapes::support_at;
using ::game::steps::shapes::support_part_animation;
using ::game::steps::shapes::support_part_field;
using ::game::steps::shapes::support_placed;

// The driver pairs (object, gathered-part table) of actors 2, 3 and 5.
inline constexpr uint32_t kActor2Pair = 0x8038D850, kActor3Pair = 0x8038D8CC, kActor5Pair = 0x801DAC48;
// The support module's cast resource records and actor 3's part templates.
inline constexpr uint32_t kSupportCastRecords = 0x8038DD90, kActor3PartTemplate = 0x8038D88C;

}  // namespace game::scene_100
