#pragma once
// The model workspace of the actor model build (main segment, fixed addresses,
// rewritten by every build): one 64-byte part parameter block, one 16-byte part
// template and one 8-byte template-list entry per bone, and the part enable
// table (nonzero: the bone is shown), 32 bones.
#include <cstdint>

namespace game::model_workspace {

inline constexpr uint32_t kBones = 32;
inline constexpr uint32_t kBlocks = 0x801BCE60;     // 64 bytes per bone
inline constexpr uint32_t kTemplates = 0x801BD660;  // 16 bytes per bone
inline constexpr uint32_t kList = 0x801BD860;       // 8 bytes per bone
inline constexpr uint32_t kEnable = 0x801BD960;     // 1 byte per bone

inline constexpr uint32_t block(uint32_t i) { return kBlocks + 64 * i; }
inline constexpr uint32_t part_template(uint32_t i) { return kTemplates + 16 * i; }

}  // namespace game::model_workspace
