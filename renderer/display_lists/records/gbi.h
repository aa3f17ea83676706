#pragma once
// Graphics microcode families (GBIs) and the slot the interpreter dispatches
// through: one handler per opcode, two reset handlers, the family's constants and
// the flags of the build that was detected.
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "renderer/display_lists/records/display_list.h"

namespace VE64 {

class State;

// Each value is also the index of the family's slot in the GBI manager.
enum class GBIFamily : uint32_t {
    Unsupported = 0,  // recognised, but interpreted with the RDP commands only
    RDP = 1,          // raw RDP command lists (6-bit opcodes); never detected
    F3D = 2,
    // The three F3D variants under the names detection gives them: F3DTitleA is the
    // family with the four-triangle command (F3DTri4), F3DTitleB the one with
    // colour-indexed vertices (F3DColorIndex), F3DTitleC the one with indices by 5
    // (F3DIndex5).
    F3DTitleA = 3,
    F3DTitleB = 4,
    F3DTitleC = 5,
    F3DEX = 6,
    F3DEX2 = 7,
    F3DZEX2 = 8,
    S2DEX = 9,
    S2DEX2 = 10,
    L3DEX2 = 11,
};
inline constexpr uint32_t kGBIFamilyCount = 12;
using GBIUCode = GBIFamily;

// "F3DEX2" and so on; "Unknown" for a value outside the enumeration.
std::string_view gbiFamilyName(GBIFamily family);
// The family a name gives (case-insensitive), or false.
bool parseGBIFamily(std::string_view name, GBIFamily& family);

// A command handler: it may advance the cursor over further commands, set it to
// a branch target minus one command, or clear it to end the list.
using GBIFunction = void (*)(State* state, const DisplayListCommand*& cursor);

struct GBIFlags {
    bool lxVariant = false;
    bool noN = false;
    bool rej = false;
    bool hVariant = false;
};

struct GBI {
    GBI() { constants.max_load_factor(1.0f); }

    GBIFamily family = GBIFamily::Unsupported;  // Unsupported while not set up
    // [0] when a task starts, [1] when the microcode changes inside a task.
    GBIFunction resetHandlers[2] = {};
    GBIFunction handlers[256] = {};  // by opcode; null skips the command
    std::unordered_map<uint32_t, uint32_t> constants;
    GBIFlags flags;
    bool pointLighting = false;
};

// One known microcode build. `name` is informative only.
struct GBIDescription {
    const char* name;
    GBIFamily family;
    bool lxVariant;
    bool noN;
    bool rej;
    bool hVariant;
    bool pointLighting;
};

}  // namespace VE64
