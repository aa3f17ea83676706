/*
 * Turns an attribute's bit number into the label the debugger shows: 7 gives "Combine", while
 * numbers without a case, such as 3 or 27, give "Unknown".
 */
#include "renderer/frame/draw_call_changes.h"

namespace VE64 {

const char* DrawCallChanges::name(uint32_t n) {
    switch (n) {
        case 0: return "Zero";
        case 1: return "UID";
        case 2: return "Tris";
        case 5: return "Scissor";
        case 7: return "Combine";
        case 8: return "Texture";
        case 9: return "OtherMode";
        case 11: return "GeometryMode";
        case 12: return "PrimColor";
        case 13: return "EnvColor";
        case 14: return "FogColor";
        case 15: return "FillColor";
        case 16: return "BlendColor";
        case 18: return "Lights";
        case 26: return "Extended";
        default: return "Unknown";
    }
}

}  // namespace VE64
