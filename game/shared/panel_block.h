#pragma once
// The panel block a creator of flat kind-13 parts builds in its own stack
// frame: zeroed, filled field by field, then pointed at by the part template.
#include "game/shared/panel_records.h"
#include "game/support/routine.h"

namespace game::panel {

// A zeroed panel block on the emulated stack with the fields every creator sets.
class PanelBlock {
public:
    PanelBlock(uint8_t* rdram, vuderu_context* ctx) : rdram_(rdram), frame_(ctx, block::size) {
        for (uint32_t i = 0; i < block::size; i += 4) store_u32(rdram, frame_.addr(i), 0);
    }
    uint32_t addr() const { return frame_.addr(); }
    PanelBlock& half(uint32_t offset, uint32_t v) {
        store_u16(rdram_, frame_.addr(offset), static_cast<uint16_t>(v));
        return *this;
    }
    PanelBlock& word(uint32_t offset, uint32_t v) {
        store_u32(rdram_, frame_.addr(offset), v);
        return *this;
    }
    PanelBlock& color(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
        const uint32_t at = frame_.addr(block::color1);
        store_u8(rdram_, at, static_cast<uint8_t>(r));
        store_u8(rdram_, at + 1, static_cast<uint8_t>(g));
        store_u8(rdram_, at + 2, static_cast<uint8_t>(b));
        store_u8(rdram_, at + 3, static_cast<uint8_t>(a));
        return *this;
    }
    PanelBlock& rect(uint32_t x, uint32_t y, uint32_t w, uint32_t h) {
        return half(block::x, x).half(block::y, y).half(block::width, w).half(block::height, h);
    }
    PanelBlock& byte(uint32_t offset, uint32_t v) {
        store_u8(rdram_, frame_.addr(offset), static_cast<uint8_t>(v));
        return *this;
    }
    // The template pointed at the block (it keeps the stale address afterwards).
    uint32_t point_template(uint32_t tmpl = kPanelTemplate) {
        store_u32(rdram_, tmpl + kTemplateParams, addr());
        return tmpl;
    }

private:
    uint8_t* rdram_;
    StackFrame frame_;
};

}  // namespace game::panel
