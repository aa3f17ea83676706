#pragma once
// The effect object: the user-area fields every effect object of the game
// uses (one definition for the whole program), the effect-type table, the
// effect template and the per-part set-up records and templates the parts are
// made from, and the part-class tables (code file 9's data, from the dump).
#include <cstdint>

namespace game::field_effects {

// ---- Effect object (offsets from the object record) ----------------------------
namespace effect {
inline constexpr uint32_t sprite_bits = 0x2C;     // u32, bit 1: a sprite animation was started on a part
inline constexpr uint32_t sprite_ended = 0x30;    // u32, bit 5: a non-looping sprite animation ended
inline constexpr uint32_t ended = 0x4C;           // u16, child effects ended; bit 15 asks them to end
inline constexpr uint32_t spawned = 0x4E;         // u16, child effects spawned
inline constexpr uint32_t size = 0x60;            // f32 x 3
inline constexpr uint32_t centre = 0x6C;          // f32 x 3
inline constexpr uint32_t colour = 0x78;          // 4 colours C0..C3 of 4 bytes (R, G, B, A)
inline constexpr uint32_t param = 0x88;           // f32, the class parameter
inline constexpr uint32_t init = 0x8C;            // u32, the type's init routine
inline constexpr uint32_t duration = 0x90;        // u16, frames
inline constexpr uint32_t age = 0x92;             // u16, frames
inline constexpr uint32_t part_count = 0x94;      // u8
inline constexpr uint32_t type = 0x95;            // u8
inline constexpr uint32_t flags = 0x96;           // u8
inline constexpr uint32_t part_class = 0x97;      // u8
inline constexpr uint32_t heading = 0x98;         // s16
inline constexpr uint32_t kEndRequest = 0x8000;   // in +0x4C
inline constexpr uint32_t kMaxParts = 32;
}  // namespace effect

// Flags (+0x96).
inline constexpr uint8_t kFlagRenderA = 1, kFlagRenderB = 2, kFlagListB = 4, kFlagLayer64 = 8;

// ---- Code file 9's data ------------------------------------------------------------
inline constexpr uint32_t kEffectTypes = 0x801E1200;  // rows {u32 init, u8 class, u8 id, 2 bytes}, id 255 ends
inline constexpr uint32_t kEffectTypeRow = 8, kEffectTypeEnd = 255;
inline constexpr uint32_t kEffectTemplate = 0x801E1398;   // object template, state word at +0x0C
inline constexpr uint32_t kEffectPartTemplate = 0x801E13AC;  // 16-byte part template
inline constexpr uint32_t kClassEntries = 0x801E13BC;   // classes 0-5: {u16 kind, u16 entry}
inline constexpr uint32_t kClassModels = 0x801E13D4;    // model words by selector
inline constexpr uint32_t kClassLists = 0x801E13E4;     // classes 6-12: {u16 kind, u16 entry, u16 selector}
inline constexpr uint32_t kClassAnimated = 0x801E1410;  // classes 13-21: {u16 kind, u16 animation, u16 selector}
inline constexpr uint32_t kEffectListA = 0xC01E0DA0, kEffectListB = 0xC01E0E00;  // display-list words
inline constexpr uint32_t kRandomRise = 0x801E3570;     // f64, y step of the random position

// ---- Code file 9's variables -------------------------------------------------------
inline constexpr uint32_t kPartSetups = 0x801E4090;     // 32 records of 64 bytes
inline constexpr uint32_t kPartTemplates = 0x801E4890;  // 32 records of 16 bytes
inline constexpr uint32_t kSetupBytes = 64, kPartTemplateBytes = 16;
namespace setup {
inline constexpr uint32_t centre = 0x00, zeros = 0x0C, render = 0x14, file_a = 0x18, model = 0x1C, file_b = 0x20,
                          size = 0x30;
}

// ---- Compact part state (part +0x30) fields effects use --------------------------------
namespace part_state {
inline constexpr uint32_t x = 0x04, y = 0x08, z = 0x0C, angles = 0x10, scale = 0x18, list = 0x30, sprite_flags = 0x3E,
                          image = 0x40, colour1 = 0x48, colour2 = 0x4C;
}
inline constexpr uint32_t kPartCompact = 0x30, kPartVisible = 0x22, kPartLayer = 0x28;

inline constexpr uint32_t kKindTable = 0x80171CEC;  // kind header of kind k at +4k

}  // namespace game::field_effects
