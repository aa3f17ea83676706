#pragma once
// The field's two timed screen panels, one form per state and a row per panel:
// the service panel (two parts) and the layout panel (four parts in layout 1
// or 2), sharing one slot so that one is on screen at a time.
#include <cstdint>

#include "runtime/vuderu_context.h"

namespace game::field {

inline constexpr uint32_t kServicePanel = 0, kLayoutPanel = 1;

// a0 panel, a1 part table: file 274, the screen slot and the parts, then the show state.
void panel_setup(uint8_t* rdram, vuderu_context* ctx, uint32_t panel);
// Colour steps on the 2nd and 4th frames, the fade after 60 (service) or 80 frames.
void panel_show(uint8_t* rdram, vuderu_context* ctx, uint32_t panel);
// The parts fade out; the panel goes and its file is released 5 frames later.
void panel_fade(uint8_t* rdram, vuderu_context* ctx, uint32_t panel);

}  // namespace game::field
