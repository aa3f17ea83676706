#pragma once
// Scene 200's effect objects: the two spawners (one form, a template each),
// the two start states (one form: the animation entry and the play state),
// and the two play states.
#include <cstdint>

#include "runtime/vuderu_context.h"

namespace game::scene_200 {

namespace effect {
inline constexpr uint32_t frame_count = 0x3C, x = 0x90, y = 0x94, z = 0x98, scale = 0x9C;
inline constexpr uint32_t kTemplateA = 0x802467E8, kTemplateB = 0x802467FC;
inline constexpr uint32_t kTableA = 0x802473C4, kTableB = 0x802473F0, kDisplay = 0x80246990;
inline constexpr int32_t kAssetKind = 733;
}  // namespace effect

// f12 x, f14 y, a2 z, a3 scale: spawn_object_in_class(the class-4 owner,
// the template's five words, 4), the fields set; v0 the object or 0.
void effect_spawn(uint8_t* rdram, vuderu_context* ctx, uint32_t object_template);
struct EffectStart {
    int32_t entry;
    uint32_t play;
};
void effect_start(uint8_t* rdram, vuderu_context* ctx, EffectStart s);

}  // namespace game::scene_200
